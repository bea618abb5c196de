// Swipes on the board, played through the headless driver: which tile moves, when input is
// taken, the rail shapes around a move and the mines turning after it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/mine_behaviour.h"
#include "actors/tunnel_ends.h"
#include "game_support.h"
#include "platform/framework/ui/page_controller.h"
#include "ui/ui_main_menu.h"

namespace Kelvane::Dunmoor {
namespace {

using Testing::GameTest;
using Testing::TextLevel;
using Testing::Yaw;

// The hole in the middle, a tile on each side of it; not solved whatever one move does.
Level HoleInTheMiddle() { return TextLevel({". R .", ". E .", ". R ."}, {1, 0}, {1, 2}); }

class BoardMovesTest : public GameTest {};

TEST_F(BoardMovesTest, ASwipeLongerThanFiftyPixelsMovesTheTileBehindTheHole) {
    const struct {
        Vec2 drag;
        GridCoord source;  // the tile that moves into the hole at (1, 1); the hole itself: none
    } cases[] = {
        {{51.0f, 0.0f}, {0, 1}},  {{-51.0f, 0.0f}, {2, 1}}, {{0.0f, 51.0f}, {1, 0}},
        {{0.0f, -51.0f}, {1, 2}}, {{50.0f, 0.0f}, {1, 1}},  {{0.0f, -50.0f}, {1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.drag.x) + ", " + std::to_string(c.drag.y));
        Start({HoleInTheMiddle()});
        CellBehaviour* tile = &Cell(c.source);
        DragBy(c.drag);
        const bool moves = !(c.source == GridCoord{1, 1});
        EXPECT_EQ(Hole(), c.source);
        EXPECT_EQ(&Cell({1, 1}), tile);
        ASSERT_EQ(SwipeSounds(), moves ? 1u : 0u);
        if (moves) {
            const auto& voice = AudioService::Of(GetEngine()).Recorder()->Played().back();
            EXPECT_FLOAT_EQ(voice.volume, 0.8f);
            EXPECT_FLOAT_EQ(voice.pitch, 1.0f);
            ASSERT_TRUE(StepUntilPlay());
            game->Step();  // the slide's end is fixed one frame later
            EXPECT_EQ(tile->IndexPosition(), (GridCoord{1, 1}));
        }
    }
}

TEST_F(BoardMovesTest, ASwipeDuringASlideIsDroppedAndTheNextAfterItWorks) {
    Start({HoleInTheMiddle()});
    DragBy({120.0f, 0.0f});
    ASSERT_EQ(Hole(), (GridCoord{0, 1}));
    ASSERT_EQ(Phase(), "sliding");
    // Up, while the tile still slides: (0, 0) would move into the hole.
    game->Drag(kCentre, kCentre + Vec2(0.0f, 120.0f), 2);
    ASSERT_EQ(Phase(), "sliding");
    ASSERT_TRUE(StepUntilPlay());
    game->Step(30);
    EXPECT_EQ(Hole(), (GridCoord{0, 1}));
    EXPECT_EQ(SwipeSounds(), 1u);

    DragBy({0.0f, 120.0f});
    EXPECT_EQ(Hole(), (GridCoord{0, 0}));
    EXPECT_EQ(SwipeSounds(), 2u);
}

// Records, after the board's frame step, what the board looked like in that frame.
class BoardProbe : public Component {
public:
    struct Seen {
        bool start;
        GridCoord hole;
        bool menuLeaving;
    };
    std::vector<Seen> frames;

protected:
    void Update() override {
        const UIMainMenu* menu = PageController::GetPage<UIMainMenu>(GetEngine());
        const bool leaving = !menu->IsPageDisplayed() || PageController::Of(GetEngine()).IsHiding(*menu);
        frames.push_back(
            {LevelController::Of(GetEngine()).isStart, CellBehaviour::EmptyCellPosition(GetEngine()), leaving});
    }
};

TEST_F(BoardMovesTest, TheFirstSwipeLeavesTheMenuAndMovesInTheSameFrame) {
    Start({HoleInTheMiddle()});
    // Without the tap-to-play surface the press reaches only the swipe detector.
    GetEngine().Find("tapToPlay")->SetActive(false);
    BoardProbe& probe = GetEngine().CreateObject("BoardProbe").AddComponent<BoardProbe>();
    DragBy({0.0f, -120.0f});
    ASSERT_GE(probe.frames.size(), 2u);
    ASSERT_TRUE(probe.frames.front().start);
    size_t left = 0;
    while (left < probe.frames.size() && probe.frames[left].start) ++left;
    ASSERT_LT(left, probe.frames.size());
    EXPECT_EQ(probe.frames[left - 1].hole, (GridCoord{1, 1}));
    EXPECT_FALSE(probe.frames[left - 1].menuLeaving);
    EXPECT_EQ(probe.frames[left].hole, (GridCoord{1, 2}));
    EXPECT_TRUE(probe.frames[left].menuLeaving);
}

TEST_F(BoardMovesTest, TheFirstSwipeOnABoardSolvedAsLoadedCompletesItWithoutAMove) {
    Start({Testing::SolvedLevel()});
    GetEngine().Find("tapToPlay")->SetActive(false);
    // Left: the rail tile right of the hole could move, but the board is already solved.
    DragBy({-120.0f, 0.0f});
    EXPECT_EQ(Phase(), "completing");
    EXPECT_EQ(Hole(), (GridCoord{0, 1}));
    EXPECT_EQ(SwipeSounds(), 0u);
}

TEST_F(BoardMovesTest, AClaimOnTheSwipesStopsTheBoardTakingSwipes) {
    Start({HoleInTheMiddle()});
    SwipeClaim claim;
    claim.Hold(GetEngine());
    DragBy({120.0f, 0.0f});
    game->Step(30);
    EXPECT_EQ(Hole(), (GridCoord{1, 1}));
    EXPECT_EQ(SwipeSounds(), 0u);

    claim.Release();
    DragBy({120.0f, 0.0f});
    EXPECT_EQ(Hole(), (GridCoord{0, 1}));
}

TEST_F(BoardMovesTest, ASwipeWithNoMovableTileBehindTheHoleMovesNothingAndMakesNoSwipeSound) {
    // The hole at (0, 1): beyond the left edge, a gold bar, a Static cell and a mine around it.
    Start({TextLevel({"X . R", "E G .", "S X R"}, {2, 0}, {2, 2})});
    const struct {
        const char* behindTheHole;
        Vec2 drag;
    } cases[] = {{"the board's edge", {120.0f, 0.0f}},
                 {"a gold bar", {-120.0f, 0.0f}},
                 {"a Static cell", {0.0f, 120.0f}},
                 {"a mine", {0.0f, -120.0f}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.behindTheHole);
        DragBy(c.drag);
        game->Step(20);
        EXPECT_EQ(Phase(), "play");
        EXPECT_EQ(Hole(), (GridCoord{0, 1}));
        EXPECT_EQ(SwipeSounds(), 0u);
    }
}

TEST_F(BoardMovesTest, AMoveReshapesTheRailsOfEveryCellAroundIt) {
    struct Shape {
        GridCoord cell;
        Rails rails;
        int rotation;
    };
    const struct {
        const char* name;
        Level level;
        Vec2 drag;
        std::vector<Shape> after;
    } cases[] = {
        {"a rail tile moves right into the middle of rails",
         TextLevel({"R R R R", "R E R R", "R R R .", ". . . R"}, {3, 0}, {3, 3}),
         {120.0f, 0.0f},
         {{{2, 2}, Rails::Cross4, 0},   // ahead of the tile
          {{1, 3}, Rails::Cross3, 90},  // beside its new place
          {{1, 1}, Rails::Cross3, 270},
          {{0, 3}, Rails::Straight, 90},  // beside its old place
          {{0, 1}, Rails::Straight, 90},
          {{1, 2}, Rails::Cross3, 0}}},  // the tile itself
        {"a rail tile moves up beside the finish and a gold bar",
         TextLevel({"R E R", "R R G", "R . R"}, {0, 0}, {0, 2}),
         {0.0f, 120.0f},
         {{{2, 2}, Rails::Turn, 180},    // beside its new place
          {{0, 2}, Rails::Cross3, 0},    // the finish joins the lead-out track
          {{2, 1}, Rails::Straight, 0},  // the gold bar, beside its old place
          {{0, 1}, Rails::Straight, 0},
          {{1, 2}, Rails::Straight, 90}}},  // the tile itself
        {"a rail tile leaves the rail behind its old place on its own",
         TextLevel({". . R", "R R E", ". . R"}, {2, 0}, {2, 2}),
         {120.0f, 0.0f},
         {{{0, 1}, Rails::Cross4, 0},      // two behind the hole: its only rail neighbour has gone
          {{2, 2}, Rails::Straight, 0},    // beside the new place: the finish
          {{2, 0}, Rails::Straight, 0},    // and the start
          {{2, 1}, Rails::Straight, 0}}},  // the tile itself, between them
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start({c.level});
        DragBy(c.drag);
        ASSERT_EQ(Phase(), "sliding");
        for (const Shape& shape : c.after) {
            SCOPED_TRACE(::testing::PrintToString(shape.cell));
            const RailsBehaviour& rails = *Cell(shape.cell).railsBehaviourRef;
            EXPECT_EQ(rails.CurrentRailsType(), shape.rails);
            EXPECT_EQ(Yaw(rails.GetTransform()), shape.rotation);
        }
    }
}

TEST_F(BoardMovesTest, AfterAMoveEachMineFacesItsFirstRailNeighbourBelowRightLeftAbove) {
    // The mine at (0, 2) has rails below and to its right, the one at (3, 1) only to its left.
    Start({TextLevel({"R . . R", "X R E .", "R . R X", "R . . ."}, {0, 0}, {3, 3})});
    MineBehaviour* upper = TunnelEnds::Of(GetEngine()).mineOneRef;
    MineBehaviour* lower = TunnelEnds::Of(GetEngine()).mineTwoRef;
    ASSERT_TRUE(upper && lower);
    if (upper->IndexPosition() != GridCoord{0, 2}) std::swap(upper, lower);
    ASSERT_EQ(upper->IndexPosition(), (GridCoord{0, 2}));
    ASSERT_EQ(lower->IndexPosition(), (GridCoord{3, 1}));
    upper->UpdateRotation({0.0f, 180.0f, 0.0f});
    lower->UpdateRotation({0.0f, 180.0f, 0.0f});

    DragBy({-120.0f, 0.0f});
    ASSERT_TRUE(StepUntilPlay());
    EXPECT_EQ(Yaw(upper->GetTransform()), 0);
    EXPECT_EQ(Yaw(lower->GetTransform()), 90);
}

}  // namespace
}  // namespace Kelvane::Dunmoor
