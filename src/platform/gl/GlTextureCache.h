#pragma once

#include <GLES3/gl3.h>

#include <memory>
#include <unordered_map>

#include "platform/Texture.h"

namespace Platform::Gl {

class GlState;

// GPU copies of the game's textures, uploaded on first use and again whenever the texture's
// version changes; copies of textures nobody holds any more are freed by Purge().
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
    GLuint White() const { return white_; }  // for untextured drawing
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

    GlState& gl_;
    std::unordered_map<const Texture*, Entry> entries_;
    GLuint white_ = 0;
    std::uint64_t uploads_ = 0;
};

}  // namespace Platform::Gl
