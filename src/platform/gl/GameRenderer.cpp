/*
 * Ties the GL renderers and caches into one frame: the counts start afresh, the world is drawn,
 * then the UI over it. All parts share one GlState, so its counts add up across them until the
 * next frame begins.
 */
#include "platform/gl/GameRenderer.h"

#include <GLES3/gl3.h>

#include "platform/Engine.h"
#include "platform/gl/FlatBatch.h"
#include "platform/gl/FontRasterizer.h"
#include "platform/gl/GlTextureCache.h"
#include "platform/gl/UiRenderer.h"
#include "platform/gl/WorldRenderer.h"

namespace Platform::Gl {

// The members are built in the order the header declares them, and each is handed references to
// earlier ones, so that order must hold.
GameRenderer::GameRenderer()
    : textures_(std::make_unique<GlTextureCache>(gl_)),
      fonts_(std::make_unique<FontRasterizer>()),
      batch_(std::make_unique<FlatBatch>(gl_)),
      world_(std::make_unique<WorldRenderer>(gl_, *textures_, *fonts_, *batch_)),
      ui_(std::make_unique<UiRenderer>(*textures_, *fonts_, *batch_)) {}

GameRenderer::~GameRenderer() {
    // What draws goes before what it draws with.
    ui_.reset();
    world_.reset();
    batch_.reset();
    fonts_.reset();
    textures_.reset();
}

void GameRenderer::Draw(Engine& engine, int width, int height) {
    engine.SetPresentationDrawn(true);
    gl_.BeginFrame();
    textures_->BeginFrame();
    world_->Draw(engine, width, height);
    ui_->Draw(engine, width, height);
    fonts_->EndFrame();
}

void GameRenderer::DrawEmpty(int width, int height) {
    // Starting the counts here too keeps the previous frame's draws out of Counts().
    gl_.BeginFrame();
    glViewport(0, 0, width, height);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GameRenderer::DrawCornerText(const std::string& text, int width, int height) {
    ui_->DrawCornerText(text, width, height);
}

void GameRenderer::PrepareLargeMeshesAside(bool aside) {
    world_->PrepareLargeMeshesAside(aside);
}

// Textures go before the world's own objects; the fonts and the batch keep theirs.
void GameRenderer::Purge() {
    textures_->Purge();
    world_->Purge();
}

}  // namespace Platform::Gl
