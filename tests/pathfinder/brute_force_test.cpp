// The route search against a separate, obvious enumeration of routes on random small boards:
// both must agree on whether each board is solved, and the search must pick from exactly the
// routes the enumeration finds, each once. And the completion test against the search without
// its quick look first: the same answers, routes and random draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <set>
#include <vector>

#include "level/cell_types.h"
#include "pathfinder/path_finder.h"
#include "pathfinder/route_precheck.h"
#include "platform/engine/random.h"
#include "test_board.h"

namespace Kelvane::Dunmoor {
namespace {

using Testing::Cells;
using Testing::CellsOf;
using Testing::RouteSet;

// Every simple route from the finish to the start over orthogonally adjacent Rails cells, or
// from one mine cell to the other when there are exactly two, passing every gold cell.
class RouteEnumerator {
public:
    explicit RouteEnumerator(const Level& level) : level_(level) {
        for (int32_t x = 0; x < level.size.x; ++x)
            for (int32_t z = 0; z < level.size.z; ++z) {
                const GridCoord c{x, z};
                if (Extra(c) == CellExtraProperty::Mine) mines_.push_back(c);
                if (Extra(c) == CellExtraProperty::Gold && !(c == level.start) && !(c == level.finish))
                    gold_.push_back(c);
            }
    }

    RouteSet Routes() {
        routes_.clear();
        if (Type(level_.finish) != CellType::Rails) return routes_;
        Cells route{level_.finish};
        Walk(route);
        return routes_;
    }

private:
    CellType Type(GridCoord c) const { return CellType(level_.itemsShuffled[size_t(c.x)].ints[size_t(c.z)]); }
    CellExtraProperty Extra(GridCoord c) const {
        return CellExtraProperty(level_.extraProps[size_t(c.x)].ints[size_t(c.z)]);
    }
    bool Inside(GridCoord c) const { return c.x >= 0 && c.z >= 0 && c.x < level_.size.x && c.z < level_.size.z; }

    void Walk(Cells& route) {
        const GridCoord here = route.back();
        if (here == level_.start) {
            const bool allGold = std::all_of(gold_.begin(), gold_.end(), [&](GridCoord g) {
                return std::find(route.begin(), route.end(), g) != route.end();
            });
            if (allGold) routes_.insert(route);
            return;
        }
        std::vector<GridCoord> next;
        for (GridCoord step : {GridCoord{0, 1}, GridCoord{0, -1}, GridCoord{-1, 0}, GridCoord{1, 0}})
            if (Inside(here + step) && Type(here + step) == CellType::Rails) next.push_back(here + step);
        if (mines_.size() == 2 && (here == mines_[0] || here == mines_[1]))
            next.push_back(here == mines_[0] ? mines_[1] : mines_[0]);
        for (GridCoord n : next) {
            if (std::find(route.begin(), route.end(), n) != route.end()) continue;
            route.push_back(n);
            Walk(route);
            route.pop_back();
        }
    }

    const Level& level_;
    std::vector<GridCoord> mines_;
    std::vector<GridCoord> gold_;
    RouteSet routes_;
};

// The random boards: 2 x 2 up to the largest size, rails on a share of the cells in the range.
// As a level file may hold them, gold bars and mines stand on rails and there are no mines or
// two; odd ones put them on any cell and have anything from no mine to three.
struct BoardShape {
    int32_t maxWidth = 4;
    int32_t maxHeight = 5;
    float minRailShare = 0.35f;
    float maxRailShare = 0.85f;
    bool oddExtras = false;
};

// A random board: rails as the shape says, up to three gold bars, mines as the shape says.
Level RandomBoard(Random& random, const BoardShape& shape = {}) {
    const int32_t width = random.Range(2, shape.maxWidth + 1);
    const int32_t height = random.Range(2, shape.maxHeight + 1);
    const float railShare = random.Range(shape.minRailShare, shape.maxRailShare);
    Level level;
    level.size = {width, height};
    std::vector<GridCoord> carriers;  // the cells that may take a gold bar or a mine
    for (int32_t x = 0; x < width; ++x) {
        std::vector<int32_t> types, extras(size_t(height), 0);
        for (int32_t z = 0; z < height; ++z) {
            int32_t type = random.Value() < railShare ? 2 : random.Range(0, 4);
            types.push_back(type);
            if (type == 2 || shape.oddExtras) carriers.push_back({x, z});
        }
        level.itemsShuffled.emplace_back(types);
        level.extraProps.emplace_back(extras);
    }
    level.start = {random.Range(0, width), 0};
    level.finish = {random.Range(0, width), height - 1};
    const auto mark = [&](CellExtraProperty extra) {
        if (carriers.empty()) return;
        const size_t pick = size_t(random.Range(0, int32_t(carriers.size())));
        const GridCoord c = carriers[pick];
        carriers.erase(carriers.begin() + std::ptrdiff_t(pick));
        level.extraProps[size_t(c.x)].ints[size_t(c.z)] = int32_t(extra);
    };
    const int32_t gold = random.Range(0, 4);
    for (int32_t i = 0; i < gold; ++i) mark(CellExtraProperty::Gold);
    if (shape.oddExtras) {
        for (int32_t mines = random.Range(0, 4); mines > 0; --mines) mark(CellExtraProperty::Mine);
    } else if (random.Value() < 0.35f && carriers.size() >= 2) {
        mark(CellExtraProperty::Mine);
        mark(CellExtraProperty::Mine);
    }
    level.items = level.itemsShuffled;
    return level;
}

TEST(PathFinderAgainstEnumeration, AgreeOnRandomBoards) {
    Random boards(20240611);
    Testing::TestBoard board(99);
    int solved = 0, withGold = 0, withMines = 0;
    constexpr int kBoards = 3000;
    for (int i = 0; i < kBoards; ++i) {
        Level level = RandomBoard(boards);
        const RouteSet expected = RouteEnumerator(level).Routes();
        board.Load(std::move(level));
        PathFinder::Route route;
        const bool answer = board.Solve(route);
        ASSERT_EQ(answer, !expected.empty()) << "board " << i;
        if (!answer) continue;
        ++solved;
        if (!board.finder.MineCoords().empty()) ++withMines;
        if (board.finder.StationaryPoints().size() > 2) ++withGold;
        std::vector<Cells> candidates;
        for (const PathFinder::Route& r : board.finder.CandidateRoutes()) candidates.push_back(CellsOf(*r));
        std::sort(candidates.begin(), candidates.end(), Testing::RouteOrder());
        ASSERT_EQ(candidates, std::vector<Cells>(expected.begin(), expected.end())) << "board " << i;
        ASSERT_TRUE(expected.count(CellsOf(*route))) << "board " << i;
    }
    // The comparison means something only if many boards are solved, with gold and with mines.
    EXPECT_GT(solved, kBoards / 5);
    EXPECT_GT(withGold, kBoards / 20);
    EXPECT_GT(withMines, kBoards / 50);
    std::printf("%d of %d boards solved, %d of them with gold, %d with mines\n", solved, kBoards, withGold, withMines);
}

// What one completion test gave: its answer, the routes it picked from in their order, the route
// it picked, and the number the engine's generator draws next.
struct Outcome {
    bool solved = false;
    std::vector<Cells> candidates;
    Cells route;
    uint32_t nextRandom = 0;
    bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& o, std::ostream* os) {
    *os << (o.solved ? "solved" : "not solved") << ", " << o.candidates.size() << " candidates, route "
        << ::testing::PrintToString(o.route) << ", next random " << o.nextRandom;
}

using CompletionTest = bool (PathFinder::*)(const Level&, const BoardModel&, PathFinder::Route&);

Outcome OutcomeOf(Testing::TestBoard& board, CompletionTest test) {
    Outcome outcome;
    PathFinder::Route route;
    outcome.solved = (board.finder.*test)(*board.level, *board.field, route);
    if (outcome.solved) {
        for (const PathFinder::Route& r : board.finder.CandidateRoutes()) outcome.candidates.push_back(CellsOf(*r));
        outcome.route = CellsOf(*route);
    }
    outcome.nextRandom = board.random.NextUInt();
    return outcome;
}

TEST(QuickLookBeforeTheSearch, ChangesNoAnswerRouteOrRandomDraw) {
    struct BoardSet {
        const char* name;
        BoardShape shape;
        int boards;
    } const sets[] = {
        {"boards a level may hold, up to 4 x 5", {4, 5, 0.35f, 0.85f, false}, 1500},
        {"odd boards, up to 4 x 5", {4, 5, 0.35f, 0.85f, true}, 1500},
        {"sparser boards a level may hold, up to 6 x 8", {6, 8, 0.4f, 0.6f, false}, 300},
    };
    Random boards(20250301);
    Testing::TestBoard board(5);
    for (const BoardSet& set : sets) {
        int solved = 0, withGold = 0, withMines = 0, provedUnsolved = 0, onlyRoute = 0;
        for (int i = 0; i < set.boards; ++i) {
            board.Load(RandomBoard(boards, set.shape));
            // Both tests from the same generator state: the whole enumeration, then the test
            // with the quick look first.
            const Random before = board.random;
            const Outcome full = OutcomeOf(board, &PathFinder::SearchAllRoutes);
            board.random = before;
            const Outcome quick = OutcomeOf(board, &PathFinder::IsLevelCompleted);
            ASSERT_EQ(quick, full) << set.name << ", board " << i;

            const RoutePrecheck::Verdict verdict = RoutePrecheck::Check(*board.level, *board.field);
            if (full.solved) {
                ++solved;
                withGold += board.finder.StationaryPoints().size() > 2;
                withMines += !board.finder.MineCoords().empty();
                ASSERT_EQ(verdict, RoutePrecheck::Verdict::MaybeRoute) << set.name << ", board " << i;
                // The boards the completion test answered by the look's one route, without the stages.
                const RoutePrecheck::Look look = RoutePrecheck::LookForRoutes(*board.level, *board.field);
                if (!look.onlyRoute.empty()) {
                    ++onlyRoute;
                    ASSERT_EQ(full.candidates, std::vector<Cells>{look.onlyRoute}) << set.name << ", board " << i;
                }
            } else {
                provedUnsolved += verdict == RoutePrecheck::Verdict::NoRoute;
            }
        }
        // Boards of these sizes never exhaust the look's steps, so it proves every unsolved one.
        EXPECT_EQ(provedUnsolved, set.boards - solved) << set.name;
        // And the comparison means something only with many solved boards, gold and mines among them.
        EXPECT_GT(solved, set.boards / 10) << set.name;
        EXPECT_GT(withGold, set.boards / 50) << set.name;
        EXPECT_GT(withMines, set.boards / 100) << set.name;
        // The one-route answer is taken often enough to be compared here.
        EXPECT_GT(onlyRoute, solved / 10) << set.name;
        std::printf("%s: %d of %d solved, %d of them with gold, %d with mines, %d answered by the only route\n",
                    set.name, solved, set.boards, withGold, withMines, onlyRoute);
    }
}

}  // namespace
}  // namespace Kelvane::Dunmoor
