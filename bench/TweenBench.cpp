/*
 * Measures one fixed engine step while many tweens run, shared out in turn among moves, rotations
 * and a float changed through callbacks. Each tween is given a loop count of -1, so the load does
 * not fade as tweens finish.
 */
#include <benchmark/benchmark.h>

#include "platform/Engine.h"
#include "platform/TweenManager.h"

namespace {

struct Gauge : Platform::Behaviour {
    float fill = 0.0f;
};

// A busy screen's worth of tweens and then some: moves, endless spins and fill tweens, stepped
// once a frame by the engine's tween pass.
void BM_SyntheticFrameOfThousandTweens(benchmark::State& state) {
    Platform::Engine engine;
    Platform::TweenManager& tweens = Platform::Tweens(engine);
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        Platform::SceneObject& object = engine.CreateObject("Tweened");
        // With a count of 1000 this makes 334 moves, 333 rotations and 333 fills.
        switch (i % 3) {
            case 0:
                tweens.Move(object, {0, 10, 0}, 2.0f).SetLoops(-1, Platform::LoopType::Yoyo);
                break;
            case 1:
                tweens.LocalRotate(object, {359, -359, 0}, 0.4f, Platform::RotateMode::LocalAxisAdd)
                    .SetEase(Platform::Ease::Linear)
                    .SetLoops(-1);
                break;
            default: {
                Gauge& gauge = object.AddBehaviour<Gauge>();
                // The callbacks capture the behaviour itself, not the local reference, so they
                // outlast this block but need the Gauge to stay alive while the tween runs.
                tweens
                    .To(
                        gauge, [&gauge] { return gauge.fill; },
                        [&gauge](float fill) { gauge.fill = fill; }, 1.0f, 1.5f)
                    .SetLoops(-1, Platform::LoopType::Yoyo);
                break;
            }
        }
    }
    // An untimed step first, to keep first-step work out of the loop.
    engine.StepFixed();
    for (auto _ : state) {
        engine.StepFixed();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK(BM_SyntheticFrameOfThousandTweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
