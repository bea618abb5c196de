// The hint's search on the boards a player may ask one on: for every shipped level, boards reached
// from the board as received by seeded random slides (never straight back, never onto a solved
// board) of several lengths, and a few long walks of 100 to 200 slides. Each board is asked once,
// with the slides that reached it, at the default budget.
//
// Reported as counters: the median and largest time of one hint in milliseconds, the largest heap
// the program held during one (the peak of live bytes above what it held before, in MB: the table
// of seen boards and the queue), the most boards one search held, and the level and walk of the
// slowest. The targets: 100 ms and 32 MB at the worst.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "level/level_file.h"
#include "platform/engine/random.h"
#include "rules/board_model.h"
#include "rules/hint_search.h"

namespace {

// The live heap and its peak, kept by the replaced operator new and delete below.
std::atomic<size_t> gLive{0};
std::atomic<size_t> gPeak{0};

void Note(void* p) {
    const size_t live = gLive += malloc_usable_size(p);
    size_t peak = gPeak.load();
    while (live > peak && !gPeak.compare_exchange_weak(peak, live)) {}
}

}  // namespace

void* operator new(std::size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    Note(p);
    return p;
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void operator delete(void* p) noexcept {
    if (!p) return;
    gLive -= malloc_usable_size(p);
    std::free(p);
}
void operator delete[](void* p) noexcept { ::operator delete(p); }
void operator delete(void* p, std::size_t) noexcept { ::operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { ::operator delete(p); }

namespace {

using namespace Kelvane;
using namespace Kelvane::Dunmoor;

struct Asked {
    size_t level = 0;
    int32_t walk = 0;
    BoardModel board;
    std::vector<SwipeDirection> history;
};

struct Shipped {
    Level level;
    std::vector<SwipeDirection> answer;
};

std::vector<Shipped> LoadShipped() {
    const std::string folder = std::string(DUNMOOR_SOURCE_DIR) + "/content/levels/";
    std::ifstream answers(folder + "answers.tsv");
    std::vector<Shipped> levels;
    std::string line;
    while (std::getline(answers, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream row(line);
        std::string file, fewest, moves;
        std::getline(row, file, '\t');
        std::getline(row, fewest, '\t');
        std::getline(row, moves);
        levels.push_back({LoadLevelFile(folder + file), ParseSwipes(moves).value_or(std::vector<SwipeDirection>{})});
    }
    return levels;
}

BoardModel Walk(const BoardModel& start, int32_t length, Random& random, std::vector<SwipeDirection>& history) {
    BoardModel board = start;
    for (int32_t step = 0; step < length; ++step) {
        std::vector<SwipeDirection> options;
        for (SwipeDirection swipe : kSwipeDirections) {
            if (!board.CanSlide(swipe) || (!history.empty() && swipe == Opposite(history.back()))) continue;
            BoardModel next = board;
            next.Slide(swipe);
            if (!next.IsSolved()) options.push_back(swipe);
        }
        if (options.empty()) break;
        const SwipeDirection swipe = options[size_t(random.Range(0, int32_t(options.size())))];
        board.Slide(swipe);
        history.push_back(swipe);
    }
    return board;
}

void BM_HintOnWalkedBoards(benchmark::State& state) {
    const std::vector<Shipped> levels = LoadShipped();
    std::vector<Asked> asked;
    Random random(20270103);
    for (size_t index = 0; index < levels.size(); ++index) {
        const BoardModel start(levels[index].level);
        for (const int32_t walk : {0, 5, 15, 30, 60, 100, 150, 200}) {
            const int32_t walks = walk >= 100 ? 1 : 2;
            for (int32_t round = 0; round < walks; ++round) {
                Asked a{index, walk, start, {}};
                a.board = Walk(start, walk, random, a.history);
                asked.push_back(std::move(a));
            }
        }
    }

    std::vector<double> ms;
    double worstMs = 0.0;
    size_t worst = 0, peakBytes = 0;
    uint64_t worstBoards = 0;
    uint64_t mostBoards = 0;
    for (auto _ : state) {
        ms.clear();
        for (size_t i = 0; i < asked.size(); ++i) {
            const Asked& a = asked[i];
            const BoardModel start(levels[a.level].level);
            const size_t before = gLive.load();
            gPeak = before;
            const auto began = std::chrono::steady_clock::now();
            const Hint hint = FindHint(a.board, start, levels[a.level].answer, a.history);
            const double took =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
            benchmark::DoNotOptimize(hint);
            peakBytes = std::max(peakBytes, gPeak.load() - before);
            mostBoards = std::max(mostBoards, hint.boardsSearched);
            ms.push_back(took);
            if (took > worstMs) {
                worstMs = took;
                worst = i;
                worstBoards = hint.boardsSearched;
            }
        }
    }
    std::sort(ms.begin(), ms.end());
    state.counters["hints"] = double(ms.size());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["max_ms"] = ms.back();
    state.counters["peak_MB"] = double(peakBytes) / double(1 << 20);
    state.counters["most_boards"] = double(mostBoards);
    state.counters["worst_level"] = double(asked[worst].level + 1);
    state.counters["worst_walk"] = double(asked[worst].walk);
    state.counters["worst_boards"] = double(worstBoards);
}
BENCHMARK(BM_HintOnWalkedBoards)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
