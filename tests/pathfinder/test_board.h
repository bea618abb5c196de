#pragma once
// Boards for the route-search tests, drawn as text (see level_text.h) and set up as a real
// playing field.
#include <algorithm>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "tests/support/level_text.h"
#include "board/level_controller.h"
#include "board/playing_field.h"
#include "level/level.h"
#include "pathfinder/path_finder.h"
#include "pathfinder/route_precheck.h"
#include "platform/engine/engine.h"
#include "scene/board_assembly.h"

namespace Kelvane::Dunmoor::Testing {

// A headless scene with a board controller and the game's board pieces; Load sets a new board up the
// way a level load does (every piece back first).
class TestBoard {
public:
    explicit TestBoard(uint64_t seed = 1) {
        engine.GetRandom().Seed(seed);
        engine.CreateObject("LevelController").AddComponent<LevelController>();
    }

    PlayingField& Load(Level newLevel) {
        board.ReturnAll();
        field.reset();
        level = std::make_unique<Level>(std::move(newLevel));
        field = std::make_unique<PlayingField>(*level, board.Pieces());
        return *field;
    }
    PlayingField& Load(const std::vector<std::string>& rowsTopFirst, GridCoord start, GridCoord finish) {
        return Load(MakeLevel(rowsTopFirst, start, finish));
    }

    bool Solve(PathFinder::Route& route) { return PathFinder::IsLevelCompleted(*level, *field, route); }

    Engine engine;
    BoardAssembly board{engine};
    std::unique_ptr<Level> level;
    std::unique_ptr<PlayingField> field;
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
