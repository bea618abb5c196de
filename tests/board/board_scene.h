#pragma once
// A headless scene with a board controller and reusable pieces, for tests of the cells.
#include <gtest/gtest.h>

#include <memory>

#include "board/cell_behaviour.h"
#include "board/level_controller.h"
#include "board/plain_board_pieces.h"
#include "board/playing_field.h"
#include "level_text.h"
#include "platform/engine/engine.h"

namespace Kelvane::Dunmoor::Testing {

class BoardScene : public ::testing::Test {
protected:
    BoardScene() : controller(&engine.CreateObject("LevelController").AddComponent<LevelController>()) {}

    // Every piece back to its pool, then the new board, as a level load does.
    PlayingField& Load(const std::vector<std::string>& rowsTopFirst, GridCoord start, GridCoord finish) {
        pieces.ReturnAll();
        field.reset();
        level = std::make_unique<Level>(MakeLevel(rowsTopFirst, start, finish));
        field = std::make_unique<PlayingField>(*level, pieces);
        return *field;
    }

    CellBehaviour& Cell(int32_t x, int32_t z) { return *(*field)(x, z); }

    Engine engine;
    LevelController* controller;
    PlainBoardPieces pieces{engine};
    std::unique_ptr<Level> level;
    std::unique_ptr<PlayingField> field;
};

}  // namespace Kelvane::Dunmoor::Testing
