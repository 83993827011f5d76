/*
 * Draws one frame of the 3D scene. Draw picks the camera and fills a View that the later steps
 * read, then runs meshes, particles and texts in that order, since the last two are tested against
 * the depth the meshes leave. Mesh pieces are gathered into two passes, scenery and the rest.
 * Meanwhile sceneryNow_ collects the bits of what decides the scenery's look, and DrawScenery
 * compares that record to choose between a kept picture and real draws. inUse_ remembers the bound
 * lit program and has to be reset whenever something else may have bound another.
 */
#include "platform/gl/WorldRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/FloatBits.h"
#include "platform/Light.h"
#include "platform/Material.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleEffect.h"
#include "platform/RenderQueries.h"
#include "platform/SkinnedMeshRenderer.h"
#include "platform/Text3D.h"
#include "platform/gl/FlatBatch.h"
#include "platform/gl/FontRasterizer.h"
#include "platform/gl/GlState.h"
#include "platform/gl/GlTextureCache.h"
#include "platform/gl/Shaders.h"

namespace Platform::Gl {

namespace {

// A soft round dot: particles look like puffs and sparks rather than squares.
TexturePtr MakeParticleSprite() {
    constexpr int size = 32;
    auto sprite = std::make_shared<Texture>("ParticleDot", size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // The half moves the sample to the pixel's centre, so the dot is symmetric: x = 0
            // gives -0.96875 and x = 31 gives 0.96875.
            const float dx = (static_cast<float>(x) + 0.5f) / size * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / size * 2.0f - 1.0f;
            // Corner pixels lie farther than 1 from the middle, so the clamp makes them fully
            // transparent instead of negative.
            const float falloff = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            // The smoothstep curve is level at both ends, so neither the rim nor the middle shows
            // an edge; a falloff of 0.5 gives an alpha of 0.5.
            sprite->SetPixel(x, y, {1, 1, 1, falloff * falloff * (3.0f - 2.0f * falloff)});
        }
    }
    sprite->Touch();
    return sprite;
}

// The inverse transpose keeps normals perpendicular to their surface under uneven scale: a model
// stretched by 2 along x scales the normals' x by 0.5. The nine values are listed column by
// column, as GL expects when its transpose argument is GL_FALSE.
void UploadNormalMatrix(GLint location, const Matrix4& model) {
    const Matrix4 normal = model.Inverse().Transposed();
    const float m[9] = {normal.At(0, 0), normal.At(1, 0), normal.At(2, 0),
                        normal.At(0, 1), normal.At(1, 1), normal.At(2, 1),
                        normal.At(0, 2), normal.At(1, 2), normal.At(2, 2)};
    glUniformMatrix3fv(location, 1, GL_FALSE, m);
}

// A mirroring transform turns a mesh inside out on screen: its front faces wind the other way.
bool KeepsWinding(const Matrix4& m) {
    // Only the upper 3x3 part matters, as moving a mesh cannot mirror it. A scale of (-1, 1, 1)
    // gives -1, while mirroring two axes gives 1 and keeps the winding. A flattened mesh gives 0
    // and counts as not keeping it, so its back faces are not culled.
    const float determinant = m.At(0, 0) * (m.At(1, 1) * m.At(2, 2) - m.At(1, 2) * m.At(2, 1)) -
                              m.At(0, 1) * (m.At(1, 0) * m.At(2, 2) - m.At(1, 2) * m.At(2, 0)) +
                              m.At(0, 2) * (m.At(1, 0) * m.At(2, 1) - m.At(1, 1) * m.At(2, 0));
    return determinant > 0.0f;
}

// Adds floats to a description of the scenery bit for bit.
void Describe(SceneryLayer::Description& description, std::initializer_list<float> values) {
    for (const float value : values) {
        description.push_back(FloatBits(value));
    }
}

void Describe(SceneryLayer::Description& description, const Matrix4& m) {
    const float* values = m.Data();
    for (int i = 0; i < 16; ++i) {
        description.push_back(FloatBits(values[i]));
    }
}

}  // namespace

// Both variants share one fragment source behind a different preamble. The locations are looked up
// once here because these four uniforms change from draw to draw. The program must stay declared
// before them in the struct, since members are initialised in that order.
WorldRenderer::LitProgram::LitProgram(bool textured)
    : program(Shaders::LitVertex, std::string(textured ? Shaders::LitFragmentTextured
                                                       : Shaders::LitFragmentUntextured) +
                                      Shaders::LitFragment),
      model(program.Uniform("uModel")),
      normalMatrix(program.Uniform("uNormalMatrix")),
      baseColor(program.Uniform("uBaseColor")),
      unlit(program.Uniform("uUnlit")) {}

WorldRenderer::WorldRenderer(GlState& gl, GlTextureCache& textures, FontRasterizer& fonts,
                             FlatBatch& batch)
    : gl_(gl),
      textures_(textures),
      fonts_(fonts),
      flatBatch_(batch),
      litTextured_(true),
      litUntextured_(false),
      particleSprite_(MakeParticleSprite()) {
    for (Pass* pass : {&world_, &scenery_}) {
        for (BatchBuffers& buffers : pass->buffers) {
            glGenVertexArrays(1, &buffers.vertexArray);
            glGenBuffers(1, &buffers.vertices);
            glGenBuffers(1, &buffers.indices);
            glBindVertexArray(buffers.vertexArray);
            glBindBuffer(GL_ARRAY_BUFFER, buffers.vertices);
            // Attribute pointers capture the buffer bound to GL_ARRAY_BUFFER at the time of the
            // call, so the vertex buffer has to be bound first.
            GlMeshCache::DescribeVertices();
            // The vertex array itself remembers this binding, so binding the array later also
            // brings its index buffer.
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.indices);
        }
    }
    // Unbound so that a later index buffer binding elsewhere cannot change the last vertex array.
    glBindVertexArray(0);
}

// Deleting GL objects needs the GL context to be current still.
WorldRenderer::~WorldRenderer() {
    for (Pass* pass : {&world_, &scenery_}) {
        for (BatchBuffers& buffers : pass->buffers) {
            glDeleteBuffers(1, &buffers.indices);
            glDeleteBuffers(1, &buffers.vertices);
            glDeleteVertexArrays(1, &buffers.vertexArray);
        }
    }
}

void WorldRenderer::Draw(Engine& engine, int width, int height) {
    glViewport(0, 0, width, height);
    Camera* camera = RenderQueries::MainCamera(engine);
    const ColorRgba background =
        camera != nullptr ? camera->BackgroundColor() : ColorRgba{0.1f, 0.1f, 0.12f, 1.0f};
    glClearColor(background.r, background.g, background.b, 1.0f);
    glClearDepthf(1.0f);
    // A height of zero would divide by zero in the aspect ratio below, so this case, like a
    // missing camera or program, ends with a bare clear.
    if (camera == nullptr || !litTextured_.program.Valid() || !litUntextured_.program.Valid() ||
        !flatBatch_.Program().Valid() || height <= 0) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    const SceneObject& eye = camera->Object();
    const View view{camera->ProjectionMatrix(aspect) * camera->ViewMatrix(),
                    eye.Position(),
                    eye.TransformDirection({1, 0, 0}),
                    eye.TransformDirection({0, 1, 0}),
                    static_cast<float>(width) * 0.5f,
                    static_cast<float>(height) * 0.5f};
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Culling starts off; DrawPass turns it on only for draws that ask for it.
    glDisable(GL_CULL_FACE);
    // The game's meshes wind clockwise seen from outside; the mirror from its Z-forward world to
    // OpenGL's eye space keeps that clockwise on screen.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    // The record is rebuilt from nothing each frame. Size and background come first, so resizing
    // the window or changing the background also makes a kept picture out of date.
    sceneryNow_.clear();
    Describe(sceneryNow_, {static_cast<float>(width), static_cast<float>(height), background.r,
                           background.g, background.b});
    DrawMeshes(engine, view, width, height);
    DrawParticles(engine, view);
    DrawTexts(engine, view);
    // glClear obeys the depth mask: left off after the particles and texts, it would keep the next
    // frame's clear from resetting the depth.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void WorldRenderer::SetFrameUniforms(Engine& engine, const View& view) {
    // The city fades into the sky's haze from the building back: past the yard it stands in
    // full haze, so it reads as far behind the match.
    constexpr float HazeStart = 150.0f;
    constexpr float HazeEnd = 900.0f;
    constexpr float FarDistance = 256.0f;
    // These values light a scene that has no light; otherwise the first light found replaces them
    // all, and further lights are ignored.
    Vec3 lightDirection = Normalized(Vec3{-0.4f, -1.0f, 0.5f});
    ColorRgba lightColor = ColorRgba::White();
    ColorRgba ambient{0.4f, 0.4f, 0.45f, 1.0f};
    const std::vector<Light*> lights = RenderQueries::Lights(engine);
    if (!lights.empty()) {
        lightDirection = lights.front()->Direction();
        const float intensity = lights.front()->Intensity();
        const ColorRgba c = lights.front()->Color();
        lightColor = {c.r * intensity, c.g * intensity, c.b * intensity, 1.0f};
        ambient = lights.front()->AmbientColor();
    }
    // Camera and light belong to the scenery's record, so moving either one leaves the kept
    // picture unusable even when no mesh has moved.
    Describe(sceneryNow_, view.viewProjection);
    Describe(sceneryNow_, {view.cameraPosition.x, view.cameraPosition.y, view.cameraPosition.z,
                           lightDirection.x, lightDirection.y, lightDirection.z, lightColor.r,
                           lightColor.g, lightColor.b, ambient.r, ambient.g, ambient.b});
    // Uniform values belong to one program, so both programs need the full set before any mesh is
    // drawn.
    for (const LitProgram* lit : {&litTextured_, &litUntextured_}) {
        const GlProgram& program = lit->program;
        program.Use();
        glUniformMatrix4fv(program.Uniform("uViewProjection"), 1, GL_FALSE,
                           view.viewProjection.Data());
        glUniform3f(program.Uniform("uLightDirection"), lightDirection.x, lightDirection.y,
                    lightDirection.z);
        glUniform3f(program.Uniform("uLightColor"), lightColor.r, lightColor.g, lightColor.b);
        glUniform3f(program.Uniform("uAmbient"), ambient.r, ambient.g, ambient.b);
        glUniform3f(program.Uniform("uCameraPosition"), view.cameraPosition.x,
                    view.cameraPosition.y, view.cameraPosition.z);
        glUniform3f(program.Uniform("uHazeColor"), 0.75f, 0.85f, 0.95f);
        // The second number is the inverse of the haze's span, 1 / 750 or about 0.00133, which
        // spares the shader a division.
        glUniform2f(program.Uniform("uHazeStartAndScale"), HazeStart, 1.0f / (HazeEnd - HazeStart));
        glUniform1f(program.Uniform("uFarDistance"), FarDistance);
        glUniform1i(program.Uniform("uBaseMap"), 0);
    }
    // The loop leaves the untextured program bound, so forgetting the program in use makes the
    // next mesh draw bind its own.
    inUse_ = nullptr;
}

// Splits a mesh into at most two pieces, its solid part and its open sheets, because the two have
// different rules for hiding back faces. Without a material the piece is drawn white.
void WorldRenderer::AddPiece(const MeshPtr& mesh, const SceneObject& place,
                             const Material* material, bool scenery, Sheets sheets) {
    const TexturePtr texture =
        material != nullptr ? material->GetTexture(Material::BaseMap) : TexturePtr{};
    const GlMesh* gpu = meshes_.Get(mesh, texture != nullptr);
    if (gpu == nullptr) {
        return;
    }
    SurfaceLook look;
    ColorRgba color = ColorRgba::White();
    GlTextureCache::Uploaded picture;
    if (material != nullptr) {
        picture = texture ? textures_.GetUploaded(texture) : GlTextureCache::Uploaded{};
        look.texture = picture.id;
        look.unlit = material->Unlit();
        look.transparent = material->Transparent();
        color = material->GetColor(Material::BaseColor);
    }
    const Matrix4 toWorld = RenderQueries::ObjectToWorld(place);
    // Only a solid's faces turned away from the eye always lie behind its own: the open sheets
    // (hair over a head) show both sides, unless only their outsides are to be drawn.
    const GLsizei sheetIndexCount = gpu->indexCount - gpu->solidIndexCount;
    if (gpu->solidIndexCount > 0) {
        // Transparent solids keep their back faces, which can show through the front. Mirrored
        // ones keep them too, as culling would then remove the faces turned towards the eye.
        look.backFacesHidden = !look.transparent && KeepsWinding(toWorld);
        AddToPass({&gpu->corners, gpu, toWorld, color, look, 0, gpu->solidIndexCount},
                  picture.upload, scenery);
    }
    if (sheetIndexCount > 0) {
        look.backFacesHidden =
            sheets == Sheets::OutsideOnly && !look.transparent && KeepsWinding(toWorld);
        AddToPass(
            {&gpu->sheetCorners, gpu, toWorld, color, look, gpu->solidIndexCount, sheetIndexCount},
            picture.upload, scenery);
    }
}

void WorldRenderer::AddToPass(const MeshPiece& piece, std::uint64_t pictureUpload, bool scenery) {
    const SurfaceLook& look = piece.look;
    // Transparent scenery blends over what stands behind it, moving or not: it is drawn with
    // the rest.
    if (!scenery || look.transparent) {
        world_.batcher.Add(piece);
        return;
    }
    // Uploads are numbered, not named: a repainted texture keeps its name, and a new mesh or
    // texture may come where a freed one lay with the same version.
    sceneryNow_.insert(
        sceneryNow_.end(),
        {static_cast<std::uint32_t>(piece.gpu->upload),
         static_cast<std::uint32_t>(piece.gpu->upload >> 32),
         static_cast<std::uint32_t>(pictureUpload), static_cast<std::uint32_t>(pictureUpload >> 32),
         (look.unlit ? 1u : 0u) | (look.backFacesHidden ? 2u : 0u),
         static_cast<std::uint32_t>(piece.firstIndex)});
    // These are the per-draw values that Draw uploads; one left out of the record would let the
    // old picture stay on screen after it changed.
    Describe(sceneryNow_, piece.transform);
    Describe(sceneryNow_, {piece.color.r, piece.color.g, piece.color.b, piece.color.a});
    scenery_.batcher.Add(piece);
}

// Chooses between near and far meshes and hands the result to AddPiece. A skinned body adds its
// parts as rigid meshes, placed by their own bones but sharing the renderer's material and scenery
// flag.
void WorldRenderer::AddPieces(const MeshRenderer& renderer, const View& view) {
    const Material* material = renderer.DrawnMaterial();
    const bool scenery = renderer.IsScenery();
    const bool meshAfar = renderer.FarMesh() != nullptr &&
                          SeenAfar(renderer.Object(), view, renderer.FarBelowPixelsPerUnit());
    AddPiece(meshAfar ? renderer.FarMesh() : renderer.SharedMesh(), renderer.Object(), material,
             scenery);
    if (const auto* body = dynamic_cast<const SkinnedMeshRenderer*>(&renderer)) {
        // Measured once on the body's own object, so its parts change detail together rather than
        // one by one.
        const bool afar =
            SeenAfar(renderer.Object(), view, SkinnedMeshRenderer::FarBelowPixelsPerUnit);
        for (const SkinnedMeshRenderer::Part& part : body->Parts()) {
            const SceneObject* bone = part.bone.Get();
            // A part whose bone is gone or switched off is left out, which hides that piece of the
            // body alone.
            if (bone == nullptr || !bone->ActiveInHierarchy()) {
                continue;
            }
            // Afar, a figure's open sheets show only their outsides: what would show of their
            // insides, under a cap's rim or through a crown, is a pixel or less, and each face
            // costs a software GPU its set-up.
            if (afar && part.farMesh) {
                AddPiece(part.farMesh, *bone, material, scenery, Sheets::OutsideOnly);
            } else {
                AddPiece(part.mesh, *bone, material, scenery);
            }
        }
    }
}

// Whether a unit of the object's own space spans so few pixels on the screen that its coarser
// mesh looks the same.
bool WorldRenderer::SeenAfar(const SceneObject& object, const View& view,
                             float fewestPixelsPerUnitClose) {
    // Projects the object's origin and the point one unit above it, then scales their difference
    // to pixels. A difference of 0.1 in height on a viewport 1080 high is 0.1 * 540 = 54 pixels.
    // Because the object's scale is in the matrix, an enlarged object keeps its close mesh from
    // farther away.
    const Matrix4 toScreen = view.viewProjection * RenderQueries::ObjectToWorld(object);
    const Vec3 foot = toScreen.MultiplyPoint({0, 0, 0});
    const Vec3 unitUp = toScreen.MultiplyPoint({0, 1, 0});
    const float across = (unitUp.x - foot.x) * view.halfWidth;
    const float up = (unitUp.y - foot.y) * view.halfHeight;
    // Comparing squares avoids a square root; it relies on the limit not being negative.
    return across * across + up * up < fewestPixelsPerUnitClose * fewestPixelsPerUnitClose;
}

namespace {

// Fills the buffer bound to `target`, growing it only when the frame's data does not fit.
void Fill(GLenum target, std::size_t& capacity, const void* data, std::size_t bytes) {
    // The spare half saves reallocating when the data grows a little: 1000 bytes reserve 1500, so
    // 1400 fit the next time. The capacity passed in has to be that of the buffer now bound to the
    // target, or the write below could run past its end.
    if (bytes > capacity) {
        capacity = bytes + bytes / 2;
        glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace

void WorldRenderer::UploadBatched(Pass& pass) {
    const BatchedVertices& vertices = pass.batcher.Vertices();
    const BatchedIndices& indices = pass.batcher.Indices();
    // The counter alternates the sets, 0, 1, 0 and so on. It is kept per pass and moves only when
    // that pass is drawn, so frames that show the scenery's picture do not advance the scenery's.
    BatchBuffers& buffers = pass.buffers[pass.frames++ % 2];
    // Set before the early return because DrawPass reads it even when nothing was batched and the
    // draws use their meshes' own buffers.
    pass.current = &buffers;
    if (indices.empty()) {
        return;
    }
    // The vertex array has to be bound before the indices are filled, since it decides which index
    // buffer the target means. The GL_ARRAY_BUFFER binding is not part of it and is made
    // separately.
    glBindVertexArray(buffers.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, buffers.vertices);
    Fill(GL_ARRAY_BUFFER, buffers.vertexBytes, vertices.data(), vertices.size() * sizeof(float));
    Fill(GL_ELEMENT_ARRAY_BUFFER, buffers.indexBytes, indices.data(),
         indices.size() * sizeof(std::uint32_t));
}

void WorldRenderer::Draw(const MeshDraw& draw, const BatchBuffers& batched) {
    const LitProgram& lit = draw.look.texture != 0 ? litTextured_ : litUntextured_;
    // Draws that share a program in a row skip the switch; this holds only while inUse_ matches
    // what is really bound.
    if (inUse_ != &lit) {
        lit.program.Use();
        inUse_ = &lit;
    }
    glUniformMatrix4fv(lit.model, 1, GL_FALSE, draw.transform.Data());
    UploadNormalMatrix(lit.normalMatrix, draw.transform);
    glUniform4f(lit.baseColor, draw.color.r, draw.color.g, draw.color.b, draw.color.a);
    glUniform1f(lit.unlit, draw.look.unlit ? 1.0f : 0.0f);
    if (draw.look.texture != 0) {
        gl_.BindTexture(draw.look.texture);
    }
    // A draw without a mesh of its own takes its vertices from the buffers UploadBatched has just
    // filled.
    glBindVertexArray(draw.gpu != nullptr ? draw.gpu->vertexArray : batched.vertexArray);
    gl_.DrawElements(draw.indexCount, draw.firstIndex);
}

void WorldRenderer::DrawMeshes(Engine& engine, const View& view, int width, int height) {
    // Has to come before the pieces are added, so that camera and light take the same place in the
    // scenery's record each frame.
    SetFrameUniforms(engine, view);
    world_.batcher.Begin(view.viewProjection, view.cameraPosition);
    scenery_.batcher.Begin(view.viewProjection, view.cameraPosition);
    for (MeshRenderer* renderer : RenderQueries::MeshRenderers(engine)) {
        AddPieces(*renderer, view);
    }
    // The scenery goes first because it clears or covers the whole screen; meshes drawn earlier
    // would be wiped out.
    DrawScenery(width, height);
    world_.batcher.Finish();
    DrawPass(world_);
}

// The scenery's picture when it shows the scenery as it stands, else a new picture of it once it
// has stood still for a frame, else the scenery itself. The picture covers every pixel with its
// colour and depth, so the screen is cleared only when the scenery is drawn onto it: a software
// GPU would otherwise start the frame's work on the clear alone when the picture's draw reads
// from what was drawn into before, waking every thread it draws with in the middle of the frame.
void WorldRenderer::DrawScenery(int width, int height) {
    // For scenery that stops moving, frame 1 draws it directly and remembers its record, frame 2
    // finds the same record and makes the picture, and from frame 3 the picture can stand in.
    if (sceneryLayer_.Shows(sceneryNow_)) {
        sceneryLayer_.Show(gl_);
        // Showing the picture may bind another program, so the remembered one no longer counts.
        inUse_ = nullptr;
        return;
    }
    // Batching is finished only here, as a shown picture needs none of the gathered pieces.
    scenery_.batcher.Finish();
    // If the layer cannot begin, the scenery is drawn straight to the screen below, so a failure
    // costs time but not the image.
    if (sceneryNow_ == sceneryBefore_ && sceneryLayer_.BeginDrawing(gl_, width, height)) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        DrawPass(scenery_);
        sceneryLayer_.EndDrawing(sceneryNow_);
        sceneryLayer_.Show(gl_);
        inUse_ = nullptr;
    } else {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        DrawPass(scenery_);
    }
    // Swapping keeps the memory of both records for reuse; Draw empties the older one before
    // filling it again.
    std::swap(sceneryBefore_, sceneryNow_);
}

void WorldRenderer::DrawPass(Pass& pass) {
    UploadBatched(pass);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    bool blending = false;
    bool culling = false;
    for (const MeshDraw& draw : pass.batcher.Draws()) {
        // Blending is switched on once and never off within the loop, so the batcher has to list
        // its solid draws before the transparent ones.
        if (draw.look.transparent && !blending) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            // Transparent surfaces are still tested against depth but do not write it, so they
            // cannot hide what is blended after them.
            glDepthMask(GL_FALSE);
            blending = true;
        }
        if (draw.look.backFacesHidden != culling) {
            culling = draw.look.backFacesHidden;
            if (culling) {
                glEnable(GL_CULL_FACE);
            } else {
                glDisable(GL_CULL_FACE);
            }
        }
        Draw(draw, *pass.current);
    }
    // The particles and texts that follow expect culling to be off, and the next pass expects the
    // same starting state.
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

void WorldRenderer::DrawParticles(Engine& engine, const View& view) {
    const GlProgram& flat = flatBatch_.Program();
    flat.Use();
    // Particle corners are computed in world space below, so the view and projection alone are the
    // whole transform.
    glUniformMatrix4fv(flat.Uniform("uTransform"), 1, GL_FALSE, view.viewProjection.Data());
    glUniform1i(flat.Uniform("uTexture"), 0);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    flatBatch_.UseTexture(textures_.Get(particleSprite_));
    for (ParticleEffect* effect : RenderQueries::ParticleEffects(engine)) {
        for (const Particle& particle : effect->Particles()) {
            // Building the corners from the camera's own axes keeps the square facing it. Half the
            // size goes each way, so a size of 2 reaches 1 unit from the centre to each side.
            const Vec3 right = view.cameraRight * (particle.size * 0.5f);
            const Vec3 up = view.cameraUp * (particle.size * 0.5f);
            const Vec3 p = particle.position;
            const ColorRgba c = particle.color;
            flatBatch_.Quad({p - right - up, {0, 1}, c}, {p + right - up, {1, 1}, c},
                            {p + right + up, {1, 0}, c}, {p - right + up, {0, 0}, c});
        }
    }
    // The queued quads have to be drawn before DrawTexts changes uTransform, or they would be
    // placed by a text's matrix.
    flatBatch_.Flush();
}

// Relies on DrawParticles having just run: the flat program, its texture unit, blending and the
// closed depth mask are all still set from there.
void WorldRenderer::DrawTexts(Engine& engine, const View& view) {
    constexpr int RasterPixelSize = 64;
    for (Text3D* text : RenderQueries::Texts(engine)) {
        if (text->Text().empty()) {
            continue;
        }
        const TexturePtr picture = fonts_.Render(text->Text(), RasterPixelSize);
        // A picture without height would divide by zero in the width below.
        if (!picture || picture->height <= 0) {
            continue;
        }
        const Matrix4 transform =
            view.viewProjection * RenderQueries::ObjectToWorld(text->Object());
        glUniformMatrix4fv(flatBatch_.Program().Uniform("uTransform"), 1, GL_FALSE,
                           transform.Data());
        // The text's size is its height in object units, and the width follows the picture's
        // shape: a 256 by 64 picture at size 0.5 is 2 wide. Its left edge is then at -1 when
        // centred, 0 when aligned left and -2 when aligned right.
        const float height = text->Size();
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
        flatBatch_.UseTexture(textures_.Get(picture));
        flatBatch_.Quad({{left, bottom, 0}, {0, 1}, c}, {{left + width, bottom, 0}, {1, 1}, c},
                        {{left + width, top, 0}, {1, 0}, c}, {{left, top, 0}, {0, 0}, c});
        // Flushed text by text, since each one has its own transform and picture.
        flatBatch_.Flush();
    }
}

}  // namespace Platform::Gl
