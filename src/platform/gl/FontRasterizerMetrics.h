#pragma once

#include <unordered_map>

#include "platform/ui/UiFontMetrics.h"

namespace Platform::Gl {

class FontRasterizer;

// The real font's measurements for the UI's layout, so lines wrap and align as they are drawn.
// Advances are read once per code point at a reference size and scaled to the font size.
class FontRasterizerMetrics final : public UiFontMetrics {
public:
    explicit FontRasterizerMetrics(FontRasterizer& fonts) : fonts_(fonts) {}

    float Advance(const std::string& font, float fontSize, char32_t codePoint) const override;
    float LineHeight(const std::string& font, float fontSize) const override;

    static constexpr int ReferencePixelSize = 64;

private:
    FontRasterizer& fonts_;
    mutable std::unordered_map<char32_t, float> advances_;  // at the reference size
    mutable float lineHeight_ = 0.0f;
};

}  // namespace Platform::Gl
