// The route search against a separate, obvious enumeration of routes on random small boards:
// both must agree on whether each board is solved, and the search must pick from exactly the
// routes the enumeration finds, each once.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "level/cell_types.h"
#include "pathfinder/path_finder.h"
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

// A random board up to 4 x 5: rails on 35-85 % of the cells, up to three gold bars, and no
// mines or two, all on rails, as a level file may hold them.
Level RandomBoard(Random& random) {
    const int32_t width = random.Range(2, 5);
    const int32_t height = random.Range(2, 6);
    const float railShare = random.Range(0.35f, 0.85f);
    Level level;
    level.size = {width, height};
    std::vector<GridCoord> rails;
    for (int32_t x = 0; x < width; ++x) {
        std::vector<int32_t> types, extras(size_t(height), 0);
        for (int32_t z = 0; z < height; ++z) {
            int32_t type = random.Value() < railShare ? 2 : random.Range(0, 4);
            types.push_back(type);
            if (type == 2) rails.push_back({x, z});
        }
        level.itemsShuffled.emplace_back(types);
        level.extraProps.emplace_back(extras);
    }
    level.start = {random.Range(0, width), 0};
    level.finish = {random.Range(0, width), height - 1};
    const auto mark = [&](CellExtraProperty extra) {
        if (rails.empty()) return;
        const size_t pick = size_t(random.Range(0, int32_t(rails.size())));
        const GridCoord c = rails[pick];
        rails.erase(rails.begin() + std::ptrdiff_t(pick));
        level.extraProps[size_t(c.x)].ints[size_t(c.z)] = int32_t(extra);
    };
    const int32_t gold = random.Range(0, 4);
    for (int32_t i = 0; i < gold; ++i) mark(CellExtraProperty::Gold);
    if (random.Value() < 0.35f && rails.size() >= 2) {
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
        if (!PathFinder::MineCoords().empty()) ++withMines;
        if (PathFinder::StationaryPoints().size() > 2) ++withGold;
        std::vector<Cells> candidates;
        for (const PathFinder::Route& r : PathFinder::CandidateRoutes()) candidates.push_back(CellsOf(*r));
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

}  // namespace
}  // namespace Kelvane::Dunmoor
