#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "board/swipe.h"
#include "platform/engine/engine.h"
#include "platform/engine/pointer_input.h"
#include "platform/engine/scene_object.h"

namespace Kelvane::Dunmoor {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The detector's flag this frame: 'R', 'L', 'T', 'B' or '-'; '!' when more than one is set.
char FlagOf(const Swipe& swipe) {
    const int set = int(swipe.SwipeRight()) + int(swipe.SwipeLeft()) + int(swipe.SwipeTop()) + int(swipe.SwipeBottom());
    if (set > 1) return '!';
    if (swipe.SwipeRight()) return 'R';
    if (swipe.SwipeLeft()) return 'L';
    if (swipe.SwipeTop()) return 'T';
    if (swipe.SwipeBottom()) return 'B';
    return '-';
}

enum class Pointer { Mouse, Touch };

// The detector alone on an engine, pressed, dragged and released through pointer snapshots.
class SwipeTest : public ::testing::TestWithParam<Pointer> {
protected:
    void Press(Vec2 at) { Feed(TouchPhase::Began, at); }
    void DragTo(Vec2 at) { Feed(TouchPhase::Moved, at); }
    void Release(Vec2 at) { Feed(TouchPhase::Ended, at); }

    // Press at `from`, then one frame per point of `path`, then release at its last point.
    // Returns the flag seen after each of those frames, press and release included.
    std::string Gesture(Vec2 from, const std::vector<Vec2>& path) {
        std::string seen;
        Press(from);
        seen += Flag();
        for (const Vec2& at : path) {
            DragTo(at);
            seen += Flag();
        }
        Release(path.empty() ? from : path.back());
        seen += Flag();
        return seen;
    }

    char Flag() const { return FlagOf(swipe); }

    void Feed(TouchPhase phase, Vec2 at) {
        PointerFrame frame;
        if (GetParam() == Pointer::Mouse) {
            frame.primaryPressed = phase == TouchPhase::Began;
            frame.primaryReleased = phase == TouchPhase::Ended;
            frame.primaryHeld = phase != TouchPhase::Ended;
            frame.mousePosition = at;
        } else {
            frame.touchCount = 1;
            frame.touches[0] = Touch{0, phase, at};
        }
        engine.Input().Feed(frame);
        engine.Step(kFrame);
    }

    Engine engine;
    Swipe& swipe = engine.CreateObject("Swipe").AddComponent<Swipe>();
};

TEST_P(SwipeTest, ADragLongerThanFiftyPixelsIsASwipeInItsMainDirection) {
    const Vec2 start{200.0f, 300.0f};
    const struct {
        Vec2 drag;
        char flag;
    } cases[] = {
        {{51.0f, 0.0f}, 'R'},   {{-51.0f, 0.0f}, 'L'},  {{0.0f, 51.0f}, 'T'},    {{0.0f, -51.0f}, 'B'},
        {{50.0f, 0.0f}, '-'},   {{0.0f, -50.0f}, '-'},  {{30.0f, 40.0f}, '-'},    // exactly 50 long
        {{60.0f, -59.0f}, 'R'}, {{-59.0f, 60.0f}, 'T'},                           // the longer side wins
        {{36.0f, 36.0f}, 'T'},  {{36.0f, -36.0f}, 'B'}, {{-40.0f, -40.0f}, 'B'},  // a diagonal is vertical
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.drag.x) + ", " + std::to_string(c.drag.y));
        const std::string seen = Gesture(start, {start + c.drag});
        EXPECT_EQ(seen, std::string("-") + c.flag + "-");
    }
}

TEST_P(SwipeTest, TheSwipeComesInTheFrameTheDragPassesTheLengthAndTheRestOfThePressIsIgnored) {
    const Vec2 start{100.0f, 100.0f};
    // 20, 40, 60 pixels up (the swipe), then on and sideways: nothing more until the next press.
    const std::string seen = Gesture(start, {start + Vec2(0, 20), start + Vec2(0, 40), start + Vec2(0, 60),
                                             start + Vec2(0, 200), start + Vec2(300, 200)});
    EXPECT_EQ(seen, "---T---");
    EXPECT_FALSE(swipe.isDragging);

    // The next press is followed again.
    EXPECT_EQ(Gesture(start, {start + Vec2(-80, 0)}), "-L-");
}

TEST_P(SwipeTest, ThePressSetsTapForItsFirstFrameOnly) {
    Press({10.0f, 10.0f});
    EXPECT_TRUE(swipe.tap);
    EXPECT_TRUE(swipe.isDragging);
    EXPECT_EQ(swipe.startTouch, Vec2(10.0f, 10.0f));
    DragTo({20.0f, 10.0f});
    EXPECT_FALSE(swipe.tap);
    EXPECT_EQ(swipe.SwipeDelta(), Vec2(10.0f, 0.0f));
    Release({20.0f, 10.0f});
    EXPECT_FALSE(swipe.isDragging);
    EXPECT_EQ(swipe.SwipeDelta(), Vec2(0.0f));
}

TEST_P(SwipeTest, AClaimStopsTheDetectorAndKeepsItsFlags) {
    SwipeClaim claim;
    claim.Hold(engine);
    EXPECT_TRUE(Swipe::OffSwipe(engine));
    EXPECT_EQ(Gesture({100.0f, 100.0f}, {{300.0f, 100.0f}}), "---");
    EXPECT_FALSE(swipe.isDragging);

    // A flag set just before the claim stays until the detector steps again.
    claim.Release();
    EXPECT_FALSE(Swipe::OffSwipe(engine));
    Press({100.0f, 100.0f});
    DragTo({100.0f, 300.0f});
    ASSERT_EQ(Flag(), 'T');
    claim.Hold(engine);
    engine.Step(kFrame);
    EXPECT_EQ(Flag(), 'T');
    claim.Release();
    engine.Step(kFrame);
    EXPECT_EQ(Flag(), '-');
}

TEST_P(SwipeTest, SwipesStayOffUntilEveryOwnerHasReleasedItsClaim) {
    // Each row: an owner's step (H hold, R release) and whether swipes are off after it.
    const struct {
        int owner;
        char step;
        bool off;
    } steps[] = {{0, 'H', true},  {1, 'H', true},  {0, 'R', true}, {0, 'R', true}, {1, 'H', true},
                 {1, 'R', false}, {1, 'R', false}, {0, 'H', true}, {1, 'H', true}, {0, 'R', true}};
    SwipeClaim owners[2];
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        SwipeClaim& claim = owners[steps[i].owner];
        if (steps[i].step == 'H') claim.Hold(engine);
        else claim.Release();
        EXPECT_EQ(Swipe::OffSwipe(engine), steps[i].off);
        EXPECT_EQ(Gesture({100.0f, 100.0f}, {{300.0f, 100.0f}}), steps[i].off ? "---" : "-R-");
    }
    // A claim ends with its owner.
    {
        SwipeClaim gone;
        gone.Hold(engine);
    }
    EXPECT_EQ(SwipeClaims::Of(engine).Held(), 1);
    owners[1].Release();
    EXPECT_FALSE(Swipe::OffSwipe(engine));
    // Another engine's swipes are its own.
    Engine other;
    owners[0].Hold(other);
    EXPECT_FALSE(Swipe::OffSwipe(engine));
    EXPECT_TRUE(Swipe::OffSwipe(other));
    owners[0].Release();
}

// What covers the board at once (a test ad) makes the scene's detector forget: the flag it had set
// is gone, and the press it was following sets none, however far it goes on.
TEST_P(SwipeTest, ForgettingDropsTheFlagAndThePressUnderWay) {
    ASSERT_EQ(Swipe::Find(engine), &swipe);
    Engine other;
    EXPECT_EQ(Swipe::Find(other), nullptr);

    const Vec2 start{200.0f, 300.0f};
    Press(start);
    DragTo(start + Vec2(60.0f, 0.0f));
    ASSERT_EQ(Flag(), 'R');
    swipe.Forget();
    EXPECT_EQ(Flag(), '-');
    Release(start + Vec2(60.0f, 0.0f));

    Press(start);
    DragTo(start + Vec2(20.0f, 0.0f));
    ASSERT_EQ(Flag(), '-');
    swipe.Forget();
    DragTo(start + Vec2(80.0f, 0.0f));
    EXPECT_EQ(Flag(), '-');
    Release(start + Vec2(80.0f, 0.0f));
    // The next press is followed again.
    EXPECT_EQ(Gesture(start, {start + Vec2(0.0f, -60.0f)}), "-B-");
}

INSTANTIATE_TEST_SUITE_P(MouseAndTouch, SwipeTest, ::testing::Values(Pointer::Mouse, Pointer::Touch),
                         [](const auto& info) { return info.param == Pointer::Mouse ? "Mouse" : "Touch"; });

TEST(SwipeTouchTest, OnlyTheFirstTouchIsFollowed) {
    Engine engine;
    Swipe& swipe = engine.CreateObject("Swipe").AddComponent<Swipe>();
    PointerFrame frame;
    frame.touchCount = 2;
    frame.touches[0] = Touch{0, TouchPhase::Began, {100.0f, 100.0f}};
    frame.touches[1] = Touch{1, TouchPhase::Began, {300.0f, 300.0f}};
    engine.Input().Feed(frame);
    engine.Step(kFrame);
    // The second finger sweeps far; the first stays.
    frame.touches[0].phase = TouchPhase::Stationary;
    frame.touches[1] = Touch{1, TouchPhase::Moved, {300.0f, 0.0f}};
    engine.Input().Feed(frame);
    engine.Step(kFrame);
    EXPECT_FALSE(swipe.SwipeBottom() || swipe.SwipeTop() || swipe.SwipeLeft() || swipe.SwipeRight());
    // The first moves.
    frame.touches[0] = Touch{0, TouchPhase::Moved, {100.0f, 40.0f}};
    engine.Input().Feed(frame);
    engine.Step(kFrame);
    EXPECT_TRUE(swipe.SwipeBottom());
}

// The detector alone on an engine, fed frames in which keys are pressed.
class SwipeKeyTest : public ::testing::Test {
protected:
    // One frame with these keys pressed (none: a frame without input); the flag it leaves.
    char Frame(std::initializer_list<Key> keys = {}) {
        PointerFrame frame;
        for (const Key key : keys) frame.keysPressed.Add(key);
        engine.Input().Feed(frame);
        engine.Step(kFrame);
        return FlagOf(swipe);
    }

    Engine engine;
    Swipe& swipe = engine.CreateObject("Swipe").AddComponent<Swipe>();
};

TEST_F(SwipeKeyTest, AnArrowOrWasdIsASwipeInItsDirectionForTheFrameOfThePress) {
    // Left is a swipe left (the tile right of the hole moves left), Up a swipe towards the top.
    const struct {
        Key key;
        char flag;
    } cases[] = {
        {Key::ArrowLeft, 'L'}, {Key::ArrowRight, 'R'}, {Key::ArrowUp, 'T'},   {Key::ArrowDown, 'B'}, {Key::A, 'L'},
        {Key::D, 'R'},         {Key::W, 'T'},          {Key::S, 'B'},         {Key::Enter, '-'},     {Key::Escape, '-'},
        {Key::R, '-'},         {Key::Z, '-'},          {Key::Backspace, '-'}, {Key::H, '-'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(NameOf(c.key)));
        std::string seen;
        seen += Frame({c.key});
        seen += Frame();
        EXPECT_EQ(seen, std::string(1, c.flag) + "-");
        const std::optional<SwipeKeyDirection> direction = SwipeDirectionOfKey(c.key);
        EXPECT_EQ(direction.has_value(), c.flag != '-');
    }
}

TEST_F(SwipeKeyTest, EachPressOrRepeatIsOneSwipeAndAFrameOfSeveralKeysTakesOne) {
    std::string seen;
    for (int i = 0; i < 3; ++i) seen += Frame({Key::ArrowDown});  // a held key's repeats
    seen += Frame({Key::ArrowUp, Key::ArrowLeft});                // the arrows in their order
    seen += Frame({Key::D, Key::ArrowDown});
    EXPECT_EQ(seen, "BBBLB");
}

TEST_F(SwipeKeyTest, AClaimDropsKeysAndKeepsNoneForLater) {
    SwipeClaim claim;
    claim.Hold(engine);
    EXPECT_EQ(Frame({Key::ArrowLeft}), '-');
    EXPECT_EQ(Frame({Key::W}), '-');
    claim.Release();
    EXPECT_EQ(Frame(), '-');
    EXPECT_EQ(Frame({Key::ArrowRight}), 'R');
}

TEST_F(SwipeKeyTest, ADragThatSwipesInTheFrameOfAKeyKeepsItsOwnFlag) {
    PointerFrame frame;
    frame.touchCount = 1;
    frame.touches[0] = Touch{0, TouchPhase::Began, {100.0f, 100.0f}};
    engine.Input().Feed(frame);
    engine.Step(kFrame);
    frame.touches[0] = Touch{0, TouchPhase::Moved, {100.0f, 200.0f}};
    frame.keysPressed.Add(Key::ArrowLeft);
    engine.Input().Feed(frame);
    engine.Step(kFrame);
    EXPECT_TRUE(swipe.SwipeTop());
    EXPECT_FALSE(swipe.SwipeLeft());
    // A key while a press is followed but not yet a swipe is one.
    frame.touches[0] = Touch{0, TouchPhase::Ended, {100.0f, 200.0f}};
    frame.keysPressed.Clear();
    engine.Input().Feed(frame);
    engine.Step(kFrame);
    frame.touches[0] = Touch{0, TouchPhase::Began, {100.0f, 100.0f}};
    frame.keysPressed.Add(Key::S);
    engine.Input().Feed(frame);
    engine.Step(kFrame);
    EXPECT_TRUE(swipe.SwipeBottom());
    EXPECT_TRUE(swipe.isDragging);
}

}  // namespace
}  // namespace Kelvane::Dunmoor
