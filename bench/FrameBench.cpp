#include <benchmark/benchmark.h>

#include "platform/Engine.h"
#include "platform/Event.h"

namespace {

// A behaviour as busy as a ball in flight: it raises a progress event every frame and runs a
// timed sequence that waits frame by frame.
struct BusyBehaviour : Platform::Behaviour {
    Platform::Event<float> ProgressChanged;
    float progress = 0.0f;
    int resumed = 0;

    void Start() override { StartCoroutine(Tick()); }
    void Update() override {
        progress += GetEngine().GetTime().deltaTime;
        ProgressChanged.Raise(progress);
    }
    Platform::Task Tick() {
        for (;;) {
            co_await Platform::NextFrame();
            ++resumed;
        }
    }
};

struct Listener : Platform::Behaviour {
    float last = 0.0f;
    void OnProgress(float value) { last = value; }
};

void BM_SyntheticFrameOfThousandBehaviours(benchmark::State& state) {
    Platform::Engine engine;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        Platform::SceneObject& object = engine.CreateObject("Ball");
        BusyBehaviour& busy = object.AddBehaviour<BusyBehaviour>();
        Listener& listener = object.AddBehaviour<Listener>();
        busy.ProgressChanged.Subscribe(&listener, &Listener::OnProgress);
    }
    engine.StepFixed();  // Start runs and every sequence begins
    for (auto _ : state) {
        engine.StepFixed();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK(BM_SyntheticFrameOfThousandBehaviours)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
