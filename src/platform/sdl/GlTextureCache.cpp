/*
 * Keeps a GL texture for each Texture passed to Get and uploads the pixels again when its version
 * changes. Entries are found by address and hold only a weak pointer, so the cache keeps no
 * Texture alive; Purge deletes the GL textures of those that are gone. A GL context must be
 * current from construction to destruction.
 */
#include "platform/sdl/GlTextureCache.h"

namespace Platform::Sdl {

GlTextureCache::GlTextureCache() {
    glGenTextures(1, &white_);
    Texture white("White", 1, 1);
    white.Fill(ColorRgba::White());
    Upload(white_, white);
}

GlTextureCache::~GlTextureCache() {
    for (auto& [key, entry] : entries_) {
        glDeleteTextures(1, &entry.id);
    }
    glDeleteTextures(1, &white_);
}

void GlTextureCache::Upload(GLuint id, const Texture& texture) {
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width, texture.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, texture.pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The minifying filter above reads mipmaps; without them the texture would be incomplete.
    glGenerateMipmap(GL_TEXTURE_2D);
}

GLuint GlTextureCache::Get(const TexturePtr& texture) {
    // Too few pixels would make the upload read past the buffer: 2 by 3 needs 24 bytes.
    if (!texture || texture->width <= 0 || texture->height <= 0 ||
        texture->pixels.size() < static_cast<std::size_t>(texture->width) *
                                     static_cast<std::size_t>(texture->height) * 4) {
        return white_;
    }
    Entry& entry = entries_[texture.get()];
    if (entry.texture.lock() != texture) {
        // A new texture at the address of a freed one: start over.
        if (entry.id == 0) {
            glGenTextures(1, &entry.id);
        }
        entry.texture = texture;
        // Any version other than the current one forces the upload below.
        entry.version = texture->version + 1;
    }
    if (entry.version != texture->version) {
        Upload(entry.id, *texture);
        entry.version = texture->version;
    }
    return entry.id;
}

void GlTextureCache::Purge() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.texture.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Platform::Sdl
