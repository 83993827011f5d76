/*
 * Measures text once at ReferencePixelSize and scales the result linearly to the size asked for.
 * Advance keeps one width per code point and LineHeight a single height; the string parameter of
 * both is unused.
 */
#include "platform/sdl/SdlFontMetrics.h"

#include "platform/sdl/FontRasterizer.h"

namespace Platform::Sdl {

namespace {
// One to four bytes by the size of the value: U+00E9 takes the second branch and becomes 0xC3
// 0xA9.
std::string EncodeUtf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}
}  // namespace

float SdlFontMetrics::Advance(const std::string&, float fontSize, char32_t codePoint) const {
    auto found = advances_.find(codePoint);
    if (found == advances_.end()) {
        const auto [width, height] = fonts_.Measure(EncodeUtf8(codePoint), ReferencePixelSize);
        found = advances_.emplace(codePoint, static_cast<float>(width)).first;
    }
    return found->second * fontSize / ReferencePixelSize;
}

float SdlFontMetrics::LineHeight(const std::string&, float fontSize) const {
    if (lineHeight_ <= 0.0f) {
        lineHeight_ = static_cast<float>(fonts_.Measure("", ReferencePixelSize).second);
        // Without a measured height, 1.2 times the reference size stands in. It is stored like a
        // real one, so the font is not measured again.
        if (lineHeight_ <= 0.0f) {
            lineHeight_ = ReferencePixelSize * 1.2f;
        }
    }
    return lineHeight_ * fontSize / ReferencePixelSize;
}

}  // namespace Platform::Sdl
