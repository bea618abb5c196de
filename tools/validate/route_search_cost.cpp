#include "tools/validate/route_search_cost.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <optional>
#include <vector>

#include "pathfinder/path_finder.h"
#include "platform/engine/random.h"
#include "tools/solver/board_names.h"

namespace Kelvane::Tools {

namespace {

using Dunmoor::Level;

// Best of this many: a preemption or a cold cache inflates one run, rarely all of them.
constexpr int kRepeats = 3;
// A run this long is no time slice lost to another process: the board is that costly, and
// repeating it (seconds each on the costliest boards) would only say so again.
constexpr double kBeyondPreemptionMicros = 100'000;

// The game's completion test, asked of board models as the board controller asks it of its own.
class RouteSearchTimer {
public:
    // The picks among equal routes draw from the generator; seeded, a run repeats.
    RouteSearchTimer() { random_.Seed(1); }

    // `board`, a board of `level`.
    double BestMicros(const Level& level, const BoardModel& board) {
        double best = 0;
        for (int repeat = 0; repeat < kRepeats; ++repeat) {
            Dunmoor::PathFinder::Route route;
            const auto began = std::chrono::steady_clock::now();
            finder_.IsLevelCompleted(level, board, route);
            const double micros =
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - began).count();
            best = repeat == 0 ? micros : std::min(best, micros);
            if (best >= kBeyondPreemptionMicros) break;
        }
        return best;
    }

private:
    Random random_;
    Dunmoor::PathFinder finder_{random_};
};

// A slide other than the one that would undo `last`, so the walk wanders instead of rocking.
SwipeDirection RandomSlide(const BoardModel& board, const SwipeDirection* last, Random& random) {
    std::vector<SwipeDirection> choices;
    for (SwipeDirection swipe : kSwipeDirections)
        if (board.CanSlide(swipe) && !(last && swipe == Opposite(*last))) choices.push_back(swipe);
    if (choices.empty()) return Opposite(*last);  // a dead end: back the way it came
    return choices[size_t(random.Range(0, int32_t(choices.size())))];
}

}  // namespace

RouteSearchCost MeasureRouteSearchUntil(const Level& level, double stopAboveMicros, int randomBoards, uint64_t seed) {
    RouteSearchTimer timer;
    std::vector<double> times;
    RouteSearchCost cost;
    const auto record = [&](double micros) {
        times.push_back(micros);
        cost.worstMicros = std::max(cost.worstMicros, micros);
        return micros <= stopAboveMicros;
    };

    cost.solvedLayoutMicros = timer.BestMicros(level, BoardModel(level, LevelLayout::Solved));
    bool goOn = record(cost.solvedLayoutMicros);

    // The board every player's first touch tests, then the boards slides make of it.
    BoardModel board(level, LevelLayout::Shuffled);
    if (goOn) goOn = record(timer.BestMicros(level, board));

    Random random(seed);
    std::optional<SwipeDirection> last;
    // A board none of whose tiles can slide keeps its one arrangement: nothing more to time.
    const bool anySlide = std::any_of(kSwipeDirections.begin(), kSwipeDirections.end(),
                                      [&](SwipeDirection swipe) { return board.CanSlide(swipe); });
    for (int i = 0; goOn && anySlide && i < randomBoards; ++i) {
        const SwipeDirection swipe = RandomSlide(board, last ? &*last : nullptr, random);
        board.Slide(swipe);
        last = swipe;
        goOn = record(timer.BestMicros(level, board));
    }

    cost.boardsTimed = int(times.size());
    std::sort(times.begin(), times.end());
    const size_t middle = times.size() / 2;
    cost.medianMicros = times.size() % 2 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
    return cost;
}

RouteSearchCost MeasureRouteSearch(const Level& level, int randomBoards, uint64_t seed) {
    return MeasureRouteSearchUntil(level, std::numeric_limits<double>::infinity(), randomBoards, seed);
}

}  // namespace Kelvane::Tools
