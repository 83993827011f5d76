#pragma once

#include <cstdint>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Texture.h"

struct stbtt_fontinfo;

namespace Platform::Gl {

// Turns UTF-8 text into white-on-transparent textures with the game's font (tinted when drawn)
// and measures it, the same in the window and in the browser. Rendered texts are cached; the
// cache forgets what was not drawn for a while.
class FontRasterizer {
public:
    FontRasterizer();
    ~FontRasterizer();
    FontRasterizer(const FontRasterizer&) = delete;
    FontRasterizer& operator=(const FontRasterizer&) = delete;

    bool Valid() const { return valid_; }
    // Pixel size of the text at a font size in pixels; an empty text is one line high.
    std::pair<int, int> Measure(const std::string& text, int pixelSize);
    TexturePtr Render(const std::string& text, int pixelSize);
    // Call once per frame: drops texts unused for many frames.
    void EndFrame();

    static std::string FindFontFile();
    // Where the font may be, best first, for a game whose executable is in `executableDir`: next
    // to it, in the data folder of an installed game (../share/crashyard/fonts from bin/), then
    // in the source tree of a developer build.
    static std::vector<std::filesystem::path> FontFileCandidates(
        const std::filesystem::path& executableDir);

private:
    struct Glyph {
        int index = 0;
        float penX = 0.0f;  // where its origin sits on the baseline, in pixels
    };
    struct Line {
        std::vector<Glyph> glyphs;
        float scale = 0.0f;
        int baseline = 0;
        int width = 0;
        int height = 0;
    };
    struct CachedText {
        TexturePtr texture;
        std::uint64_t lastUsedFrame = 0;
    };

    bool Load();
    Line Lay(const std::string& text, int pixelSize) const;

    bool valid_ = false;
    bool loaded_ = false;
    std::string fontFile_;
    std::future<std::vector<std::uint8_t>> unpacking_;
    std::vector<std::uint8_t> fontData_;  // unpacked; every size is read from it
    std::unique_ptr<stbtt_fontinfo> font_;
    std::map<std::pair<std::string, int>, CachedText> texts_;
    std::uint64_t frame_ = 0;
};

}  // namespace Platform::Gl
