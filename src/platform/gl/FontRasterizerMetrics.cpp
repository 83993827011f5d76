/*
 * Answers text layout's questions about character widths and line height by measuring once at a
 * reference size, remembering the result and scaling it in proportion to the font size.
 */
#include "platform/gl/FontRasterizerMetrics.h"

#include "platform/Utf8.h"
#include "platform/gl/FontRasterizer.h"

namespace Platform::Gl {

// Each character is measured alone, so kerning between neighbours is not part of the sum.
float FontRasterizerMetrics::Advance(const std::string&, float fontSize, char32_t codePoint) const {
    auto found = advances_.find(codePoint);
    if (found == advances_.end()) {
        std::string glyph;
        Utf8::Append(glyph, codePoint);
        const auto [width, height] = fonts_.Measure(glyph, ReferencePixelSize);
        found = advances_.emplace(codePoint, static_cast<float>(width)).first;
    }
    return found->second * fontSize / ReferencePixelSize;
}

float FontRasterizerMetrics::LineHeight(const std::string&, float fontSize) const {
    if (lineHeight_ <= 0.0f) {
        lineHeight_ = static_cast<float>(fonts_.Measure("", ReferencePixelSize).second);
        // Measure gives 0 when the font cannot be used; lines then still get a height, 1.2 times
        // the font size.
        if (lineHeight_ <= 0.0f) {
            lineHeight_ = ReferencePixelSize * 1.2f;
        }
    }
    return lineHeight_ * fontSize / ReferencePixelSize;
}

}  // namespace Platform::Gl
