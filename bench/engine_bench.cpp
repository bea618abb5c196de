// The engine core under load. Each case reports its time and, where it matters, the heap
// allocations per round of work.
//   FrameStep               one frame of a busy scene: 2,000 active components with a per-frame
//                           step and 500 routines waiting (on seconds, unscaled seconds and
//                           next-frame loops); the target is no allocation per frame
//   EventSubscriptions      100 subscribes and 100 unsubscribes on one event
//   ActivationToggle        a pool of 100 pieces (each with a child) switched off and on
//   FinalAnimationOfABoard  every cell of a board plays its final clip in one frame
//   IdleAnimatorsFrame      a frame with 2,000 animators whose clips have ended
//   ClipEvents              200 tiles, eight components each, play a clip with an event a frame
//   ContactReport           the contact stage over a board of trigger volumes and a moving cart
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <span>
#include <vector>

#include "allocation_counter.h"
#include "platform/engine/animator.h"
#include "platform/engine/contacts.h"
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

    Bench::CountAllocations(state, "allocs_per_frame", [&] { engine.Step(1.0f / 60.0f); });
    benchmark::DoNotOptimize(frames);
}
BENCHMARK(FrameStep)->Unit(benchmark::kMicrosecond);

// 100 subscribers join an event and leave it again (the handler list churn of a board
// being built and returned to its pools).
struct Subscriber {
    int calls = 0;
    void OnRaised() { ++calls; }
    Delegate<void()> Handler() { return Delegate<void()>::Bind<&Subscriber::OnRaised>(this); }
};

void EventSubscriptions(benchmark::State& state) {
    MulticastEvent<> event;
    std::vector<Subscriber> subscribers(100);
    Bench::CountAllocations(state, "allocs_per_100_subscribe_unsubscribe", [&] {
        for (Subscriber& s : subscribers) event += s.Handler();
        for (Subscriber& s : subscribers) event -= s.Handler();
    });
}
BENCHMARK(EventSubscriptions)->Unit(benchmark::kMicrosecond);

// A pool root with 100 pieces, each with a child, switched off and on again.
void ActivationToggle(benchmark::State& state) {
    Engine engine;
    SceneObject& root = engine.CreateObject("pool");
    for (int i = 0; i < 100; ++i) {
        SceneObject& piece = engine.CreateObject("piece", &root);
        piece.AddComponent<Waiter>();
        engine.CreateObject("mesh", &piece).AddComponent<Waiter>();
    }
    Bench::CountAllocations(state, "allocs_per_off_on", [&] {
        root.SetActive(false);
        root.SetActive(true);
    });
}
BENCHMARK(ActivationToggle)->Unit(benchmark::kMicrosecond);

// Every cell of a board starts its final clip in the same frame, then the clips run out
// (a third of a second of frames). The animators stay on their objects between rounds.
std::shared_ptr<AnimationClip> PopClip() {
    auto pop = std::make_shared<AnimationClip>();
    pop->name = "Final";
    pop->duration = 0.3f;
    pop->scale.keys = {{0.0f, Vec3(1.0f)}, {0.1f, Vec3(1.2f)}, {0.3f, Vec3(0.0f)}};
    return pop;
}

void FinalAnimationOfABoard(benchmark::State& state) {
    Engine engine;
    const auto pop = PopClip();
    std::vector<Animator*> animators;
    for (int64_t i = 0; i < state.range(0); ++i)
        animators.push_back(&engine.CreateObject("cell").AddComponent<Animator>());
    for (auto _ : state) {
        for (Animator* a : animators) a->Play(*pop);
        for (int frame = 0; frame < 20; ++frame) engine.Step(1.0f / 60.0f);
    }
    state.counters["cells"] = double(animators.size());
}
BENCHMARK(FinalAnimationOfABoard)->Arg(100)->Arg(400)->Arg(1600)->Unit(benchmark::kMicrosecond);

// A frame of a scene whose 2,000 animators all finished their clips.
void IdleAnimatorsFrame(benchmark::State& state) {
    Engine engine;
    const auto pop = PopClip();
    for (int i = 0; i < 2000; ++i) engine.CreateObject("piece").AddComponent<Animator>().Play(*pop);
    for (int frame = 0; frame < 30; ++frame) engine.Step(1.0f / 60.0f);
    Bench::CountAllocations(state, "allocs_per_frame", [&] { engine.Step(1.0f / 60.0f); });
}
BENCHMARK(IdleAnimatorsFrame)->Unit(benchmark::kMicrosecond);

// 200 tiles, each with six components that take no clip events and one that takes them all,
// are triggered into a six-frame clip with an event every frame and run it out. No component
// has a per-frame step, so the frames are mostly the clips and their events.
class Bystander : public Component {
public:
    Bystander() { SkipUpdates(); }
};

class StepListener : public Component {
public:
    StepListener() { SkipUpdates(); }
    int heard = 0;
    void OnStep() { ++heard; }
    void OnMovementComplete() { ++heard; }
    std::span<const NamedOperation> NamedOperations() const override {
        static constexpr NamedOperation kOperations[] = {
            NamedOperation::Of<&StepListener::OnStep>("OnStep"),
            NamedOperation::Of<&StepListener::OnMovementComplete>("OnMovementComplete")};
        return kOperations;
    }
};

void ClipEvents(benchmark::State& state) {
    constexpr int kFrames = 6;
    constexpr float kFrame = 1.0f / 60.0f;
    Engine engine;
    auto slide = std::make_shared<AnimationClip>();
    slide->duration = kFrame * float(kFrames);
    slide->positionOffset.keys = {{0.0f, Vec3(0.0f)}, {slide->duration, Vec3(1.0f, 0.0f, 0.0f)}};
    for (int i = 0; i < kFrames - 1; ++i) slide->events.push_back({kFrame * (float(i) + 0.5f), "OnStep"});
    slide->events.push_back({slide->duration, "OnMovementComplete"});
    auto controller = std::make_shared<AnimatorController>();
    controller->SetTriggerClip("Slide", slide);
    const int32_t trigger = Animator::StringToHash("Slide");
    std::vector<Animator*> animators;
    for (int i = 0; i < 200; ++i) {
        SceneObject& tile = engine.CreateObject("tile");
        animators.push_back(&tile.AddComponent<Animator>(controller));
        for (int b = 0; b < 6; ++b) tile.AddComponent<Bystander>();
        tile.AddComponent<StepListener>();
    }
    const auto round = [&] {
        for (Animator* a : animators) a->SetTrigger(trigger);
        for (int frame = 0; frame <= kFrames; ++frame) engine.Step(kFrame);
    };
    round();  // the first play of each tile sets things up
    Bench::CountAllocations(state, "allocs_per_round", round);
}
BENCHMARK(ClipEvents)->Unit(benchmark::kMicrosecond);

// Trigger volumes on a board under a turned root: the cells' path markers, a few
// gold bars and a cart, most of them apart.
void ContactReport(benchmark::State& state) {
    Engine engine;
    SceneObject& board = engine.CreateObject("board");
    board.GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    board.GetTransform().SetLocalScale(Vec3(1.0f));
    const int64_t side = state.range(0);
    for (int64_t x = 0; x < side; ++x) {
        for (int64_t z = 0; z < side; ++z) {
            SceneObject& cell = engine.CreateObject("cell", &board);
            cell.GetTransform().SetLocalPosition({float(x), 0.0f, float(z)});
            SceneObject& marker = engine.CreateObject("marker", &cell);
            if ((x + z) % 7 == 0) {
                Collider& box = marker.AddComponent<Collider>();
                box.shape = Collider::Shape::Box;
                box.halfExtents = Vec3(0.25f);
            } else {
                marker.AddComponent<Collider>().radius = 0.2f;
            }
        }
    }
    SceneObject& cart = engine.CreateObject("cart", &board);
    cart.AddComponent<Collider>().radius = 0.3f;
    float t = 0.0f;
    Bench::CountAllocations(state, "allocs_per_report", [&] {
        t += 0.05f;
        cart.GetTransform().SetLocalPosition({std::fmod(t, float(side)), 0.0f, 1.0f});
        engine.Contacts().Report();
    });
    state.counters["colliders"] = double(engine.Contacts().ColliderCount());
}
BENCHMARK(ContactReport)->Arg(10)->Arg(32)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Kelvane

BENCHMARK_MAIN();
