#include "platform/gl/GlTextureCache.h"

#include <algorithm>
#include <vector>

#include "platform/gl/GlState.h"

namespace Platform::Gl {

namespace {

// The next smaller level of a mip chain: each pixel the average of the 2×2 it stands for. Made
// here rather than by glGenerateMipmap, which a software driver runs as a render pass per level
// and which made the first frame of the game, and every screen opened, stall.
std::vector<std::uint8_t> HalfSize(const std::vector<std::uint8_t>& pixels, int width, int height,
                                   int halfWidth, int halfHeight) {
    std::vector<std::uint8_t> half(static_cast<std::size_t>(halfWidth) *
                                   static_cast<std::size_t>(halfHeight) * 4);
    const auto at = [width, height](int x, int y) {
        return (static_cast<std::size_t>(std::min(y, height - 1)) *
                    static_cast<std::size_t>(width) +
                static_cast<std::size_t>(std::min(x, width - 1))) *
               4;
    };
    std::size_t out = 0;
    for (int y = 0; y < halfHeight; ++y) {
        for (int x = 0; x < halfWidth; ++x) {
            const std::size_t a = at(2 * x, 2 * y);
            const std::size_t b = at(2 * x + 1, 2 * y);
            const std::size_t c = at(2 * x, 2 * y + 1);
            const std::size_t d = at(2 * x + 1, 2 * y + 1);
            for (std::size_t channel = 0; channel < 4; ++channel) {
                const int sum = pixels[a + channel] + pixels[b + channel] + pixels[c + channel] +
                                pixels[d + channel];
                half[out++] = static_cast<std::uint8_t>((sum + 2) / 4);
            }
        }
    }
    return half;
}

void UploadLevel(GLint level, int width, int height, const std::uint8_t* pixels) {
    glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels);
}

}  // namespace

GlTextureCache::GlTextureCache(GlState& gl) : gl_(gl) {
    glGenTextures(1, &white_);
    Texture white("White", 1, 1);
    white.Fill(ColorRgba::White());
    Upload(white_, white);
}

GlTextureCache::~GlTextureCache() {
    for (auto& [key, entry] : entries_) {
        Delete(entry.id);
    }
    Delete(white_);
}

void GlTextureCache::Delete(GLuint id) {
    glDeleteTextures(1, &id);
    gl_.Forget(id);
}

void GlTextureCache::Upload(GLuint id, const Texture& texture) {
    gl_.BindTexture(id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    int width = texture.width;
    int height = texture.height;
    UploadLevel(0, width, height, texture.Pixels().data());
    std::vector<std::uint8_t> level;
    const std::vector<std::uint8_t>* above = &texture.Pixels();
    for (GLint index = 1; width > 1 || height > 1; ++index) {
        const int halfWidth = std::max(1, width / 2);
        const int halfHeight = std::max(1, height / 2);
        level = HalfSize(*above, width, height, halfWidth, halfHeight);
        UploadLevel(index, halfWidth, halfHeight, level.data());
        above = &level;
        width = halfWidth;
        height = halfHeight;
    }
}

GlTextureCache::Uploaded GlTextureCache::GetUploaded(const TexturePtr& texture) {
    if (!texture || texture->width <= 0 || texture->height <= 0 ||
        texture->Pixels().size() < static_cast<std::size_t>(texture->width) *
                                       static_cast<std::size_t>(texture->height) * 4) {
        return {white_, 0};
    }
    Entry& entry = entries_[texture.get()];
    if (entry.texture.lock() != texture) {
        // A new texture at the address of a freed one: start over.
        if (entry.id == 0) {
            glGenTextures(1, &entry.id);
        }
        entry.texture = texture;
        entry.version = texture->version + 1;
    }
    if (entry.version != texture->version) {
        Upload(entry.id, *texture);
        entry.version = texture->version;
        entry.upload = ++uploads_;
    }
    return {entry.id, entry.upload};
}

void GlTextureCache::Purge() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.texture.expired()) {
            Delete(it->second.id);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Platform::Gl
