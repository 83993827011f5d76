/*
 * Turns the widgets of the canvases, the caret and a line of corner text into textured triangles
 * in screen pixels, handed to a shared FlatBatch. Draw sets the GL state, then takes the canvases
 * in order, clips each item and passes it to DrawImage or DrawText, with the caret last. Texture
 * coordinates go through a Place from the texture cache, since a picture may be only a part of a
 * shared texture. Clip relies on height_ and currentClip_, which Draw sets before the first item.
 */
#include "platform/gl/UiRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Matrix4.h"
#include "platform/RenderQueries.h"
#include "platform/gl/FlatBatch.h"
#include "platform/gl/FontRasterizer.h"
#include "platform/gl/FontRasterizerMetrics.h"
#include "platform/gl/GlTextureCache.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "platform/ui/UiTextInput.h"

namespace Platform::Gl {

namespace {

// Screen pixels (y down) to clip space.
Matrix4 PixelsToClip(int width, int height) {
    // At 1280 by 720, pixel (0, 0) goes to (-1, 1) and pixel (1280, 720) to (1, -1); the negative
    // y scale turns the picture the right way up.
    Matrix4 m;
    m.At(0, 0) = 2.0f / static_cast<float>(width);
    m.At(1, 1) = -2.0f / static_cast<float>(height);
    m.At(0, 3) = -1.0f;
    m.At(1, 3) = 1.0f;
    return m;
}

// How many pixels one canvas unit of this widget covers.
float PixelsPerUnit(const UiTransform& toScreen) {
    // The determinant is the change in area, so its root is the change in length: doubling both
    // ways gives 4, then 2. The absolute value keeps mirrored widgets positive.
    return std::sqrt(std::abs(toScreen.Determinant()));
}

// Whether the item's rectangle reaches into its clip; one that only touches its edge covers no
// pixel. A picture resting off the screen (a notice before it slides in) is then neither drawn
// nor painted before it is seen, and the launch does not wait for it.
bool ReachesIntoClip(const UiDrawItem& item) {
    const UiBox& box = item.placement.box;
    const UiTransform& toScreen = item.placement.toScreen;
    const Vec2 corners[] = {toScreen.Apply(box.Min()), toScreen.Apply({box.Right(), box.Top()}),
                            toScreen.Apply(box.Max()), toScreen.Apply({box.Left(), box.Bottom()})};
    // All four corners are needed, as a turned widget's extremes may be any of them. The box
    // around a turned widget is larger than the widget, so the answer may be yes for one that just
    // misses the clip.
    Vec2 low = corners[0];
    Vec2 high = corners[0];
    for (const Vec2 corner : corners) {
        low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
        high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
    }
    const UiBox& clip = item.clip;
    return high.x > clip.Left() && low.x < clip.Right() && high.y > clip.Top() &&
           low.y < clip.Bottom();
}

// Whether the sprite covers about as many pixels as it has: then it needs no mips and may share
// the page with the texts. Drawn much smaller, it keeps its own texture and mip chain.
bool DrawnAtOwnSize(const Sprite& sprite, const UiDrawItem& item) {
    constexpr float Closest = 0.8f;
    constexpr float Farthest = 1.25f;
    // A sprite 100 texels wide in a box of 60 units at scale 1.5 covers 90 pixels: 0.9, near
    // enough. A region without size divides by zero, and the infinity or NaN fails the comparisons
    // below.
    const float scale = PixelsPerUnit(item.placement.toScreen);
    const float across =
        item.placement.box.width * scale / static_cast<float>(sprite.RegionWidth());
    const float down =
        item.placement.box.height * scale / static_cast<float>(sprite.RegionHeight());
    return across >= Closest && across <= Farthest && down >= Closest && down <= Farthest;
}

}  // namespace

UiRenderer::UiRenderer(GlTextureCache& textures, FontRasterizer& fonts, FlatBatch& batch)
    : textures_(textures),
      fonts_(fonts),
      batch_(batch),
      metrics_(std::make_shared<FontRasterizerMetrics>(fonts)) {}

UiRenderer::~UiRenderer() = default;

void UiRenderer::Draw(Engine& engine, int width, int height) {
    if (!batch_.Program().Valid() || width <= 0 || height <= 0) {
        return;
    }
    std::vector<UiCanvas*> canvases = RenderQueries::Active<UiCanvas>(engine);
    // With no depth test, what is drawn later covers what came before, so the highest order goes
    // last. The stable sort leaves canvases of equal order as the query gave them.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](UiCanvas* a, UiCanvas* b) { return a->SortOrder() < b->SortOrder(); });
    height_ = height;
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_SCISSOR_TEST);
    const GlProgram& flat = batch_.Program();
    flat.Use();
    glUniformMatrix4fv(flat.Uniform("uTransform"), 1, GL_FALSE, PixelsToClip(width, height).Data());
    glUniform1i(flat.Uniform("uTexture"), 0);
    // Drops the clip of the frame before; otherwise a first item with that same clip would return
    // early from Clip and leave the scissor unset for this frame.
    currentClip_ = {};
    for (UiCanvas* canvas : canvases) {
        // Screen size and font metrics are given before the items are collected, so that the
        // collecting can work with this frame's values.
        if (canvas->ScreenWidth() != width || canvas->ScreenHeight() != height) {
            canvas->SetScreenSize(width, height);
        }
        if (fonts_.Valid()) {
            canvas->SetFontMetrics(metrics_);
        }
        items_.clear();
        canvas->CollectDrawItems(items_);
        for (const UiDrawItem& item : items_) {
            // Items that cannot show are left out before Clip, so they do not change the scissor
            // either.
            if (item.clip.IsEmpty() || item.color.a <= 0.0f) {
                continue;
            }
            Clip(item.clip);
            // A graphic that is neither an image nor a text matches no cast and draws nothing.
            if (const auto* image = dynamic_cast<const UiImage*>(item.graphic)) {
                if (ReachesIntoClip(item)) {
                    DrawImage(*image, item);
                }
            } else if (const auto* text = dynamic_cast<const UiText*>(item.graphic)) {
                DrawText(*text, item);
            }
        }
    }
    // Comes after every canvas, so the caret lies on top. The flush must precede the state changes
    // below, or the quads still gathered would be drawn without the scissor.
    DrawCaret(engine);
    batch_.Flush();
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
}

void UiRenderer::DrawCornerText(const std::string& text, int width, int height) {
    // Readable on a phone held at arm's length, whatever the screen's density.
    const int pixelSize = std::max(12, height / 60);
    // A screen 1920 pixels high gives text of 32 pixels; below 720 the minimum of 12 holds.
    const TexturePtr picture = fonts_.Render(text, pixelSize);
    if (!batch_.Program().Valid() || !picture || width <= 0 || height <= 0) {
        return;
    }
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const GlProgram& flat = batch_.Program();
    flat.Use();
    glUniformMatrix4fv(flat.Uniform("uTransform"), 1, GL_FALSE, PixelsToClip(width, height).Data());
    glUniform1i(flat.Uniform("uTexture"), 0);
    // At a text size of 20 the margin is 8: a picture of 100 by 24 gets a band of 116 by 32 and
    // sits at (8, 4), with 4 pixels free above and below.
    const auto margin = static_cast<float>(pixelSize) * 0.4f;
    const float right = static_cast<float>(picture->width) + 2.0f * margin;
    const float bottom = static_cast<float>(picture->height) + margin;
    auto corner = [](float x, float y, Vec2 uv, ColorRgba color) {
        return FlatBatch::Vertex{{x, y, 0.0f}, uv, color};
    };
    const ColorRgba band{0, 0, 0, 0.6f};
    const GlTextureCache::Place white = textures_.White();
    // All four corners take the same point of the white picture, so the band shows its vertex
    // colour alone.
    const Vec2 bandUv = white.Map({0, 0});
    batch_.UseTexture(white.texture);
    batch_.Quad(corner(0, 0, bandUv, band), corner(right, 0, bandUv, band),
                corner(right, bottom, bandUv, band), corner(0, bottom, bandUv, band));
    const ColorRgba ink = ColorRgba::White();
    const float left = margin;
    const float top = margin * 0.5f;
    const auto textWidth = static_cast<float>(picture->width);
    const auto textHeight = static_cast<float>(picture->height);
    // The band went into the batch first, so the text blends over it.
    const GlTextureCache::Place place = textures_.FlatPlace(picture);
    batch_.UseTexture(place.texture);
    batch_.Quad(corner(left, top, place.Map({0, 0}), ink),
                corner(left + textWidth, top, place.Map({1, 0}), ink),
                corner(left + textWidth, top + textHeight, place.Map({1, 1}), ink),
                corner(left, top + textHeight, place.Map({0, 1}), ink));
    batch_.Flush();
}

// Draws nothing unless an input has the focus and has a text component with a rectangle. Runs
// inside Draw, whose transform, blending and scissor it uses.
void UiRenderer::DrawCaret(Engine& engine) {
    const UiEventSystem* events = engine.FindObjectOfType<UiEventSystem>();
    const UiTextInput* input = events != nullptr ? events->FocusedInput() : nullptr;
    const UiText* text = input != nullptr ? input->TextComponent() : nullptr;
    // Blinks twice a second, on unscaled time so it blinks in a paused game too.
    if (text == nullptr || std::fmod(engine.GetTime().unscaledTime, 1.0) >= 0.5) {
        return;
    }
    const UiRect* rect = text->Rect();
    if (rect == nullptr) {
        return;
    }
    const UiPlacement placement = rect->Placement();
    const UiTextLayout layout = text->Layout();
    const float lineHeight = text->LineHeight();
    float x = placement.box.x;
    // With no laid-out line the caret stands at the box's left edge, centred in height: a box at y
    // 100, 40 high, with a line height of 20 puts it at 110.
    float y = placement.box.y + (placement.box.height - lineHeight) * 0.5f;
    if (!layout.lines.empty()) {
        // Only the first line is looked at. The caret stands after the measured width of the text
        // before it.
        const UiTextLine& line = layout.lines.front();
        // At the end of a line cut short with an ellipsis, the caret stays on the line.
        x = line.x + std::min(line.width,
                              text->MeasureWidth(text->Text().substr(0, input->CaretByteOffset())));
        y = line.y;
    } else if (text->HorizontalAlign() == UiHorizontalAlign::Center) {
        x = placement.box.x + placement.box.width * 0.5f;
    }
    // In canvas units, before toScreen: a font size of 50 gives 3, and small fonts keep the
    // minimum of 2.
    const float width = std::max(2.0f, text->FontSize() * 0.06f);
    const ColorRgba color = text->DrawColor();
    const GlTextureCache::Place white = textures_.White();
    auto corner = [&](float cx, float cy) {
        const Vec2 pixel = placement.toScreen.Apply({cx, cy});
        return FlatBatch::Vertex{{pixel.x, pixel.y, 0.0f}, white.Map({0, 0}), color};
    };
    // Opens the clip far past the screen, as the last item's clip is still set and could cut the
    // caret off.
    Clip(UiBox{0, 0, 1e6f, 1e6f});
    batch_.UseTexture(white.texture);
    batch_.Quad(corner(x, y), corner(x + width, y), corner(x + width, y + lineHeight),
                corner(x, y + lineHeight));
}

// A run of items under one clip sets the scissor once. GL counts scissor rows from the bottom
// while widgets count from the top: on a screen 720 high, a clip from 100 to 150 starts at row
// 570.
void UiRenderer::Clip(const UiBox& clip) {
    if (clip == currentClip_) {
        return;
    }
    currentClip_ = clip;
    batch_.UseScissor({static_cast<GLint>(std::floor(clip.Left())),
                       static_cast<GLint>(std::floor(static_cast<float>(height_) - clip.Bottom())),
                       static_cast<GLsizei>(std::ceil(clip.width)),
                       static_cast<GLsizei>(std::ceil(clip.height))});
}

// Texture coordinates are mapped twice: from the sprite's region to its whole texture by the
// offsets and scales here, then by the Place to wherever that texture lies.
void UiRenderer::DrawImage(const UiImage& image, const UiDrawItem& item) {
    const SpritePtr& sprite = image.Sprite();
    const TexturePtr texture = sprite ? sprite->texture : nullptr;
    const GlTextureCache::Place place = PlaceOf(sprite, item);
    batch_.UseTexture(place.texture);
    float u0 = 0.0f;
    float v0 = 0.0f;
    float uScale = 1.0f;
    float vScale = 1.0f;
    // Guards the divisions; without a sized texture the coordinates pass unchanged. In a texture
    // 256 wide, a sprite at x 64 and 32 wide gives u0 0.25 and uScale 0.125, so a vertex at u 0.5
    // reads 0.3125.
    if (texture && texture->width > 0 && texture->height > 0) {
        u0 = static_cast<float>(sprite->x) / static_cast<float>(texture->width);
        v0 = static_cast<float>(sprite->y) / static_cast<float>(texture->height);
        uScale = static_cast<float>(sprite->RegionWidth()) / static_cast<float>(texture->width);
        vScale = static_cast<float>(sprite->RegionHeight()) / static_cast<float>(texture->height);
    }
    const std::vector<UiVertex> triangles = image.Triangles();
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        FlatBatch::Vertex corners[3];
        for (std::size_t k = 0; k < 3; ++k) {
            const UiVertex& vertex = triangles[i + k];
            // Vertices are moved to screen pixels here, not by a uniform, so widgets with
            // different placements can go into the same batch.
            const Vec2 pixel = item.placement.toScreen.Apply(vertex.position);
            corners[k] = {{pixel.x, pixel.y, 0.0f},
                          place.Map({u0 + vertex.uv.x * uScale, v0 + vertex.uv.y * vScale}),
                          item.color};
        }
        batch_.Triangle(corners[0], corners[1], corners[2]);
    }
}

// Without a texture the widget gets the white picture and so shows as its plain colour. Otherwise
// the place is that of the sprite's whole texture, not its region, because DrawImage has already
// counted its coordinates over the whole.
GlTextureCache::Place UiRenderer::PlaceOf(const SpritePtr& sprite, const UiDrawItem& item) {
    if (!sprite || !sprite->texture) {
        return textures_.White();
    }
    if (DrawnAtOwnSize(*sprite, item)) {
        return textures_.FlatPlace(sprite->texture);
    }
    return {textures_.Get(sprite->texture)};
}

void UiRenderer::DrawText(const UiText& text, const UiDrawItem& item) {
    if (text.Text().empty()) {
        return;
    }
    const UiTransform& toScreen = item.placement.toScreen;
    const float scale = PixelsPerUnit(toScreen);
    const UiTextLayout layout = text.Layout();
    // The text is rasterised at the size it has on the screen, so it is not stretched: a font size
    // of 20 at scale 1.5 gives 30 pixels. The minimum of 1 covers widgets shrunk to almost
    // nothing.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(layout.fontSize * scale)));
    for (const UiTextLine& line : layout.lines) {
        const TexturePtr picture = fonts_.Render(line.text, pixelSize);
        // A line without a picture is passed over, and the lines after it are still drawn.
        if (!picture) {
            continue;
        }
        // The raster is in pixels; back in the label's units it spans its own size / scale. The
        // font's hinting at small sizes can make it a pixel or two wider than the line was laid
        // out: it is drawn no wider, so a label that fits its box stays inside it.
        const float width = std::min(static_cast<float>(picture->width) / scale, line.width);
        const float height = static_cast<float>(picture->height) / scale;
        // Centres the raster in the line: a picture 20 high in a line height of 24 starts 2 below
        // the line's top.
        const float top = line.y + (layout.lineHeight - height) * 0.5f;
        auto corner = [&](float x, float y, Vec2 uv) {
            const Vec2 pixel = toScreen.Apply({x, y});
            return FlatBatch::Vertex{{pixel.x, pixel.y, 0.0f}, uv, item.color};
        };
        // Each line has its own picture and so asks for its own place; lines that land on the same
        // texture can be drawn together.
        const GlTextureCache::Place place = textures_.FlatPlace(picture);
        batch_.UseTexture(place.texture);
        batch_.Quad(corner(line.x, top, place.Map({0, 0})),
                    corner(line.x + width, top, place.Map({1, 0})),
                    corner(line.x + width, top + height, place.Map({1, 1})),
                    corner(line.x, top + height, place.Map({0, 1})));
    }
}

}  // namespace Platform::Gl
