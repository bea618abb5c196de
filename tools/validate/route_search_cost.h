#pragma once
// What the game's completion test costs on a level's boards. The test runs after every slide on
// the main thread, and its price grows exponentially with the rails on the board, so a level is
// judged by the slowest board a player can plausibly reach, not only by its solved layout.
#include <cstdint>

#include "level/level.h"

namespace Kelvane::Tools {

struct RouteSearchCost {
    double solvedLayoutMicros = 0;  // PathFinder::IsLevelCompleted on the solved layout (`items`)
    double worstMicros = 0;         // the slowest board timed (solved layout included)
    double medianMicros = 0;
    int boardsTimed = 0;
};

// Times the game's own PathFinder::IsLevelCompleted, on board models as the game's board
// controller holds them, on the solved layout, on the board as received and on
// `randomBoards` boards reached from it by random legal slides (seeded). Each board is timed as the
// best of a few repeats so that one preemption does not make a level look costly.
RouteSearchCost MeasureRouteSearch(const Dunmoor::Level& level, int randomBoards = 300, uint64_t seed = 1);

// The same, but it stops after the first board slower than `stopAboveMicros`: one such board is
// enough to call a level too costly, and a costly level's boards can take seconds each.
RouteSearchCost MeasureRouteSearchUntil(const Dunmoor::Level& level, double stopAboveMicros, int randomBoards = 300,
                                        uint64_t seed = 1);

}  // namespace Kelvane::Tools
