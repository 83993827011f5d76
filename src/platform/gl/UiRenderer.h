#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/gl/GlTextureCache.h"
#include "platform/ui/UiDrawItem.h"

namespace Platform {
class Engine;
class UiImage;
class UiText;
}  // namespace Platform

namespace Platform::Gl {

class FlatBatch;
class FontRasterizer;
class FontRasterizerMetrics;

// Draws every shown canvas over the world, unlit, in draw order (canvases by sort order): images
// with their fills and texts with the real font. It also keeps each canvas told of the screen
// size and measuring with the real font.
class UiRenderer {
public:
    UiRenderer(GlTextureCache& textures, FontRasterizer& fonts, FlatBatch& batch);
    ~UiRenderer();

    void Draw(Engine& engine, int width, int height);
    // A line of text on a dark band in the top-left corner, over everything (the frame-time
    // overlay).
    void DrawCornerText(const std::string& text, int width, int height);

private:
    void DrawImage(const UiImage& image, const UiDrawItem& item);
    GlTextureCache::Place PlaceOf(const SpritePtr& sprite, const UiDrawItem& item);
    void DrawText(const UiText& text, const UiDrawItem& item);
    void DrawCaret(Engine& engine);
    void Clip(const UiBox& clip);

    GlTextureCache& textures_;
    FontRasterizer& fonts_;
    FlatBatch& batch_;
    std::shared_ptr<FontRasterizerMetrics> metrics_;
    std::vector<UiDrawItem> items_;
    UiBox currentClip_{};
    int height_ = 0;
};

}  // namespace Platform::Gl
