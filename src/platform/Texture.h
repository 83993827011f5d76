#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace Platform {

// A picture made by code: RGBA, 8 bits per channel, rows from the top. Backends upload it once
// and watch `version` to upload again after a change.
struct Texture {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4
    std::uint64_t version = 0;

    Texture() = default;
    Texture(std::string name_, int width_, int height_)
        : name(std::move(name_)),
          width(width_),
          height(height_),
          pixels(static_cast<std::size_t>(width_ > 0 ? width_ : 0) *
                     static_cast<std::size_t>(height_ > 0 ? height_ : 0) * 4,
                 0) {}

    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    void SetPixel(int x, int y, ColorRgba color);
    ColorRgba GetPixel(int x, int y) const;
    void Fill(ColorRgba color);
    void Touch() { ++version; }
};

using TexturePtr = std::shared_ptr<Texture>;

// A region of a texture used as a picture by the UI (portraits, item pictures, icons).
struct Sprite {
    std::string name;
    TexturePtr texture;
    int x = 0;  // region in texture pixels; width/height 0 means the whole texture
    int y = 0;
    int width = 0;
    int height = 0;

    int RegionWidth() const { return width > 0 ? width : (texture ? texture->width : 0); }
    int RegionHeight() const { return height > 0 ? height : (texture ? texture->height : 0); }
    float Aspect() const {
        const int h = RegionHeight();
        return h > 0 ? static_cast<float>(RegionWidth()) / static_cast<float>(h) : 1.0f;
    }
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace Platform
