#include "rules/hint_search.h"

#include <algorithm>
#include <array>
#include <limits>

#include "rules/state_table.h"

namespace Kelvane::Dunmoor {

namespace {

constexpr int32_t kUnknown = std::numeric_limits<int32_t>::max();
// The board itself and the four a slide reaches: the search always holds them, so the slide back
// along the player's own way is always seen.
constexpr uint64_t kFewestBoards = 5;

// A board whose distance to a solved board is known, and the slide its known route starts with.
struct Known {
    int32_t remaining = kUnknown;
    SwipeDirection next = SwipeDirection::Left;
};

// The known boards: a few dozen (the answer's and the player's), looked up for every board the
// search meets, so a small open-addressed array rather than a node-based map.
class KnownBoards {
public:
    explicit KnownBoards(size_t expected) {
        size_t capacity = 16;
        while (capacity < 4 * expected) capacity *= 2;
        keys_.assign(capacity, kFree);
        values_.resize(capacity);
    }

    // Keeps the shorter of what is known already and `known`.
    void Offer(BoardKey key, Known known) {
        const size_t slot = SlotOf(key);
        if (keys_[slot] == kFree) keys_[slot] = key.bits;
        if (known.remaining < values_[slot].remaining) values_[slot] = known;
    }

    const Known* Find(BoardKey key) const {
        const size_t slot = SlotOf(key);
        return keys_[slot] == kFree ? nullptr : &values_[slot];
    }

private:
    static constexpr uint64_t kFree = ~uint64_t(0);  // no key has every bit set

    size_t SlotOf(BoardKey key) const {
        const size_t mask = keys_.size() - 1;
        size_t slot = BoardKeyHash{}(key)&mask;
        while (keys_[slot] != kFree && keys_[slot] != key.bits) slot = (slot + 1) & mask;
        return slot;
    }

    std::vector<uint64_t> keys_;
    std::vector<Known> values_;
};

bool SameLevel(const BoardModel& a, const BoardModel& b) {
    return a.IsCompact() && b.IsCompact() && a.Width() == b.Width() && a.Height() == b.Height() &&
           a.Start() == b.Start() && a.Finish() == b.Finish();
}

// The boards of the answer and of the player's way here, with how far each is from a solved board.
KnownBoards KnownFrom(const BoardModel& board, const BoardModel& start, std::span<const SwipeDirection> answer,
                      std::span<const SwipeDirection> history) {
    KnownBoards known(answer.size() + history.size() + 1);
    if (!SameLevel(board, start) || start.IsSolved() || answer.empty()) return known;

    // The answer's boards, up to the first solved one (where the game stops).
    std::vector<BoardKey> path{start.Key()};
    BoardModel along = start;
    for (SwipeDirection swipe : answer) {
        if (!along.CanSlide(swipe)) return known;
        along.Slide(swipe);
        if (along.IsSolved()) break;
        path.push_back(along.Key());
    }
    if (!along.IsSolved()) return known;
    const int32_t length = int32_t(path.size());
    for (int32_t i = 0; i < length; ++i) known.Offer(path[size_t(i)], {length - i, answer[size_t(i)]});

    // The player's way: back along it to the start, then the answer.
    std::vector<BoardKey> passed{start.Key()};
    along = start;
    for (SwipeDirection swipe : history) {
        if (!along.CanSlide(swipe)) return known;
        along.Slide(swipe);
        passed.push_back(along.Key());
    }
    if (!(along.Key() == board.Key())) return known;
    for (size_t j = 1; j < passed.size(); ++j) known.Offer(passed[j], {int32_t(j) + length, Opposite(history[j - 1])});
    return known;
}

// The first slide of the way the search first reached `target` from `origin`.
SwipeDirection FirstSlideTo(BoardModel board, BoardKey target, BoardKey origin, const StateTable& seen) {
    board.Restore(target);
    SwipeDirection first = SwipeDirection::Left;
    while (!(board.Key() == origin)) {
        first = seen.ReachedBy(board.Key());
        board.Slide(Opposite(first));
    }
    return first;
}

struct Found {
    int32_t total = kUnknown;  // slides to a solved board along the route
    int32_t depth = 0;         // of them, the slides to the board found
    BoardKey key;
    Known known;
};

}  // namespace

Hint FindHint(const BoardModel& board, const BoardModel& start, std::span<const SwipeDirection> answer,
              std::span<const SwipeDirection> history, HintLimits limits) {
    if (!board.IsCompact()) return {};
    if (board.IsSolved()) return {std::nullopt, 0, 1};
    const uint64_t maxBoards = std::max(limits.maxBoards, kFewestBoards);
    const KnownBoards known = KnownFrom(board, start, answer, history);

    const BoardKey origin = board.Key();
    Found best;
    if (const Known* here = known.Find(origin)) best = {here->remaining, 0, origin, *here};

    StateTable seen;
    seen.Insert(origin, SwipeDirection::Left);  // no slide reached it; FirstSlideTo stops there
    // The unsolved boards seen, in the order first reached: the queue, one depth after another.
    // Solved boards end the game, so the search never goes on from one.
    std::vector<BoardKey> order{origin};
    BoardModel here = board;
    size_t levelBegin = 0;
    for (int32_t depth = 0; depth + 1 < best.total && levelBegin < order.size(); ++depth) {
        const size_t levelEnd = order.size();
        // Each board of this depth adds at most four: when they surely fit, the next depth will be
        // searched through, and a solved board there is the answer at once.
        const bool fits = seen.Size() + 4 * (levelEnd - levelBegin) <= maxBoards;
        Found next;
        bool full = false;
        bool done = false;
        for (size_t i = levelBegin; i < levelEnd && !full && !done; ++i) {
            here.Restore(order[i]);
            for (SwipeDirection swipe : kSwipeDirections) {
                if (!here.CanSlide(swipe)) continue;
                here.Slide(swipe);
                const BoardKey key = here.Key();
                if (seen.Size() >= maxBoards && !seen.Contains(key)) {
                    full = true;
                    break;
                }
                if (seen.Insert(key, swipe)) {
                    if (here.IsSolved()) {
                        if (depth + 1 < next.total) next = {depth + 1, depth + 1, key, {}};
                        if (fits) {
                            done = true;
                            break;
                        }
                    } else {
                        order.push_back(key);
                        const Known* k = known.Find(key);
                        if (k && depth + 1 + k->remaining < next.total)
                            next = {depth + 1 + k->remaining, depth + 1, key, *k};
                    }
                }
                here.Slide(Opposite(swipe));
            }
        }
        // A depth the budget cut short is not believed: the next board's search might not see
        // what this one saw there, and the hints could lead round in a circle.
        if (full) break;
        if (next.total < best.total) best = next;
        levelBegin = levelEnd;
    }

    Hint hint;
    hint.boardsSearched = seen.Size();
    if (best.total == kUnknown) return hint;
    hint.movesToSolve = best.total;
    hint.swipe = best.depth == 0 ? best.known.next : FirstSlideTo(board, best.key, origin, seen);
    return hint;
}

}  // namespace Kelvane::Dunmoor
