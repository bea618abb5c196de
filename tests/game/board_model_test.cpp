// The board controller plays its level on the rules' board model: each move slides the model as
// it swaps the two cells of the playing field, so the model and the cells that show it agree after
// every swipe, and a swipe the rules refuse changes neither.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_support.h"
#include "rules/board_model.h"

namespace Kelvane::Dunmoor {
namespace {

using Testing::GameTest;
using Testing::TextLevel;
using Swipe = HeadlessGame::SwipeDirection;

class BoardModelInPlayTest : public GameTest {
protected:
    const BoardModel& Model() { return *Board().model; }

    // The cells' board as the model's columns hold it, and the hole among them.
    std::vector<Level::IntArray> CellColumns() {
        std::vector<Level::IntArray> columns;
        const PlayingField& field = *Board().playgroud;
        for (int32_t x = 0; x < field.LengthX(); ++x) {
            columns.emplace_back();
            for (int32_t z = 0; z < field.LengthZ(); ++z) columns.back().ints.push_back(int32_t(field(x, z)->Type()));
        }
        return columns;
    }

    // Types, extra properties and the hole: the model's against the cells', cell by cell.
    void ExpectModelShowsTheCells(const std::string& after) {
        SCOPED_TRACE(after);
        ASSERT_TRUE(Board().model.has_value());
        const BoardModel& model = Model();
        const PlayingField& field = *Board().playgroud;
        ASSERT_EQ(model.Width(), field.LengthX());
        ASSERT_EQ(model.Height(), field.LengthZ());
        for (int32_t x = 0; x < model.Width(); ++x)
            for (int32_t z = 0; z < model.Height(); ++z) {
                const CellBehaviour& cell = *field(x, z);
                EXPECT_EQ(model.Type({x, z}), cell.Type()) << "(" << x << ", " << z << ")";
                EXPECT_EQ(model.ExtraProperty({x, z}), cell.GetExtraProperty()) << "(" << x << ", " << z << ")";
                if (cell.Type() == CellType::Empty) {
                    EXPECT_EQ(model.Hole(), (GridCoord{x, z}));
                }
            }
    }
};

TEST_F(BoardModelInPlayTest, FollowsEverySwipeAndIgnoresTheOnesTheRulesRefuse) {
    // The hole in the middle; a gold bar below it and fixed ground right of it never move. No
    // sequence below joins the finish to the start through the gold bar.
    Start({TextLevel({"R . R", ". E S", "R G ."}, {0, 0}, {2, 2})});
    ExpectModelShowsTheCells("the load");
    ASSERT_EQ(Model().Hole(), (GridCoord{1, 1}));

    const struct {
        Swipe swipe;
        GridCoord hole;  // where the hole is after it; unchanged for a swipe the rules refuse
    } moves[] = {
        {Swipe::Right, {0, 1}},  // the tile left of the hole moves right
        {Swipe::Up, {0, 0}},     // the start's rail tile moves up
        {Swipe::Left, {0, 0}},   // the gold bar's tile stays put: refused
        {Swipe::Down, {0, 1}},   // and back down
        {Swipe::Right, {0, 1}},  // nothing left of the board: refused
        {Swipe::Left, {1, 1}},   // the plain tile back
        {Swipe::Left, {1, 1}},   // fixed ground: refused
        {Swipe::Down, {1, 2}},   // the plain tile above the hole
        {Swipe::Right, {0, 2}},  // the finish row's rail tile, beside the finish
    };
    for (size_t k = 0; k < std::size(moves); ++k) {
        const std::string after = "swipe " + std::to_string(k + 1);
        const std::vector<Level::IntArray> before = Model().Columns();
        const GridCoord holeBefore = Model().Hole();
        ASSERT_TRUE(game->Swipe(moves[k].swipe)) << after;
        ASSERT_EQ(Phase(), "play") << after;
        EXPECT_EQ(Model().Hole(), moves[k].hole) << after;
        if (moves[k].hole == holeBefore) EXPECT_EQ(Model().Columns(), before) << after << " changed the model";
        else EXPECT_NE(Model().Columns(), before) << after;
        EXPECT_EQ(CellColumns(), Model().Columns()) << after;
        ExpectModelShowsTheCells(after);
    }
}

TEST_F(BoardModelInPlayTest, IsMadeAgainFromEachLevelItLoads) {
    // Level 1 is solved by one swipe left; level 2 is a board of its own.
    Start({TextLevel({". R .", "R E R", ". R ."}, {1, 0}, {1, 2}),
           TextLevel({"R . .", "E R .", ". R ."}, {1, 0}, {0, 2})});
    ExpectModelShowsTheCells("level 1's load");
    ASSERT_TRUE(game->Swipe(Swipe::Left));
    ASSERT_EQ(State()["levelIndex"], 1);
    EXPECT_EQ(Model().Width(), 3);
    EXPECT_EQ(Model().Hole(), (GridCoord{0, 1}));
    ExpectModelShowsTheCells("level 2's load");
}

}  // namespace
}  // namespace Kelvane::Dunmoor
