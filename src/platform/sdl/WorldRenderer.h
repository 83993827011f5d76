#pragma once

#include "platform/Matrix4.h"
#include "platform/Texture.h"
#include "platform/sdl/GlMeshCache.h"
#include "platform/sdl/GlProgram.h"

namespace Platform {
class Engine;
class Camera;
}  // namespace Platform

namespace Platform::Sdl {

class FlatBatch;
class FontRasterizer;
class GlState;
class GlTextureCache;

// Draws the 3D world through the main camera: lit meshes (solid first, then transparent ones
// from far to near), particles as camera-facing sprites, and 3D text.
class WorldRenderer {
public:
    WorldRenderer(GlState& gl, GlTextureCache& textures, FontRasterizer& fonts, FlatBatch& batch);

    // Clears to the camera's background and draws; a scene without a camera is cleared only.
    void Draw(Engine& engine, int width, int height);
    void Purge() { meshes_.Purge(); }

private:
    struct View {
        Matrix4 viewProjection;
        Vec3 cameraPosition;
        Vec3 cameraRight;
        Vec3 cameraUp;
    };
    void DrawMeshes(Engine& engine, const View& view);
    void DrawParticles(Engine& engine, const View& view);
    void DrawTexts(Engine& engine, const View& view);

    GlState& gl_;
    GlTextureCache& textures_;
    FontRasterizer& fonts_;
    FlatBatch& batch_;
    GlProgram lit_;
    GlProgram flat_;
    GlMeshCache meshes_;
    TexturePtr particleSprite_;
};

}  // namespace Platform::Sdl
