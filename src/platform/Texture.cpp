/*
 * Holds pictures made by code and paints deferred ones at the first access to their pixels or in
 * spare time. Deferred queues a texture with its painter; Pixels, and through it SetPixel and
 * GetPixel, runs the painter before handing out bytes. PaintDeferred works through the queue while
 * time is left.
 */
#include "platform/Texture.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace Platform {

namespace {

// Deferred pictures not painted yet, oldest first; gone ones are skipped.
std::deque<std::weak_ptr<Texture>>& Unpainted() {
    static std::deque<std::weak_ptr<Texture>> unpainted;
    return unpainted;
}

}  // namespace

std::shared_ptr<Texture> Texture::Deferred(std::string name, int width, int height,
                                           Painter painter) {
    auto texture = std::make_shared<Texture>();
    texture->name = std::move(name);
    texture->width = width;
    texture->height = height;
    texture->painter_ = std::move(painter);
    // The queue holds a weak pointer, so waiting there does not keep an unused picture alive.
    Unpainted().push_back(texture);
    return texture;
}

void Texture::Paint() const {
    if (!painter_) {
        return;
    }
    // The painter is taken out before it runs, so its own calls to Pixels or SetPixel find none
    // and do not start painting again.
    const Painter painter = std::move(painter_);
    painter_ = nullptr;
    pixels_.assign(ByteCount(), 0);
    painter(const_cast<Texture&>(*this));
}

std::vector<std::uint8_t>& Texture::Pixels() {
    Paint();
    return pixels_;
}

const std::vector<std::uint8_t>& Texture::Pixels() const {
    Paint();
    return pixels_;
}

bool Texture::PaintDeferred(const std::function<bool()>& timeLeft) {
    std::deque<std::weak_ptr<Texture>>& unpainted = Unpainted();
    while (!unpainted.empty() && timeLeft()) {
        // Taken off the queue before painting. A picture already painted on demand may still be
        // queued; its Paint returns at once.
        const std::shared_ptr<Texture> next = unpainted.front().lock();
        unpainted.pop_front();
        if (next) {
            next->Paint();
        }
    }
    return !unpainted.empty();
}

// Leaves `version` alone, so call Touch after the last change; Fill does so once for the whole
// picture.
void Texture::SetPixel(int x, int y, ColorRgba color) {
    if (!Contains(x, y)) {
        return;
    }
    // Widened before multiplying so that large sizes do not overflow int. With width 4, pixel (1,
    // 2) starts at byte (2 * 4 + 1) * 4 = 36.
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                            static_cast<std::size_t>(x)) *
                           4;
    std::vector<std::uint8_t>& pixels = Pixels();
    pixels[at] = ChannelByte(color.r);
    pixels[at + 1] = ChannelByte(color.g);
    pixels[at + 2] = ChannelByte(color.b);
    pixels[at + 3] = ChannelByte(color.a);
}

ColorRgba Texture::GetPixel(int x, int y) const {
    if (!Contains(x, y)) {
        return {};
    }
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                            static_cast<std::size_t>(x)) *
                           4;
    const std::vector<std::uint8_t>& pixels = Pixels();
    return {ChannelValue(pixels[at]), ChannelValue(pixels[at + 1]), ChannelValue(pixels[at + 2]),
            ChannelValue(pixels[at + 3])};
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
