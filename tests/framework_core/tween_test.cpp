/*
 * Drives the tween service of a real engine frame by frame and checks the values, callbacks and
 * handle states that come out. Tests start tweens, advance time through the fixture's Frames
 * helper and compare what the setters recorded with arithmetic done by hand. The fixture gives
 * each test a fresh engine, so clock time, objects and tweens do not carry over. Two parameterised
 * fixtures build on it, one for the two clocks and one for frame lengths at which a tween and a
 * routine must end together. Callbacks capture test locals by reference, so those locals must
 * outlive the last frame that can run them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/framework/tween/tween.h"
#include "tests/engine/lifecycle_probe.h"

namespace Kelvane {
namespace {

class TweenTest : public ::testing::Test {
protected:
    Engine engine;
    // Members are initialised in declaration order, so this must stay below engine; otherwise the
    // lookup would get an engine that is not constructed yet.
    TweenService& tweens = TweenService::Of(engine);

    // Total time is n * dt, but the split into frames matters too: setters run once a frame, and
    // new tweens wait for the next one.
    void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i) engine.Step(dt);
    }
};

TEST_F(TweenTest, ValueTweenStepsEachFrameAndCompletesOnceWithTheExactEndValue) {
    std::vector<float> steps;
    int completions = 0;
    TweenHandle h = tweens.Value(0.0f, 10.0f, 1.0f, [&](float v) { steps.push_back(v); })
                        .OnComplete([&] { ++completions; });
    EXPECT_TRUE(h.IsActive());
    // Each frame is a quarter of the 1 s duration, so the range 0 to 10 gives 2.5, 5 and 7.5.
    // Multiples of 0.25 are exact in binary, which is why the lists can be compared without a
    // tolerance.
    Frames(3, 0.25f);
    EXPECT_EQ(steps, (std::vector<float>{2.5f, 5.0f, 7.5f}));
    EXPECT_TRUE(h.IsActive());
    EXPECT_EQ(completions, 0);
    // The first of these frames reaches 1 s. The other two are there to show that no further step
    // and no second completion follow.
    Frames(3, 0.25f);
    EXPECT_EQ(steps, (std::vector<float>{2.5f, 5.0f, 7.5f, 10.0f}));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(h.IsActive());
}

struct ClockCase {
    TweenTime time;
    bool completes;
    float lastValue;
};

class TweenClockTest : public TweenTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(TweenClockTest, ATimeScaleOfZeroHoldsGameTimeTweensButNotUnscaledOnes) {
    const ClockCase c = GetParam();
    engine.GetClock().SetTimeScale(0.0f);
    // Lies outside the range 0 to 10, so a setter that is never called would be noticed. The held
    // tween is still expected to write its start value, 0.
    float last = -1.0f;
    bool completed = false;
    TweenHandle h = tweens.Value(0.0f, 10.0f, 0.5f, [&](float v) { last = v; })
                        .SetTime(c.time)
                        .OnComplete([&] { completed = true; });
    // Ten frames make 1 s of unscaled time, twice the duration, but 0 s of game time.
    Frames(10, 0.1f);
    EXPECT_EQ(completed, c.completes);
    EXPECT_EQ(h.IsActive(), !c.completes);
    EXPECT_FLOAT_EQ(last, c.lastValue);
}

INSTANTIATE_TEST_SUITE_P(Clocks, TweenClockTest,
                         ::testing::Values(ClockCase{TweenTime::Game, false, 0.0f},
                                           ClockCase{TweenTime::Unscaled, true, 10.0f}),
                         [](const auto& info) { return info.param.time == TweenTime::Game ? "Game" : "Unscaled"; });

TEST_F(TweenTest, TheFirstStepComesInTheFrameAfterCreationAndReadsTheStartThen) {
    float value = 1.0f;
    // The getter is read at the first step, not here. From 2 to 3, half of the 1 s duration gives
    // 2.5; a start read at creation would give 1 + 0.5 * 2 = 2.0 instead.
    TweenHandle h = tweens.To([&] { return value; }, [&](float v) { value = v; }, 3.0f, 1.0f);
    value = 2.0f;  // moved before the first step: the tween starts from here
    Frames(1, 0.5f);
    EXPECT_FLOAT_EQ(value, 2.5f);
    EXPECT_TRUE(h.IsActive());
}

TEST_F(TweenTest, KillStopsWhereItStandsWithoutCallbacks) {
    SceneObject& cart = engine.CreateObject("cart");
    int completions = 0;
    TweenHandle h = tweens.Move(cart.GetTransform(), {0, 0, 2}, 1.0f).OnComplete([&] { ++completions; });
    Frames(2, 0.25f);
    h.Kill();
    EXPECT_FALSE(h.IsActive());
    // Enough time to reach the end at z = 2 if the tween were still running. It must stay at 1,
    // half the way, where the two frames before the kill left it.
    Frames(4, 0.25f);
    EXPECT_FLOAT_EQ(cart.GetTransform().Position().z, 1.0f);
    EXPECT_EQ(completions, 0);
    h.Kill();  // killing again does nothing
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndRunsTheCallbacks) {
    SceneObject& label = engine.CreateObject("label");
    int steps = 0, completions = 0;
    TweenHandle h = tweens.Scale(label.GetTransform(), 0.3f, 1.0f)
                        .OnStep([&] { ++steps; })
                        .OnComplete([&] { ++completions; });
    // No frame has run yet, so the end value and both callbacks can only come from this call, and
    // they have happened by the time it returns.
    h.Kill(true);
    EXPECT_EQ(label.GetTransform().LocalScale(), Vec3(0.3f));
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTest, AnOldHandleStaysInactiveWhenItsRecordIsReused) {
    TweenHandle first = tweens.Value(0.0f, 1.0f, 1.0f, [](float) {});
    first.Kill();
    // Without this frame the second tween might get a record of its own, and the stale handle
    // would not be put to the test.
    Frames(1, 0.1f);  // the record is reclaimed
    float seen = 0.0f;
    TweenHandle second = tweens.Value(0.0f, 1.0f, 1.0f, [&](float v) { seen = v; });
    EXPECT_FALSE(first.IsActive());
    // If the old handle reached the reused record, this completing kill would end the second tween
    // and set seen to 1.
    first.Kill(true);  // must not touch the new tween
    EXPECT_TRUE(second.IsActive());
    EXPECT_FALSE(first == second);
    Frames(1, 0.5f);
    EXPECT_FLOAT_EQ(seen, 0.5f);
}

TEST_F(TweenTest, EasingShapesTheSteps) {
    std::vector<float> steps;
    // The ease can be set after Value returns because no step runs before the next frame. InQuad
    // squares the progress: 0.5 becomes 0.25 and 1 stays 1.
    tweens.Value(0.0f, 1.0f, 1.0f, [&](float v) { steps.push_back(v); }).SetEase(Ease::InQuad);
    Frames(2, 0.5f);
    EXPECT_EQ(steps, (std::vector<float>{0.25f, 1.0f}));
}

TEST_F(TweenTest, AnAuthoredCurveEasesAndItsEndValueIsKept) {
    // A curve that rises and falls back: the tween ends where it started.
    auto curve = std::make_shared<EaseCurve>(std::vector<EaseCurve::Key>{{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});
    std::vector<float> steps;
    // The curve's output is the share of the range: 1 at half time gives 20, and 0 at the end
    // gives 10. Forcing the nominal end value on completion would wrongly record 20 twice.
    tweens.Value(10.0f, 20.0f, 1.0f, [&](float v) { steps.push_back(v); }).SetEase(curve);
    Frames(2, 0.5f);
    EXPECT_EQ(steps, (std::vector<float>{20.0f, 10.0f}));
}

TEST_F(TweenTest, DelayHoldsTheFirstStep) {
    std::vector<float> steps;
    tweens.Value(0.0f, 1.0f, 0.2f, [&](float v) { steps.push_back(v); }).SetDelay(0.3f);
    // 0.2 s is still inside the 0.3 s delay, and even the start value must not be written yet.
    Frames(2, 0.1f);
    EXPECT_TRUE(steps.empty());
    Frames(3, 0.1f);  // starts at 0.3 s, ends at 0.5 s
    // The size is asserted first because the lines below index into the list. The frame that
    // reaches the delay steps at progress 0, the next has run 0.1 s of 0.2 s, and the third
    // completes. Sums of 0.1 are inexact, hence the tolerant comparisons.
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_FLOAT_EQ(steps[0], 0.0f);
    EXPECT_FLOAT_EQ(steps[1], 0.5f);
    EXPECT_FLOAT_EQ(steps[2], 1.0f);
}

TEST_F(TweenTest, AFadeChangesOnlyTheAlpha) {
    Color color{0.2f, 0.4f, 0.6f, 1.0f};
    // Getter and setter carry the whole colour while the end value is an alpha alone: from 1 to 0
    // over 0.5 s, so 0.5 after the first frame.
    tweens.Fade([&] { return color; }, [&](Color c) { color = c; }, 0.0f, 0.5f);
    Frames(1, 0.25f);
    EXPECT_FLOAT_EQ(color.a, 0.5f);
    Frames(1, 0.25f);
    EXPECT_EQ(color, (Color{0.2f, 0.4f, 0.6f, 0.0f}));
}

TEST_F(TweenTest, MovesWorldAndLocalPositionsUnderAParent) {
    SceneObject& board = engine.CreateObject("board");
    board.GetTransform().SetPosition({10, 0, 0});
    SceneObject& a = engine.CreateObject("a", &board);
    SceneObject& b = engine.CreateObject("b", &board);
    // Both tweens get the same target numbers in different spaces. The world move has to cancel
    // the parent's offset, while the local one keeps it and ends at x = 10.
    tweens.Move(a.GetTransform(), {0, 0, 2}, 0.5f);
    tweens.MoveLocal(b.GetTransform(), {0, 0, 2}, 0.5f);
    Frames(1, 0.5f);
    EXPECT_EQ(a.GetTransform().Position(), Vec3(0, 0, 2));
    EXPECT_EQ(b.GetTransform().Position(), Vec3(10, 0, 2));
}

// A ride step: a tween of 0.5 s and a routine wait of 0.5 s end in the same frame, the tween
// first, so that the routine finds the step finished and its "stop it if still moving" cuts
// no corner.
struct RideStepCase {
    float dt;
    uint64_t endFrame;  // started in frame 1, at time dt
};

class TweenThenRoutineTest : public TweenTest, public ::testing::WithParamInterface<RideStepCase> {};

TEST_P(TweenThenRoutineTest, ARoutineWaitingATweensDurationResumesAfterTheTweenCompleted) {
    const RideStepCase c = GetParam();
    SceneObject& cart = engine.CreateObject("cart");
    auto& host = cart.AddComponent<Testing::RoutineHost>();
    std::vector<std::string> events;
    uint64_t completedFrame = 0, resumedFrame = 0;
    TweenHandle step;
    // A coroutine lambda reaches its captures through the closure object, so ride has to stay
    // alive until the routine is finished. Starting the routine from a temporary lambda would
    // leave it with dangling captures.
    auto ride = [&]() -> Routine {
        step = tweens.Move(cart.GetTransform(), {0, 0, 2}, 0.5f).OnComplete([&] {
            completedFrame = engine.GetClock().FrameCount();
            events.push_back("tween completed");
        });
        co_await WaitForSeconds{0.5f};
        resumedFrame = engine.GetClock().FrameCount();
        // Put into the event text so that a wrong order shows in the failure message. The kill
        // below would then also leave the cart short of z = 2.
        events.push_back(step.IsActive() ? "routine resumed, tween still active" : "routine resumed");
        if (step.IsActive()) step.Kill();
    };
    // One frame first, so that the ride starts at time dt instead of zero; endFrame counts this
    // frame.
    Frames(1, c.dt);
    host.StartRoutine(ride());
    // Runs past the expected end, so a late completion is recorded with its wrong frame number
    // instead of being missing.
    Frames(int(c.endFrame) + 5, c.dt);
    EXPECT_EQ(events, (std::vector<std::string>{"tween completed", "routine resumed"}));
    EXPECT_EQ(completedFrame, c.endFrame);
    EXPECT_EQ(resumedFrame, c.endFrame);
    EXPECT_EQ(cart.GetTransform().Position(), Vec3(0, 0, 2));
}

// endFrame is 1 plus the number of frames in 0.5 s: 25 at 0.02 s, 5 at 0.1 s, 30 at 1/60 s and 2
// at 0.25 s. Steps such as 0.1 and 1/60 have no exact float, so rounding could split the two ends
// across frames.
INSTANTIATE_TEST_SUITE_P(FixedSteps, TweenThenRoutineTest,
                         ::testing::Values(RideStepCase{0.02f, 26}, RideStepCase{0.1f, 6},
                                           RideStepCase{1.0f / 60.0f, 31}, RideStepCase{0.25f, 3}),
                         [](const auto& info) { return "Frame" + std::to_string(info.param.endFrame); });

TEST_F(TweenTest, ATweenStartedByACallbackBeginsInTheNextFrame) {
    SceneObject& reward = engine.CreateObject("reward");
    std::vector<float> scales;
    // The second frame completes this tween and creates the next one inside the callback. That one
    // then goes from 1.1 to 1.0 in two frames, through 1.05; had it stepped in the frame of its
    // creation, scales would not be empty there.
    tweens.Scale(reward.GetTransform(), 1.1f, 0.2f).OnComplete([&] {
        tweens.Scale(reward.GetTransform(), 1.0f, 0.2f).OnStep([&] { scales.push_back(reward.GetTransform().LocalScale().x); });
    });
    Frames(2, 0.1f);
    EXPECT_FLOAT_EQ(reward.GetTransform().LocalScale().x, 1.1f);
    EXPECT_TRUE(scales.empty());
    Frames(2, 0.1f);
    ASSERT_EQ(scales.size(), 2u);
    EXPECT_FLOAT_EQ(scales[0], 1.05f);
    EXPECT_FLOAT_EQ(scales[1], 1.0f);
}

TEST_F(TweenTest, ATweenOfADestroyedObjectIsKilledWithoutTouchingIt) {
    SceneObject& coin = engine.CreateObject("coin");
    int completions = 0;
    TweenHandle move = tweens.Move(coin.GetTransform(), {5, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
    auto* probe = &coin.AddComponent<Testing::LifecycleProbe>();
    // The setter writes through a raw pointer into a component of the coin. The service cannot see
    // that dependency, so LinkTo has to declare it; the move above needs no such call, as it was
    // given the coin's transform.
    TweenHandle custom = tweens.Value(0.0f, 1.0f, 1.0f, [probe](float v) { probe->awakes = int(v * 100); });
    custom.LinkTo(coin);
    Frames(1, 0.1f);
    engine.Destroy(coin);
    Frames(1, 0.1f);  // removed at the end of this frame
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(custom.IsActive());
    Frames(20, 0.1f);  // AddressSanitizer would catch any write to the freed object
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, AnObjectThatNeverWokeStillTakesItsTweensAlong) {
    SceneObject& hidden = engine.CreateObject("hidden");
    // Done before any frame runs, so the object is destroyed without having been active in one.
    hidden.SetActive(false);
    TweenHandle h = tweens.Move(hidden.GetTransform(), {1, 0, 0}, 1.0f);
    engine.Destroy(hidden);
    Frames(3, 0.1f);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTest, KillOnDeactivateEndsATweenWhenItsObjectIsHidden) {
    SceneObject& coin = engine.CreateObject("coin");
    TweenHandle h = tweens.Move(coin.GetTransform(), {1, 0, 0}, 1.0f).LinkTo(coin, TweenLinkMode::KillOnDeactivate);
    TweenHandle kept = tweens.Scale(coin.GetTransform(), 2.0f, 1.0f);
    Frames(1, 0.1f);
    coin.SetActive(false);
    Frames(1, 0.1f);
    EXPECT_FALSE(h.IsActive());
    EXPECT_TRUE(kept.IsActive());  // only linked tweens with that mode end
}

// Hidden and shown again before the next tween step: the tween still ended at the hiding.
TEST_F(TweenTest, KillOnDeactivateEndsATweenAtTheDeactivationNotAtTheNextStep) {
    struct Case {
        const char* what;
        bool hideParent;
    };
    // Each pass makes its own tray and coin. Hiding the tray leaves the coin's own switch alone
    // and deactivates it through the hierarchy, which must end the tween just the same.
    for (const Case c : {Case{"the object itself", false}, Case{"its parent", true}}) {
        SCOPED_TRACE(c.what);
        SceneObject& tray = engine.CreateObject("tray");
        SceneObject& coin = engine.CreateObject("coin", &tray);
        int completions = 0;
        TweenHandle h = tweens.Move(coin.GetTransform(), {1, 0, 0}, 0.5f)
                            .LinkTo(coin, TweenLinkMode::KillOnDeactivate)
                            .OnComplete([&] { ++completions; });
        TweenHandle kept = tweens.Scale(coin.GetTransform(), 2.0f, 0.5f);
        Frames(1, 0.1f);
        SceneObject& hidden = c.hideParent ? tray : coin;
        hidden.SetActive(false);
        EXPECT_FALSE(h.IsActive());
        EXPECT_TRUE(kept.IsActive());
        // By the next step the coin is active again, so a check made only while stepping would
        // miss the hiding and let the tween go on.
        hidden.SetActive(true);
        Frames(10, 0.1f);
        EXPECT_EQ(completions, 0);
        // One 0.1 s frame of a 0.5 s move is a fifth of the way.
        EXPECT_NEAR(coin.GetTransform().Position().x, 0.2f, 1e-5f);  // where the one step left it
        EXPECT_EQ(coin.GetTransform().LocalScale(), Vec3(2.0f));
    }
}

TEST_F(TweenTest, KillByTargetEndsEveryTweenOfThatTarget) {
    SceneObject& a = engine.CreateObject("a");
    SceneObject& b = engine.CreateObject("b");
    int label = 0;
    tweens.Move(a.GetTransform(), {1, 0, 0}, 1.0f);
    tweens.Scale(a.GetTransform(), 2.0f, 1.0f);
    // Here the target is only an address used as a key, so it need not be a scene object.
    tweens.Value(0.0f, 1.0f, 1.0f, [](float) {}).SetTarget(&label);
    TweenHandle other = tweens.Move(b.GetTransform(), {1, 0, 0}, 1.0f);
    EXPECT_TRUE(tweens.IsTweening(&a));
    // The object's address finds tweens that were started with its transform. The result is the
    // number ended: the move and the scale.
    EXPECT_EQ(tweens.Kill(&a), 2);
    EXPECT_EQ(tweens.Kill(&label, true), 1);
    EXPECT_FALSE(tweens.IsTweening(&a));
    EXPECT_TRUE(other.IsActive());
}

TEST_F(TweenTest, ACallbackMayKillItsOwnTweenOrAnother) {
    SceneObject& a = engine.CreateObject("a");
    TweenHandle self, victim;
    victim = tweens.Scale(a.GetTransform(), 2.0f, 1.0f);
    // The lambda exists before self is assigned, so it must capture the handle by reference; the
    // first step comes a frame later, when self is set. Its first run ends both tweens from inside
    // the stepping, the victim with its end value applied.
    self = tweens.Value(0.0f, 1.0f, 1.0f, [&](float) {
        self.Kill();
        victim.Kill(true);
    });
    Frames(2, 0.1f);
    EXPECT_FALSE(self.IsActive());
    EXPECT_FALSE(victim.IsActive());
    EXPECT_EQ(a.GetTransform().LocalScale(), Vec3(2.0f));
}

TEST_F(TweenTest, AZeroDurationTweenCompletesAtItsFirstStep) {
    float value = 0.0f;
    bool completed = false;
    tweens.Value(0.0f, 4.0f, 0.0f, [&](float v) { value = v; }).OnComplete([&] { completed = true; });
    // Even with no duration nothing runs during creation, which leaves time to attach the
    // callback.
    EXPECT_FALSE(completed);
    Frames(1, 0.1f);
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(value, 4.0f);
}

}  // namespace
}  // namespace Kelvane
