#include "rules/solver.h"

#include <algorithm>
#include <array>
#include <chrono>

#include "rules/state_table.h"

namespace Kelvane::Dunmoor {

namespace {

// From the solved board back to `origin`, undoing the swipe that first reached each board.
std::vector<SwipeDirection> MovesTo(BoardModel board, BoardKey origin, const StateTable& seen) {
    std::vector<SwipeDirection> moves;
    while (!(board.Key() == origin)) {
        const SwipeDirection swipe = seen.ReachedBy(board.Key());
        moves.push_back(swipe);
        board.Slide(Opposite(swipe));
    }
    std::reverse(moves.begin(), moves.end());
    return moves;
}

}  // namespace

Solution Solve(const BoardModel& board, uint64_t stateLimit) {
    const auto began = std::chrono::steady_clock::now();
    Solution solution;
    const auto answer = [&](Solution::Outcome outcome, uint64_t explored) {
        solution.outcome = outcome;
        solution.statesExplored = explored;
        solution.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        return solution;
    };

    if (board.IsSolved()) return answer(Solution::Outcome::Solved, 1);
    if (stateLimit <= 1) return answer(Solution::Outcome::LimitReached, 1);

    StateTable seen;
    seen.Insert(board.Key(), SwipeDirection::Left);  // no swipe reached it; MovesTo stops there
    // Every board seen, in the order it was first reached: the queue of the search, read from
    // `next` on, with the boards before it already expanded.
    std::vector<BoardKey> order{board.Key()};
    BoardModel here = board;
    for (size_t next = 0; next < order.size(); ++next) {
        here.Restore(order[next]);
        std::array<BoardKey, 4> reached{};
        for (SwipeDirection swipe : kSwipeDirections) {
            if (!here.CanSlide(swipe)) continue;
            here.Slide(swipe);
            reached[size_t(swipe)] = here.Key();
            seen.Prefetch(reached[size_t(swipe)]);
            here.Slide(Opposite(swipe));
        }
        for (SwipeDirection swipe : kSwipeDirections) {
            if (!here.CanSlide(swipe) || !seen.Insert(reached[size_t(swipe)], swipe)) continue;
            here.Slide(swipe);
            if (here.IsSolved()) {
                solution.moves = MovesTo(here, board.Key(), seen);
                return answer(Solution::Outcome::Solved, seen.Size());
            }
            here.Slide(Opposite(swipe));
            if (seen.Size() >= stateLimit) return answer(Solution::Outcome::LimitReached, seen.Size());
            order.push_back(reached[size_t(swipe)]);
        }
    }
    return answer(Solution::Outcome::Unsolvable, seen.Size());
}

}  // namespace Kelvane::Dunmoor
