/*
 * Times frames drawn offscreen at 1080 by 1920, one from a scene full of meshes and widgets and
 * one from a scene with just a camera and a light. The engine is never stepped, so the figures
 * cover drawing and not game logic. Each iteration renders, presents and then waits in Finish, and
 * real time is used because processor time would leave out that waiting.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Light.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/MeshRenderer.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace {

using namespace Platform;

std::unique_ptr<Sdl::SdlBackend> OffscreenBackend() {
    // The last argument 0 keeps a driver already set in the environment. This has to come before
    // Create, since SDL picks its video driver when it starts up.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    return Sdl::SdlBackend::Create(Sdl::WindowOptions::ForPictures(1080, 1920));
}

void AddCameraAndLight(Engine& engine) {
    SceneObject& eye = engine.CreateObject("Camera");
    eye.SetPosition({0, 10, -40});
    eye.SetEulerAngles({10, 0, 0});
    eye.AddBehaviour<Camera>();
    engine.CreateObject("Sun").AddBehaviour<Light>().Object().SetEulerAngles({50, -30, 0});
}

// A busy match-sized frame: 200 lit meshes and 50 widgets (images and labels).
void FillScene(Engine& engine) {
    AddCameraAndLight(engine);
    const auto box =
        std::make_shared<const Mesh>(std::move(Mesh::Box({1.5f, 1.5f, 1.5f}).Faceted()));
    const auto ball = std::make_shared<const Mesh>(Mesh::Sphere(0.9f, 12, 8));
    for (int i = 0; i < 200; ++i) {
        SceneObject& object = engine.CreateObject("Thing");
        const int row = i / 20;
        // Twenty to a row: i = 45 is column 5 of row 2, which gives x = 15 - 28 = -13, y = 6 and z
        // = 3 * 2 = 6.
        object.SetPosition({static_cast<float>(i % 20) * 3.0f - 28.0f,
                            static_cast<float>(row) * 3.0f, static_cast<float>(i % 7) * 2.0f});
        auto& renderer = object.AddBehaviour<MeshRenderer>();
        renderer.SetMesh(i % 2 == 0 ? box : ball);
        // The two meshes are shared but each object gets its own material, with red running from
        // 0.2 at i = 0 to 0.797 at i = 199.
        auto material = std::make_shared<Material>();
        material->SetColor(Material::BaseColor, {0.2f + 0.003f * i, 0.5f, 0.8f, 1});
        renderer.SetSharedMaterial(material);
    }
    SceneObject& root = engine.CreateObject("UI");
    root.AddBehaviour<UiCanvas>();
    for (int i = 0; i < 50; ++i) {
        SceneObject& widget = engine.CreateObject("Widget", &root);
        const int row = i / 5;
        // Five to a row: i = 7 is column 2 of row 1, so the third argument is {435, 200}.
        widget.AddBehaviour<UiRect>().Place(
            {0, 0}, {0, 0},
            {static_cast<float>(i % 5) * 210.0f + 15.0f, static_cast<float>(row) * 190.0f + 10.0f},
            {200, 170});
        if (i % 2 == 0) {
            widget.AddBehaviour<UiImage>().SetColor({0.9f, 0.4f, 0.2f, 0.9f});
        } else {
            auto& label = widget.AddBehaviour<UiText>();
            label.SetText("Label " + std::to_string(i));
            label.SetFontSize(44);
        }
    }
}

void BM_RenderSyntheticBusyFrame(benchmark::State& state) {
    Engine engine;
    auto backend = OffscreenBackend();
    if (!backend) {
        state.SkipWithError("no offscreen window");
        return;
    }
    FillScene(engine);
    // One frame is drawn and finished before the timing, so that work done just on the first draw
    // stays out of the figure.
    backend->Render(engine);
    backend->Finish();
    for (auto _ : state) {
        backend->Render(engine);
        backend->Present();
        backend->Finish();
    }
}
BENCHMARK(BM_RenderSyntheticBusyFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RenderEmptyFrame(benchmark::State& state) {
    Engine engine;
    auto backend = OffscreenBackend();
    if (!backend) {
        state.SkipWithError("no offscreen window");
        return;
    }
    // The same camera and light as in the busy scene, so the two benchmarks differ in their meshes
    // and widgets.
    AddCameraAndLight(engine);
    for (auto _ : state) {
        backend->Render(engine);
        backend->Present();
        backend->Finish();
    }
}
BENCHMARK(BM_RenderEmptyFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
