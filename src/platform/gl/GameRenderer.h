#pragma once

#include <memory>
#include <string>

#include "platform/gl/GlState.h"

namespace Platform {
class Engine;
}

namespace Platform::Gl {

class FlatBatch;
class FontRasterizer;
class GlTextureCache;
class UiRenderer;
class WorldRenderer;

// The game drawn with OpenGL ES 3 into whatever context is current: the window's or the
// browser's WebGL2 canvas. It owns the GL objects, so it goes before the context that holds them.
class GameRenderer {
public:
    GameRenderer();
    ~GameRenderer();
    GameRenderer(const GameRenderer&) = delete;
    GameRenderer& operator=(const GameRenderer&) = delete;

    // The world, then every shown canvas over it, at the drawable's size in pixels.
    void Draw(Engine& engine, int width, int height);
    // The least a frame can be, the screen cleared: what frames are held against.
    void DrawEmpty(int width, int height);
    void DrawCornerText(const std::string& text, int width, int height);
    // For a window whose frames go on regardless: large meshes are readied beside them and
    // drawn once ready (see GlMeshCache), rather than stalling the frame that first shows them.
    void PrepareLargeMeshesAside(bool aside);
    // Lets go of GL objects nothing drew for a while; call now and then, between frames.
    void Purge();
    // What the last drawn frame asked of the GPU.
    const FrameCounts& Counts() const { return gl_.Counts(); }

private:
    GlState gl_;
    std::unique_ptr<GlTextureCache> textures_;
    std::unique_ptr<FontRasterizer> fonts_;
    std::unique_ptr<FlatBatch> batch_;
    std::unique_ptr<WorldRenderer> world_;
    std::unique_ptr<UiRenderer> ui_;
};

}  // namespace Platform::Gl
