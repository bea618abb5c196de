// The completion test on boards from 3 x 3 to 6 x 8. On a board with a route the search
// enumerates every simple path between stationary points, so its cost grows exponentially with
// the rails; this finds the sizes and rail shares at which one test no longer fits a 2 ms slice
// of a frame. A board without a route is mostly answered by the quick look before the search, and
// a board with exactly one route by the route the look walked.
//
// IsLevelCompleted: every configuration (size, rail share up to 60 %, gold bars, mines) holds 64
// boards made with a seeded generator: half with their rails scattered at random (a shuffled
// board), half with a route laid from the start to the finish and the rest scattered (a board
// about to be solved). RoutePrecheck: the quick look that the test asks first, alone, on the same
// boards. AllRails: the worst case of a given size, every cell a rail.
// Start and finish always carry rails, so every test gets past its first check.
//
// Reported: the mean time of one test over the boards (the benchmark's own figure) and, as
// counters, the median, 90th percentile and largest of the boards' own median times in
// microseconds, how many boards take more than 2 ms, and the median and largest apart for the
// unsolved and the solved boards.
//
// ShippedReachable: the boards a player meets, on every shipped level: 300 reached from the board
// as received by random slides (seeded, never undoing the last one, as levels validate walks) and
// every board on the solver's shortest line, which ends solved. Each pass tests every board once;
// reported are the median and largest of the boards' median times, how many take more than 1 ms,
// the share of the solved boards (and of all boards) answered without the full enumeration, and
// what the solved boards cost through the whole enumeration (SearchAllRoutes) instead.
//
// By default a short set of configurations runs, one per question worth asking every time (a
// typical level, the largest board, the densest boards, the solid blocks). `--all` (or
// DUNMOOR_BENCH_ALL=1, which ./dev bench --all sets) runs the full table instead.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "level/cell_types.h"
#include "level/level.h"
#include "level/level_file.h"
#include "pathfinder/path_finder.h"
#include "pathfinder/route_precheck.h"
#include "platform/engine/random.h"
#include "rules/board_model.h"
#include "rules/solver.h"

namespace {

using namespace Kelvane;
using namespace Kelvane::Dunmoor;
using Kelvane::Dunmoor::kSwipeDirections;
using Kelvane::Dunmoor::Opposite;

constexpr double kFrameSliceUs = 2000.0;

struct Configuration {
    int32_t width, height;
    int32_t railPercent;  // of all cells
    int32_t gold;
    bool mines;
};

class Board {
public:
    Board(const Configuration& c, bool layRoute, Random& random) {
        const int32_t w = c.width, h = c.height;
        level.size = {w, h};
        level.start = {random.Range(0, w), 0};
        level.finish = {random.Range(0, w), h - 1};
        std::vector<int32_t> types(size_t(w * h), int32_t(CellType::Movable));
        const auto at = [&](GridCoord p) -> int32_t& { return types[size_t(p.x * h + p.z)]; };
        const int32_t rails = std::max<int32_t>(2, int32_t(std::lround(float(w * h * c.railPercent) / 100.0f)));
        int32_t placed = 0;
        const auto lay = [&](GridCoord p) {
            if (at(p) == int32_t(CellType::Rails) || placed >= rails) return;
            at(p) = int32_t(CellType::Rails);
            ++placed;
        };
        lay(level.start);
        lay(level.finish);
        if (layRoute) {
            // A wandering route upwards: sideways steps at random, one row up at a time.
            GridCoord p = level.start;
            while (p.z < h - 1) {
                while (random.Value() < 0.4f) {
                    const int32_t dx = random.Value() < 0.5f ? -1 : 1;
                    if (p.x + dx < 0 || p.x + dx >= w) break;
                    p.x += dx;
                    lay(p);
                }
                p.z += 1;
                lay(p);
            }
            for (int32_t step = p.x < level.finish.x ? 1 : -1; p.x != level.finish.x; p.x += step) lay(p);
        }
        while (placed < rails) lay({random.Range(0, w), random.Range(0, h)});

        std::vector<int32_t> extras(types.size(), int32_t(CellExtraProperty::Normal));
        std::vector<size_t> free;
        for (size_t i = 0; i < types.size(); ++i)
            if (types[i] == int32_t(CellType::Rails) && !(GridCoord{int32_t(i) / h, int32_t(i) % h} == level.start) &&
                !(GridCoord{int32_t(i) / h, int32_t(i) % h} == level.finish))
                free.push_back(i);
        const auto mark = [&](CellExtraProperty extra) {
            if (free.empty()) return;
            const size_t pick = size_t(random.Range(0, int32_t(free.size())));
            extras[free[pick]] = int32_t(extra);
            free.erase(free.begin() + std::ptrdiff_t(pick));
        };
        for (int32_t i = 0; i < c.gold; ++i) mark(CellExtraProperty::Gold);
        if (c.mines && free.size() >= 2) {
            mark(CellExtraProperty::Mine);
            mark(CellExtraProperty::Mine);
        }
        // The hole on some plain tile, if there is one.
        for (size_t i = 0; i < types.size(); ++i)
            if (types[i] == int32_t(CellType::Movable)) {
                types[i] = int32_t(CellType::Empty);
                break;
            }

        for (int32_t x = 0; x < w; ++x) {
            level.itemsShuffled.emplace_back(std::vector<int32_t>(types.begin() + x * h, types.begin() + (x + 1) * h));
            level.extraProps.emplace_back(std::vector<int32_t>(extras.begin() + x * h, extras.begin() + (x + 1) * h));
        }
        level.items = level.itemsShuffled;
    }

    Level level;
    std::unique_ptr<BoardModel> field;
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

// What a benchmark times on one board: the whole completion test, or the quick look alone. The
// route is the caller's, so that the time does not include letting it go.
using Timed = void (*)(PathFinder& finder, Board& board, PathFinder::Route& route);

void CompletionTest(PathFinder& finder, Board& board, PathFinder::Route& route) {
    benchmark::DoNotOptimize(finder.IsLevelCompleted(board.level, *board.field, route));
}

void QuickLook(PathFinder&, Board& board, PathFinder::Route&) {
    benchmark::DoNotOptimize(RoutePrecheck::Check(board.level, *board.field));
}

void Measure(benchmark::State& state, Timed timed) {
    const Configuration c{int32_t(state.range(0)), int32_t(state.range(1)), int32_t(state.range(2)),
                          int32_t(state.range(3)), state.range(4) != 0};
    Random picks;
    PathFinder finder(picks);
    Random random(uint64_t(c.width * 1000003 + c.height * 10007 + c.railPercent * 101 + c.gold * 7 + c.mines));
    std::vector<std::unique_ptr<Board>> boards;
    std::vector<bool> boardSolved;
    for (int i = 0; i < int(state.range(5)); ++i) {
        auto board = std::make_unique<Board>(c, i % 2 == 1, random);
        board->field = std::make_unique<BoardModel>(BoardModel::AnyCells(board->level));
        PathFinder::Route route;
        boardSolved.push_back(finder.IsLevelCompleted(board->level, *board->field, route));
        boards.push_back(std::move(board));
    }

    std::vector<std::vector<double>> times(boards.size());
    size_t next = 0;
    int64_t solved = 0;
    for (auto _ : state) {
        Board& board = *boards[next];
        PathFinder::Route route;
        const auto begin = std::chrono::steady_clock::now();
        timed(finder, board, route);
        const auto end = std::chrono::steady_clock::now();
        solved += boardSolved[next];
        times[next].push_back(std::chrono::duration<double, std::micro>(end - begin).count());
        next = (next + 1) % boards.size();
    }

    // Unsolved boards are what play meets after most moves, solved ones once a level; they are
    // reported apart as well, since one answer comes cheap far more often than the other.
    std::vector<double> perBoard, perUnsolved, perSolved;
    for (size_t i = 0; i < times.size(); ++i) {
        if (times[i].empty()) continue;
        perBoard.push_back(Median(times[i]));
        (boardSolved[i] ? perSolved : perUnsolved).push_back(perBoard.back());
    }
    std::sort(perBoard.begin(), perBoard.end());
    state.counters["board_median_us"] = Median(perBoard);
    state.counters["board_p90_us"] = perBoard[perBoard.size() * 9 / 10];
    state.counters["board_max_us"] = perBoard.back();
    state.counters["boards_over_2ms"] =
        double(std::count_if(perBoard.begin(), perBoard.end(), [](double t) { return t > kFrameSliceUs; }));
    state.counters["solved_share"] = double(solved) / double(state.iterations());
    for (auto [name, values] :
         {std::pair<const char*, std::vector<double>*>{"unsolved", &perUnsolved}, {"solved", &perSolved}}) {
        if (values->empty()) continue;
        state.counters[std::string(name) + "_median_us"] = Median(*values);
        state.counters[std::string(name) + "_max_us"] = *std::max_element(values->begin(), values->end());
    }
    state.counters["rails"] = std::lround(float(c.width * c.height * c.railPercent) / 100.0f);
}

// ---- the boards of the shipped levels ----

constexpr double kShippedGoalUs = 1000.0;

struct ShippedBoard {
    const Level* level;
    BoardModel board;
    bool solved = false;
    bool withoutEnumeration = false;  // the quick look answered: no route, or its only one
};

// A slide other than the one that would undo `last`, so the walk wanders instead of rocking.
Kelvane::Dunmoor::SwipeDirection RandomSlide(const BoardModel& board, const Kelvane::Dunmoor::SwipeDirection* last,
                                             Random& random) {
    std::vector<Kelvane::Dunmoor::SwipeDirection> choices;
    for (Kelvane::Dunmoor::SwipeDirection swipe : kSwipeDirections)
        if (board.CanSlide(swipe) && !(last && swipe == Opposite(*last))) choices.push_back(swipe);
    if (choices.empty()) return Opposite(*last);
    return choices[size_t(random.Range(0, int32_t(choices.size())))];
}

const std::vector<Level>& ShippedLevelsOnDisk() {
    static const std::vector<Level> levels = LoadLevelFolder(std::string(DUNMOOR_SOURCE_DIR) + "/content/levels");
    return levels;
}

std::vector<ShippedBoard> ShippedBoards(PathFinder& finder) {
    std::vector<ShippedBoard> boards;
    const auto add = [&](const Level& level, const BoardModel& board) {
        ShippedBoard shipped{&level, board};
        PathFinder::Route route;
        shipped.solved = finder.IsLevelCompleted(level, board, route);
        const RoutePrecheck::Look look = RoutePrecheck::LookForRoutes(level, board);
        shipped.withoutEnumeration = look.verdict == RoutePrecheck::Verdict::NoRoute || !look.onlyRoute.empty();
        boards.push_back(std::move(shipped));
    };
    for (const Level& level : ShippedLevelsOnDisk()) {
        BoardModel board(level);
        Random random(1);
        std::optional<Kelvane::Dunmoor::SwipeDirection> last;
        for (int i = 0; i < 300; ++i) {
            const Kelvane::Dunmoor::SwipeDirection swipe = RandomSlide(board, last ? &*last : nullptr, random);
            board.Slide(swipe);
            last = swipe;
            add(level, board);
        }
        BoardModel line(level);
        add(level, line);
        for (Kelvane::Dunmoor::SwipeDirection swipe : Solve(line).moves) {
            line.Slide(swipe);
            add(level, line);
        }
    }
    return boards;
}

void MeasureShipped(benchmark::State& state) {
    Random picks;
    PathFinder finder(picks);
    std::vector<ShippedBoard> boards = ShippedBoards(finder);
    std::vector<std::vector<double>> times(boards.size());
    for (auto _ : state) {
        for (size_t i = 0; i < boards.size(); ++i) {
            PathFinder::Route route;
            const auto begin = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(finder.IsLevelCompleted(*boards[i].level, boards[i].board, route));
            const auto end = std::chrono::steady_clock::now();
            times[i].push_back(std::chrono::duration<double, std::micro>(end - begin).count());
        }
    }
    // The same solved boards through the whole enumeration, as every solved board went before the
    // look could answer with its only route: what the one-route answer saves.
    std::vector<double> fullSearch;
    for (const ShippedBoard& shipped : boards) {
        if (!shipped.solved) continue;
        std::vector<double> runs;
        for (int64_t run = 0; run < state.iterations(); ++run) {
            PathFinder::Route route;
            const auto begin = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(finder.SearchAllRoutes(*shipped.level, shipped.board, route));
            const auto end = std::chrono::steady_clock::now();
            runs.push_back(std::chrono::duration<double, std::micro>(end - begin).count());
        }
        fullSearch.push_back(Median(runs));
    }

    std::vector<double> perBoard, perSolved;
    int64_t solved = 0, solvedWithout = 0, without = 0;
    for (size_t i = 0; i < boards.size(); ++i) {
        perBoard.push_back(Median(times[i]));
        without += boards[i].withoutEnumeration;
        if (!boards[i].solved) continue;
        perSolved.push_back(perBoard.back());
        ++solved;
        solvedWithout += boards[i].withoutEnumeration;
    }
    std::vector<double> sorted = perBoard;
    std::sort(sorted.begin(), sorted.end());
    state.counters["boards"] = double(boards.size());
    state.counters["board_median_us"] = Median(sorted);
    state.counters["board_p99_us"] = sorted[sorted.size() * 99 / 100];
    state.counters["board_max_us"] = sorted.back();
    state.counters["boards_over_1ms"] =
        double(std::count_if(sorted.begin(), sorted.end(), [](double t) { return t > kShippedGoalUs; }));
    state.counters["answered_by_look_share"] = double(without) / double(boards.size());
    state.counters["solved"] = double(solved);
    if (solved) {
        state.counters["solved_median_us"] = Median(perSolved);
        state.counters["solved_max_us"] = *std::max_element(perSolved.begin(), perSolved.end());
        state.counters["solved_by_look_share"] = double(solvedWithout) / double(solved);
        state.counters["solved_full_search_median_us"] = Median(fullSearch);
        state.counters["solved_full_search_max_us"] = *std::max_element(fullSearch.begin(), fullSearch.end());
    }
}

void Configurations(benchmark::internal::Benchmark* b) {
    // Each configuration measures 64 boards and reports per-board medians itself, so the sweep
    // stays small enough to repeat.
    const int sizes[][2] = {{3, 3}, {4, 4}, {4, 5}, {5, 6}, {5, 7}, {6, 7}, {6, 8}};
    for (const auto& size : sizes)
        for (int rails : {45, 60})
            for (int gold : {0, 2, 4})
                for (int mines : {0, 1}) b->Args({size[0], size[1], rails, gold, mines, 64});
}

void ShortConfigurations(benchmark::internal::Benchmark* b) {
    b->Args({4, 5, 45, 2, 1, 64});  // the size of the shipped levels
    b->Args({5, 7, 45, 2, 1, 64});  // a typical board of the full game
    b->Args({5, 7, 60, 4, 1, 64});  // the same, dense, with every kind of piece
    b->Args({6, 8, 60, 4, 1, 64});  // the largest board, dense
}

void Measured(benchmark::internal::Benchmark* b) {
    b->ArgNames({"w", "h", "rails%", "gold", "mines", "boards"});
    b->Unit(benchmark::kMicrosecond);
    // Long enough for every board to run several times.
    b->MinTime(0.2);
}

void AllRails(benchmark::internal::Benchmark* b) {
    // Solid blocks show where the exponential search leaves the frame budget: 4x5 with gold
    // already does; 5x5 with gold takes most of a second per board and is left out.
    const int sizes[][2] = {{3, 3}, {4, 4}, {4, 5}};
    for (const auto& size : sizes)
        for (int gold : {0, 2}) b->Args({size[0], size[1], 100, gold, 0, 8});
    b->Args({5, 5, 100, 0, 0, 8});
}

void ShortAllRails(benchmark::internal::Benchmark* b) {
    b->Args({4, 4, 100, 2, 0, 8});  // still inside the budget
    b->Args({4, 5, 100, 2, 0, 8});  // the first block past it
}

void SolidBlocks(benchmark::internal::Benchmark* b) {
    b->ArgNames({"w", "h", "rails%", "gold", "mines", "boards"});
    b->Unit(benchmark::kMillisecond);
    b->Iterations(24);  // each of the 8 boards three times
}

void Register(bool all) {
    benchmark::RegisterBenchmark("IsLevelCompleted", Measure, &CompletionTest)
        ->Apply(all ? Configurations : ShortConfigurations)
        ->Apply(Measured);
    // What the look adds to a board it cannot answer, and what it costs on the boards it does.
    benchmark::RegisterBenchmark("RoutePrecheck", Measure, &QuickLook)
        ->Apply(all ? Configurations : ShortConfigurations)
        ->Apply(Measured);
    benchmark::RegisterBenchmark("AllRails", Measure, &CompletionTest)
        ->Apply(all ? AllRails : ShortAllRails)
        ->Apply(SolidBlocks);
    // Each pass tests every board once; the per-board figures are medians over the passes.
    benchmark::RegisterBenchmark("ShippedReachable", MeasureShipped)->Unit(benchmark::kMillisecond)->Iterations(3);
}

bool FullTableAsked() {
    const char* value = std::getenv("DUNMOOR_BENCH_ALL");
    return value && std::string_view(value) != "" && std::string_view(value) != "0";
}

}  // namespace

int main(int argc, char** argv) {
    // The full table when DUNMOOR_BENCH_ALL is set (./dev bench --all sets it).
    Register(FullTableAsked());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
