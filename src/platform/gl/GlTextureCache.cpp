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

bool HasPixels(const TexturePtr& texture) {
    return texture && texture->width > 0 && texture->height > 0 &&
           texture->Pixels().size() >= static_cast<std::size_t>(texture->width) *
                                           static_cast<std::size_t>(texture->height) * 4;
}

// The picture with its gutter: each edge texel repeated outwards, as a texture of its own
// clamps to its edge, so a quad sampling right at the picture's border looks the same on the
// page.
std::vector<std::uint8_t> WithRepeatedEdges(const Texture& picture, int gutter) {
    const int width = picture.width + 2 * gutter;
    const int height = picture.height + 2 * gutter;
    std::vector<std::uint8_t> out(static_cast<std::size_t>(width) *
                                  static_cast<std::size_t>(height) * 4);
    const std::vector<std::uint8_t>& pixels = picture.Pixels();
    std::size_t at = 0;
    for (int y = 0; y < height; ++y) {
        const int fromY = std::clamp(y - gutter, 0, picture.height - 1);
        for (int x = 0; x < width; ++x) {
            const int fromX = std::clamp(x - gutter, 0, picture.width - 1);
            const std::size_t from =
                (static_cast<std::size_t>(fromY) * static_cast<std::size_t>(picture.width) +
                 static_cast<std::size_t>(fromX)) *
                4;
            for (std::size_t channel = 0; channel < 4; ++channel) {
                out[at++] = pixels[from + channel];
            }
        }
    }
    return out;
}

// The white of panels on the page: a few texels, so the middle one is sampled clear of the
// gutter.
constexpr int WhiteBlockSize = 4;

void UploadLevel(GLint level, int width, int height, const std::uint8_t* pixels) {
    glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels);
}

}  // namespace

GlTextureCache::GlTextureCache(GlState& gl)
    : gl_(gl), whiteBlock_(std::make_shared<Texture>("White", WhiteBlockSize, WhiteBlockSize)) {
    glGenTextures(1, &white_);
    whiteBlock_->Fill(ColorRgba::White());
    Upload(white_, *whiteBlock_);
}

// Made with the first picture put on it: a window that draws no widget carries no page. Its
// texels are left unwritten until a picture comes: a place is sampled only within its picture
// and gutter, both written when the picture is placed.
void GlTextureCache::CreatePage() {
    glGenTextures(1, &pageTexture_);
    gl_.BindTexture(pageTexture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    UploadLevel(0, page_.Size(), page_.Size(), nullptr);
}

GlTextureCache::~GlTextureCache() {
    for (auto& [key, entry] : entries_) {
        Delete(entry.id);
    }
    Delete(white_);
    if (pageTexture_ != 0) {
        Delete(pageTexture_);
    }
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
    if (!HasPixels(texture)) {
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

GlTextureCache::Place GlTextureCache::FlatPlace(const TexturePtr& picture) {
    if (!HasPixels(picture)) {
        return White();
    }
    if (const std::optional<PicturePage::Placed> placed = page_.Place(picture)) {
        if (placed->write) {
            WriteOnPage(placed->spot, *picture);
        }
        return OnPage(placed->spot);
    }
    return {Get(picture)};
}

GlTextureCache::Place GlTextureCache::White() {
    const std::optional<PicturePage::Placed> placed = page_.Place(whiteBlock_);
    if (!placed) {
        return {white_};
    }
    if (placed->write) {
        WriteOnPage(placed->spot, *whiteBlock_);
    }
    const auto size = static_cast<float>(page_.Size());
    const float middleX = (static_cast<float>(placed->spot.x) + WhiteBlockSize * 0.5f) / size;
    const float middleY = (static_cast<float>(placed->spot.y) + WhiteBlockSize * 0.5f) / size;
    return {pageTexture_, {middleX, middleY}, {0.0f, 0.0f}};
}

void GlTextureCache::WriteOnPage(const PicturePage::Spot& spot, const Texture& picture) {
    constexpr int Gutter = PicturePage::Gutter;
    const std::vector<std::uint8_t> texels = WithRepeatedEdges(picture, Gutter);
    if (pageTexture_ == 0) {
        CreatePage();
    }
    gl_.BindTexture(pageTexture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, spot.x - Gutter, spot.y - Gutter, spot.width + 2 * Gutter,
                    spot.height + 2 * Gutter, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
}

GlTextureCache::Place GlTextureCache::OnPage(const PicturePage::Spot& spot) const {
    const auto size = static_cast<float>(page_.Size());
    return {pageTexture_,
            {static_cast<float>(spot.x) / size, static_cast<float>(spot.y) / size},
            {static_cast<float>(spot.width) / size, static_cast<float>(spot.height) / size}};
}

void GlTextureCache::Purge() {
    page_.Purge();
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
