#include "tools/generator/level_generator.h"

#include <algorithm>
#include <set>
#include <string>

#include "tools/generator/seeded_random.h"
#include "tools/generator/solved_layout.h"
#include "tools/solver/board_names.h"

namespace Kelvane::Tools {

using Dunmoor::CellType;
using Dunmoor::Level;

namespace {

// The boards the game's pools are made for.
constexpr int32_t kMinSide = 3;
constexpr int32_t kMaxWidth = 6;
constexpr int32_t kMaxHeight = 8;
// A drawn route that does not fit is cheap to draw again; this many draws per attempt at most.
constexpr int32_t kDrawsPerAttempt = 50;
// Walks from the hardest board so far that find none harder before the climb gives the layout up:
// its boards are then about as far from solved as they get.
constexpr int32_t kPatience = 24;

std::string SizeText(GridCoord size) { return std::to_string(size.x) + "x" + std::to_string(size.z); }

void CheckRequest(const GenerateRequest& request) {
    const GridCoord size = request.size;
    if (size.x < kMinSide || size.z < kMinSide || size.x > kMaxWidth || size.z > kMaxHeight)
        throw GenerateError("a board is 3x3 to 6x8 (columns x rows), not " + SizeText(size));
    if (request.mines != 0 && request.mines != 2)
        throw GenerateError("a level has 0 or 2 mines, not " + std::to_string(request.mines));
    if (request.gold < 0) throw GenerateError("the gold bars cannot be fewer than 0");
    if (request.minMoves < 1) throw GenerateError("--min-moves must be at least 1: a level must need a move");
    if (request.maxMoves && *request.maxMoves < request.minMoves)
        throw GenerateError("--max-moves " + std::to_string(*request.maxMoves) + " is below --min-moves " +
                            std::to_string(request.minMoves));
    if (request.attempts < 1) throw GenerateError("at least one attempt is needed");
    // The route's two ends, its gold bars, the mines with a cell cut out between them, the hole
    // and one tile that slides besides it: fewer cells leave nothing to shuffle.
    const int32_t needed = 2 + request.gold + (request.mines == 2 ? 3 : 0) + 2;
    if (needed > size.x * size.z)
        throw GenerateError("a " + SizeText(size) + " board has no room for " + std::to_string(request.gold) +
                            " gold bars and " + std::to_string(request.mines) + " mines: the route, the hole and a " +
                            "sliding tile need " + std::to_string(needed) + " cells");
}

// The game's files keep rails under the start and the finish on every board.
bool EndsHoldRails(const BoardModel& board) {
    return board.Type(board.Start()) == CellType::Rails && board.Type(board.Finish()) == CellType::Rails;
}

struct Shuffled {
    BoardModel board;
    Solution solution;
    BoardModel solvedEnd;  // where the solution ends
};

BoardModel Played(BoardModel board, const std::vector<SwipeDirection>& moves) {
    for (SwipeDirection swipe : moves) board.Slide(swipe);
    return board;
}

// Whether the route of a solved board needs the tunnel: without the mines its rails join nothing.
bool NeedsTunnel(const Level& level, const BoardModel& solvedBoard) {
    Level withoutMines = level;
    withoutMines.itemsShuffled = solvedBoard.Columns();
    for (Level::IntArray& column : withoutMines.extraProps)
        for (int32_t& extra : column.ints)
            if (Dunmoor::CellExtraProperty(extra) == Dunmoor::CellExtraProperty::Mine) extra = 0;
    return !BoardModel(withoutMines).IsSolved();
}

// Up to `steps` random slides from `board`, never onto a board the walk has passed, so that the
// walk is not undone by the moves it was made with. Answers the slides made.
int32_t RandomWalk(BoardModel& board, int32_t steps, SeededRandom& random) {
    std::set<uint64_t> passed{board.Key().bits};
    for (int32_t step = 0; step < steps; ++step) {
        std::vector<SwipeDirection> options;
        for (SwipeDirection swipe : kSwipeDirections) {
            if (!board.CanSlide(swipe)) continue;
            board.Slide(swipe);
            if (!passed.count(board.Key().bits)) options.push_back(swipe);
            board.Slide(Opposite(swipe));
        }
        if (options.empty()) return step;
        board.Slide(random.Pick(options));
        passed.insert(board.Key().bits);
    }
    return steps;
}

// The first board on a fewest-move solution of `board` (each slide along it is one move less)
// whose fewest moves lie within the request's bounds, that keeps rails under both ends and, with
// mines, whose own solution needs the tunnel.
std::optional<Shuffled> Settle(const Level& level, const BoardModel& board, const Solution& solution,
                               const GenerateRequest& request) {
    const int32_t fewest = int32_t(solution.moves.size());
    BoardModel along = board;
    for (int32_t done = 0; fewest - done >= request.minMoves; along.Slide(solution.moves[size_t(done++)])) {
        if ((request.maxMoves && fewest - done > *request.maxMoves) || !EndsHoldRails(along)) continue;
        Solution own = done == 0 ? solution : Solve(along, request.stateLimit);
        BoardModel end = Played(along, own.moves);
        if (request.mines == 2 && !NeedsTunnel(level, end)) continue;
        return Shuffled{along, std::move(own), std::move(end)};
    }
    return std::nullopt;
}

// A climb away from the solved board: short random walks from the hardest board so far, each
// kept when the solver finds it at least as hard (a random walk alone soon wanders back towards
// boards that a few moves solve), until one hard enough settles within the request's bounds.
// `hardest` keeps the most moves measured, for the message when nothing fits.
std::optional<Shuffled> ShuffleFrom(const Level& level, const BoardModel& solved, const GenerateRequest& request,
                                    SeededRandom& random, int32_t& hardest) {
    const int32_t rounds = 4 * request.minMoves + 20;
    const int32_t stride = std::clamp(request.minMoves / 5, 2, 6);
    BoardModel best = solved;
    int32_t bestFewest = 0;
    int32_t sinceHarder = 0;
    for (int32_t round = 0; round < rounds && sinceHarder < kPatience; ++round) {
        BoardModel board = best;
        if (RandomWalk(board, stride, random) == 0) return std::nullopt;
        Solution solution = Solve(board, request.stateLimit);
        // Harder than the solver can judge within its limit: walking on only makes it harder.
        if (solution.outcome == Solution::Outcome::LimitReached) return std::nullopt;
        if (solution.outcome != Solution::Outcome::Solved)
            throw std::logic_error("a board slid from a solved layout has no solution");
        const int32_t fewest = int32_t(solution.moves.size());
        hardest = std::max(hardest, fewest);
        ++sinceHarder;
        if (fewest < bestFewest) continue;
        if (fewest > bestFewest) sinceHarder = 0;
        best = board;
        bestFewest = fewest;
        if (fewest < request.minMoves) continue;
        if (std::optional<Shuffled> settled = Settle(level, board, solution, request)) return settled;
    }
    return std::nullopt;
}

}  // namespace

GeneratedLevel GenerateLevel(const GenerateRequest& request) {
    CheckRequest(request);
    SeededRandom random(request.seed);
    const LayoutRequest layoutRequest{request.size, request.gold, request.mines};
    int32_t hardest = -1;
    int32_t layouts = 0;
    for (int32_t draw = 0; draw < request.attempts * kDrawsPerAttempt && layouts < request.attempts; ++draw) {
        std::optional<SolvedLayout> layout = MakeSolvedLayout(layoutRequest, random);
        if (!layout) continue;
        ++layouts;
        Level level = std::move(layout->level);
        level.isLevelCorrect = true;
        level.needUpdateShuffle = false;
        const BoardModel solved(level, LevelLayout::Solved);
        if (!solved.IsSolved()) throw std::logic_error("a generated layout is not solved");

        std::optional<Shuffled> shuffled = ShuffleFrom(level, solved, request, random, hardest);
        if (!shuffled) continue;
        // The layout kept as solved is the one the fewest moves reach: the shuffled board is slid
        // from it too, and within a few moves, where the layout the climb set out from may lie a
        // hundred slides away.
        level.items = shuffled->solvedEnd.Columns();
        level.itemsShuffled = shuffled->board.Columns();
        GeneratedLevel generated;
        generated.level = std::move(level);
        generated.moves = std::move(shuffled->solution.moves);
        generated.statesExplored = shuffled->solution.statesExplored;
        generated.solveSeconds = shuffled->solution.seconds;
        generated.attempts = layouts;
        return generated;
    }

    const std::string what = SizeText(request.size) + " board with " + std::to_string(request.gold) +
                             " gold bars and " + std::to_string(request.mines) + " mines";
    if (layouts == 0) throw GenerateError("no route with its gold bars and mines fits a " + what);
    std::string bounds = std::to_string(request.minMoves);
    if (request.maxMoves) bounds += " to " + std::to_string(*request.maxMoves);
    throw GenerateError("no shuffle of a " + what + " needs " + bounds + " moves in " + std::to_string(layouts) +
                        " attempts" +
                        (hardest >= 0 ? " (the most any needed was " + std::to_string(hardest) + ")"
                                      : " (none could be measured within the solver's state limit)"));
}

}  // namespace Kelvane::Tools
