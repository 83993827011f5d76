/*
 * Draws the 3D world of one frame as the main camera sees it. Draw clears the screen, works out
 * the View once and hands it to three passes: lit meshes, then particles, then 3D texts. The order
 * matters, because solid meshes fill the depth buffer that the blended things after them are
 * tested against. The passes also share GL state: DrawTexts relies on the flat program, the
 * blending and the depth mask that DrawParticles set, so it cannot run alone or first.
 */
#include "platform/sdl/WorldRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Light.h"
#include "platform/Material.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleEffect.h"
#include "platform/RenderQueries.h"
#include "platform/SkinnedMeshRenderer.h"
#include "platform/Text3D.h"
#include "platform/sdl/FlatBatch.h"
#include "platform/sdl/FontRasterizer.h"
#include "platform/sdl/GlState.h"
#include "platform/sdl/GlTextureCache.h"
#include "platform/sdl/Shaders.h"

namespace Platform::Sdl {

namespace {

// A soft round dot: particles look like puffs and sparks rather than squares.
TexturePtr MakeParticleSprite() {
    constexpr int size = 32;
    auto sprite = std::make_shared<Texture>("ParticleDot", size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Pixel centres are mapped to the range -1 to 1: x = 0 gives -0.96875 and x = 31 gives
            // 0.96875. The corners lie further than 1 from the middle, so the clamp below makes
            // them fully clear.
            const float dx = (static_cast<float>(x) + 0.5f) / size * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / size * 2.0f - 1.0f;
            const float falloff = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            // The alpha follows a smoothstep curve, level at both the middle and the rim, so no
            // edge shows: a falloff of 0.25 gives about 0.16, and 0.5 gives 0.5. The colour is
            // white so that the particle's own colour can tint it.
            sprite->SetPixel(x, y, {1, 1, 1, falloff * falloff * (3.0f - 2.0f * falloff)});
        }
    }
    sprite->Touch();
    return sprite;
}

// The inverse transpose keeps normals at right angles to their surface under uneven scaling: a
// scale of (2, 1, 1) turns into (0.5, 1, 1) for them. OpenGL reads the nine values column by
// column, so the first index runs fastest.
void UploadNormalMatrix(GLint location, const Matrix4& model) {
    const Matrix4 normal = model.Inverse().Transposed();
    const float m[9] = {normal.At(0, 0), normal.At(1, 0), normal.At(2, 0),
                        normal.At(0, 1), normal.At(1, 1), normal.At(2, 1),
                        normal.At(0, 2), normal.At(1, 2), normal.At(2, 2)};
    glUniformMatrix3fv(location, 1, GL_FALSE, m);
}

}  // namespace

WorldRenderer::WorldRenderer(GlState& gl, GlTextureCache& textures, FontRasterizer& fonts,
                             FlatBatch& batch)
    : gl_(gl),
      textures_(textures),
      fonts_(fonts),
      batch_(batch),
      lit_(Shaders::LitVertex, Shaders::LitFragment),
      flat_(Shaders::FlatVertex, Shaders::FlatFragment),
      particleSprite_(MakeParticleSprite()) {}

void WorldRenderer::Draw(Engine& engine, int width, int height) {
    glViewport(0, 0, width, height);
    Camera* camera = RenderQueries::MainCamera(engine);
    const ColorRgba background =
        camera != nullptr ? camera->BackgroundColor() : ColorRgba{0.1f, 0.1f, 0.12f, 1.0f};
    glClearColor(background.r, background.g, background.b, 1.0f);
    glClearDepthf(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The clear comes first, so without a camera or a working program the frame is plain
    // background and not leftovers. The height test guards the division below.
    if (camera == nullptr || !lit_.Valid() || !flat_.Valid() || height <= 0) {
        return;
    }
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    const SceneObject& eye = camera->Object();
    // The view matrix applies first, then the projection. The camera's right and up directions are
    // kept for turning particles towards it.
    const View view{camera->ProjectionMatrix(aspect) * camera->ViewMatrix(), eye.Position(),
                    eye.TransformDirection({1, 0, 0}), eye.TransformDirection({0, 1, 0})};
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Both sides of a face are drawn, so the winding set below does not hide anything; it decides
    // what a shader sees in gl_FrontFacing.
    glDisable(GL_CULL_FACE);
    // The game's meshes wind clockwise seen from outside; the mirror from its Z-forward world to
    // OpenGL's eye space keeps that clockwise on screen.
    glFrontFace(GL_CW);
    DrawMeshes(engine, view);
    DrawParticles(engine, view);
    DrawTexts(engine, view);
    // glClear obeys the depth mask, so if it stayed off, the next frame could not clear its depth.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void WorldRenderer::DrawMeshes(Engine& engine, const View& view) {
    // These values light a scene that has no light of its own.
    Vec3 lightDirection = Normalized(Vec3{-0.4f, -1.0f, 0.5f});
    ColorRgba lightColor = ColorRgba::White();
    ColorRgba ambient{0.4f, 0.4f, 0.45f, 1.0f};
    const std::vector<Light*> lights = RenderQueries::Lights(engine);
    if (!lights.empty()) {
        // Only the first light counts. Its intensity is multiplied into the colour, so 0.5 at
        // intensity 1.2 becomes 0.6, while the ambient colour is passed on unscaled.
        lightDirection = lights.front()->Direction();
        const float intensity = lights.front()->Intensity();
        const ColorRgba c = lights.front()->Color();
        lightColor = {c.r * intensity, c.g * intensity, c.b * intensity, 1.0f};
        ambient = lights.front()->AmbientColor();
    }

    lit_.Use();
    glUniformMatrix4fv(lit_.Uniform("uViewProjection"), 1, GL_FALSE, view.viewProjection.Data());
    glUniform3f(lit_.Uniform("uLightDirection"), lightDirection.x, lightDirection.y,
                lightDirection.z);
    glUniform3f(lit_.Uniform("uLightColor"), lightColor.r, lightColor.g, lightColor.b);
    glUniform3f(lit_.Uniform("uAmbient"), ambient.r, ambient.g, ambient.b);
    glUniform3f(lit_.Uniform("uCameraPosition"), view.cameraPosition.x, view.cameraPosition.y,
                view.cameraPosition.z);
    glUniform3f(lit_.Uniform("uHazeColor"), 0.75f, 0.85f, 0.95f);
    glUniform2f(lit_.Uniform("uHazeRange"), 150.0f, 900.0f);
    glUniform1i(lit_.Uniform("uBaseMap"), 0);
    // Looked up once here, because the draw lambda sets them for each item.
    const GLint model = lit_.Uniform("uModel");
    const GLint normalMatrix = lit_.Uniform("uNormalMatrix");
    const GLint baseColor = lit_.Uniform("uBaseColor");
    const GLint unlit = lit_.Uniform("uUnlit");

    // One mesh at one place: a renderer's own mesh at its object, or a body part at its bone.
    struct Item {
        // The pointers are borrowed from the renderers and their parts, so the scene must not
        // change until both lists are drawn.
        const MeshPtr* mesh;
        const SceneObject* place;
        const Material* material;
        float distance;
    };
    std::vector<Item> solid;
    std::vector<Item> transparent;
    auto add = [&](const MeshPtr& mesh, const SceneObject& place, const Material* material) {
        if (!mesh) {
            return;
        }
        // Measured to the object's origin, not its nearest point, so large transparent meshes that
        // overlap are ordered by their origins. Without a material a mesh counts as solid.
        const float distance = Distance(place.Position(), view.cameraPosition);
        (material != nullptr && material->Transparent() ? transparent : solid)
            .push_back({&mesh, &place, material, distance});
    };
    for (MeshRenderer* renderer : RenderQueries::MeshRenderers(engine)) {
        const Material* material = renderer->DrawnMaterial();
        add(renderer->SharedMesh(), renderer->Object(), material);
        // A skinned renderer adds its parts on top of its own mesh, all with the same material. A
        // part is left out when its bone is gone or inactive.
        if (const auto* body = dynamic_cast<const SkinnedMeshRenderer*>(renderer)) {
            for (const SkinnedMeshRenderer::Part& part : body->Parts()) {
                if (const SceneObject* bone = part.bone.Get(); bone && bone->ActiveInHierarchy()) {
                    add(part.mesh, *bone, material);
                }
            }
        }
    }
    // Blending needs what lies behind to be there already, so the farthest goes first: distances
    // 3, 10 and 6 are drawn as 10, 6, 3. The solid list needs no sorting, as the depth test
    // settles it.
    std::sort(transparent.begin(), transparent.end(),
              [](const Item& a, const Item& b) { return a.distance > b.distance; });

    auto draw = [&](const Item& item) {
        const GlMesh* mesh = meshes_.Get(*item.mesh);
        if (mesh == nullptr) {
            return;
        }
        const Matrix4 transform = RenderQueries::ObjectToWorld(*item.place);
        glUniformMatrix4fv(model, 1, GL_FALSE, transform.Data());
        UploadNormalMatrix(normalMatrix, transform);
        const ColorRgba color = item.material != nullptr
                                    ? item.material->GetColor(Material::BaseColor)
                                    : ColorRgba::White();
        glUniform4f(baseColor, color.r, color.g, color.b, color.a);
        glUniform1f(unlit, item.material != nullptr && item.material->Unlit() ? 1.0f : 0.0f);
        gl_.BindTexture(textures_.Get(
            item.material != nullptr ? item.material->GetTexture(Material::BaseMap) : nullptr));
        glBindVertexArray(mesh->vertexArray);
        gl_.DrawElements(mesh->indexCount);
    };

    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    for (const Item& item : solid) {
        draw(item);
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent meshes are still tested against depth but do not write it; otherwise a pane
    // would hide particles drawn later behind it.
    glDepthMask(GL_FALSE);
    for (const Item& item : transparent) {
        draw(item);
    }
    glDepthMask(GL_TRUE);
    // The index buffer binding belongs to the vertex array, so a later bind could otherwise alter
    // the last mesh drawn.
    glBindVertexArray(0);
}

void WorldRenderer::DrawParticles(Engine& engine, const View& view) {
    flat_.Use();
    // Particle corners are worked out in world space, so no model matrix is needed.
    glUniformMatrix4fv(flat_.Uniform("uTransform"), 1, GL_FALSE, view.viewProjection.Data());
    glUniform1i(flat_.Uniform("uTexture"), 0);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    batch_.UseTexture(textures_.Get(particleSprite_));
    for (ParticleEffect* effect : RenderQueries::ParticleEffects(engine)) {
        for (const Particle& particle : effect->Particles()) {
            // Half the size goes each way from the centre along the camera's own axes, so the quad
            // faces the camera: size 0.4 reaches 0.2 to each side.
            const Vec3 right = view.cameraRight * (particle.size * 0.5f);
            const Vec3 up = view.cameraUp * (particle.size * 0.5f);
            const Vec3 p = particle.position;
            const ColorRgba c = particle.color;
            // Corners run from the bottom left. The picture's first row is its top, so v is 1 at
            // the bottom and 0 at the top.
            batch_.Quad({p - right - up, {0, 1}, c}, {p + right - up, {1, 1}, c},
                        {p + right + up, {1, 0}, c}, {p - right + up, {0, 0}, c});
        }
    }
    // This must happen before DrawTexts changes uTransform, or waiting particles would be drawn
    // with a text's matrix.
    batch_.Flush();
}

void WorldRenderer::DrawTexts(Engine& engine, const View& view) {
    constexpr int RasterPixelSize = 64;
    for (Text3D* text : RenderQueries::Texts(engine)) {
        if (text->Text().empty()) {
            continue;
        }
        // The picture is made at one fixed pixel size whatever the text's size in the world, which
        // only scales the quad.
        const TexturePtr picture = fonts_.Render(text->Text(), RasterPixelSize);
        if (!picture || picture->height <= 0) {
            continue;
        }
        const Matrix4 transform =
            view.viewProjection * RenderQueries::ObjectToWorld(text->Object());
        glUniformMatrix4fv(flat_.Uniform("uTransform"), 1, GL_FALSE, transform.Data());
        const float height = text->Size();
        // The width keeps the picture's proportions: size 2 with a 256x64 picture is 8 wide. Its
        // left edge is then at -4 when centred, 0 when aligned left and -8 when aligned right.
        const float width =
            height * static_cast<float>(picture->width) / static_cast<float>(picture->height);
        float left = -width * 0.5f;
        if (text->Alignment() == TextAlignment::Left) {
            left = 0.0f;
        } else if (text->Alignment() == TextAlignment::Right) {
            left = -width;
        }
        // The front faces −Z, towards a camera looking along +Z: seen from there +X is right.
        const ColorRgba c = text->Color();
        const float top = height * 0.5f;
        const float bottom = -height * 0.5f;
        batch_.UseTexture(textures_.Get(picture));
        batch_.Quad({{left, bottom, 0}, {0, 1}, c}, {{left + width, bottom, 0}, {1, 1}, c},
                    {{left + width, top, 0}, {1, 0}, c}, {{left, top, 0}, {0, 0}, c});
        // Each text has its own matrix and picture, so its quad is drawn before the next one
        // replaces them.
        batch_.Flush();
    }
}

}  // namespace Platform::Sdl
