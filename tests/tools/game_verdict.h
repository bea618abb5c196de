#pragma once
// The game's own completion test on a plain board: the board set up as a real playing field in
// a headless scene, then asked of PathFinder, as the board controller asks after every slide.
#include <memory>
#include <utility>

#include "board/level_controller.h"
#include "board/playing_field.h"
#include "level/level.h"
#include "pathfinder/path_finder.h"
#include "platform/engine/engine.h"
#include "scene/board_assembly.h"
#include "tools/solver/plain_board.h"

namespace Kelvane::Tools::Testing {

class GameVerdict {
public:
    GameVerdict() {
        engine_.GetRandom().Seed(7);
        engine_.CreateObject("LevelController").AddComponent<Dunmoor::LevelController>();
    }

    // `level` gives everything but the cell types, which come from `board`.
    bool IsSolved(const Dunmoor::Level& level, const PlainBoard& board) {
        Dunmoor::Level arranged = level;
        arranged.itemsShuffled = board.Columns();
        return IsSolved(std::move(arranged));
    }

    bool IsSolved(Dunmoor::Level level) {
        pieces_.ReturnAll();
        field_.reset();
        level_ = std::make_unique<Dunmoor::Level>(std::move(level));
        field_ = std::make_unique<Dunmoor::PlayingField>(*level_, pieces_.Pieces());
        Dunmoor::PathFinder::Route route;
        return Dunmoor::PathFinder::IsLevelCompleted(*level_, *field_, route);
    }

private:
    Engine engine_;
    Dunmoor::BoardAssembly pieces_{engine_};
    std::unique_ptr<Dunmoor::Level> level_;  // the cells keep pointing at it
    std::unique_ptr<Dunmoor::PlayingField> field_;
};

}  // namespace Kelvane::Tools::Testing
