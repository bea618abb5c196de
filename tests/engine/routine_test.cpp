/*
 * Steps an engine by hand in 0.1 second frames and checks when routines resume, end or are
 * dropped. Starting a routine on the host component runs it at once to its first wait; after that,
 * engine.Step is what moves it on. Results come back through captured locals or a trace of labels
 * and frame numbers, so those locals, and the lambda objects that hold the captures, must outlive
 * the routines. A final running count of zero shows that nothing stayed behind in the scheduler.
 */
#include <gtest/gtest.h>

#include "lifecycle_probe.h"
#include "platform/engine/engine.h"
#include "tests/support/log_capture.h"

namespace Kelvane {
namespace {

using Testing::RoutineHost;

// Stores each label with the frame count at the moment of marking, so one equality check covers
// both order and timing.
struct Trace {
    std::vector<std::pair<std::string, uint64_t>> marks;  // label, frame
    void Mark(Engine& e, std::string label) { marks.emplace_back(std::move(label), e.GetClock().FrameCount()); }
};

// The routine's frame keeps references to the engine and the trace, not copies, so both must live
// until it ends.
Routine Waits(Engine& e, Trace& t) {
    t.Mark(e, "begin");
    co_await WaitForSeconds{0.3f};
    t.Mark(e, "after 0.3s");
    co_await NextFrame{};
    t.Mark(e, "next frame");
    co_await WaitForSecondsUnscaled{0.2f};
    t.Mark(e, "after 0.2s unscaled");
}

class RoutineTest : public ::testing::Test {
protected:
    Engine engine;
    // Members initialise in declaration order: the engine must come before the object it creates,
    // and the object before its component.
    SceneObject& object = engine.CreateObject("host");
    RoutineHost& host = object.AddComponent<RoutineHost>();
    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) engine.Step(dt);
    }
};

TEST_F(RoutineTest, WaitsResumeOnTheRightFrames) {
    Trace t;
    const RoutineHandle h = host.StartRoutine(Waits(engine, t));
    ASSERT_EQ(t.marks.size(), 1u);  // runs to its first wait at once
    EXPECT_EQ(t.marks[0], (std::pair<std::string, uint64_t>{"begin", 0}));
    Frames(10);
    // At 0.1 s a frame, 0.3 s ends on frame 3, NextFrame adds one to make 4, and 0.2 s unscaled
    // adds two to make 6.
    const std::vector<std::pair<std::string, uint64_t>> expected = {
        {"begin", 0}, {"after 0.3s", 3}, {"next frame", 4}, {"after 0.2s unscaled", 6}};
    EXPECT_EQ(t.marks, expected);
    EXPECT_FALSE(host.IsRoutineRunning(h));
}

TEST_F(RoutineTest, TimeScaleZeroFreezesGameTimeWaitsButNotUnscaledOnes) {
    bool gameDone = false, realDone = false;
    auto game = [&]() -> Routine { co_await WaitForSeconds{0.5f}; gameDone = true; };
    auto real = [&]() -> Routine { co_await WaitForSecondsUnscaled{0.5f}; realDone = true; };
    host.StartRoutine(game());
    host.StartRoutine(real());
    // The scale changes after both waits have begun, so a wait already under way has to freeze
    // too.
    engine.GetClock().SetTimeScale(0.0f);
    Frames(10);
    EXPECT_FALSE(gameDone);
    EXPECT_TRUE(realDone);
    engine.GetClock().SetTimeScale(1.0f);
    // Five frames of 0.1 s make up the whole 0.5 s, as the ten frozen frames added nothing to it.
    Frames(5);
    EXPECT_TRUE(gameDone);
}

TEST_F(RoutineTest, ZeroSecondWaitStillYieldsAFrame) {
    int step = 0;
    auto r = [&]() -> Routine { step = 1; co_await WaitForSeconds{0.0f}; step = 2; };
    host.StartRoutine(r());
    EXPECT_EQ(step, 1);
    Frames(1);
    EXPECT_EQ(step, 2);
}

TEST_F(RoutineTest, WaitingForAnotherRoutineAndStartAndWait) {
    Trace t;
    auto child = [&](float seconds) -> Routine {
        co_await WaitForSeconds{seconds};
        // The label gives the wait in tenths of a second: 0.2 becomes "child 2".
        t.Mark(engine, "child " + std::to_string(int(seconds * 10)));
    };
    auto parent = [&]() -> Routine {
        co_await child(0.2f);  // start and wait
        t.Mark(engine, "parent after child");
        const RoutineHandle other = host.StartRoutine(child(0.1f));  // start and leave...
        co_await other;                                               // ...then wait for it
        t.Mark(engine, "parent after other");
        co_await other;  // already ended: no pause
        t.Mark(engine, "parent end");
    };
    host.StartRoutine(parent());
    Frames(6);
    // The first child ends on frame 2 and its parent resumes within that same frame. The second
    // child starts there, waits 0.1 s and ends on frame 3. Awaiting its ended handle costs no
    // frame, so the last mark is on 3 as well.
    const std::vector<std::pair<std::string, uint64_t>> expected = {
        {"child 2", 2}, {"parent after child", 2}, {"child 1", 3}, {"parent after other", 3}, {"parent end", 3}};
    EXPECT_EQ(t.marks, expected);
    EXPECT_EQ(engine.Routines().RunningCount(), 0u);
}

// Reads, every frame, a value that lives in the frame of the routine that awaits it.
Routine Echo(const int& source, int& seen) {
    // The loop has no exit, so a routine awaiting this one never gets past its co_await.
    for (;;) {
        co_await NextFrame{};
        seen = source;
    }
}

TEST_F(RoutineTest, StoppingARoutineAlsoStopsTheOneItStartedAndAwaits) {
    int seen = 0;
    auto parent = [&]() -> Routine {
        // Lives in the parent's coroutine frame, because it is still in scope while the parent is
        // suspended.
        const int local = 7;
        co_await Echo(local, seen);
    };
    const RoutineHandle h = host.StartRoutine(parent());
    Frames(2);
    EXPECT_EQ(seen, 7);
    host.StopRoutine(h);
    // Cleared after the stop, so that a late write by the child would show up as 7.
    seen = 0;
    Frames(3);  // AddressSanitizer reports a read of the stopped routine's frame
    EXPECT_EQ(seen, 0);
    EXPECT_EQ(engine.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, StoppingARoutineLeavesARoutineItOnlyWaitsForRunning) {
    int seen = 0;
    const int source = 3;
    const RoutineHandle echo = host.StartRoutine(Echo(source, seen));
    auto waiter = [&]() -> Routine { co_await echo; };
    // StartRoutine runs the waiter up to its co_await, and the stop follows straight away. It
    // awaits a handle to a routine started separately, not a Routine object of its own, so the
    // stop does not spread to echo.
    host.StopRoutine(host.StartRoutine(waiter()));
    Frames(1);
    EXPECT_EQ(seen, 3);
    EXPECT_TRUE(host.IsRoutineRunning(echo));
}

TEST_F(RoutineTest, StopsWhenItsObjectIsDeactivatedOrDestroyedAndNeverRestarts) {
    int ticks = 0;
    auto counter = [&]() -> Routine {
        for (;;) {
            co_await NextFrame{};
            ++ticks;
        }
    };
    host.StartRoutine(counter());
    Frames(3);
    EXPECT_EQ(ticks, 3);
    // Off and on again with no frame between: the deactivation itself must end the routine, since
    // a check made at the next step would find the object active.
    object.SetActive(false);
    object.SetActive(true);
    Frames(3);
    EXPECT_EQ(ticks, 3);

    // On an inactive object a routine does not start at all.
    object.SetActive(false);
    LogCapture log;
    EXPECT_FALSE(host.IsRoutineRunning(host.StartRoutine(counter())));
    EXPECT_EQ(log.Errors().size(), 1u);
    object.SetActive(true);

    host.StartRoutine(counter());
    Frames(1);
    engine.Destroy(object);  // removed at the end of the next frame, which still ticks once
    Frames(3);
    // Three ticks before the deactivation, one after the restart, and one in the frame that
    // removes the object.
    EXPECT_EQ(ticks, 5);
    EXPECT_EQ(engine.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, ARoutineMayDeactivateItsOwnObject) {
    bool after = false;
    auto selfStop = [&]() -> Routine {
        co_await NextFrame{};
        // This stops the very routine that is executing. Its frame has to survive until the next
        // co_await, because the following line still reaches its captures through it.
        object.SetActive(false);
        after = true;  // runs to the next wait, then is gone
        co_await NextFrame{};
        ADD_FAILURE() << "resumed after its object was deactivated";
    };
    host.StartRoutine(selfStop());
    Frames(3);
    EXPECT_TRUE(after);
    EXPECT_EQ(engine.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, WaitUntilAndStopRoutine) {
    bool flag = false, done = false;
    // The condition reads flag by reference each time it is tested, so the test can release the
    // wait from outside.
    auto r = [&]() -> Routine { co_await WaitUntil{[&] { return flag; }}; done = true; };
    host.StartRoutine(r());
    Frames(2);
    EXPECT_FALSE(done);
    flag = true;
    Frames(1);
    EXPECT_TRUE(done);

    // Unlike a zero-second wait, a condition that already holds does not cost a frame.
    const RoutineHandle h = host.StartRoutine(r());  // flag already true: ends at once
    EXPECT_FALSE(host.IsRoutineRunning(h));
    flag = false;
    done = false;
    const RoutineHandle waiting = host.StartRoutine(r());
    host.StopRoutine(waiting);
    // The condition now holds, but the stopped routine must not come back to see it.
    flag = true;
    Frames(2);
    EXPECT_FALSE(done);
}

TEST_F(RoutineTest, ErrorsInsideARoutineReachTheFrameCaller) {
    auto r = [&]() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("boom");
    };
    host.StartRoutine(r());
    // The exception leaves through Step itself, and the failed routine must still be taken out of
    // the running count.
    EXPECT_THROW(engine.Step(0.1f), std::runtime_error);
    EXPECT_EQ(engine.Routines().RunningCount(), 0u);
}

}  // namespace
}  // namespace Kelvane
