/*
 * Draws and measures text in a single font file. The constructor only starts SDL_ttf and finds the
 * file; Font unpacks it when a size is first needed and opens one TTF_Font per pixel size, all
 * reading the same bytes. Render looks in the cache by text and size, and turns a miss into an
 * RGBA texture. EndFrame advances the frame count that Render stamps on entries and drops the
 * stale ones. If a size fails to open, valid_ is cleared and no further size is tried.
 */
#include "platform/sdl/FontRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/Log.h"

namespace Platform::Sdl {

namespace {
// Shipped compressed (gzip): the whole font, every glyph, in half the download.
constexpr const char* FontFileName = "DejaVuSans-Bold.ttf.gz";
constexpr std::uint64_t UnusedFramesBeforeForgetting = 120;
constexpr int SmallestPixelSize = 4;
constexpr int LargestPixelSize = 512;
// The font file as it was before it was compressed; empty when it cannot be read.
std::vector<std::uint8_t> Gunzip(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    // A file that cannot be opened reads as no bytes, which the check below turns into an empty
    // answer.
    const std::vector<std::uint8_t> packed{std::istreambuf_iterator<char>(file), {}};
    z_stream stream{};
    constexpr int GzipWindow = 15 + 16;  // the largest window, with a gzip header
    if (packed.empty() || inflateInit2(&stream, GzipWindow) != Z_OK) {
        return {};
    }
    std::vector<std::uint8_t> unpacked;
    std::uint8_t chunk[1 << 16];
    stream.next_in = const_cast<Bytef*>(packed.data());
    stream.avail_in = static_cast<uInt>(packed.size());
    int result = Z_OK;
    // Z_OK means there is more to do. A file cut short runs out of input and ends the loop with
    // Z_BUF_ERROR, so only Z_STREAM_END below proves the font is whole.
    while (result == Z_OK) {
        stream.next_out = chunk;
        stream.avail_out = sizeof(chunk);
        result = inflate(&stream, Z_NO_FLUSH);
        // inflate may fill only part of the chunk; avail_out is what it left unused.
        unpacked.insert(unpacked.end(), chunk, chunk + (sizeof(chunk) - stream.avail_out));
    }
    inflateEnd(&stream);
    return result == Z_STREAM_END ? unpacked : std::vector<std::uint8_t>{};
}

}  // namespace

void FontRasterizer::FontDeleter::operator()(TTF_Font* font) const {
    TTF_CloseFont(font);
}

std::vector<std::filesystem::path> FontRasterizer::FontFileCandidates(
    const std::filesystem::path& executableDir) {
    std::vector<std::filesystem::path> candidates;
    if (!executableDir.empty()) {
        candidates.push_back(executableDir / "assets" / "fonts" / FontFileName);
#ifdef CRASHYARD_FONT_DIR_FROM_EXECUTABLE
        // Normalising folds the ".." away: from /opt/game/bin/, ../share/crashyard/fonts becomes
        // /opt/game/share/crashyard/fonts.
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
    std::filesystem::path executableDir;
    if (char* base = SDL_GetBasePath()) {
        executableDir = base;
        // SDL allocates the base path and leaves it to the caller to free.
        SDL_free(base);
    }
    for (const auto& candidate : FontFileCandidates(executableDir)) {
        std::error_code error;
        // With an error code, a folder that cannot be looked into counts as having no font instead
        // of throwing.
        if (std::filesystem::is_regular_file(candidate, error)) {
            return candidate.string();
        }
    }
    return {};
}

FontRasterizer::FontRasterizer() {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        Log::Error(std::string("Text cannot be drawn: ") + TTF_GetError());
        return;
    }
    fontFile_ = FindFontFile();
    if (fontFile_.empty()) {
        Log::Error(std::string("Text cannot be drawn: the font ") + FontFileName +
                   " is neither next to the game, nor in its installed data folder, nor in its "
                   "source tree");
        return;
    }
    valid_ = true;
}

FontRasterizer::~FontRasterizer() {
    // The open fonts read from fontData_, so they are closed while it still exists.
    texts_.clear();
    fonts_.clear();
}

TTF_Font* FontRasterizer::Font(int pixelSize) {
    // Clamped before the look-up, so sizes 2 and 4 share one font.
    pixelSize = std::clamp(pixelSize, SmallestPixelSize, LargestPixelSize);
    auto& font = fonts_[pixelSize];
    if (!font && valid_) {
        // Unpacked at the first text, not at the launch: the first frame shows none.
        if (fontData_.empty()) {
            fontData_ = Gunzip(fontFile_);
        }
        // SDL does not copy this memory: fontData_ must not change while any font is open.
        SDL_RWops* data =
            fontData_.empty()
                ? nullptr
                : SDL_RWFromConstMem(fontData_.data(), static_cast<int>(fontData_.size()));
        // The 1 passes ownership of data to SDL_ttf, which frees it even when opening fails.
        font.reset(data != nullptr ? TTF_OpenFontRW(data, 1, pixelSize) : nullptr);
        if (!font) {
            Log::Error("The font " + fontFile_ + " could not be opened: " +
                       (data != nullptr ? TTF_GetError() : "it is not a whole gzip file"));
            valid_ = false;
        }
    }
    return font.get();
}

std::pair<int, int> FontRasterizer::Measure(const std::string& text, int pixelSize) {
    TTF_Font* font = Font(pixelSize);
    int width = 0;
    int height = 0;
    if (font != nullptr && !text.empty()) {
        TTF_SizeUTF8(font, text.c_str(), &width, &height);
    } else if (font != nullptr) {
        // Empty text has no width but keeps the height of a line; without a font both stay 0.
        height = TTF_FontHeight(font);
    }
    return {width, height};
}

TexturePtr FontRasterizer::Render(const std::string& text, int pixelSize) {
    if (text.empty()) {
        return nullptr;
    }
    // The entry is made before rendering. If that fails, its texture stays null and the next call
    // tries again.
    auto& cached = texts_[{text, pixelSize}];
    cached.lastUsedFrame = frame_;
    if (cached.texture) {
        return cached.texture;
    }
    TTF_Font* font = Font(pixelSize);
    if (font == nullptr) {
        return nullptr;
    }
    SDL_Surface* rendered =
        TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (rendered == nullptr) {
        return nullptr;
    }
    // On a little-endian machine this format lies in memory as R, G, B, A bytes.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(rendered);
    if (rgba == nullptr) {
        return nullptr;
    }
    auto texture = std::make_shared<Texture>("Text", rgba->w, rgba->h);
    const auto rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    // Copied row by row because SDL may pad the rows: pitch can be larger than the width times 4.
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) +
                          static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        std::copy_n(row, rowBytes,
                    texture->Pixels().begin() + static_cast<std::ptrdiff_t>(rowBytes * y));
    }
    SDL_FreeSurface(rgba);
    texture->Touch();
    cached.texture = texture;
    return texture;
}

void FontRasterizer::EndFrame() {
    ++frame_;
    std::erase_if(texts_, [this](const auto& entry) {
        // A text last used at frame 10 is still kept when the count reaches 130 and is dropped at
        // 131.
        return frame_ - entry.second.lastUsedFrame > UnusedFramesBeforeForgetting;
    });
}

}  // namespace Platform::Sdl
