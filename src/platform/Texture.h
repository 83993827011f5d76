#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace Platform {

// A picture made by code: RGBA, 8 bits per channel, rows from the top. Backends upload it once
// and watch `version` to upload again after a change.
//
// A picture can be deferred: made with its size and a painter that paints it only when its
// pixels are first needed (drawn or read), or earlier in a window's idle time. The launch then
// does not wait for the pictures of screens nobody has opened yet.
struct Texture {
    using Painter = std::function<void(Texture&)>;

    std::string name;
    int width = 0;
    int height = 0;
    std::uint64_t version = 0;

    Texture() = default;
    Texture(std::string name_, int width_, int height_)
        : name(std::move(name_)), width(width_), height(height_), pixels_(ByteCount()) {}
    static std::shared_ptr<Texture> Deferred(std::string name, int width, int height,
                                             Painter painter);

    // width * height * 4 bytes, painted first if the picture was deferred.
    std::vector<std::uint8_t>& Pixels();
    const std::vector<std::uint8_t>& Pixels() const;
    bool IsPainted() const { return !painter_; }

    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    void SetPixel(int x, int y, ColorRgba color);
    ColorRgba GetPixel(int x, int y) const;
    // How a channel is stored and read back by SetPixel and GetPixel, for painters that work on
    // the bytes themselves.
    static std::uint8_t ChannelByte(float channel) {
        const float value = std::clamp(channel, 0.0f, 1.0f) * 255.0f;
        if (!(value >= 0.0f)) {
            return 0;  // not a number
        }
        // Rounds half away from zero, as std::lround does, without its library call. The
        // fraction of a float below 256 is exact, so no pixel changes.
        const auto whole = static_cast<int>(value);
        return static_cast<std::uint8_t>(whole +
                                         (value - static_cast<float>(whole) >= 0.5f ? 1 : 0));
    }
    static float ChannelValue(std::uint8_t byte) { return byte / 255.0f; }
    void Fill(ColorRgba color);
    void Touch() { ++version; }

    // Paints deferred pictures not yet needed, oldest first, while `timeLeft` says so; true
    // while some are left.
    static bool PaintDeferred(const std::function<bool()>& timeLeft);

private:
    std::size_t ByteCount() const {
        return static_cast<std::size_t>(width > 0 ? width : 0) *
               static_cast<std::size_t>(height > 0 ? height : 0) * 4;
    }
    void Paint() const;

    // Mutable: painting a deferred picture on a read changes what it holds, not what it is.
    mutable std::vector<std::uint8_t> pixels_;
    mutable Painter painter_;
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
