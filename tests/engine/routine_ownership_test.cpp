#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "tests/support/log_capture.h"

namespace Kelvane {
namespace {

// What the ride did, kept outside the components so that a test can read it after they are freed.
struct RideLog {
    int stations = 0;
    bool rideOver = false;
};

// A helper that moves whatever it is given: it knows no component.
Routine Roll(Transform& wheel) {
    for (;;) {
        co_await NextFrame{};
        wheel.SetLocalPosition(wheel.LocalPosition() + Vec3(1, 0, 0));
    }
}

// A component whose member routine reads its own fields after every wait: its frame must never
// outlive it.
class Cart : public Component {
public:
    explicit Cart(RideLog& log) : log_(&log) {}

    Routine Ride(int count) {
        for (int i = 0; i < count; ++i) {
            co_await NextFrame{};
            ++log_->stations;
        }
    }
    // Hands its own transform to a helper routine that has no component of its own.
    Routine Coast() { co_await Roll(GetTransform()); }

private:
    RideLog* log_;
};

// Awaits another component's member routine, as the end of a level awaits the cart's ride.
class LevelEnd : public Component {
public:
    explicit LevelEnd(RideLog& log) : log_(&log) {}
    Cart* cart = nullptr;

    Routine Finish() {
        co_await cart->Ride(10);
        log_->rideOver = true;
    }

private:
    RideLog* log_;
};

enum class Gone : int32_t { CartDestroyed, CartDeactivated, ControllerDestroyed, ControllerDeactivated };

struct GoneCase {
    const char* name;
    Gone gone;
    int stations;   // a destroyed object still lives, and rides, to the end of the next frame
    bool rideOver;  // the awaiting routine carries on once the ride has stopped
};

class MemberRoutineTest : public ::testing::TestWithParam<GoneCase> {
protected:
    RideLog log;
    Engine engine;
    SceneObject& cartObject = engine.CreateObject("cart");
    SceneObject& controllerObject = engine.CreateObject("controller");
    Cart& cart = cartObject.AddComponent<Cart>(log);
    LevelEnd& levelEnd = controllerObject.AddComponent<LevelEnd>(log);

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(0.1f);
    }
};

TEST_P(MemberRoutineTest, AnAwaitedMemberRoutineStopsWhenItsOwnComponentOrTheAwaitingOneGoes) {
    const GoneCase c = GetParam();
    levelEnd.cart = &cart;
    levelEnd.StartRoutine(levelEnd.Finish());
    Frames(3);
    ASSERT_EQ(log.stations, 3);

    switch (c.gone) {
        case Gone::CartDestroyed: engine.Destroy(cartObject); break;
        case Gone::CartDeactivated: cartObject.SetActive(false); break;
        case Gone::ControllerDestroyed: engine.Destroy(controllerObject); break;
        case Gone::ControllerDeactivated: controllerObject.SetActive(false); break;
    }
    Frames(6);  // AddressSanitizer reports any resume of a routine whose component was freed
    EXPECT_EQ(log.stations, c.stations);
    EXPECT_EQ(log.rideOver, c.rideOver);
    EXPECT_EQ(engine.Routines().RunningCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Owners, MemberRoutineTest,
                         ::testing::Values(GoneCase{"CartDestroyed", Gone::CartDestroyed, 4, true},
                                           GoneCase{"CartDeactivated", Gone::CartDeactivated, 3, true},
                                           GoneCase{"ControllerDestroyed", Gone::ControllerDestroyed, 4, false},
                                           GoneCase{"ControllerDeactivated", Gone::ControllerDeactivated, 3, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MemberRoutine, AMemberRoutineStartedOnAnotherComponentStopsWithItsOwnComponent) {
    RideLog log;
    Engine engine;
    SceneObject& cartObject = engine.CreateObject("cart");
    Cart& cart = cartObject.AddComponent<Cart>(log);
    LevelEnd& host = engine.CreateObject("controller").AddComponent<LevelEnd>(log);
    const RoutineHandle ride = host.StartRoutine(cart.Ride(10));
    engine.Step(0.1f);
    cartObject.SetActive(false);  // back into its pool
    EXPECT_FALSE(host.IsRoutineRunning(ride));
    cartObject.SetActive(true);
    engine.Step(0.1f);
    EXPECT_EQ(log.stations, 1);
}

TEST(MemberRoutine, AHelperAwaitedByAMemberRoutineStopsWithThatRoutinesComponent) {
    RideLog log;
    Engine engine;
    SceneObject& cartObject = engine.CreateObject("cart");
    Cart& cart = cartObject.AddComponent<Cart>(log);
    LevelEnd& host = engine.CreateObject("controller").AddComponent<LevelEnd>(log);
    host.StartRoutine(cart.Coast());
    engine.Step(0.1f);
    EXPECT_EQ(cartObject.GetTransform().LocalPosition(), Vec3(1, 0, 0));
    engine.Destroy(cartObject);
    for (int i = 0; i < 3; ++i) engine.Step(0.1f);  // AddressSanitizer reports a move of the freed cart
    EXPECT_EQ(engine.Routines().RunningCount(), 0u);
}

TEST(MemberRoutine, AMemberRoutineOfAnInactiveComponentDoesNotStart) {
    RideLog log;
    Engine engine;
    SceneObject& cartObject = engine.CreateObject("cart");
    Cart& cart = cartObject.AddComponent<Cart>(log);
    LevelEnd& levelEnd = engine.CreateObject("controller").AddComponent<LevelEnd>(log);
    levelEnd.cart = &cart;
    cartObject.SetActive(false);
    LogCapture errors;
    EXPECT_FALSE(levelEnd.IsRoutineRunning(levelEnd.StartRoutine(cart.Ride(3))));
    // Awaited, it ends at once: the awaiting routine does not wait for a ride that never runs.
    levelEnd.StartRoutine(levelEnd.Finish());
    EXPECT_TRUE(log.rideOver);
    EXPECT_EQ(errors.Errors().size(), 2u);
    engine.Step(0.1f);
    EXPECT_EQ(log.stations, 0);
}

TEST(MemberRoutine, ALambdaRoutineBelongsToTheComponentItRunsOn) {
    RideLog log;
    Engine engine;
    SceneObject& bystander = engine.CreateObject("bystander");
    bystander.AddComponent<Cart>(log);
    SceneObject& controllerObject = engine.CreateObject("controller");
    LevelEnd& host = controllerObject.AddComponent<LevelEnd>(log);
    int ticks = 0;
    // The closure object holds the captures, not the frame: both lambdas outlive their routines.
    auto count = [&]() -> Routine {
        for (;;) {
            co_await NextFrame{};
            ++ticks;
        }
    };
    auto outer = [&]() -> Routine { co_await count(); };
    host.StartRoutine(outer());
    engine.Step(0.1f);
    bystander.SetActive(false);
    engine.Step(0.1f);
    EXPECT_EQ(ticks, 2);
    controllerObject.SetActive(false);
    engine.Step(0.1f);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(engine.Routines().RunningCount(), 0u);
}

// ---- a child routine that stops the routines awaiting it ----

// Hands a child routine a reference into its own frame; the child, running, stops them all.
class Relay : public Component {
public:
    explicit Relay(std::function<void(Relay&)> stopAll) : stopAll_(std::move(stopAll)) {}
    RoutineHandle outermost;
    std::vector<std::string> journal;

    Routine Outer() {
        co_await Middle();
        journal.push_back("outer went on");
    }
    Routine Middle() {
        const std::vector<int> handedDown{42};
        co_await Child(handedDown);
        journal.push_back("middle went on");
    }
    Routine Child(const std::vector<int>& handedDown) {
        co_await NextFrame{};
        stopAll_(*this);
        // The awaiting frames must still be there: AddressSanitizer reports a read of a freed one.
        journal.push_back("child read " + std::to_string(handedDown[0]));
    }

private:
    std::function<void(Relay&)> stopAll_;
};

TEST(AwaitedRoutine, AChildThatStopsTheRoutinesAwaitingItKeepsTheirFramesUntilItPauses) {
    const struct {
        const char* name;
        std::function<void(Relay&)> stopAll;
        bool fromOuter;  // one more awaiting routine above the one whose frame the child reads
    } cases[] = {
        {"its object deactivated", [](Relay& r) { r.GetSceneObject().SetActive(false); }, false},
        {"its object deactivated, two levels up", [](Relay& r) { r.GetSceneObject().SetActive(false); }, true},
        {"every routine of its component stopped", [](Relay& r) { r.StopAllRoutines(); }, true},
        {"the outermost routine stopped", [](Relay& r) { r.StopRoutine(r.outermost); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        SceneObject& object = engine.CreateObject("relay");
        Relay& relay = object.AddComponent<Relay>(c.stopAll);
        engine.Step(0.1f);
        relay.outermost = relay.StartRoutine(c.fromOuter ? relay.Outer() : relay.Middle());
        engine.Step(0.1f);
        EXPECT_EQ(relay.journal, (std::vector<std::string>{"child read 42"}));
        EXPECT_FALSE(relay.IsRoutineRunning(relay.outermost));
        EXPECT_EQ(engine.Routines().RunningCount(), 0u);
        engine.Step(0.1f);
        EXPECT_EQ(relay.journal.size(), 1u);  // nothing that awaited it carries on
    }
}

}  // namespace
}  // namespace Kelvane
