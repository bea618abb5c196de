// A warm level rebuild: a 5 x 7 board is built from the board's pools once, then each iteration
// returns every piece and builds the same board again, as restarting a level does. Every kind
// of cell and piece is on it: rails, plain tiles, ground with scenery, two gold bars, two mines
// and the hole.
//
// Reported: the time per rebuild and, as a counter, the heap allocations per rebuild. The board's
// own grid (the playing field's list of cells) is the one allocation a rebuild needs: the pools
// are warm, so no piece is made and none of the set-up should copy anything.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "allocation_counter.h"
#include "board/board_piece_source.h"
#include "board/level_controller.h"
#include "board/playing_field.h"
#include "level/cell_types.h"
#include "level/level.h"
#include "platform/engine/engine.h"
#include "scene/board_assembly.h"

namespace Kelvane::Dunmoor {
namespace {

// Rows top first, one token per cell: . plain tile, R rails, S ground, E hole, G rails with a
// gold bar, X rails with a mine.
Level FiveBySeven() {
    const std::vector<std::string> rowsTopFirst = {
        "S R R . S",  //
        "S R . G S",  //
        "X R . R .",  //
        ". R E R S",  //
        "S G . R X",  //
        ". R R R .",  //
        "S . R S S",
    };
    Level level;
    level.size = {5, 7};
    level.start = {2, 0};
    level.finish = {1, 6};
    for (int32_t x = 0; x < 5; ++x) {
        std::vector<int32_t> types, extras;
        for (int32_t z = 0; z < 7; ++z) {
            const char token = rowsTopFirst[size_t(6 - z)][size_t(x) * 2];
            CellType type = CellType::Rails;
            CellExtraProperty extra = CellExtraProperty::Normal;
            if (token == '.') type = CellType::Movable;
            else if (token == 'S') type = CellType::Static;
            else if (token == 'E') type = CellType::Empty;
            else if (token == 'G') extra = CellExtraProperty::Gold;
            else if (token == 'X') extra = CellExtraProperty::Mine;
            types.push_back(int32_t(type));
            extras.push_back(int32_t(extra));
        }
        level.itemsShuffled.emplace_back(std::move(types));
        level.extraProps.emplace_back(std::move(extras));
    }
    level.items = level.itemsShuffled;
    return level;
}

void WarmLevelRebuild(benchmark::State& state) {
    Engine engine;
    BoardAssembly assembly(engine);
    engine.CreateObject("LevelController").AddComponent<LevelController>();
    BoardPieceSource& pieces = assembly.Pieces();
    const Level level = FiveBySeven();
    PlayingField field(level, pieces);
    engine.Step(1.0f / 60.0f);  // the pieces' first frame: their Start calls

    Bench::CountAllocations(state, "allocs_per_rebuild", [&] {
        assembly.ReturnAll();
        field = PlayingField(level, pieces);
    });
    benchmark::DoNotOptimize(field.LengthX());
}
BENCHMARK(WarmLevelRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Kelvane::Dunmoor

BENCHMARK_MAIN();
