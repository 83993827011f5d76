#include "platform/Texture.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {
std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

void Texture::SetPixel(int x, int y, ColorRgba color) {
    if (!Contains(x, y)) {
        return;
    }
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                            static_cast<std::size_t>(x)) *
                           4;
    pixels[at] = ToByte(color.r);
    pixels[at + 1] = ToByte(color.g);
    pixels[at + 2] = ToByte(color.b);
    pixels[at + 3] = ToByte(color.a);
}

ColorRgba Texture::GetPixel(int x, int y) const {
    if (!Contains(x, y)) {
        return {};
    }
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                            static_cast<std::size_t>(x)) *
                           4;
    return {pixels[at] / 255.0f, pixels[at + 1] / 255.0f, pixels[at + 2] / 255.0f,
            pixels[at + 3] / 255.0f};
}

void Texture::Fill(ColorRgba color) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            SetPixel(x, y, color);
        }
    }
    Touch();
}

}  // namespace Platform
