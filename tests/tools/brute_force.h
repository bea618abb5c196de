#pragma once
// An obvious search to hold the solver and the generator to: every sequence of swipes, shortest
// first, with nothing clever that could share a fault with the code under test.
#include "tools/solver/board_names.h"

namespace Kelvane::Tools::Testing {

inline bool SomeSequenceSolves(const BoardModel& board, int swipes) {
    if (swipes == 0) return board.IsSolved();
    for (SwipeDirection swipe : kSwipeDirections) {
        if (!board.CanSlide(swipe)) continue;
        BoardModel next = board;
        next.Slide(swipe);
        if (SomeSequenceSolves(next, swipes - 1)) return true;
    }
    return false;
}

// Iterative deepening: the first length at which some sequence ends on a solved board (a sequence
// that passes a solved board on its way is never the first, since the shorter one came first), or
// -1 when none of at most `maxSwipes` does.
inline int ShortestByDeepening(const BoardModel& board, int maxSwipes) {
    for (int swipes = 0; swipes <= maxSwipes; ++swipes)
        if (SomeSequenceSolves(board, swipes)) return swipes;
    return -1;
}

}  // namespace Kelvane::Tools::Testing
