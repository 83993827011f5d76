#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Texture.h"

// SDL_ttf's own name for its font, declared here so that only the backend includes SDL_ttf.
typedef struct _TTF_Font TTF_Font;  // NOLINT(bugprone-reserved-identifier)

namespace Platform::Sdl {

// Turns UTF-8 text into white-on-transparent textures with the game's font (tinted when drawn)
// and measures it. Rendered texts are cached; the cache forgets what was not drawn for a while.
class FontRasterizer {
public:
    FontRasterizer();
    ~FontRasterizer();
    FontRasterizer(const FontRasterizer&) = delete;
    FontRasterizer& operator=(const FontRasterizer&) = delete;

    bool Valid() const { return valid_; }
    // Pixel size of the text at a font size in pixels.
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
    TTF_Font* Font(int pixelSize);

    struct FontDeleter {
        void operator()(TTF_Font* font) const;
    };
    struct CachedText {
        TexturePtr texture;
        std::uint64_t lastUsedFrame = 0;
    };

    bool valid_ = false;
    std::string fontFile_;
    std::vector<std::uint8_t> fontData_;  // unpacked; the fonts of every size read from it
    std::map<int, std::unique_ptr<TTF_Font, FontDeleter>> fonts_;
    std::map<std::pair<std::string, int>, CachedText> texts_;
    std::uint64_t frame_ = 0;
};

}  // namespace Platform::Sdl
