// The quick look for any route: boards it must prove without one, boards with a route it must
// leave to the search, and boards it leaves to the search because it does not model them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pathfinder/path_finder.h"
#include "pathfinder/route_precheck.h"
#include "test_board.h"

namespace Kelvane::Dunmoor {
namespace {

using Testing::TestBoard;
using Verdict = RoutePrecheck::Verdict;

struct LookCase {
    const char* name;
    std::vector<std::string> rows;  // top row first
    GridCoord start;
    GridCoord finish;
    Verdict verdict;
};

void PrintTo(const LookCase& c, std::ostream* os) { *os << c.name; }

class KnownBoards : public ::testing::TestWithParam<LookCase> {};

TEST_P(KnownBoards, LookAnswersAsTheBoardDeserves) {
    const LookCase& c = GetParam();
    TestBoard board;
    board.Load(c.rows, c.start, c.finish);
    EXPECT_EQ(RoutePrecheck::Check(*board.level, *board.field), c.verdict);
    // The look's answer stands for the whole test's: a route exists exactly where it may.
    PathFinder::Route route;
    EXPECT_EQ(board.Solve(route), c.verdict == Verdict::MaybeRoute);
}

INSTANTIATE_TEST_SUITE_P(
    RoutePrecheck, KnownBoards,
    ::testing::Values(
        LookCase{"FinishNotRails", {". R", "R R"}, {0, 0}, {0, 1}, Verdict::NoRoute},
        LookCase{"RailsThatDoNotJoin", {"R . R", "R . R"}, {2, 0}, {0, 1}, Verdict::NoRoute},
        LookCase{"GoldBarWithOneRailNeighbour", {"R G", "R .", "R ."}, {0, 0}, {0, 2}, Verdict::NoRoute},
        // Reached only through the start, where a route ends.
        LookCase{"GoldBarOnlyBeyondTheStart", {"R . . .", "R . G R", "R R R R"}, {1, 0}, {0, 2}, Verdict::NoRoute},
        // Each bar alone is on a route; no route takes both.
        LookCase{"GoldBarsOnEitherSideOfTheStart", {"R R R", "G . G", "R R R"}, {1, 0}, {1, 2}, Verdict::NoRoute},
        LookCase{"SingleMineHasNoTunnel", {"X . R", ". . R"}, {2, 0}, {0, 1}, Verdict::NoRoute},
        LookCase{"ThreeMinesMakeNoTunnel", {"X . X", ". . X"}, {2, 0}, {0, 1}, Verdict::NoRoute},
        LookCase{"StraightLine", {"E R .", ". R .", ". R ."}, {1, 0}, {1, 2}, Verdict::MaybeRoute},
        LookCase{"TunnelBetweenFarApartMines",
                 {"R . . .", "X . . .", ". . . X", ". . . R"},
                 {3, 0},
                 {0, 3},
                 Verdict::MaybeRoute},
        LookCase{
            "GoldBarBehindTheTunnel", {"R . . .", "X . . .", "G . . X", "R . . R"}, {3, 0}, {0, 3}, Verdict::NoRoute},
        LookCase{"TwoGoldBarsInEitherOrder", {"R R R", "R . R", "G R G", "R R R"}, {1, 0}, {1, 3}, Verdict::MaybeRoute},
        LookCase{"GoldBarsOnStartAndFinish", {"G", "R", "G"}, {0, 0}, {0, 2}, Verdict::MaybeRoute}),
    [](const ::testing::TestParamInfo<LookCase>& info) { return info.param.name; });

TEST(RoutePrecheck, LeavesTheBoardToTheSearchWhenItRunsOutOfSteps) {
    TestBoard board;
    // Passes the first cell's flood fill and degree test; only walking on disproves it.
    board.Load({"R R R", "G . G", "R R R"}, {1, 0}, {1, 2});
    EXPECT_EQ(RoutePrecheck::Check(*board.level, *board.field, 1), Verdict::MaybeRoute);
    EXPECT_EQ(RoutePrecheck::Check(*board.level, *board.field), Verdict::NoRoute);
}

TEST(RoutePrecheck, LeavesBoardsItDoesNotModelToTheSearch) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        GridCoord start;
        GridCoord finish;
    } const cases[] = {
        // The search takes the finish and the one gold bar for the only two points here, and the
        // path between them for a route; whatever it answers, the look must not overrule it.
        {"StartOutsideTheBoard", {"R G", ". ."}, {0, -1}, {0, 1}},
        {"StartOnTheFinish", {"R", "R"}, {0, 1}, {0, 1}},
        {"MoreCellsThanTheLookHolds", std::vector<std::string>(8, "R . . . . . . . ."), {8, 0}, {0, 7}},
    };
    for (const Case& c : cases) {
        TestBoard board;
        board.Load(c.rows, c.start, c.finish);
        EXPECT_EQ(RoutePrecheck::Check(*board.level, *board.field), Verdict::MaybeRoute) << c.name;
        PathFinder::Route route;
        const bool full = board.finder.SearchAllRoutes(*board.level, *board.field, route);
        EXPECT_EQ(board.Solve(route), full) << c.name;
    }
}

}  // namespace
}  // namespace Kelvane::Dunmoor
