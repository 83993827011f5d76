#pragma once

namespace Platform {
class Engine;
class Scene;
}  // namespace Platform

namespace Crashyard {

// A small scene that shows what the engine draws: lit shapes on the ground, a ball flying along
// a spline, 3D text and a few widgets that answer taps. Shown by `crashyard screenshot` and in
// the window until the game's own scenes take over.
void BuildDemoScene(Platform::Engine& engine, Platform::Scene& scene);

inline constexpr const char* DemoSceneName = "Demo";

}  // namespace Crashyard
