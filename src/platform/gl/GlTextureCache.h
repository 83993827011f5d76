#pragma once

#include <GLES3/gl3.h>

#include <memory>
#include <unordered_map>

#include "platform/Math.h"
#include "platform/Texture.h"
#include "platform/gl/PicturePage.h"

namespace Platform::Gl {

class GlState;

// GPU copies of the game's textures, uploaded on first use and again whenever the texture's
// version changes; copies of textures nobody holds any more are freed by Purge(). What the flat
// batch draws at its own size (text lines, the white of panels) shares one page instead, so
// widgets drawn one after another need one draw between them, not one each.
class GlTextureCache {
public:
    explicit GlTextureCache(GlState& gl);
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    GLuint Get(const TexturePtr& texture) { return GetUploaded(texture).id; }
    struct Uploaded {
        GLuint id = 0;
        // Which of the cache's uploads the texture's pixels came in: never the same for two, even
        // when a texture is repainted or a new one made where a freed one lay (0: the white one).
        std::uint64_t upload = 0;
    };
    Uploaded GetUploaded(const TexturePtr& texture);

    // Where the flat batch draws a picture from: a texture, and the rectangle of it that the
    // picture's uv 0..1 cover.
    struct Place {
        GLuint texture = 0;
        Vec2 origin{0.0f, 0.0f};
        Vec2 size{1.0f, 1.0f};
        Vec2 Map(Vec2 uv) const { return {origin.x + uv.x * size.x, origin.y + uv.y * size.y}; }
    };
    // A picture drawn at about its own size in pixels: on the shared page when it fits there
    // (no mips: none are needed at that size), else from its own texture. No picture: white.
    Place FlatPlace(const TexturePtr& picture);
    Place White();  // for untextured drawing

    // Call before drawing each frame.
    void BeginFrame() { page_.BeginFrame(); }
    void Purge();

private:
    struct Entry {
        std::weak_ptr<Texture> texture;
        GLuint id = 0;
        std::uint64_t version = 0;
        std::uint64_t upload = 0;
    };
    void Upload(GLuint id, const Texture& texture);
    void Delete(GLuint id);
    void CreatePage();
    void WriteOnPage(const PicturePage::Spot& spot, const Texture& picture);
    Place OnPage(const PicturePage::Spot& spot) const;

    GlState& gl_;
    std::unordered_map<const Texture*, Entry> entries_;
    GLuint white_ = 0;
    std::uint64_t uploads_ = 0;
    PicturePage page_;
    GLuint pageTexture_ = 0;
    TexturePtr whiteBlock_;  // on the page, sampled at its middle
};

}  // namespace Platform::Gl
