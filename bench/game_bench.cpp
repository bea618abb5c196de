// The whole game scene, driven headless on a 6 x 8 board: the cost of building a level, of a
// frame while the board waits for a swipe and of a frame while the cart rides a solved route,
// and whether the scene's objects stay as many from level to level.
//
// The board holds every kind of cell: rails, plain tiles, fixed ground with scenery, a gold bar
// on the route, two mines off it and the hole; one swipe left solves it (the rail right of the
// hole closes the straight line from the start to the finish). The levels database holds that
// level alone, so every completed level builds the same board again.
//
// Reported as counters, next to the times: heap allocations per level load and per frame (a
// frame waiting for input should make none), and the scene's object and pooled-piece counts
// after the first level and after ten more (the board's pieces should not grow; the scenery
// pool grows to the most scenery a load has drawn at random).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "actors/player_controller.h"
#include "allocation_counter.h"
#include "board/level_controller.h"
#include "board/levels_in_use.h"
#include "level/levels_database.h"
#include "platform/framework/pool/pool_registry.h"
#include "scene/game_state.h"
#include "scene/headless_game.h"
#include "tests/support/level_text.h"

namespace Kelvane::Dunmoor {
namespace {

using Way = HeadlessGame::SwipeDirection;

// Rows top first (tests/support/level_text.h): . plain tile, R rails, S ground with scenery,
// E hole, G rails with a gold bar, X rails with a mine. Start (2, 0), finish (2, 7).
const std::vector<std::string> kShuffledRows = {
    "S.R.SS", ".SR..S", "S.R.XS", "..ER..", "S.R.S.", "XSR..S", "..G.SS", "S.R..S",
};
// The same board once the rail right of the hole has slid into it.
const std::vector<std::string> kSolvedRows = {
    "S.R.SS", ".SR..S", "S.R.XS", "..RE..", "S.R.S.", "XSR..S", "..G.SS", "S.R..S",
};

LevelsDatabase SixByEight() { return LevelsDatabase({Testing::TextLevel(kShuffledRows, {2, 0}, {2, 7}, kSolvedRows)}); }

// Allocations of the measured parts of a benchmark only, per iteration.
class MeasuredAllocations {
public:
    void Begin() { before_ = Bench::AllocationCount(); }
    void End() { total_ += Bench::AllocationCount() - before_; }
    void Report(benchmark::State& state, const char* counter) const {
        state.counters[counter] = state.iterations() ? double(total_) / double(state.iterations()) : 0.0;
    }

private:
    uint64_t before_ = 0;
    uint64_t total_ = 0;
};

// Steps until the scene is where `arrived` says, or gives up after a minute of game time.
template <class Arrived>
bool StepUntil(HeadlessGame& game, Arrived arrived) {
    for (int frame = 0; frame < 3600; ++frame) {
        if (arrived()) return true;
        game.Step();
    }
    return arrived();
}

bool CartRidesTheRoute(Engine& engine) {
    return GamePhase(engine) == "completing" && PlayerController::Of(engine).IsRiding();
}

void GameLevelLoad(benchmark::State& state) {
    HeadlessGame game({}, SixByEight());
    game.Step();  // the scene starts and builds the first board
    const Level& level = LevelsInUse::Of(game.GetEngine()).GetLevel(0);
    MeasuredAllocations allocations;
    for (auto _ : state) {
        allocations.Begin();
        LevelController::Load(game.GetEngine(), level);
        allocations.End();
        // The frame after a load (its Start calls, the end of the pieces it replaced) is not the load's.
        state.PauseTiming();
        game.Step();
        state.ResumeTiming();
    }
    allocations.Report(state, "allocs_per_load");
}
BENCHMARK(GameLevelLoad)->Unit(benchmark::kMicrosecond);

void GameFrameWaitingForInput(benchmark::State& state) {
    HeadlessGame game({}, SixByEight());
    game.Step();
    game.TapButton("tapToPlay");
    game.Seconds(5.0f);  // the cart has come up the lead-in track, the scenery has appeared
    if (GamePhase(game.GetEngine()) != "play") state.SkipWithError("the board does not wait for a swipe");
    MeasuredAllocations allocations;
    for (auto _ : state) {
        allocations.Begin();
        game.Step();
        allocations.End();
    }
    allocations.Report(state, "allocs_per_frame");
}
BENCHMARK(GameFrameWaitingForInput)->Unit(benchmark::kMicrosecond);

void GameFrameDuringCompletionRide(benchmark::State& state) {
    HeadlessGame game({}, SixByEight());
    game.Step();
    game.Seconds(5.0f);
    const Vec2 centre = game.ScreenSize() * 0.5f;
    const auto startRide = [&] {
        // From the next level's menu: the solving swipe, then the sequence up to the ride.
        StepUntil(game, [&] {
            return GamePhase(game.GetEngine()) == "menu" && !PlayerController::Of(game.GetEngine()).IsRiding();
        });
        game.Drag(centre, centre + Vec2(-HeadlessGame::kSwipePixels, 0.0f), HeadlessGame::kSwipeFrames);
        return StepUntil(game, [&] { return CartRidesTheRoute(game.GetEngine()); });
    };
    if (!startRide()) state.SkipWithError("the swipe did not start the completion ride");
    MeasuredAllocations allocations;
    for (auto _ : state) {
        if (!CartRidesTheRoute(game.GetEngine())) {
            state.PauseTiming();
            if (!startRide()) state.SkipWithError("the swipe did not start the completion ride");
            state.ResumeTiming();
        }
        allocations.Begin();
        game.Step();
        allocations.End();
    }
    allocations.Report(state, "allocs_per_frame");
}
BENCHMARK(GameFrameDuringCompletionRide)->Unit(benchmark::kMicrosecond);

size_t PooledCount(Engine& engine, std::initializer_list<const char*> names) {
    size_t count = 0;
    for (const char* name : names)
        if (const ObjectPool* pool = PoolRegistry::Of(engine).GetPool(name)) count += pool->Count();
    return count;
}

// The board's pieces, and apart from them the scenery, whose count around the board is drawn at
// random at every load: its pool grows to the most any load has asked for.
void ReportCounts(benchmark::State& state, Engine& engine, const std::string& after) {
    state.counters["objects_after_" + after] = double(engine.ObjectCount());
    state.counters["pieces_after_" + after] =
        double(PooledCount(engine, {"Cell", "GoldItem", "MineObject", "RailsBehaviour"}));
    state.counters["scenery_after_" + after] = double(PooledCount(engine, {"EnvPool"}));
}

// Plays the level to its end `levels` times: from the menu, the solving swipe and the whole
// completion sequence up to the next board.
bool PlayLevels(HeadlessGame& game, int levels) {
    for (int i = 0; i < levels; ++i)
        if (!game.Swipe(Way::Left)) return false;
    return true;
}

void GameObjectsAcrossLevels(benchmark::State& state) {
    for (auto _ : state) {
        HeadlessGame game({}, SixByEight());
        game.Step();
        if (!PlayLevels(game, 1)) state.SkipWithError("the first level did not complete");
        ReportCounts(state, game.GetEngine(), "1");
        if (!PlayLevels(game, 10)) state.SkipWithError("the ten levels after it did not complete");
        ReportCounts(state, game.GetEngine(), "11");
    }
}
BENCHMARK(GameObjectsAcrossLevels)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Kelvane::Dunmoor

BENCHMARK_MAIN();
