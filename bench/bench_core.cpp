// One frame of the engine with a scene of 10,000 objects, 1,000 of them updated each frame, and 1,000
// routines resumed every frame. Also counts heap allocations per frame (expected: none).
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

#include <benchmark/benchmark.h>

#include "bench/AllocationCount.h"

namespace {

struct Ticker : Engine::Component {
    int ticks = 0;
    void OnUpdate() override { ++ticks; }
};

struct Idle : Engine::Component {};

Engine::Routine Loop(int& counter) {
    for (;;) {
        co_await Engine::NextFrame{};
        ++counter;
    }
}

void BM_StepLargeScene(benchmark::State& state) {
    Engine::Runtime runtime;
    Engine::Scene& scene = runtime.GetScenes().CreateScene("Bench");
    int resumed = 0;
    for (int group = 0; group < 100; ++group) {
        Engine::SceneObject& parent = scene.CreateObject("group");
        for (int i = 0; i < 100; ++i) {
            Engine::SceneObject& object = Engine::SceneObject::Create("item", &parent);
            const int index = group * 100 + i;
            if (index % 10 == 0)
                object.AddComponent<Ticker>();
            else {
                Idle& idle = object.AddComponent<Idle>();
                if (index % 10 == 1) idle.StartRoutine(Loop(resumed));
            }
        }
    }
    runtime.StepFrames(5); // first frames, list compaction, wait lists at their working size
    const std::size_t before = BenchSupport::allocations.load();
    std::size_t steps = 0;
    for (auto _ : state) {
        runtime.Step(1.0 / 60.0);
        ++steps;
    }
    state.counters["allocs_per_step"] = double(BenchSupport::allocations.load() - before) / double(steps);
    state.counters["updated"] = double(runtime.UpdateCount());
    state.counters["routines"] = double(runtime.Routines().RunningCount());
    benchmark::DoNotOptimize(resumed);
}
BENCHMARK(BM_StepLargeScene)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
