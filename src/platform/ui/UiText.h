#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/UiBox.h"
#include "platform/ui/UiGraphic.h"

namespace Platform {

class UiFontMetrics;

enum class UiHorizontalAlign { Left, Center, Right };
enum class UiVerticalAlign { Top, Middle, Bottom };
// Lines longer than the rectangle either wrap at spaces (a word too long for a line is cut) or
// run past its sides.
enum class UiWrapMode { Wrap, Overflow };
// Lines below the rectangle are either drawn anyway or dropped.
enum class UiVerticalOverflow { Overflow, Truncate };

// One laid-out line, in the label's own coordinates (those of its UiRect's LocalBox): x and y
// are the line's top-left corner.
struct UiTextLine {
    std::string text;
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
};

struct UiTextLayout {
    std::vector<UiTextLine> lines;
    float lineHeight = 0.0f;
    float fontSize = 0.0f;  // the size the lines are drawn at
};

// A text label: UTF-8 text in a font at a size and a colour, aligned inside its rectangle.
// "\n" breaks a line. Measuring goes through the canvas's font metrics, so the headless layout
// and the drawn one agree once the window backend plugs in the real font.
class UiText : public UiGraphic {
public:
    const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

    float FontSize() const { return fontSize_; }
    void SetFontSize(float size) { fontSize_ = size; }
    // The font asset's path; empty for the default font.
    const std::string& Font() const { return font_; }
    void SetFont(std::string font) { font_ = std::move(font); }

    UiHorizontalAlign HorizontalAlign() const { return horizontalAlign_; }
    UiVerticalAlign VerticalAlign() const { return verticalAlign_; }
    void SetAlignment(UiHorizontalAlign horizontal, UiVerticalAlign vertical) {
        horizontalAlign_ = horizontal;
        verticalAlign_ = vertical;
    }
    UiWrapMode WrapMode() const { return wrapMode_; }
    void SetWrapMode(UiWrapMode mode) { wrapMode_ = mode; }
    UiVerticalOverflow VerticalOverflow() const { return verticalOverflow_; }
    void SetVerticalOverflow(UiVerticalOverflow overflow) { verticalOverflow_ = overflow; }

    // For texts of any length, such as a player's name or balance: the text shrinks from its
    // font size until every line fits the rectangle, but never below the minimum size; a line
    // still too wide at the minimum is cut and ends in an ellipsis. Its lines never wrap. A
    // minimum of 0 turns it off.
    void SetShrinkToFit(float minimumFontSize) { minimumFontSize_ = minimumFontSize; }
    bool ShrinksToFit() const { return minimumFontSize_ > 0.0f; }
    float MinimumFontSize() const { return minimumFontSize_; }
    // The size the text is drawn at: its font size, or less while it shrinks to fit.
    float DrawnFontSize() const;

    UiTextLayout Layout() const;
    // Widths and the line height at the size the text is drawn at.
    float MeasureWidth(std::string_view text) const;
    float LineHeight() const;
    // The size the text would like: its widest line unwrapped, and the height of its lines as
    // they wrap in the current width.
    float PreferredWidth() const;
    float PreferredHeight() const;

private:
    const UiFontMetrics& Metrics() const;
    UiBox Box() const;
    float Measure(std::u32string_view text, float size) const;
    float Widest(const std::vector<std::u32string>& lines, float size) const;
    void WrapParagraph(std::u32string_view paragraph, float width,
                       std::vector<std::u32string>& lines) const;
    std::vector<std::u32string> Lines(float width) const;
    float FittedFontSize(const std::vector<std::u32string>& lines, const UiBox& box) const;
    std::u32string CutWithEllipsis(std::u32string_view line, float width, float size) const;

    std::string text_;
    std::string font_;
    float fontSize_ = 40.0f;
    float minimumFontSize_ = 0.0f;
    UiHorizontalAlign horizontalAlign_ = UiHorizontalAlign::Left;
    UiVerticalAlign verticalAlign_ = UiVerticalAlign::Top;
    UiWrapMode wrapMode_ = UiWrapMode::Wrap;
    UiVerticalOverflow verticalOverflow_ = UiVerticalOverflow::Overflow;
};

}  // namespace Platform
