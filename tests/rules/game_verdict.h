#pragma once
// The game's own completion test on a board model: the route search the board controller asks
// after every slide, which enumerates routes where the model's IsSolved only looks for one.
#include <utility>

#include "level/level.h"
#include "pathfinder/path_finder.h"
#include "platform/engine/random.h"
#include "rules/board_model.h"

namespace Kelvane::Dunmoor::Testing {

class GameVerdict {
public:
    GameVerdict() { random_.Seed(7); }

    // `level` gives everything but the cell types, which come from `board`.
    bool IsSolved(const Level& level, const BoardModel& board) {
        PathFinder::Route route;
        return finder_.IsLevelCompleted(level, board, route);
    }

    bool IsSolved(const Level& level) { return IsSolved(level, BoardModel::AnyCells(level)); }

private:
    Random random_;
    PathFinder finder_{random_};
};

}  // namespace Kelvane::Dunmoor::Testing
