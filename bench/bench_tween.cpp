// Frame cost of 10,000 running tweens, and proof that a steady frame allocates nothing: every allocation
// of the process goes through the counting operator new below.
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <vector>

namespace {
// Constant-initialised to zero, so it is ready even for allocations made by static initialisers
// before main.
std::size_t g_allocations = 0;
}

// A size of 0 is raised to 1 because malloc(0) may return null, which would be mistaken for a lack
// of memory. The standard array form of new calls this one, so arrays are counted as well.
void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// GCC pairs the inlined malloc with the built-in new and warns; both sides here are malloc and free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
// The sized form must be replaced along with the plain one, so that memory from malloc goes back
// through free whichever form the compiler calls.
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int Tweens = 10000;

// Runs whole frames and reports their allocations; the tweens loop forever so they all stay running.
void RunFrames(benchmark::State& state, Engine::Runtime& runtime) {
    // By now the runtime and its tweens exist, which cannot be done without allocating. A count of
    // zero therefore means that another operator new was linked, and a result of no allocations
    // would prove nothing.
    if (g_allocations == 0) state.SkipWithError("operator new is not the counting one");
    runtime.StepFrames(3); // every tween has begun and read its start value
    if (Engine::TweenSystem::Current().RunningCount() != std::size_t(Tweens))
        state.SkipWithError("not all running");
    // Read after the warm-up frames, so what building the scene and starting the tweens allocated
    // is left out. With 50 allocations over 100 frames the counter would show 0.5; even a rare one
    // keeps it above 0.
    const std::size_t before = g_allocations;
    for (auto _ : state) runtime.Step(1.0 / 60.0);
    state.counters["allocations_per_frame"] = double(g_allocations - before) / double(state.iterations());
    state.counters["tweens"] = Tweens;
}

void TransformTweensFrame(benchmark::State& state) {
    Engine::Runtime runtime;
    Engine::Scene& scene = runtime.GetScenes().CreateScene("Bench");
    for (int i = 0; i < Tweens; ++i) {
        Engine::Transform& t = Engine::SceneObject::Create("o", scene).GetTransform();
        // The remainder spreads the kinds evenly: of 10,000 objects 3,334 move, 3,333 scale and
        // 3,333 turn, each with its own easing and loop mode.
        switch (i % 3) {
        case 0:
            Engine::TransformTweens::LocalPosition(t, {0, 100, 0}, 3)
                .Repeat(Engine::TweenHandle::Forever, Engine::LoopMode::BackAndForth);
            break;
        case 1:
            Engine::TransformTweens::LocalScale(t, 2, 0.5f)
                .WithEase(Engine::Ease::BounceOut)
                .Repeat(Engine::TweenHandle::Forever, Engine::LoopMode::Restart);
            break;
        default:
            Engine::TransformTweens::LocalRotation(t, {0, 0, -40}, 0.1f)
                .WithEase(Engine::Ease::Linear)
                .Repeat(Engine::TweenHandle::Forever, Engine::LoopMode::Incremental);
        }
    }
    RunFrames(state, runtime);
}
BENCHMARK(TransformTweensFrame)->Unit(benchmark::kMillisecond);

void UiTweensFrame(benchmark::State& state) {
    Engine::Runtime runtime;
    runtime.GetScenes().CreateScene("Bench");
    for (int i = 0; i < Tweens; ++i) {
        Engine::SceneObject& o = Engine::RectTransform::CreateObject("o");
        auto& image = o.AddComponent<Engine::Image>();
        // The same split by three as for the transforms, here over position, fill and alpha. Every
        // object carries an Image, including those whose tween only moves the rectangle.
        switch (i % 3) {
        case 0:
            Engine::UiTweens::AnchoredY(*Engine::RectTransform::Of(o), 100, 3)
                .WithEase(Engine::Ease::Linear)
                .Repeat(Engine::TweenHandle::Forever, Engine::LoopMode::BackAndForth);
            break;
        case 1:
            Engine::UiTweens::FillAmount(image, 0.25f, 2.5f)
                .Repeat(Engine::TweenHandle::Forever, Engine::LoopMode::BackAndForth);
            break;
        default:
            Engine::UiTweens::Alpha(image, 0, 0.4f).Repeat(Engine::TweenHandle::Forever);
        }
    }
    RunFrames(state, runtime);
}
BENCHMARK(UiTweensFrame)->Unit(benchmark::kMillisecond);

void ValueTweensFrame(benchmark::State& state) {
    Engine::Runtime runtime;
    // Sized in full at once and never resized afterwards: each tween keeps references to its
    // element, and growing the vector would leave them dangling.
    std::vector<float> values(Tweens);
    // Capturing v by reference binds to the vector's element, not to the loop's variable, so the
    // lambdas stay valid after the loop. The elements start at 0 and their tweens head for 1.
    for (float& v : values)
        Engine::TweenSystem::Current()
            .Create(
                Engine::TweenValue::Of(1.0f), 1, [&v] { return Engine::TweenValue::Of(v); },
                [&v](const Engine::TweenValue& x) { v = x.v[0]; })
            .Repeat(Engine::TweenHandle::Forever, Engine::LoopMode::BackAndForth);
    RunFrames(state, runtime);
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(ValueTweensFrame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
