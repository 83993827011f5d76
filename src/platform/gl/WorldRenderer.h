#pragma once

#include "platform/Matrix4.h"
#include "platform/Texture.h"
#include "platform/gl/GlMeshCache.h"
#include "platform/gl/GlProgram.h"
#include "platform/gl/MeshBatcher.h"
#include "platform/gl/SceneryLayer.h"

namespace Platform {
class Engine;
class Camera;
class Material;
class MeshRenderer;
class SceneObject;
}  // namespace Platform

namespace Platform::Gl {
class FontRasterizer;
class FlatBatch;
class GlState;
class GlTextureCache;

// Draws the 3D world through the main camera: lit meshes (solid ones first, from near to far,
// then transparent ones from far to near, few draws for many meshes: see MeshBatcher),
// particles as camera-facing sprites, and 3D text.
class WorldRenderer {
public:
    WorldRenderer(GlState& gl, GlTextureCache& textures, FontRasterizer& fonts, FlatBatch& batch);
    ~WorldRenderer();
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    // Clears to the camera's background and draws; a scene without a camera is cleared only.
    void Draw(Engine& engine, int width, int height);
    void Purge() { meshes_.Purge(); }
    void PrepareLargeMeshesAside(bool aside) { meshes_.PrepareLargeMeshesAside(aside); }

private:
    struct View {
        Matrix4 viewProjection;
        Vec3 cameraPosition;
        Vec3 cameraRight;
        Vec3 cameraUp;
        float halfWidth;  // of the viewport in pixels: from normalised to pixels
        float halfHeight;
    };
    // A lit program and where its uniforms are.
    struct LitProgram {
        GlProgram program;
        GLint model = -1;
        GLint normalMatrix = -1;
        GLint baseColor = -1;
        GLint unlit = -1;
        explicit LitProgram(bool textured);
    };
    // The batched vertices of a pass live in two sets of buffers, a frame each in turn: the one
    // the GPU may still draw from is never written, and neither is made anew every frame.
    struct BatchBuffers {
        GLuint vertexArray = 0;
        GLuint vertices = 0;
        GLuint indices = 0;
        std::size_t vertexBytes = 0;
        std::size_t indexBytes = 0;
    };
    // Meshes turned into draws: the scenery's, and those of everything else.
    struct Pass {
        MeshBatcher batcher;
        BatchBuffers buffers[2];
        const BatchBuffers* current = &buffers[0];
        std::uint64_t frames = 0;
    };
    void DrawMeshes(Engine& engine, const View& view, int width, int height);
    void SetFrameUniforms(Engine& engine, const View& view);
    void AddPieces(const MeshRenderer& renderer, const View& view);
    static bool SeenAfar(const SceneObject& object, const View& view,
                         float fewestPixelsPerUnitClose);
    // Which sides of a mesh's open sheets are drawn.
    enum class Sheets { BothSides, OutsideOnly };
    void AddPiece(const MeshPtr& mesh, const SceneObject& place, const Material* material,
                  bool scenery, Sheets sheets = Sheets::BothSides);
    void AddToPass(const MeshPiece& piece, std::uint64_t pictureUpload, bool scenery);
    void DrawScenery(int width, int height);
    void DrawPass(Pass& pass);
    static void UploadBatched(Pass& pass);
    void Draw(const MeshDraw& draw, const BatchBuffers& batched);
    void DrawParticles(Engine& engine, const View& view);
    void DrawTexts(Engine& engine, const View& view);

    GlState& gl_;
    GlTextureCache& textures_;
    FontRasterizer& fonts_;
    FlatBatch& flatBatch_;
    LitProgram litTextured_;
    LitProgram litUntextured_;
    GlMeshCache meshes_;
    Pass world_;
    Pass scenery_;
    SceneryLayer sceneryLayer_;
    // What the scenery looks like this frame and looked like the frame before: it goes into
    // its picture once it has stood still for a frame, so a moving camera never redraws it
    // frame after frame on top of drawing it.
    SceneryLayer::Description sceneryNow_;
    SceneryLayer::Description sceneryBefore_;
    const LitProgram* inUse_ = nullptr;
    TexturePtr particleSprite_;
};

}  // namespace Platform::Gl
