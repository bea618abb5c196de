#pragma once
// The fewest swipes that solve a board: breadth first over the boards slides reach, each board
// seen once. The game tests the board after every slide and stops at the first solved one, so a
// solution never passes a solved board on its way; the shortest one cannot, since it would have
// stopped there.
#include <cstdint>
#include <vector>

#include "rules/board_model.h"
#include "rules/swipe_direction.h"

namespace Kelvane::Dunmoor {

struct Solution {
    enum class Outcome : int32_t {
        Solved = 0,        // `moves` is one of the shortest solutions (empty: solved as it stands)
        Unsolvable = 1,    // every board the slides reach was searched and none is solved
        LimitReached = 2,  // the state limit came first: no solution within it
    };

    Outcome outcome = Outcome::LimitReached;
    std::vector<SwipeDirection> moves;
    uint64_t statesExplored = 0;  // distinct boards seen, the one searched from included
    double seconds = 0.0;         // wall-clock time of the search
};

// About 350 MB of memory at most, and seconds of time.
inline constexpr uint64_t kDefaultStateLimit = 10'000'000;

// Searches from `board` until a solved board is found, every reachable board was seen, or
// `stateLimit` distinct boards were seen without a solution.
Solution Solve(const BoardModel& board, uint64_t stateLimit = kDefaultStateLimit);

}  // namespace Kelvane::Dunmoor
