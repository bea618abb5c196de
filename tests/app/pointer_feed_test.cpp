/*
 * Checks how PointerFeed gathers raw mouse, touch and key events between frames and hands them out
 * as PointerFrame snapshots. Each test pushes events into a feed and calls Collect, which reports
 * what arrived since the previous call and moves the feed on by one frame, so the number and order
 * of Collect calls matter as much as the events. Events measure y from the top of the screen,
 * snapshots from the bottom.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/pointer_feed.h"

namespace Kelvane::App {
namespace {

constexpr float kWidth = 540.0f;
constexpr float kHeight = 960.0f;

// Reads only the first touchCount entries, so comparing the result checks the number of touches as
// well as their phases.
std::vector<TouchPhase> Phases(const PointerFrame& frame) {
    std::vector<TouchPhase> phases;
    for (int32_t i = 0; i < frame.touchCount; ++i) phases.push_back(frame.touches[size_t(i)].phase);
    return phases;
}

TEST(PointerFeed, FlipsToLowerLeftOriginAndReportsScreenSize) {
    PointerFeed feed;
    feed.MouseMoved(10.0f, 100.0f);
    feed.TouchBegan(7, 30.0f, 0.0f);
    const PointerFrame frame = feed.Collect(kWidth, kHeight);
    EXPECT_EQ(frame.screenSize, Vec2(kWidth, kHeight));
    ASSERT_EQ(frame.touchCount, 1);
    EXPECT_EQ(frame.touches[0].fingerId, 7);
    EXPECT_EQ(frame.touches[0].position, Vec2(30.0f, kHeight));  // top row of the screen
}

TEST(PointerFeed, MouseButtonEdgesAndHeldAcrossFrames) {
    PointerFeed feed;
    feed.MouseMoved(100.0f, 900.0f);
    feed.MouseButton(true);
    PointerFrame frame = feed.Collect(kWidth, kHeight);
    EXPECT_TRUE(frame.primaryPressed);
    EXPECT_TRUE(frame.primaryHeld);
    EXPECT_FALSE(frame.primaryReleased);
    // 960 - 900 = 60 from the bottom.
    EXPECT_EQ(frame.mousePosition, Vec2(100.0f, 60.0f));

    // No event came in between: the press is an edge reported once, while held lasts until a
    // release.
    frame = feed.Collect(kWidth, kHeight);
    EXPECT_FALSE(frame.primaryPressed);
    EXPECT_TRUE(frame.primaryHeld);

    // Down and up between two frames: both edges in one snapshot, not held at its end.
    feed.MouseButton(false);
    // The release above ends the earlier hold, so this press and the next release make a whole
    // click within one frame.
    feed.MouseButton(true);
    feed.MouseButton(false);
    frame = feed.Collect(kWidth, kHeight);
    EXPECT_TRUE(frame.primaryPressed);
    EXPECT_TRUE(frame.primaryReleased);
    EXPECT_FALSE(frame.primaryHeld);
}

// All steps share one feed and each is one frame, so a row's result depends on the rows before it.
// A touch shows one phase per snapshot: for "be" the first frame gives Began and the end waits for
// the next, after which the finger is gone.
TEST(PointerFeed, TouchPhasesFollowTheFingerAndEndsAreNeverLost) {
    struct Step {
        const char* events;  // b = began, m = moved, e = ended, c = cancelled, '.' = nothing
        std::vector<TouchPhase> expected;
    };
    using P = TouchPhase;
    const std::vector<Step> steps = {
        {"b", {P::Began}},  {".", {P::Stationary}}, {"m", {P::Moved}},
        {"mm", {P::Moved}}, {"e", {P::Ended}},      {".", {}},
        {"be", {P::Began}}, {".", {P::Ended}},      {".", {}},
        {"bc", {P::Began}}, {".", {P::Cancelled}},  {".", {}},
    };
    PointerFeed feed;
    int frameIndex = 0;
    for (const Step& step : steps) {
        // Several rows have the same events, so the frame index tells which one failed.
        SCOPED_TRACE(testing::Message() << "frame " << frameIndex++ << " events '" << step.events << "'");
        for (const char* e = step.events; *e != '\0'; ++e) {
            if (*e == 'b') feed.TouchBegan(1, 10.0f, 10.0f);
            if (*e == 'm') feed.TouchMoved(1, 20.0f, 10.0f);
            if (*e == 'e') feed.TouchEnded(1, 20.0f, 10.0f, false);
            if (*e == 'c') feed.TouchEnded(1, 20.0f, 10.0f, true);
        }
        EXPECT_EQ(Phases(feed.Collect(kWidth, kHeight)), step.expected);
    }
}

TEST(PointerFeed, MouseEmulatedFromATouchIsIgnored) {
    PointerFeed feed;
    feed.MouseMoved(100.0f, 100.0f);
    // Ends the frame of the real mouse move, so (100, 100) is the position that must survive the
    // emulated move to (0, 0).
    feed.Collect(kWidth, kHeight);
    // What a browser delivers for a tap: the emulated button (at a stale cursor) and the touch, in one frame.
    feed.MouseMoved(0.0f, 0.0f);
    feed.MouseButton(true);
    feed.TouchBegan(3, 200.0f, 300.0f);
    PointerFrame frame = feed.Collect(kWidth, kHeight);
    EXPECT_FALSE(frame.primaryPressed);
    EXPECT_FALSE(frame.primaryHeld);
    EXPECT_EQ(frame.touchCount, 1);

    // The press was never reported, so its release must not show up either.
    feed.MouseButton(false);
    feed.TouchEnded(3, 200.0f, 300.0f, false);
    frame = feed.Collect(kWidth, kHeight);
    EXPECT_FALSE(frame.primaryReleased);
    EXPECT_EQ(frame.mousePosition, Vec2(100.0f, kHeight - 100.0f));

    // With the finger gone the mouse counts again.
    frame = feed.Collect(kWidth, kHeight);
    feed.MouseButton(true);
    frame = feed.Collect(kWidth, kHeight);
    EXPECT_TRUE(frame.primaryPressed);
}

// Unlike an emulated press, this one was reported before the touch began; swallowing its release
// would leave the button held.
TEST(PointerFeed, AHeldMouseIsReleasedEvenDuringATouch) {
    PointerFeed feed;
    feed.MouseButton(true);
    EXPECT_TRUE(feed.Collect(kWidth, kHeight).primaryHeld);
    feed.TouchBegan(1, 5.0f, 5.0f);
    feed.MouseButton(false);
    const PointerFrame frame = feed.Collect(kWidth, kHeight);
    EXPECT_TRUE(frame.primaryReleased);
    EXPECT_FALSE(frame.primaryHeld);
}

TEST(PointerFeed, KeepsAtMostTheEngineTouchLimitAndReusesIds) {
    PointerFeed feed;
    // Three fingers more than a snapshot has room for.
    for (int32_t id = 0; id < PointerFrame::kMaxTouches + 3; ++id) feed.TouchBegan(id, 1.0f, 1.0f);
    EXPECT_EQ(feed.Collect(kWidth, kHeight).touchCount, PointerFrame::kMaxTouches);

    feed.TouchBegan(0, 50.0f, 60.0f);  // an id whose end never came: a new finger
    // The restarted id takes over its own entry, so the count stays at the limit although the feed
    // is full.
    const PointerFrame frame = feed.Collect(kWidth, kHeight);
    EXPECT_EQ(frame.touchCount, PointerFrame::kMaxTouches);
    EXPECT_EQ(frame.touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(frame.touches[0].position, Vec2(50.0f, kHeight - 60.0f));

    feed.TouchMoved(99, 1.0f, 1.0f);  // unknown ids are ignored
    feed.TouchEnded(98, 1.0f, 1.0f, false);
    EXPECT_EQ(feed.Collect(kWidth, kHeight).touchCount, PointerFrame::kMaxTouches);
}

TEST(PointerFeed, KeysGoToTheNextSnapshotOnceAndOnlySwipeKeysRepeat) {
    PointerFeed feed;
    int wakeUps = 0;
    feed.SetWakeUp([&wakeUps] { ++wakeUps; });
    feed.KeyPressed(Key::ArrowLeft, false);
    feed.KeyPressed(Key::Enter, false);
    EXPECT_TRUE(feed.HasPending());
    PointerFrame frame = feed.Collect(kWidth, kHeight);
    EXPECT_TRUE(frame.keysPressed.Has(Key::ArrowLeft));
    EXPECT_TRUE(frame.keysPressed.Has(Key::Enter));
    EXPECT_FALSE(frame.keysPressed.Has(Key::ArrowRight));
    EXPECT_FALSE(feed.HasPending());
    // Keys are presses, not held states, so a second snapshot has none.
    EXPECT_TRUE(feed.Collect(kWidth, kHeight).keysPressed.Empty());

    // A held arrow swipes at each repeat; a held Enter, Escape or R pressed its button once.
    const struct {
        Key key;
        bool kept;
    } repeats[] = {{Key::ArrowDown, true}, {Key::W, true}, {Key::Enter, false}, {Key::Escape, false}, {Key::R, false}};
    for (const auto& r : repeats) {
        SCOPED_TRACE(std::string(NameOf(r.key)));
        feed.KeyPressed(r.key, true);
        EXPECT_EQ(feed.Collect(kWidth, kHeight).keysPressed.Has(r.key), r.kept);
    }
    // Two first presses and the two repeats that were kept; the three dropped repeats wake nobody.
    EXPECT_EQ(wakeUps, 4);
}

}  // namespace
}  // namespace Kelvane::App
