/*
 * Loads small hand-drawn boards into a TestBoard, runs the completion test and compares the
 * candidate routes, the picked route and the ride positions with values worked out by hand. Routes
 * are lists of cells from the finish to the start, while ride positions run the other way, from
 * the start. Boards are drawn with the top row first, so the last string is z = 0 and x counts
 * columns from the left. The finder's candidates, mines and link matrix describe the latest solve,
 * so a test loads, solves and only then asks for them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>

#include "pathfinder/path_finder.h"
#include "test_board.h"

namespace Kelvane::Dunmoor {
namespace {

using Pathfinder::PathDirection;
using Testing::CellsOf;
using Testing::TestBoard;
using Testing::Cells;
using Testing::RouteSet;

// Collecting into a set drops the order of the candidates and folds equal routes together, so a
// caller that cares about duplicates must compare the number of candidates as well.
RouteSet CandidateCells(const PathFinder& finder) {
    RouteSet routes;
    for (const PathFinder::Route& route : finder.CandidateRoutes()) routes.insert(CellsOf(*route));
    return routes;
}

// One board with its full answer. Coordinates are {x, z}: in the four rows of GoldOnADeadEndBranch
// the G in the second string is at {0, 2}, because z falls from 3 in the first string to 0 in the
// last.
struct BoardCase {
    const char* name;
    std::vector<std::string> rows;  // top row first
    GridCoord start;
    GridCoord finish;
    RouteSet routes;  // every route the test may return; empty: not solved
};

// GoogleTest finds this overload through the argument's namespace and prints the case's name in
// failure messages instead of the bytes of the struct.
void PrintTo(const BoardCase& c, std::ostream* os) { *os << c.name; }

class SolvedBoards : public ::testing::TestWithParam<BoardCase> {};

TEST_P(SolvedBoards, AnswerAndCandidatesMatchTheRoutesOfTheBoard) {
    const BoardCase& c = GetParam();
    TestBoard board;
    board.Load(c.rows, c.start, c.finish);
    // A route from elsewhere: the test must clear it before answering.
    auto elsewhere = std::make_shared<Pathfinder::SearchArena>();
    // Starts out non-null on purpose: with an empty route, the null check for unsolved boards
    // would pass even if the test never touched its output.
    PathFinder::Route route(elsewhere, &elsewhere->NewPath());
    const bool solved = board.Solve(route);
    ASSERT_EQ(solved, !c.routes.empty());
    if (!solved) {
        EXPECT_EQ(route, nullptr);
        return;
    }
    // An assertion that ends the test, because the checks below dereference the route.
    ASSERT_NE(route, nullptr);
    EXPECT_EQ(CandidateCells(board.finder), c.routes);
    // The set comparison above cannot see a route found twice; the plain count can.
    EXPECT_EQ(board.finder.CandidateRoutes().size(), c.routes.size()) << "a route counted twice";
    EXPECT_TRUE(c.routes.count(CellsOf(*route)));
    // The route is stored from finish to start, and the reversed positions begin at the start, so
    // a route stored the wrong way round fails here.
    EXPECT_EQ(route->First().Coords(), c.finish);
    EXPECT_EQ(route->Last().Coords(), c.start);
    EXPECT_EQ(route->ReversePathToPositions().front(), c.start.ToWorld());
}

// Each expected set lists every simple route that takes all gold. In TunnelBetweenFarApartMines
// the mines are at {0, 2} and {3, 1}, and the route steps straight from one to the other though
// they are not neighbours. In AdjacentMinesCountEachRouteOnce the mines at {0, 1} and {1, 1} are
// joined both as neighbours and by the tunnel, which must not yield the same route twice. The
// names become parts of test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    PathFinder, SolvedBoards,
    ::testing::Values(
        BoardCase{"FinishNotRails", {". R", "R R"}, {0, 0}, {0, 1}, {}},
        BoardCase{"StraightLine", {"E R .", ". R .", ". R ."}, {1, 0}, {1, 2}, {{{1, 2}, {1, 1}, {1, 0}}}},
        BoardCase{"TwoRoutesWithoutGold",
                  {"R R R", "R S R", "R R R"},
                  {1, 0},
                  {1, 2},
                  {{{1, 2}, {0, 2}, {0, 1}, {0, 0}, {1, 0}}, {{1, 2}, {2, 2}, {2, 1}, {2, 0}, {1, 0}}}},
        BoardCase{"GoldOnADeadEndBranch", {". R .", "G R .", ". R .", ". R ."}, {1, 0}, {1, 3}, {}},
        BoardCase{"GoldOffTheRoute", {"R . G", "R . .", "R . ."}, {0, 0}, {0, 2}, {}},
        BoardCase{"GoldOnStartAndFinish", {"G", "R", "G"}, {0, 0}, {0, 2}, {{{0, 2}, {0, 1}, {0, 0}}}},
        BoardCase{"TwoGoldBarsInEitherOrder",
                  {"R R R", "R . R", "G R G", "R R R"},
                  {1, 0},
                  {1, 3},
                  {{{1, 3}, {0, 3}, {0, 2}, {0, 1}, {1, 1}, {2, 1}, {2, 0}, {1, 0}},
                   {{1, 3}, {2, 3}, {2, 2}, {2, 1}, {1, 1}, {0, 1}, {0, 0}, {1, 0}}}},
        BoardCase{"TunnelBetweenFarApartMines",
                  {"R . . .", "X . . .", ". . . X", ". . . R"},
                  {3, 0},
                  {0, 3},
                  {{{0, 3}, {0, 2}, {3, 1}, {3, 0}}}},
        BoardCase{"LoopBesideTheRoute",
                  {"R R R", "R R R", "R . ."},
                  {0, 0},
                  {0, 2},
                  {{{0, 2}, {0, 1}, {0, 0}},
                   {{0, 2}, {1, 2}, {1, 1}, {0, 1}, {0, 0}},
                   {{0, 2}, {1, 2}, {2, 2}, {2, 1}, {1, 1}, {0, 1}, {0, 0}}}},
        BoardCase{"AdjacentMinesCountEachRouteOnce",
                  {"R R", "X X", "R R"},
                  {1, 0},
                  {0, 2},
                  {{{0, 2}, {0, 1}, {1, 1}, {1, 0}},
                   {{0, 2}, {0, 1}, {0, 0}, {1, 0}},
                   {{0, 2}, {1, 2}, {1, 1}, {1, 0}},
                   {{0, 2}, {1, 2}, {1, 1}, {0, 1}, {0, 0}, {1, 0}}}},
        BoardCase{"SingleMineHasNoTunnel", {"X . R", ". . R"}, {2, 0}, {0, 1}, {}},
        BoardCase{"SingleMineBesideARoute", {"R X", "R ."}, {0, 0}, {0, 1}, {{{0, 1}, {0, 0}}}}),
    [](const ::testing::TestParamInfo<BoardCase>& info) { return info.param.name; });

// Solves one board repeatedly without reseeding, so successive picks may differ, while a new board
// with the same seed must repeat the whole sequence of 40. The fixed seed keeps the outcome the
// same on every run.
TEST(PathFinder, PicksAmongRoutesAtRandomAndRepeatsWithTheSeed) {
    const std::vector<std::string> rows = {"R R R", "R S R", "R R R"};
    const auto picks = [&](uint64_t seed) {
        TestBoard board(seed);
        board.Load(rows, {1, 0}, {1, 2});
        std::vector<Cells> seen;
        for (int i = 0; i < 40; ++i) {
            PathFinder::Route route;
            EXPECT_TRUE(board.Solve(route));
            seen.push_back(CellsOf(*route));
        }
        return seen;
    };
    const std::vector<Cells> first = picks(7);
    // Both routes round the centre must turn up. With even odds, 40 picks would miss one of them
    // about twice in 2^40 runs.
    EXPECT_EQ(RouteSet(first.begin(), first.end()).size(), 2u);
    EXPECT_EQ(picks(7), first);
}

// The cells are copied out before the later searches, then compared with what the kept route holds
// afterwards, so reuse of its memory by the same finder would show.
TEST(PathFinder, ReturnedRouteOutlivesLaterTests) {
    TestBoard board;
    board.Load({"R R R", "R S R", "R R R"}, {1, 0}, {1, 2});
    PathFinder::Route kept;
    ASSERT_TRUE(board.Solve(kept));
    const Cells cells = CellsOf(*kept);
    for (int i = 0; i < 10; ++i) {
        // This board makes the finder build a real route each time: {1, 2}, {0, 2}, {0, 1}, {1,
        // 1}, {2, 1}, {2, 0}, {1, 0} takes both gold bars.
        board.Load({"G R .", "R R R", ". R G"}, {1, 0}, {1, 2});
        PathFinder::Route later;
        board.Solve(later);
    }
    EXPECT_EQ(CellsOf(*kept), cells);
    EXPECT_NE(kept.get(), nullptr);
}

TEST(PathFinder, SplitsTheRideAtTheFirstMineFromTheStart) {
    TestBoard board;
    // [F, a, M2, M1, b, S] through the tunnel.
    board.Load({"R . . .", "R . . .", "X . X R", ". . . R"}, {3, 0}, {0, 3});
    PathFinder::Route route;
    ASSERT_TRUE(board.Solve(route));
    ASSERT_EQ(CellsOf(*route), (Cells{{0, 3}, {0, 2}, {0, 1}, {2, 1}, {3, 1}, {3, 0}}));
    EXPECT_TRUE(board.finder.HasMines(*route));
    // Riding from {3, 0}, the first mine met is {2, 1}. It closes the first part, and the second
    // part opens with the other mine at {0, 1}. Positions are {x, 0, z}.
    const auto [before, after] = board.finder.PathWithMineToPositions(*route);
    EXPECT_EQ(before, (std::vector<Vec3>{{3, 0, 0}, {3, 0, 1}, {2, 0, 1}}));
    EXPECT_EQ(after, (std::vector<Vec3>{{0, 0, 1}, {0, 0, 2}, {0, 0, 3}}));
}

// The mine at {0, 2} lies on the straight line, and its partner at {3, 3} has no rails beside it,
// so the tunnel is not used. The split still comes right after the mine, leaving only the finish
// for the second part.
TEST(PathFinder, RouteThatMerelyPassesAMineIsSplitThere) {
    TestBoard board;
    board.Load({"R . . X", "X . . .", "R . . .", "R . . ."}, {0, 0}, {0, 3});
    PathFinder::Route route;
    ASSERT_TRUE(board.Solve(route));
    ASSERT_EQ(CellsOf(*route), (Cells{{0, 3}, {0, 2}, {0, 1}, {0, 0}}));
    EXPECT_TRUE(board.finder.HasMines(*route));
    const auto [before, after] = board.finder.PathWithMineToPositions(*route);
    EXPECT_EQ(before, (std::vector<Vec3>{{0, 0, 0}, {0, 0, 1}, {0, 0, 2}}));
    EXPECT_EQ(after, (std::vector<Vec3>{{0, 0, 3}}));
}

// The first mine from the start is the last cell of the ride, so nothing is left for the second
// part.
TEST(PathFinder, MineOnTheFinishLeavesTheWholeRideBeforeIt) {
    TestBoard board;
    board.Load({"X . X", "R . .", "R . ."}, {0, 0}, {0, 2});
    PathFinder::Route route;
    ASSERT_TRUE(board.Solve(route));
    ASSERT_EQ(CellsOf(*route), (Cells{{0, 2}, {0, 1}, {0, 0}}));
    const auto [before, after] = board.finder.PathWithMineToPositions(*route);
    EXPECT_EQ(before, (std::vector<Vec3>{{0, 0, 0}, {0, 0, 1}, {0, 0, 2}}));
    EXPECT_TRUE(after.empty());
}

// With no mine to split at, the first part must equal the whole reversed route, and the second
// must be empty.
TEST(PathFinder, RouteWithoutMinesRidesWhollyBefore) {
    TestBoard board;
    board.Load({"R", "R"}, {0, 0}, {0, 1});
    PathFinder::Route route;
    ASSERT_TRUE(board.Solve(route));
    EXPECT_FALSE(board.finder.HasMines(*route));
    const auto [before, after] = board.finder.PathWithMineToPositions(*route);
    EXPECT_EQ(before, route->ReversePathToPositions());
    EXPECT_TRUE(after.empty());
}

TEST(PathFinder, RefusesAFieldWhoseSizeDiffersFromTheLevel) {
    // With a route and without one: a board without a route must not be answered before the
    // field's size is checked.
    for (const std::vector<std::string>& rows : {std::vector<std::string>{"R R", "R R"}, {"R .", ". R"}}) {
        TestBoard board;
        board.Load(rows, {1, 0}, {0, 1});
        Level wider = *board.level;
        // Only the size of this copy changes; the field was loaded for a 2 x 2 board, so the two
        // disagree in width alone.
        wider.size = {3, 2};
        PathFinder::Route route;
        EXPECT_THROW(board.finder.IsLevelCompleted(wider, *board.field, route), std::invalid_argument);
    }
}

// Up raises z, so the neighbour of {2, 2} is {2, 3}. The value 7 names no direction and must fall
// back to a zero shift and None. The last check fixes the order of the four directions, not just
// which ones they are.
TEST(PathFinder, DirectionTables) {
    struct Case {
        PathDirection direction;
        GridCoord shift;
        PathDirection opposite;
    } cases[] = {
        {PathDirection::None, {0, 0}, PathDirection::None},   {PathDirection::Left, {-1, 0}, PathDirection::Right},
        {PathDirection::Right, {1, 0}, PathDirection::Left},  {PathDirection::Up, {0, 1}, PathDirection::Down},
        {PathDirection::Down, {0, -1}, PathDirection::Up},    {PathDirection(7), {0, 0}, PathDirection::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PathFinder::GetDirectionShift(c.direction), c.shift) << int(c.direction);
        EXPECT_EQ(PathFinder::GetOppositeDirection(c.direction), c.opposite) << int(c.direction);
        EXPECT_EQ(PathFinder::GetNeighbourCoords({2, 2}, c.direction), (GridCoord{2, 2} + c.shift));
    }
    EXPECT_EQ(PathFinder::DIRECTIONS, (std::array<PathDirection, 4>{PathDirection::Up, PathDirection::Down,
                                                                         PathDirection::Left, PathDirection::Right}));
}

// A node's link points back to where the walk came from. The upper mine at {0, 2} is reached from
// the finish at {0, 3}, hence Up; the lower one at {3, 1} is reached by the tunnel, which has no
// grid direction, hence None. The counts are asserted first because the links are then indexed.
TEST(PathFinder, LinksRecordTheWayBackAndNoneThroughTheTunnel) {
    TestBoard board;
    board.Load({"R . . .", "X . . .", ". . . X", ". . . R"}, {3, 0}, {0, 3});
    PathFinder::Route route;
    ASSERT_TRUE(board.Solve(route));
    const auto& matrix = *board.finder.PathMatrix();
    const Pathfinder::PathNode& upperMine = *matrix(0, 2);
    const Pathfinder::PathNode& lowerMine = *matrix(3, 1);
    ASSERT_GE(upperMine.Count(), 1);
    EXPECT_EQ(upperMine[0].direction, PathDirection::Up);  // back towards the finish above it
    EXPECT_EQ(upperMine[0].point, board.finder.Finish());
    ASSERT_GE(lowerMine.Count(), 1);
    EXPECT_EQ(lowerMine[0].direction, PathDirection::None);
    EXPECT_EQ(board.finder.MineCoords(), (Cells{{0, 2}, {3, 1}}));
}

}  // namespace
}  // namespace Kelvane::Dunmoor
