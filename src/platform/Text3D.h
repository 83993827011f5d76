#pragma once

#include <string>
#include <utility>

#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace Platform {

enum class TextAlignment { Left, Center, Right };

// Text standing in the world at its object, such as the "+25" over a broken window. Like a Quad
// mesh its front faces −Z, towards a camera looking along +Z; `size` is the height of a line in
// world units before the object's scale.
class Text3D : public Behaviour {
public:
    const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    ColorRgba Color() const { return color_; }
    void SetColor(ColorRgba color) { color_ = color; }
    float Size() const { return size_; }
    void SetSize(float size) { size_ = size; }
    TextAlignment Alignment() const { return alignment_; }
    void SetAlignment(TextAlignment alignment) { alignment_ = alignment; }
    // The font asset to draw with; empty for the game's default font.
    const std::string& Font() const { return font_; }
    void SetFont(std::string font) { font_ = std::move(font); }

private:
    std::string text_;
    ColorRgba color_ = ColorRgba::White();
    float size_ = 1.0f;
    TextAlignment alignment_ = TextAlignment::Center;
    std::string font_;
};

}  // namespace Platform
