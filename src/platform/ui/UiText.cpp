#include "platform/ui/UiText.h"

#include <algorithm>
#include <cmath>

#include "platform/SceneObject.h"
#include "platform/Utf8.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiFontMetrics.h"

namespace Platform {

namespace {

std::u32string_view TrimRight(std::u32string_view text) {
    while (!text.empty() && text.back() == U' ') {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace

const UiFontMetrics& UiText::Metrics() const {
    for (const SceneObject* node = &Object(); node != nullptr; node = node->Parent()) {
        if (const auto* canvas = node->GetBehaviour<UiCanvas>()) {
            return canvas->FontMetrics();
        }
    }
    static const UiFixedFontMetrics headless;
    return headless;
}

float UiText::Measure(std::u32string_view text) const {
    const UiFontMetrics& metrics = Metrics();
    float width = 0.0f;
    for (const char32_t codePoint : text) {
        width += metrics.Advance(font_, fontSize_, codePoint);
    }
    return width;
}

float UiText::MeasureWidth(std::string_view text) const {
    return Measure(Utf8::Decode(text));
}

float UiText::LineHeight() const {
    return Metrics().LineHeight(font_, fontSize_);
}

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
        const std::size_t end = atSpace ? lastSpace : i;
        lines.emplace_back(TrimRight(paragraph.substr(start, end - start)));
        start = end;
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
        const std::size_t end = std::min(text.find(U'\n', start), text.size());
        const std::u32string_view paragraph(text.data() + start, end - start);
        if (wrapMode_ == UiWrapMode::Wrap && width > 0.0f) {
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
    const UiRect* rect = Rect();
    const UiBox box = rect != nullptr ? rect->LocalBox() : UiBox{};
    UiTextLayout layout;
    layout.lineHeight = LineHeight();
    if (text_.empty()) {
        return layout;
    }
    std::vector<std::u32string> lines = Lines(box.width);
    if (verticalOverflow_ == UiVerticalOverflow::Truncate && layout.lineHeight > 0.0f) {
        const auto fitting = static_cast<std::size_t>(
            std::max(0.0f, std::floor(box.height / layout.lineHeight + 1e-4f)));
        lines.resize(std::min(lines.size(), fitting));
    }
    const float height = layout.lineHeight * static_cast<float>(lines.size());
    float y = box.y;
    if (verticalAlign_ == UiVerticalAlign::Middle) {
        y += (box.height - height) * 0.5f;
    } else if (verticalAlign_ == UiVerticalAlign::Bottom) {
        y += box.height - height;
    }
    for (const std::u32string& line : lines) {
        const float width = Measure(line);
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
    float widest = 0.0f;
    for (const std::u32string& line : Lines(0.0f)) {
        widest = std::max(widest, Measure(line));
    }
    return widest;
}

float UiText::PreferredHeight() const {
    if (text_.empty()) {
        return 0.0f;
    }
    const UiRect* rect = Rect();
    const float width = rect != nullptr ? rect->LocalBox().width : 0.0f;
    return LineHeight() * static_cast<float>(Lines(width).size());
}

}  // namespace Platform
