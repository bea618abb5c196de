#pragma once
// The hint: the next slide from the board as the player moved it towards a solved board, found by
// a breadth-first search over the boards slides reach that stops at a budget of boards.
//
// Besides the solved boards, the search knows how far some boards are from one: each board on the
// level's answer from its start (the answer's length less the slides made of it), and each board
// the player passed on the way here (back along those slides to the start, then the answer). The
// hint starts the shortest route to any of them it finds, and the search ends at the depth where
// nothing shorter can turn up, or at the budget. The board one slide back is always found, so an
// unsolved board of a level with a known answer always has a hint.
//
// Following the hints always ends on a solved board, each hint's route one slide shorter than the
// last: the search only believes what it saw at a depth it searched through entirely within the
// budget, and the boards within one slide less of the next board lie inside those, so the next
// search sees the same route. From the start, the hints follow a route as short as the answer.
//
// Usage:
//   const Hint hint = FindHint(board, BoardModel(level), ParseSwipes(level.answer).value_or({}), slidesMade);
//   if (hint.swipe) ShowArrow(*hint.swipe);
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "rules/board_model.h"
#include "rules/swipe_direction.h"

namespace Kelvane::Dunmoor {

struct HintLimits {
    // The boards one search may hold. On the shipped levels' worst boards (bench/hint_bench.cpp)
    // a search this size takes about 75 ms natively and 14 MB at its peak, the table of boards
    // seen and the queue: a search costs about 250 ns a board. Raised to 5: the first slides
    // are always searched.
    uint64_t maxBoards = 300'000;
};

struct Hint {
    std::optional<SwipeDirection> swipe;  // the next slide to make; none when the board is solved or nothing helps
    int32_t movesToSolve = 0;             // the length of the route the hint starts (0 when solved)
    uint64_t boardsSearched = 0;
};

// The next slide from `board` (the board as the player moved it) towards a solved board.
// `start` is the level's board as received, `answer` a shortest solution from it (Level::answer
// parsed; may be empty when unknown), `history` the slides that took `start` to `board`. An answer
// that does not solve `start`, or a history that does not lead to `board`, is not trusted; without
// an answer the boards passed lead nowhere known, and the search looks for solved boards alone.
Hint FindHint(const BoardModel& board, const BoardModel& start, std::span<const SwipeDirection> answer,
              std::span<const SwipeDirection> history, HintLimits limits = {});

}  // namespace Kelvane::Dunmoor
