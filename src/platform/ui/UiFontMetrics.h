#pragma once

#include <string>

namespace Platform {

// How wide characters are and how tall a line is, in canvas units, for a font (an asset path) at
// a font size. The window backend plugs in the real font's metrics; headless runs measure every
// code point the same, so layouts are reproducible without any font file.
class UiFontMetrics {
public:
    virtual ~UiFontMetrics() = default;
    virtual float Advance(const std::string& font, float fontSize, char32_t codePoint) const = 0;
    virtual float LineHeight(const std::string& font, float fontSize) const = 0;
};

// The headless metrics: a fixed advance per code point, proportional to the font size.
class UiFixedFontMetrics final : public UiFontMetrics {
public:
    static constexpr float AdvancePerFontSize = 0.5f;
    static constexpr float LineHeightPerFontSize = 1.2f;

    float Advance(const std::string&, float fontSize, char32_t) const override {
        return fontSize * AdvancePerFontSize;
    }
    float LineHeight(const std::string&, float fontSize) const override {
        return fontSize * LineHeightPerFontSize;
    }
};

}  // namespace Platform
