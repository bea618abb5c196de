// One frame of a busy scene: 2,000 active components with a per-frame step and 500 routines
// waiting (on seconds, unscaled seconds and next-frame loops). Reports the time per frame
// and the heap allocations per frame in that steady state (the target is none).
#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include "platform/engine/engine.h"

namespace Kelvane {
namespace {

class Spinner : public Component {
public:
    float angle = 0.0f;

protected:
    void Update() override {
        angle += 90.0f * GetEngine().GetClock().DeltaTime();
        if (angle > 360.0f) angle -= 360.0f;
    }
};

class Waiter : public Component {};

Routine LongWait(float seconds) {
    for (;;) co_await WaitForSeconds{seconds};
}
Routine UnscaledWait(float seconds) {
    for (;;) co_await WaitForSecondsUnscaled{seconds};
}
Routine EveryFrame(int* counter) {
    for (;;) {
        co_await NextFrame{};
        ++*counter;
    }
}

void FrameStep(benchmark::State& state) {
    Engine engine;
    int frames = 0;
    for (int i = 0; i < 2000; ++i) {
        SceneObject& o = engine.CreateObject("piece");
        o.AddComponent<Spinner>();
    }
    for (int i = 0; i < 500; ++i) {
        Waiter& w = engine.CreateObject("waiter").AddComponent<Waiter>();
        if (i % 5 == 0) w.StartRoutine(EveryFrame(&frames));
        else if (i % 2 == 0) w.StartRoutine(LongWait(0.5f + float(i % 7) * 0.1f));
        else w.StartRoutine(UnscaledWait(1.0f + float(i % 3)));
    }
    for (int i = 0; i < 120; ++i) engine.Step(1.0f / 60.0f);  // reach the steady state

    const uint64_t allocationsBefore = Bench::AllocationCount();
    uint64_t steps = 0;
    for (auto _ : state) {
        engine.Step(1.0f / 60.0f);
        ++steps;
    }
    const uint64_t allocations = Bench::AllocationCount() - allocationsBefore;
    state.counters["allocs_per_frame"] = steps ? double(allocations) / double(steps) : 0.0;
    benchmark::DoNotOptimize(frames);
}
BENCHMARK(FrameStep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Kelvane

BENCHMARK_MAIN();
