// 1,000 running tweens advanced per frame: world moves, local scales, value tweens with a
// setter and colour fades, a quarter each. Reports the time per frame and the heap
// allocations per frame in that steady state (the target is none).
//   TweenStage   the tween stage alone
//   EngineFrame  a whole engine frame with those tweens (their objects included)
//   TweenChurn   tweens of 0.1 s, each starting its successor when it completes, so that
//                records are reused every few frames
#include <benchmark/benchmark.h>

#include <vector>

#include "allocation_counter.h"
#include "platform/engine/engine.h"
#include "platform/framework/tween/tween.h"

namespace Kelvane {
namespace {

constexpr int kTweens = 1000;
constexpr float kFrame = 1.0f / 60.0f;

struct Scene {
    Engine engine;
    TweenService& tweens = TweenService::Of(engine);
    std::vector<SceneObject*> objects;
    std::vector<float> values = std::vector<float>(kTweens / 4);
    std::vector<Color> colors = std::vector<Color>(kTweens / 4);

    explicit Scene(float duration) {
        for (int i = 0; i < kTweens / 2; ++i) objects.push_back(&engine.CreateObject("piece"));
        for (int i = 0; i < kTweens / 4; ++i) {
            tweens.Move(objects[size_t(i)]->GetTransform(), {float(i), 0, 10}, duration).SetEase(Ease::OutCubic);
            tweens.Scale(objects[size_t(kTweens / 4 + i)]->GetTransform(), 2.0f, duration).SetEase(Ease::InOutSine);
            float* value = &values[size_t(i)];
            tweens.Value(0.0f, 100.0f, duration, [value](float v) { *value = v; });
            Color* color = &colors[size_t(i)];
            tweens.Fade([color] { return *color; }, [color](Color c) { *color = c; }, 0.0f, duration)
                .SetEase(Ease::InExpo);
        }
        for (int i = 0; i < 10; ++i) engine.Step(kFrame);  // first steps taken, links awake
    }
};

template <class Body>
void Measure(benchmark::State& state, Body body) {
    Bench::CountAllocations(state, "allocs_per_frame", body);
}

void TweenStage(benchmark::State& state) {
    Scene scene(1e6f);
    Measure(state, [&] {
        scene.engine.GetClock().Advance(kFrame);
        scene.tweens.AdvanceTweens();
    });
    state.counters["active"] = double(scene.tweens.ActiveCount());
}
BENCHMARK(TweenStage)->Unit(benchmark::kMicrosecond);

void EngineFrame(benchmark::State& state) {
    Scene scene(1e6f);
    Measure(state, [&] { scene.engine.Step(kFrame); });
    state.counters["active"] = double(scene.tweens.ActiveCount());
}
BENCHMARK(EngineFrame)->Unit(benchmark::kMicrosecond);

// A tween that starts its successor on the same value when it completes.
struct Looper {
    TweenService* tweens;
    float value = 0.0f;
    void Start() {
        tweens->Value(0.0f, 1.0f, 0.1f, [this](float v) { value = v; }).OnComplete([this] { Start(); });
    }
};

void TweenChurn(benchmark::State& state) {
    Engine engine;
    TweenService& tweens = TweenService::Of(engine);
    std::vector<Looper> loopers(kTweens, Looper{&tweens});
    for (Looper& l : loopers) l.Start();
    for (int i = 0; i < 60; ++i) engine.Step(kFrame);
    Measure(state, [&] { engine.Step(kFrame); });
    state.counters["active"] = double(tweens.ActiveCount());
}
BENCHMARK(TweenChurn)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Kelvane

BENCHMARK_MAIN();
