/*
 * Checks the parts the search builds on, namely nodes, paths, chains of paths and the per-cell
 * matrix, without running a search. The fixture's arena makes the nodes, points, paths and chains,
 * and they are passed on by reference, so most comparisons ask for the same object and not for
 * equal coordinates. A path is an ordered list of nodes; a chain joins paths where the last node
 * of one is the first node of the next, and can be flattened into one complete path.
 */
#include <gtest/gtest.h>

#include <set>

#include "pathfinder/complex_path.h"
#include "pathfinder/path.h"
#include "pathfinder/path_matrix.h"
#include "pathfinder/search_arena.h"
#include "test_board.h"

namespace Pathfinder {
namespace {

using Kelvane::GridCoord;
using Kelvane::Vec3;

// A line of nodes along z, with points where the walk's ends would put them.
class PathModel : public ::testing::Test {
protected:
    PathNode& Node(int32_t z) { return arena.NewNode(GridCoord{0, z}); }
    // Builds the node from a stationary point instead of bare coordinates, so the node can later
    // be asked for that point.
    PathNode& PointNode(int32_t z, StationaryPoint::Type type) { return arena.NewNode(arena.NewPoint({0, z}, type)); }
    // Keeps the given order and stores the nodes themselves, so one node can belong to several
    // paths, as a junction must.
    Path& PathOf(std::initializer_list<PathNode*> nodes) {
        Path& p = arena.NewPath();
        for (PathNode* n : nodes) p.AddNode(*n);
        return p;
    }

    // GoogleTest creates the fixture anew for each test, so no test sees another's nodes. The
    // references taken from it are used until the test ends.
    SearchArena arena;
};

// The gold node ends the first path and begins the second, so joining 3 and 3 nodes must give 5,
// not 6. A chain of one path has no junction and must lose nothing.
TEST_F(PathModel, CompletePathKeepsEveryJunctionOnce) {
    PathNode& f = PointNode(4, StationaryPoint::Type::Finish);
    PathNode& a = Node(3);
    PathNode& g = PointNode(2, StationaryPoint::Type::Gold);
    PathNode& b = Node(1);
    PathNode& s = PointNode(0, StationaryPoint::Type::Start);

    ComplexPath& single = arena.NewComplexPath(PathOf({&f, &a, &g}));
    EXPECT_EQ(single.MakeCompletePath().pathNodes, (std::vector<PathNode*>{&f, &a, &g}));

    ComplexPath& chain = arena.NewComplexPath(PathOf({&f, &a, &g}));
    chain.AddPath(PathOf({&g, &b, &s}));
    EXPECT_EQ(chain.MakeCompletePath().pathNodes, (std::vector<PathNode*>{&f, &a, &g, &b, &s}));
    EXPECT_EQ(&chain.First(), &f);
    EXPECT_EQ(&chain.Last(), &s);
}

// The chain holds f, a and g and is not extended in the loop, so each case is judged against the
// same three nodes. Only g, its end, may be shared, and only as the first node of the next path:
// {g, b, s} passes, while {g, a, s} starts correctly but meets a again.
TEST_F(PathModel, NextPathMustStartAtTheChainsEndAndMeetItNowhereElse) {
    PathNode& f = PointNode(4, StationaryPoint::Type::Finish);
    PathNode& a = Node(3);
    PathNode& g = PointNode(2, StationaryPoint::Type::Gold);
    PathNode& b = Node(1);
    PathNode& s = PointNode(0, StationaryPoint::Type::Start);
    PathNode& elsewhere = Node(7);
    Path& first = PathOf({&f, &a, &g});
    ComplexPath& chain = arena.NewComplexPath(first);

    struct Case {
        const char* name;
        Path* path;
        bool accepted;
    } cases[] = {
        {"continues at the junction", &PathOf({&g, &b, &s}), true},
        {"starts elsewhere", &PathOf({&b, &s}), false},
        {"already in the chain", &first, false},
        {"leads back to the finish", &PathOf({&g, &elsewhere, &f}), false},
        {"crosses the chain's middle", &PathOf({&g, &a, &s}), false},
    };
    for (const Case& c : cases) EXPECT_EQ(chain.ValidateNextPath(*c.path), c.accepted) << c.name;
}

// The gold node lies inside the path and not at either end, so the chain must not report its
// point, although the node is there.
TEST_F(PathModel, OnlyPathEndsCountAsTouchedPoints) {
    PathNode& f = PointNode(3, StationaryPoint::Type::Finish);
    PathNode& g = PointNode(2, StationaryPoint::Type::Gold);  // in the middle of a path
    PathNode& s = PointNode(0, StationaryPoint::Type::Start);
    ComplexPath& chain = arena.NewComplexPath(PathOf({&f, &g, &Node(1), &s}));
    EXPECT_TRUE(chain.ContainsStationaryPoint(*s.StationaryPoint()));
    EXPECT_TRUE(chain.ContainsStationaryPoint(*f.StationaryPoint()));
    EXPECT_FALSE(chain.ContainsStationaryPoint(*g.StationaryPoint()));
}

// A clone has its own list but the same elements: adding b to the original after cloning must not
// reach the copy, while a is found in both. A cloned chain gets a new id and keeps the same paths.
TEST_F(PathModel, ClonesShareTheirParts) {
    PathNode& a = Node(0);
    PathNode& b = Node(1);
    Path& path = PathOf({&a});
    Path& copy = path.Clone();
    EXPECT_NE(&copy, &path);
    EXPECT_TRUE(copy.ContainsNode(a));
    path.AddNode(b);
    EXPECT_TRUE(path.ContainsNode(b));
    EXPECT_FALSE(copy.ContainsNode(b));

    ComplexPath& chain = arena.NewComplexPath(path);
    ComplexPath& chainCopy = chain.Clone();
    EXPECT_NE(chainCopy.Id(), chain.Id());
    EXPECT_EQ(chainCopy.paths, chain.paths);
}

// Each new chain takes the counter's current value and then moves it on by one. At INT32_MAX the
// step must land on INT32_MIN; a plain signed increment there would be undefined behaviour in C++.
TEST_F(PathModel, IdsKeepGrowingAndWrapInsteadOfOverflowing) {
    const int32_t before = arena.COUNTER;
    ComplexPath& one = arena.NewComplexPath();
    ComplexPath& two = arena.NewComplexPath();
    EXPECT_EQ(one.Id(), before);
    EXPECT_EQ(two.Id(), before + 1);
    EXPECT_EQ(arena.COUNTER, before + 2);

    arena.COUNTER = INT32_MAX;
    EXPECT_EQ(arena.NewComplexPath().Id(), INT32_MAX);
    EXPECT_EQ(arena.COUNTER, INT32_MIN);
    arena.COUNTER = before + 2;
}

// A cell {x, z} becomes {x, 0, z}, so {1, 2} turns into {1, 0, 2}. A path of one node must work
// too.
TEST_F(PathModel, PositionsRunForwardOrBackwardAtHeightZero) {
    Path& one = arena.NewPath();
    one.AddNode(arena.NewNode(GridCoord{3, 0}));
    EXPECT_EQ(one.ReversePathToPositions(), (std::vector<Vec3>{{3, 0, 0}}));

    Path& route = arena.NewPath();
    for (GridCoord c : {GridCoord{1, 2}, GridCoord{1, 1}, GridCoord{2, 1}}) route.AddNode(arena.NewNode(c));
    EXPECT_EQ(route.PathToPositions(), (std::vector<Vec3>{{1, 0, 2}, {1, 0, 1}, {2, 0, 1}}));
    EXPECT_EQ(route.ReversePathToPositions(), (std::vector<Vec3>{{2, 0, 1}, {1, 0, 1}, {1, 0, 2}}));
}

// An empty path or chain has no end node to refer to, so asking for one must throw and not return
// a dangling reference.
TEST_F(PathModel, EmptyPathsRefuseTheirEnds) {
    Path& empty = arena.NewPath();
    EXPECT_THROW(empty.First(), std::out_of_range);
    EXPECT_THROW(empty.Last(), std::out_of_range);
    EXPECT_THROW(arena.NewComplexPath().Last(), std::out_of_range);
}

// The board is 2 wide and 3 high. Six distinct pointers prove that no two cells of the filled
// matrix share an object.
TEST(PathMatrix, MadeEmptyOrFilledWithItsOwnObjects) {
    const Kelvane::Dunmoor::Level level = Kelvane::Dunmoor::Testing::MakeLevel({"R R", "R R", "R R"}, {0, 0}, {0, 2});
    Kelvane::Dunmoor::PathMatrix<PathNode> empty(level, false);
    Kelvane::Dunmoor::PathMatrix<PathNode> filled(level, true);
    std::set<PathNode*> distinct;
    for (int32_t i = 0; i < 2; ++i)
        for (int32_t j = 0; j < 3; ++j) {
            EXPECT_EQ(empty(i, j), nullptr);
            ASSERT_NE(filled(i, j), nullptr);
            distinct.insert(filled(i, j));
        }
    EXPECT_EQ(distinct.size(), 6u);
    // The extra parentheses are needed because the macro would otherwise split its arguments at
    // the comma inside the braces.
    EXPECT_EQ(filled[(GridCoord{1, 2})], filled(1, 2));
    // Column 2 is one past the last, and z = -1 lies below the first; both ways of indexing must
    // check their bounds.
    EXPECT_THROW(filled(2, 0), std::out_of_range);
    EXPECT_THROW(filled[(GridCoord{0, -1})], std::out_of_range);
}

}  // namespace
}  // namespace Pathfinder
