#pragma once
// Makes a level: a solved layout (a rails route from the finish on the top row to the start on the
// bottom row through every gold bar and, with mines, through the tunnel; decoy rails, plain tiles,
// static ground and one hole around it), then shuffled by legal slides from that layout, so that
// it stays solvable, until the solver's fewest moves reach the difficulty asked for. With mines,
// the fewest-move solution's route needs the tunnel too.
//
// Everything is drawn from one SeededRandom of the request's seed and the solver is deterministic,
// so a request always makes the same level.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

#include "level/level.h"
#include "platform/engine/math.h"
#include "tools/solver/board_names.h"

namespace Kelvane::Tools {

struct GenerateRequest {
    GridCoord size{3, 3};             // x columns, z rows
    int32_t gold = 0;                 // gold bars on the route
    int32_t mines = 0;                // 0 or 2
    int32_t minMoves = 1;             // the fewest moves the shuffled board must need at least
    std::optional<int32_t> maxMoves;  // and at most, when given
    uint64_t seed = 1;
    // Boards the solver may see per search; a shuffle it cannot solve within them is too hard.
    uint64_t stateLimit = kDefaultStateLimit;
    int32_t attempts = 40;  // solved layouts tried before giving up
};

struct GeneratedLevel {
    // itemsShuffled: the board the player receives; items: the solved board its fewest-move
    // solution ends on (the board is slid from it); isLevelCorrect true, needUpdateShuffle false.
    Dunmoor::Level level;
    std::vector<SwipeDirection> moves;  // one of the fewest-move solutions of itemsShuffled
    uint64_t statesExplored = 0;        // by the search that found `moves`
    double solveSeconds = 0.0;          // that search's time
    int32_t attempts = 0;               // solved layouts made, the kept one included
};

// A request that cannot be met: what was wrong with it, or the closest the attempts came.
class GenerateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws GenerateError for a request outside what the game's boards hold (sizes, mines other
// than 0 or 2, more gold and mines than the board has room for, moves below 1 or a maximum below
// the minimum) and when no attempt reaches the moves asked for.
GeneratedLevel GenerateLevel(const GenerateRequest& request);

}  // namespace Kelvane::Tools
