/*
 * Drives delayed calls through an engine stepped by hand, so each test decides how much time a
 * frame covers. Callbacks append labels to a shared list, which shows both whether a call ran and
 * in what order. The cases cover due time, ordering within a frame, rescheduling, paused game time
 * and killing through handles.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/framework/tween/tween.h"

namespace Kelvane {
namespace {

class DelayedCallTest : public ::testing::Test {
protected:
    // Must stay above tweens, because members initialise in declaration order and the service is
    // looked up from this engine.
    Engine engine;
    TweenService& tweens = TweenService::Of(engine);
    std::vector<std::string> calls;

    void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i) engine.Step(dt);
    }
};

TEST_F(DelayedCallTest, RunsOnceAfterItsDelayInGameTime) {
    tweens.DelayedCall(0.3f, [&] { calls.push_back("vibrate"); });
    Frames(2, 0.1f);
    EXPECT_TRUE(calls.empty());
    Frames(1, 0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"vibrate"}));
    Frames(5, 0.1f);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(DelayedCallTest, CallsDueInOneFrameRunByDueTimeThenCreationOrder) {
    tweens.DelayedCall(0.3f, [&] { calls.push_back("a 0.3"); });
    tweens.DelayedCall(0.1f, [&] { calls.push_back("b 0.1"); });
    tweens.DelayedCall(0.1f, [&] { calls.push_back("c 0.1"); });
    tweens.DelayedCall(0.2f, [&] { calls.push_back("d 0.2"); });
    // One 0.5 s step passes the four due times together; b and c tie at 0.1, so creation order
    // decides between them.
    Frames(1, 0.5f);
    EXPECT_EQ(calls, (std::vector<std::string>{"b 0.1", "c 0.1", "d 0.2", "a 0.3"}));
}

TEST_F(DelayedCallTest, ACallScheduledByACallRunsInALaterFrame) {
    tweens.DelayedCall(0.1f, [&] {
        calls.push_back("first");
        // Due at once, yet held for the next step, so a call that reschedules itself cannot loop
        // within one frame.
        tweens.DelayedCall(0.0f, [&] { calls.push_back("second"); });
    });
    Frames(1, 0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    Frames(1, 0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

TEST_F(DelayedCallTest, UnscaledCallsRunWhileTheGameIsPaused) {
    engine.GetClock().SetTimeScale(0.0f);
    tweens.DelayedCall(0.2f, [&] { calls.push_back("game"); });
    tweens.DelayedCall(0.2f, [&] { calls.push_back("unscaled"); }, TweenTime::Unscaled);
    Frames(5, 0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"unscaled"}));
}

TEST_F(DelayedCallTest, KilledCallsDoNotRunUnlessCompleted) {
    TweenHandle dropped = tweens.DelayedCall(0.1f, [&] { calls.push_back("dropped"); });
    TweenHandle now = tweens.DelayedCall(5.0f, [&] { calls.push_back("now"); });
    EXPECT_TRUE(dropped.IsActive());
    dropped.Kill();
    // Passing true runs the callback inside Kill, long before its 5 s are up.
    now.Kill(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"now"}));
    Frames(3, 0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"now"}));
    EXPECT_FALSE(now.IsActive());
}

TEST_F(DelayedCallTest, ACallMayCancelOneDueInTheSameFrame) {
    // Declared first so the callback can capture it by reference; it is assigned before the step
    // that runs the callback.
    TweenHandle later;
    tweens.DelayedCall(0.1f, [&] {
        calls.push_back("first");
        later.Kill();
    });
    later = tweens.DelayedCall(0.2f, [&] { calls.push_back("later"); });
    Frames(1, 0.5f);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

}  // namespace
}  // namespace Kelvane
