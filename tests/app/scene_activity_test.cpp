// What the front ends ask before they stop drawing: whether anything in the scene moves, and how long
// they may sleep until a timer is due.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "../framework_core/temp_folder.h"
#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/engine/routine.h"
#include "platform/engine/scene_object.h"
#include "platform/framework/activity/scene_activity.h"
#include "platform/framework/ads/ads_manager.h"
#include "platform/framework/save_store/save_store.h"
#include "platform/framework/tween/tween.h"
#include "scene/game_ads.h"
#include "scene/headless_game.h"

namespace Kelvane {
namespace {

// Checks the answer LookForActivity gives about an engine: moving while frames are needed, idle
// with secondsToWake when only a timer is pending, and kNever when nothing is. Each test builds
// its own engine or whole game, starts one kind of work, steps the clock by hand and looks again,
// so no real time passes. The look reads what the last step left plus whatever was queued since,
// so whether a step comes between starting work and looking is part of what is tested.
constexpr float kFrame = 1.0f / 60.0f;

// Gives the tests one routine for each kind of wait, so that each kind can be pending alone.
class Waiter : public Component {
public:
    Routine ForSeconds(float seconds) { co_await WaitForSeconds{seconds}; }
    Routine ForSecondsUnscaled(float seconds) { co_await WaitForSecondsUnscaled{seconds}; }
    // Never finishes by itself: a test that starts it has to stop it through its handle before the
    // scene can be idle.
    Routine EveryFrame() {
        for (;;) co_await NextFrame{};
    }
    Routine Until(std::function<bool()> condition) { co_await WaitUntil{std::move(condition)}; }
};

// An engine with a single component to run routines on and no game. The engine member has to stay
// first, because the waiter's initialiser creates its object in it.
struct Bare {
    Engine engine;
    Waiter& waiter = engine.CreateObject("Waiter").AddComponent<Waiter>();

    // Feeds an empty pointer frame before each step, which replaces earlier input. Tests that need
    // a touch or key therefore feed their own frame and call engine.Step directly.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine.Input().Feed(PointerFrame{});
            engine.Step(kFrame);
        }
    }
    SceneActivity Look() { return LookForActivity(engine); }
};

TEST(SceneActivityTest, AnEmptySceneIsIdleWithNothingToWakeFor) {
    Bare bare;
    bare.Step();
    const SceneActivity activity = bare.Look();
    EXPECT_TRUE(activity.Idle());
    EXPECT_EQ(activity.secondsToWake, SceneActivity::kNever);
}

TEST(SceneActivityTest, ARunningTweenMovesUntilItCompletes) {
    Bare bare;
    bare.Step();
    float value = 0.0f;
    // 0.25 s is 15 frames of 1/60 s: after 10 steps the tween is still under way, after 20 it is
    // past its end. The exact comparison with 1 below also demands that the last callback delivers
    // the end value itself, without overshoot.
    TweenService::Of(bare.engine).Value(0.0f, 1.0f, 0.25f, [&](float v) { value = v; });
    EXPECT_TRUE(bare.Look().moving);
    bare.Step(10);
    EXPECT_TRUE(bare.Look().moving);
    bare.Step(10);
    EXPECT_EQ(value, 1.0f);
    EXPECT_TRUE(bare.Look().Idle());
}

TEST(SceneActivityTest, RoutinesThatRunEveryFrameMoveAndThoseThatWaitSecondsSetTheWake) {
    {
        Bare bare;
        bare.Step();
        const RoutineHandle loop = bare.waiter.StartRoutine(bare.waiter.EveryFrame());
        EXPECT_TRUE(bare.Look().moving);
        // Stopping takes effect at once: the next look is idle with no step in between.
        bare.waiter.StopRoutine(loop);
        EXPECT_TRUE(bare.Look().Idle());
    }
    {
        Bare bare;
        bare.Step();
        bool ready = false;
        bare.waiter.StartRoutine(bare.waiter.Until([&] { return ready; }));
        bare.Step(3);
        EXPECT_TRUE(bare.Look().moving);  // a condition is checked at every frame
        ready = true;
        bare.Step();
        EXPECT_TRUE(bare.Look().Idle());
    }
    {
        Bare bare;
        bare.Step();
        bare.waiter.StartRoutine(bare.waiter.ForSeconds(2.0f));
        bare.waiter.StartRoutine(bare.waiter.ForSecondsUnscaled(3.0f));
        // Looked at before any step, so both waits still have their full length and the nearer
        // one, 2 s, is the answer.
        const SceneActivity activity = bare.Look();
        EXPECT_TRUE(activity.Idle());
        EXPECT_NEAR(activity.secondsToWake, 2.0, 1e-6);  // the earlier of the two
    }
}

// Game-time waits last longer in real time when the game runs slower; a stopped clock never ends them.
TEST(SceneActivityTest, DelayedCallsWakeAfterTheirRealTime) {
    // Expected real time is the delay divided by the time scale: 1.5 s at half speed takes 3 s. An
    // unscaled delay stays 1.5 s whatever the scale.
    const struct {
        float timeScale;
        TweenTime time;
        double expected;
    } cases[] = {{1.0f, TweenTime::Game, 1.5},
                 {0.5f, TweenTime::Game, 3.0},
                 {0.5f, TweenTime::Unscaled, 1.5},
                 {0.0f, TweenTime::Game, SceneActivity::kNever}};
    for (const auto& c : cases) {
        Bare bare;
        bare.Step();
        bare.engine.GetClock().SetTimeScale(c.timeScale);
        TweenService::Of(bare.engine)
            .DelayedCall(
                1.5f, [] {}, c.time);
        const SceneActivity activity = bare.Look();
        EXPECT_TRUE(activity.Idle()) << c.timeScale;
        // kNever marks the absence of a wake rather than a length of time, so it is compared
        // exactly and not within a tolerance.
        if (c.expected == SceneActivity::kNever) EXPECT_EQ(activity.secondsToWake, SceneActivity::kNever);
        else EXPECT_NEAR(activity.secondsToWake, c.expected, 1e-6) << c.timeScale;
    }
}

TEST(SceneActivityTest, ATouchOrAHeldButtonMovesAndItsEndLeavesTheSceneIdle) {
    Bare bare;
    bare.Step();
    PointerFrame touch;
    touch.touchCount = 1;
    // A finger resting without movement must still count as activity.
    touch.touches[0].phase = TouchPhase::Stationary;
    bare.engine.Input().Feed(touch);
    bare.engine.Step(kFrame);
    EXPECT_TRUE(bare.Look().moving);

    PointerFrame held;
    held.primaryHeld = true;
    bare.engine.Input().Feed(held);
    bare.engine.Step(kFrame);
    EXPECT_TRUE(bare.Look().moving);

    PointerFrame released;
    released.primaryReleased = true;
    bare.engine.Input().Feed(released);
    bare.engine.Step(kFrame);
    EXPECT_TRUE(bare.Look().moving);  // the release is read by this frame's components only

    // The empty frame fed here replaces the release, and only then may the scene be idle.
    bare.Step();
    EXPECT_TRUE(bare.Look().Idle());
}

TEST(SceneActivityTest, AKeyPressMovesForOneMoreFrame) {
    Bare bare;
    bare.Step();
    PointerFrame pressed;
    pressed.keysPressed.Add(Key::ArrowLeft);
    bare.engine.Input().Feed(pressed);
    bare.engine.Step(kFrame);
    EXPECT_TRUE(bare.Look().moving);

    bare.Step();
    EXPECT_TRUE(bare.Look().Idle());
}

TEST(SceneActivityTest, AdsWorkForTheMainThreadMovesAndItsDelayedWorkSetsTheWake) {
    Bare bare;
    auto& ads = bare.engine.AddService<AdsManager>(bare.engine);
    int wakeUps = 0;
    ads.SetWakeUp([&] { ++wakeUps; });
    bare.Step();
    EXPECT_TRUE(bare.Look().Idle());

    bool ran = false;
    // The delay counts from the step that takes the work in, not from this call. Until then the
    // queued work counts as moving; after that step the full 4 s are still to go.
    ads.RunOnMainThread([&] { ran = true; }, 4.0f);
    EXPECT_EQ(wakeUps, 1);  // a sleeping loop must take it in
    EXPECT_TRUE(bare.Look().moving);
    bare.Step();
    const SceneActivity waiting = bare.Look();
    EXPECT_FALSE(ran);
    EXPECT_TRUE(waiting.Idle());
    EXPECT_NEAR(waiting.secondsToWake, 4.0, 1e-6);

    // An empty function takes the wake-up away; work queued afterwards must neither call it nor
    // fail, so the count stays at 1.
    ads.SetWakeUp({});
    ads.RunOnMainThread([] {});
    EXPECT_EQ(wakeUps, 1);
}

TEST(SceneActivityTest, AnInboxAddedToTheAdsManagerCountsAsWorkAndIsEmptiedAtTheDrain) {
    Bare bare;
    auto& ads = bare.engine.AddService<AdsManager>(bare.engine);
    MainThreadQueue inbox;
    ads.AddInbox(inbox);
    int wakeUps = 0;
    // Set after the inbox was added, yet a push into the inbox must still reach it.
    ads.SetWakeUp([&] { ++wakeUps; });
    bare.Step();

    int reports = 0;
    inbox.Push([&] { ++reports; });
    EXPECT_EQ(wakeUps, 1);
    EXPECT_TRUE(bare.Look().moving);
    bare.Step();
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(bare.Look().Idle());

    ads.RemoveInbox(inbox);
    inbox.Push([&] { ++reports; });
    bare.Step();
    EXPECT_EQ(reports, 1);  // a removed inbox belongs to a handler that has gone
    EXPECT_EQ(wakeUps, 1);
}

}  // namespace

// The save's periodic write is a timer too: an idle scene says when it is due, and the step after
// a sleep that long (the front ends' step covers the whole sleep) writes the file.
TEST(SceneActivityTest, TheSavesPeriodicWriteWakesAnIdleScene) {
    // Declared before the engine so that it is destroyed after it, and the save store has its
    // folder for as long as it lives.
    Testing::TempFolder folder;
    Bare bare;
    SaveStoreOptions options;
    options.folder = folder.Path();
    SaveStore& saves = bare.engine.AddService<SaveStore>(bare.engine, std::move(options));
    saves.Init(true, false, -1.0f);
    saves.GetInt("Level Number").value = 4;  // not reported as a change: only the periodic write takes it
    bare.Step();
    const SceneActivity activity = bare.Look();
    ASSERT_TRUE(activity.Idle());
    // The period is 30 s and one step has already used a frame of it.
    ASSERT_NEAR(activity.secondsToWake, 30.0 - kFrame, 1e-3);
    bare.engine.Input().Feed(PointerFrame{});
    // One frame more than the reported wait, so that rounding to float cannot leave the timer just
    // short of due. The look afterwards expects a full 30 s again: the extra frame is not taken
    // off the next period.
    bare.engine.Step(float(activity.secondsToWake) + kFrame);
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / SaveStore::kFileName));
    EXPECT_NEAR(bare.Look().secondsToWake, 30.0, 1e-3);
}

namespace Dunmoor {
namespace {

TEST(SceneActivityGameTest, AWaitingBoardWithASaveFolderWakesForTheSavesPeriodicWrite) {
    Kelvane::Testing::TempFolder folder;
    GameSceneOptions options;
    options.saves.folder = folder.Path();
    HeadlessGame game(options);
    game.Step();
    ASSERT_TRUE(game.TapButton("tapToPlay"));
    game.Seconds(3.0f);
    ASSERT_EQ(game.State()["phase"], "play");
    const SceneActivity activity = LookForActivity(game.GetEngine());
    EXPECT_TRUE(activity.Idle());
    // Some 3 s of the 30 s period have been played by now, leaving about 27; the lower bound
    // allows for a few more frames.
    EXPECT_GT(activity.secondsToWake, 25.0);
    EXPECT_LE(activity.secondsToWake, 30.0);
}

TEST(SceneActivityGameTest, AWaitingBoardIsIdleOnceItHasFadedIn) {
    HeadlessGame game;
    game.Step();
    ASSERT_TRUE(game.TapButton("tapToPlay"));
    game.Step();
    EXPECT_TRUE(LookForActivity(game.GetEngine()).moving);  // the menu leaves, the board fades in
    game.Seconds(3.0f);
    ASSERT_EQ(game.State()["phase"], "play");
    EXPECT_TRUE(LookForActivity(game.GetEngine()).Idle());

    // A swipe slides a tile, which moves until it is in place.
    ASSERT_TRUE(game.Swipe(HeadlessGame::SwipeDirection::Left) || game.Swipe(HeadlessGame::SwipeDirection::Right));
    // Ample time for the slide to end. The right swipe above is tried only if the left one returns
    // false, so the test does not depend on where the hole lies.
    game.Seconds(3.0f);
    EXPECT_TRUE(LookForActivity(game.GetEngine()).Idle());
}

TEST(SceneActivityGameTest, TheSimulatedSdkOnTheMainThreadSaysWhenItsWorkIsDueAndWakesAfterIt) {
    GameSceneOptions options;
    options.ads = GameAdsOptions{.mode = "slow"};
    HeadlessGame game(options);
    GameAds* ads = GameAds::Find(game.GetEngine());
    ASSERT_NE(ads, nullptr);
    int wakeUps = 0;
    ads->SetWakeUp([&] { ++wakeUps; });
    game.Step();
    // Read after the first step, and the wake-up must not have been called yet: pending SDK work
    // is reported as a time, and the call comes only once that time is reached.
    const double due = ads->SecondsToNextSdkWork();
    EXPECT_GT(due, 1.0);  // the slow network's start-up takes seconds
    EXPECT_LE(due, 3.0);
    EXPECT_EQ(wakeUps, 0);
    // A tenth of a second past the due time, so the work has surely run. The due time must then
    // differ, or a sleeping loop would keep waking for work already done.
    game.Seconds(float(due) + 0.1f);
    EXPECT_GT(wakeUps, 0);
    EXPECT_NE(ads->SecondsToNextSdkWork(), due);
}

}  // namespace
}  // namespace Dunmoor
}  // namespace Kelvane
