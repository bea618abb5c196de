#pragma once
// Boards for the route-search tests, drawn as text (see level_text.h) and held as board models,
// with a route search of their own that draws from a generator seeded for the test.
#include <algorithm>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "tests/support/level_text.h"
#include "level/level.h"
#include "pathfinder/path_finder.h"
#include "pathfinder/route_precheck.h"
#include "platform/engine/random.h"
#include "rules/board_model.h"

namespace Kelvane::Dunmoor::Testing {

// Load sets a new board up: any cells of the level's shape, as the route search takes them.
class TestBoard {
public:
    explicit TestBoard(uint64_t seed = 1) { random.Seed(seed); }

    BoardModel& Load(Level newLevel) {
        level = std::make_unique<Level>(std::move(newLevel));
        field = std::make_unique<BoardModel>(BoardModel::AnyCells(*level));
        return *field;
    }
    BoardModel& Load(const std::vector<std::string>& rowsTopFirst, GridCoord start, GridCoord finish) {
        return Load(MakeLevel(rowsTopFirst, start, finish));
    }

    bool Solve(PathFinder::Route& route) { return finder.IsLevelCompleted(*level, *field, route); }

    Random random;
    PathFinder finder{random};
    std::unique_ptr<Level> level;
    std::unique_ptr<BoardModel> field;
};

// Routes as their cells, in an order of their own so that they can be kept in sets.
using Cells = std::vector<GridCoord>;
struct RouteOrder {
    bool operator()(const Cells& a, const Cells& b) const {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](GridCoord p, GridCoord q) {
            return p.x != q.x ? p.x < q.x : p.z < q.z;
        });
    }
};
using RouteSet = std::set<Cells, RouteOrder>;

inline std::vector<GridCoord> CellsOf(const Pathfinder::Path& path) {
    std::vector<GridCoord> cells;
    for (const Pathfinder::PathNode* node : path.pathNodes) cells.push_back(node->Coords());
    return cells;
}

}  // namespace Kelvane::Dunmoor::Testing

namespace Kelvane::Dunmoor {
inline void PrintTo(RoutePrecheck::Verdict verdict, std::ostream* os) {
    *os << (verdict == RoutePrecheck::Verdict::NoRoute ? "NoRoute" : "MaybeRoute");
}
}  // namespace Kelvane::Dunmoor
