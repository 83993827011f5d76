/*
 * Lays out a line of text with stb_truetype and paints it into a texture whose alpha is the
 * glyphs' coverage. The constructor finds the font file and starts unpacking it in a task; the
 * first Measure or Render that needs the font waits for the result in Load. Both then go through
 * Lay, so a measured size and a rendered picture agree. Render keeps its textures in texts_, and
 * EndFrame advances the frame count by which old ones are dropped.
 */
#include "platform/gl/FontRasterizer.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/BackgroundWork.h"
#include "platform/Log.h"
#include "platform/Utf8.h"
#include "platform/gl/Gunzip.h"

namespace Platform::Gl {

namespace {
// Shipped compressed (gzip): the whole font, every glyph, in half the download.
constexpr const char* FontFileName = "DejaVuSans-Bold.ttf.gz";
// About two seconds at 60 frames a second.
constexpr std::uint64_t UnusedFramesBeforeForgetting = 120;
constexpr int SmallestPixelSize = 4;
constexpr int LargestPixelSize = 512;

// A file that cannot be opened gives an empty vector, not an exception.
std::vector<std::uint8_t> ReadWholeFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// The folder the running game was started from.
std::filesystem::path ExecutableDir() {
#ifdef __EMSCRIPTEN__
    // The page's data is preloaded at the root of the browser's file system.
    return "/";
#else
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    // An empty path tells FontFileCandidates to leave out the places relative to the executable.
    return error ? std::filesystem::path{} : executable.parent_path();
#endif
}
}  // namespace

std::vector<std::filesystem::path> FontRasterizer::FontFileCandidates(
    const std::filesystem::path& executableDir) {
    std::vector<std::filesystem::path> candidates;
    if (!executableDir.empty()) {
        candidates.push_back(executableDir / "assets" / "fonts" / FontFileName);
#ifdef CRASHYARD_FONT_DIR_FROM_EXECUTABLE
        candidates.push_back(
            (executableDir / CRASHYARD_FONT_DIR_FROM_EXECUTABLE / FontFileName).lexically_normal());
#endif
    }
#ifdef CRASHYARD_FONT_DIR
    candidates.emplace_back(std::filesystem::path(CRASHYARD_FONT_DIR) / FontFileName);
#endif
    return candidates;
}

std::string FontRasterizer::FindFontFile() {
    for (const auto& candidate : FontFileCandidates(ExecutableDir())) {
        // With an error code, a candidate that cannot be looked at counts as absent and the search
        // goes on, where the other overload would throw.
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) {
            return candidate.string();
        }
    }
    return {};
}

FontRasterizer::FontRasterizer() : font_(std::make_unique<stbtt_fontinfo>()) {
    fontFile_ = FindFontFile();
    if (fontFile_.empty()) {
        Log::Error(std::string("Text cannot be drawn: the font ") + FontFileName +
                   " is neither next to the game, nor in its installed data folder, nor in its "
                   "source tree");
        return;
    }
    // So far this only says that a font file was found; Load takes it back if the file turns out
    // not to be usable.
    valid_ = true;
    // The first frame's texts need it: unpacked while the scene is built and the first draws are
    // set up rather than after them.
    unpacking_ =
        std::async(BesideTheFrames, [file = fontFile_] { return Gunzip(ReadWholeFile(file)); });
}

// Defined here because the header only declares stbtt_fontinfo, and unique_ptr needs the whole
// type to delete it.
FontRasterizer::~FontRasterizer() = default;

bool FontRasterizer::Load() {
    if (!loaded_ && valid_) {
        // Set before the outcome is known, since a future's result can be fetched only once; after
        // a failure valid_ stays false and later calls return at once.
        loaded_ = true;
        fontData_ = unpacking_.get();
        // stb_truetype keeps a pointer into fontData_ instead of a copy, so the vector must stay
        // unchanged for as long as font_ is used.
        if (fontData_.empty() || stbtt_InitFont(font_.get(), fontData_.data(), 0) == 0) {
            Log::Error(
                "The font " + fontFile_ + " could not be opened: " +
                (fontData_.empty() ? "it is not a whole gzip file" : "it is no TrueType font"));
            valid_ = false;
        }
    }
    return valid_;
}

// Needs a successful Load first. Everything goes on one line; a line break in the text gets no
// special treatment.
FontRasterizer::Line FontRasterizer::Lay(const std::string& text, int pixelSize) const {
    Line line;
    line.scale = stbtt_ScaleForMappingEmToPixels(font_.get(), static_cast<float>(pixelSize));
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(font_.get(), &ascent, &descent, &lineGap);
    line.baseline = static_cast<int>(std::ceil(static_cast<float>(ascent) * line.scale));
    // The descent is negative below the baseline, so subtracting it adds its depth: at a scale of
    // 1/64, ascent 1900 and descent -480 give a baseline of 30 and a height of 38.
    line.height = static_cast<int>(std::ceil(static_cast<float>(ascent - descent) * line.scale));
    float pen = 0.0f;
    float inkRight = 0.0f;
    int previous = 0;
    for (const char32_t codePoint : Utf8::Decode(text)) {
        const int index = stbtt_FindGlyphIndex(font_.get(), static_cast<int>(codePoint));
        // Glyph 0 is the one for missing characters, so there is no kerning at the start of the
        // text or after a character the font lacks.
        if (previous != 0) {
            pen += line.scale *
                   static_cast<float>(stbtt_GetGlyphKernAdvance(font_.get(), previous, index));
        }
        line.glyphs.push_back({index, pen});
        int x1 = 0;
        // The box is asked for at the pen's fraction of a pixel and counted from its whole pixel:
        // a pen at 10.6 with x1 = 9 has ink up to 19.
        stbtt_GetGlyphBitmapBoxSubpixel(font_.get(), index, line.scale, line.scale,
                                        pen - std::floor(pen), 0.0f, nullptr, nullptr, &x1,
                                        nullptr);
        inkRight = std::max(inkRight, std::floor(pen) + static_cast<float>(x1));
        int advance = 0;
        stbtt_GetGlyphHMetrics(font_.get(), index, &advance, nullptr);
        pen += line.scale * static_cast<float>(advance);
        previous = index;
    }
    // The pen covers trailing spaces, which have no ink; the ink covers a last glyph that leans
    // out past its advance.
    line.width = static_cast<int>(std::ceil(std::max(pen, inkRight)));
    return line;
}

std::pair<int, int> FontRasterizer::Measure(const std::string& text, int pixelSize) {
    if (!Load()) {
        return {0, 0};
    }
    const Line line = Lay(text, std::clamp(pixelSize, SmallestPixelSize, LargestPixelSize));
    return {line.width, line.height};
}

TexturePtr FontRasterizer::Render(const std::string& text, int pixelSize) {
    if (text.empty()) {
        return nullptr;
    }
    // Keyed by the size asked for, before clamping. The entry is made even if no texture comes of
    // it, and the next call then tries again.
    auto& cached = texts_[{text, pixelSize}];
    cached.lastUsedFrame = frame_;
    if (cached.texture || !Load()) {
        return cached.texture;
    }
    const Line line = Lay(text, std::clamp(pixelSize, SmallestPixelSize, LargestPixelSize));
    if (line.width <= 0 || line.height <= 0) {
        return nullptr;
    }
    // Each glyph is drawn into a scratch of its own and added to the line's coverage, so that
    // glyphs that touch (kerned pairs) blend instead of cutting into each other.
    std::vector<std::uint8_t> coverage(static_cast<std::size_t>(line.width) * line.height);
    std::vector<std::uint8_t> glyph;
    for (const Glyph& placed : line.glyphs) {
        // The same fraction as in Lay, so the box found here matches the one the width was
        // reckoned from.
        const float shift = placed.penX - std::floor(placed.penX);
        int x0 = 0;
        int y0 = 0;
        int x1 = 0;
        int y1 = 0;
        stbtt_GetGlyphBitmapBoxSubpixel(font_.get(), placed.index, line.scale, line.scale, shift,
                                        0.0f, &x0, &y0, &x1, &y1);
        const int width = x1 - x0;
        const int height = y1 - y0;
        if (width <= 0 || height <= 0) {
            continue;
        }
        glyph.assign(static_cast<std::size_t>(width) * height, 0);
        stbtt_MakeGlyphBitmapSubpixel(font_.get(), glyph.data(), width, height, width, line.scale,
                                      line.scale, shift, 0.0f, placed.index);
        const int left = static_cast<int>(std::floor(placed.penX)) + x0;
        const int top = line.baseline + y0;
        // Starting at -top and -left skips the part of a glyph that sticks out of the picture:
        // with left = -1, column 1 of the glyph lands in column 0 of the line.
        for (int y = std::max(0, -top); y < height && top + y < line.height; ++y) {
            for (int x = std::max(0, -left); x < width && left + x < line.width; ++x) {
                std::uint8_t& pixel =
                    coverage[static_cast<std::size_t>(top + y) * line.width + left + x];
                pixel = static_cast<std::uint8_t>(
                    std::min(255, pixel + glyph[static_cast<std::size_t>(y) * width + x]));
            }
        }
    }
    auto texture = std::make_shared<Texture>("Text", line.width, line.height);
    auto& pixels = texture->Pixels();
    for (std::size_t i = 0; i < coverage.size(); ++i) {
        // White even where nothing is drawn, so that smooth filtering at the edges of letters does
        // not mix in a dark colour.
        pixels[i * 4 + 0] = 255;
        pixels[i * 4 + 1] = 255;
        pixels[i * 4 + 2] = 255;
        pixels[i * 4 + 3] = coverage[i];
    }
    texture->Touch();
    cached.texture = texture;
    return texture;
}

void FontRasterizer::EndFrame() {
    ++frame_;
    std::erase_if(texts_, [this](const auto& entry) {
        // A text last rendered at frame 10 is kept while frame_ is at most 130 and dropped when it
        // reaches 131. A caller that still holds the texture keeps it alive.
        return frame_ - entry.second.lastUsedFrame > UnusedFramesBeforeForgetting;
    });
}

}  // namespace Platform::Gl
