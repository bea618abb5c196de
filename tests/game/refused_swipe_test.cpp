// Swipes the board refuses, played through the headless driver: the blocked tile (or the board's
// edge) bumps towards the hole and back, a soft knock plays and the phone buzzes briefly, and
// nothing else changes; the next legal swipe moves as ever.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/sound_roles.h"
#include "game_support.h"

namespace Kelvane::Dunmoor {
namespace {

using Testing::GameTest;
using Testing::TextLevel;

// The hole at (0, 1) on the left edge: a mine above it, fixed ground below, a gold bar to its right.
Level HoleAmongBlockers() { return TextLevel({"X . R", "E G .", "S X R"}, {2, 0}, {2, 2}); }

// The hole at (0, 1) on the left edge, with rail tiles above and below that can slide into it.
Level HoleOnTheLeftEdge() { return TextLevel({"R . R", "E G .", "R . R"}, {2, 0}, {2, 2}); }

class RefusedSwipeTest : public GameTest {
protected:
    // Leaves the menu with a tap, so that every swipe after it is one in play.
    void StartInPlay(Level level) {
        Start({std::move(level)});
        ASSERT_TRUE(game->TapButton("tapToPlay"));
        ASSERT_EQ(Phase(), "play");
    }

    size_t Played(const std::string& clip) {
        size_t count = 0;
        for (const auto& voice : AudioService::Of(GetEngine()).Recorder()->Played())
            if (voice.clip == clip) ++count;
        return count;
    }
    size_t Knocks() { return Played(GameSounds::Of(GetEngine()).settings.Sound(SoundRole::Refusal).name); }
    const std::vector<int32_t>& Vibrations() { return AudioService::Of(GetEngine()).Recorder()->Vibrations(); }

    // Every cell of the board, column by column.
    std::vector<CellBehaviour*> Cells() {
        std::vector<CellBehaviour*> cells;
        const PlayingField& field = *Board().playgroud;
        for (int32_t x = 0; x < field.LengthX(); ++x)
            for (int32_t z = 0; z < field.LengthZ(); ++z) cells.push_back(field(x, z));
        return cells;
    }
    // Cells standing off their own place on the board, as "x, z" names.
    std::vector<std::string> CellsOffTheirPlace() {
        std::vector<std::string> off;
        const PlayingField& field = *Board().playgroud;
        for (int32_t x = 0; x < field.LengthX(); ++x)
            for (int32_t z = 0; z < field.LengthZ(); ++z)
                if (field(x, z)->Position() != GridCoord{x, z}.ToWorld())
                    off.push_back(std::to_string(x) + ", " + std::to_string(z));
        return off;
    }
};

TEST_F(RefusedSwipeTest, TheBlockedTileBumpsIntoTheHoleAndBackAndNothingElseChanges) {
    const struct {
        const char* behindTheHole;
        Vec2 drag;
        std::vector<GridCoord> bumped;  // in order of how far they lean, furthest first
        bool edge;
    } cases[] = {
        {"a gold bar", {-120.0f, 0.0f}, {{1, 1}}, false},
        {"fixed ground", {0.0f, 120.0f}, {{0, 0}}, false},
        {"a mine", {0.0f, -120.0f}, {{0, 2}}, false},
        {"the board's edge", {120.0f, 0.0f}, {{0, 2}, {0, 0}}, true},
    };
    for (const bool vibration : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.behindTheHole) + (vibration ? ", vibration on" : ", vibration off"));
            StartInPlay(HoleAmongBlockers());
            AudioService::Of(GetEngine()).SetVibrationEnabled(vibration);
            const Json boardBefore = State()["board"];
            const std::vector<CellBehaviour*> cellsBefore = Cells();
            const size_t vibrationsBefore = Vibrations().size();
            // The swipe's direction as a unit step on the board: screen up is the board's +z.
            const GridCoord towards{c.drag.x > 0 ? 1 : c.drag.x < 0 ? -1 : 0, c.drag.y > 0 ? 1 : c.drag.y < 0 ? -1 : 0};

            std::vector<float> furthest(c.bumped.size(), 0.0f);
            float furthestElsewhere = 0.0f;
            float widest = 0.0f;
            auto look = [&] {
                for (CellBehaviour* cell : Cells()) {
                    const GridCoord place = cell->IndexPosition();
                    const Vec3 offset = cell->Position() - place.ToWorld();
                    const float along = offset.x * float(towards.x) + offset.z * float(towards.z);
                    widest =
                        std::max(widest, glm::length(offset - Vec3(float(towards.x), 0.0f, float(towards.z)) * along));
                    bool listed = false;
                    for (size_t i = 0; i < c.bumped.size(); ++i)
                        if (place == c.bumped[i]) furthest[i] = std::max(furthest[i], along), listed = true;
                    if (!listed) furthestElsewhere = std::max(furthestElsewhere, glm::length(offset));
                    EXPECT_GE(along, -1e-6f) << "a tile leant away from the hole";
                }
            };
            // The bump starts when the finger has gone far enough, mid-drag, and lasts longer than
            // the rest of the drag: watched from the drag's end it is still on its way back.
            DragBy(c.drag);
            for (int i = 0; i < 20; ++i) {
                look();
                game->Step();
            }

            EXPECT_GT(furthest[0], 0.04f);
            for (size_t i = 1; i < furthest.size(); ++i) {
                EXPECT_GT(furthest[i], 0.01f);
                EXPECT_LE(furthest[i], furthest[i - 1] + 1e-6f);
            }
            EXPECT_EQ(furthestElsewhere, 0.0f);
            EXPECT_LT(widest, 1e-6f);
            EXPECT_TRUE(CellsOffTheirPlace().empty()) << ::testing::PrintToString(CellsOffTheirPlace());

            EXPECT_EQ(Phase(), "play");
            const Json board = State()["board"];
            EXPECT_EQ(board["items"], boardBefore["items"]);
            EXPECT_EQ(board["hole"], boardBefore["hole"]);
            EXPECT_EQ(Cells(), cellsBefore);
            EXPECT_EQ(board["refusals"], 1);
            EXPECT_EQ(board["lastRefusal"]["direction"], Json({{"x", towards.x}, {"z", towards.z}}));
            EXPECT_EQ(board["lastRefusal"]["edge"], c.edge);
            EXPECT_EQ(Knocks(), 1u);
            EXPECT_EQ(SwipeSounds(), 0u);
            EXPECT_EQ(Vibrations().size(), vibrationsBefore + (vibration ? 1u : 0u));
            if (vibration && !Vibrations().empty()) {
                EXPECT_EQ(Vibrations().back(), AudioService::Of(GetEngine()).ShortVibration());
            }
        }
    }
}

TEST_F(RefusedSwipeTest, AReloadMidBumpLeavesEveryCellOnItsPlace) {
    StartInPlay(HoleAmongBlockers());
    DragBy({120.0f, 0.0f});  // into the edge: the tiles above and below the hole lean right
    ASSERT_TRUE(Cell({0, 2}).IsBumping());
    ASSERT_FALSE(CellsOffTheirPlace().empty());

    LevelController::Load(GetEngine(), *Board().level);
    EXPECT_TRUE(CellsOffTheirPlace().empty()) << ::testing::PrintToString(CellsOffTheirPlace());
    for (int i = 0; i < 30; ++i) {
        game->Step();
        ASSERT_TRUE(CellsOffTheirPlace().empty())
            << "frame " << i << ": " << ::testing::PrintToString(CellsOffTheirPlace());
    }
    EXPECT_EQ(State()["board"]["refusals"], 0);
}

TEST_F(RefusedSwipeTest, ALegalSwipeRightAfterABumpMovesTheBumpingTileNormally) {
    StartInPlay(HoleOnTheLeftEdge());
    DragBy({120.0f, 0.0f});  // into the edge
    CellBehaviour* above = &Cell({0, 2});
    ASSERT_TRUE(above->IsBumping());
    ASSERT_EQ(Phase(), "play");

    DragBy({0.0f, -120.0f});  // down: the tile above the hole slides into it
    EXPECT_EQ(Hole(), (GridCoord{0, 2}));
    EXPECT_EQ(SwipeSounds(), 1u);
    EXPECT_FALSE(Cell({0, 0}).IsBumping());
    // It slides straight down from its cell: the lean it had is gone, not carried along.
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(above->Position().x, 0.0f) << "frame " << i;
        EXPECT_EQ(Cell({0, 0}).Position(), (GridCoord{0, 0}.ToWorld())) << "frame " << i;
        game->Step();
    }
    ASSERT_EQ(Phase(), "play");
    EXPECT_EQ(&Cell({0, 1}), above);
    EXPECT_EQ(above->Position(), (GridCoord{0, 1}.ToWorld()));
    EXPECT_TRUE(CellsOffTheirPlace().empty()) << ::testing::PrintToString(CellsOffTheirPlace());
    EXPECT_EQ(Knocks(), 1u);
}

TEST_F(RefusedSwipeTest, ASwipeOutsidePlayIsNotAnswered) {
    const struct {
        const char* when;
        Level level;
        bool leaveByTap;
        Vec2 first;  // the swipe that leaves the menu (by the swipe itself without the tap)
    } cases[] = {
        // Without the tap-to-play surface the swipe itself leaves the menu; into the edge it moves nothing.
        {"the swipe that leaves the menu", HoleOnTheLeftEdge(), false, {120.0f, 0.0f}},
        // One slide right solves it; then the completion sequence runs.
        {"during the completion sequence",
         TextLevel({". R .", "R E .", ". R ."}, {1, 0}, {1, 2}),
         true,
         {120.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        Start({c.level});
        if (c.leaveByTap) {
            ASSERT_TRUE(game->TapButton("tapToPlay"));
        } else {
            GetEngine().Find("tapToPlay")->SetActive(false);
        }
        DragBy(c.first);
        game->Step(30);
        if (c.leaveByTap) {
            ASSERT_EQ(Phase(), "completing");
            for (const Vec2 drag : {Vec2(120.0f, 0.0f), Vec2(-120.0f, 0.0f), Vec2(0.0f, 120.0f), Vec2(0.0f, -120.0f)})
                DragBy(drag);
        } else {
            ASSERT_EQ(Phase(), "play");
        }
        EXPECT_EQ(Knocks(), 0u);
        EXPECT_EQ(State()["board"]["refusals"], 0);
        for (CellBehaviour* cell : Cells()) EXPECT_FALSE(cell->IsBumping());
    }
}

}  // namespace
}  // namespace Kelvane::Dunmoor
