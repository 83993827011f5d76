/*
 * Breaks a string into lines, picks a font size and gives each line its place in the widget's box.
 * Text is decoded to code points first, so measuring, wrapping and cutting work per code point,
 * and is encoded again only for the finished layout. Text either wraps at its full size or, when
 * it shrinks to fit, keeps its own line breaks and gets a smaller size instead. Layout joins these
 * steps: lines first, then size, cutting and truncation, and alignment last, because it depends on
 * the lines that remain.
 */
#include "platform/ui/UiText.h"

#include <algorithm>
#include <cmath>

#include "platform/SceneObject.h"
#include "platform/Utf8.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiFontMetrics.h"

namespace Platform {

namespace {

constexpr char32_t Ellipsis = U'\u2026';
constexpr char32_t ZeroWidthJoiner = U'\u200D';
// Real fonts are not quite proportional to their size: a few more tries find a size that fits.
constexpr int FitAttempts = 4;

std::u32string_view TrimRight(std::u32string_view text) {
    while (!text.empty() && text.back() == U' ') {
        text.remove_suffix(1);
    }
    return text;
}

// What may not end a cut line: a space before the ellipsis, or a joiner that would glue half an
// emoji to it.
bool DanglesAtACut(char32_t codePoint) {
    return codePoint == U' ' || codePoint == ZeroWidthJoiner ||
           (codePoint >= U'\uFE00' && codePoint <= U'\uFE0F');  // variation selectors
}

}  // namespace

const UiFontMetrics& UiText::Metrics() const {
    for (const SceneObject* node = &Object(); node != nullptr; node = node->Parent()) {
        if (const auto* canvas = node->GetBehaviour<UiCanvas>()) {
            return canvas->FontMetrics();
        }
    }
    // Text with no canvas above it still gets measurements, from one shared set of fixed metrics.
    static const UiFixedFontMetrics headless;
    return headless;
}

UiBox UiText::Box() const {
    const UiRect* rect = Rect();
    return rect != nullptr ? rect->LocalBox() : UiBox{};
}

float UiText::Measure(std::u32string_view text, float size) const {
    const UiFontMetrics& metrics = Metrics();
    float width = 0.0f;
    for (const char32_t codePoint : text) {
        // A plain sum of advances, so the width of a line is that of its parts put together;
        // wrapping and cutting count on this when they add up one code point at a time.
        width += metrics.Advance(font_, size, codePoint);
    }
    return width;
}

float UiText::Widest(const std::vector<std::u32string>& lines, float size) const {
    float widest = 0.0f;
    for (const std::u32string& line : lines) {
        widest = std::max(widest, Measure(line, size));
    }
    return widest;
}

float UiText::MeasureWidth(std::string_view text) const {
    return Measure(Utf8::Decode(text), DrawnFontSize());
}

float UiText::LineHeight() const {
    return Metrics().LineHeight(font_, DrawnFontSize());
}

float UiText::DrawnFontSize() const {
    if (!ShrinksToFit() || text_.empty()) {
        return fontSize_;
    }
    // A width of 0 asks for unwrapped lines, the same ones Layout fits when shrinking, so both
    // arrive at the same size.
    return FittedFontSize(Lines(0.0f), Box());
}

float UiText::FittedFontSize(const std::vector<std::u32string>& lines, const UiBox& box) const {
    if (!ShrinksToFit() || box.IsEmpty()) {
        return fontSize_;
    }
    // A minimum above the font size is lowered to it, so fitting never enlarges the text.
    const float smallest = std::min(minimumFontSize_, fontSize_);
    const float lineCount = static_cast<float>(lines.size());
    float size = fontSize_;
    for (int attempt = 0; attempt < FitAttempts && size > smallest; ++attempt) {
        const float width = Widest(lines, size);
        const float height = Metrics().LineHeight(font_, size) * lineCount;
        const float share = std::min(width > 0.0f ? box.width / width : 1.0f,
                                     height > 0.0f ? box.height / height : 1.0f);
        if (share >= 1.0f) {
            break;
        }
        size = std::max(smallest, size * share);
    }
    return size;
}

std::u32string UiText::CutWithEllipsis(std::u32string_view line, float width, float size) const {
    const UiFontMetrics& metrics = Metrics();
    // The ellipsis takes its room first. With a width of 50, an ellipsis of 10 and letters of 12,
    // three letters fit (46) and a fourth would make 58. If even the ellipsis is too wide, the
    // line becomes empty.
    float used = metrics.Advance(font_, size, Ellipsis);
    if (used > width) {
        return {};
    }
    std::size_t kept = 0;
    for (; kept < line.size(); ++kept) {
        const float advance = metrics.Advance(font_, size, line[kept]);
        if (used + advance > width) {
            break;
        }
        used += advance;
    }
    while (kept > 0 && DanglesAtACut(line[kept - 1])) {
        --kept;
    }
    std::u32string cut(line.substr(0, kept));
    cut.push_back(Ellipsis);
    return cut;
}

// Measures at the full font size, which holds because Lines wraps only text that does not shrink.
// An empty paragraph still adds one empty line, which keeps blank lines in the text.
void UiText::WrapParagraph(std::u32string_view paragraph, float width,
                           std::vector<std::u32string>& lines) const {
    const UiFontMetrics& metrics = Metrics();
    std::size_t start = 0;
    while (true) {
        float lineWidth = 0.0f;
        std::size_t lastSpace = std::u32string_view::npos;
        std::size_t i = start;
        for (; i < paragraph.size(); ++i) {
            const char32_t codePoint = paragraph[i];
            const float advance = metrics.Advance(font_, fontSize_, codePoint);
            if (codePoint == U' ') {
                // A space never starts a new line, so it may hang over the edge and is trimmed
                // later. Requiring i > start leaves at least one code point on each line, without
                // which a very narrow box would loop forever.
                lastSpace = i;
            } else if (lineWidth + advance > width && i > start) {
                break;
            }
            lineWidth += advance;
        }
        if (i == paragraph.size()) {
            lines.emplace_back(TrimRight(paragraph.substr(start)));
            return;
        }
        // Break at the last space of the line, or cut a word that is wider than the line.
        const bool atSpace = lastSpace != std::u32string_view::npos && lastSpace > start;
        // With advances of 10 and a width of 45, "aa bbb" overflows at the second b and breaks at
        // the space, giving "aa" and "bbb". A space at the very start does not count, as breaking
        // there would add an empty line.
        const std::size_t end = atSpace ? lastSpace : i;
        lines.emplace_back(TrimRight(paragraph.substr(start, end - start)));
        start = end;
        // The spaces at the break belong to neither line.
        while (start < paragraph.size() && paragraph[start] == U' ') {
            ++start;
        }
        if (start == paragraph.size()) {
            return;
        }
    }
}

std::vector<std::u32string> UiText::Lines(float width) const {
    const std::u32string text = Utf8::Decode(text_);
    std::vector<std::u32string> lines;
    std::size_t start = 0;
    while (true) {
        // When no newline is left, find returns npos and min turns it into the end of the text. A
        // closing newline therefore yields a last empty line, and empty text yields one empty
        // line.
        const std::size_t end = std::min(text.find(U'\n', start), text.size());
        const std::u32string_view paragraph(text.data() + start, end - start);
        if (wrapMode_ == UiWrapMode::Wrap && width > 0.0f && !ShrinksToFit()) {
            WrapParagraph(paragraph, width, lines);
        } else {
            lines.emplace_back(paragraph);
        }
        if (end == text.size()) {
            return lines;
        }
        start = end + 1;
    }
}

UiTextLayout UiText::Layout() const {
    const UiBox box = Box();
    UiTextLayout layout;
    layout.fontSize = fontSize_;
    layout.lineHeight = Metrics().LineHeight(font_, fontSize_);
    if (text_.empty()) {
        return layout;
    }
    std::vector<std::u32string> lines = Lines(box.width);
    if (ShrinksToFit()) {
        layout.fontSize = FittedFontSize(lines, box);
        layout.lineHeight = Metrics().LineHeight(font_, layout.fontSize);
        for (std::u32string& line : lines) {
            // Fitting stops at the minimum size or after a few attempts, so a line can still be
            // too wide here.
            if (Measure(line, layout.fontSize) > box.width) {
                line = CutWithEllipsis(line, box.width, layout.fontSize);
            }
        }
    }
    if (verticalOverflow_ == UiVerticalOverflow::Truncate && layout.lineHeight > 0.0f) {
        // Only whole lines count. The small tolerance keeps a box made for exactly three lines
        // from losing one when the division gives slightly less than 3. A box lower than one line
        // shows none.
        const auto fitting = static_cast<std::size_t>(
            std::max(0.0f, std::floor(box.height / layout.lineHeight + 1e-4f)));
        lines.resize(std::min(lines.size(), fitting));
    }
    const float height = layout.lineHeight * static_cast<float>(lines.size());
    float y = box.y;
    if (verticalAlign_ == UiVerticalAlign::Middle) {
        // Five lines of 20 in a box 60 high start 20 above it, so overflowing text sticks out
        // equally at top and bottom.
        y += (box.height - height) * 0.5f;
    } else if (verticalAlign_ == UiVerticalAlign::Bottom) {
        y += box.height - height;
    }
    for (const std::u32string& line : lines) {
        const float width = Measure(line, layout.fontSize);
        float x = box.x;
        if (horizontalAlign_ == UiHorizontalAlign::Center) {
            x += (box.width - width) * 0.5f;
        } else if (horizontalAlign_ == UiHorizontalAlign::Right) {
            x += box.width - width;
        }
        layout.lines.push_back({Utf8::Encode(line), x, y, width});
        y += layout.lineHeight;
    }
    return layout;
}

float UiText::PreferredWidth() const {
    // Uses the full font size and unwrapped lines, so the answer does not depend on the current
    // box.
    return Widest(Lines(0.0f), fontSize_);
}

float UiText::PreferredHeight() const {
    if (text_.empty()) {
        return 0.0f;
    }
    // Depends on the box's current width when the text wraps, so the width has to be set before
    // the height is asked for. The full font size is used even for text that shrinks.
    return Metrics().LineHeight(font_, fontSize_) * static_cast<float>(Lines(Box().width).size());
}

}  // namespace Platform
