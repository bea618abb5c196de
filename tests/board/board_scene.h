#pragma once
// A headless scene with a board controller and the game's board pieces (templates and pools of
// scene/), for tests of the cells.
#include <gtest/gtest.h>

#include <memory>
#include <string_view>
#include <vector>

#include "board/cell_behaviour.h"
#include "board/level_controller.h"
#include "board/playing_field.h"
#include "level_text.h"
#include "platform/engine/engine.h"
#include "platform/framework/pool/pool_registry.h"
#include "scene/board_assembly.h"

namespace Kelvane::Dunmoor::Testing {

// The objects the named pool has made, in creation order; with `inUseOnly`, only those handed out.
inline std::vector<SceneObject*> PoolObjects(Engine& engine, std::string_view pool, bool inUseOnly) {
    std::vector<SceneObject*> objects;
    const ObjectPool* found = PoolRegistry::Of(engine).GetPool(pool);
    if (!found) return objects;
    for (SceneObject* object : found->Objects())
        if (!inUseOnly || object->ActiveSelf()) objects.push_back(object);
    return objects;
}

// The component of that kind on each of them.
template <class T>
std::vector<T*> PoolPieces(Engine& engine, std::string_view pool, bool inUseOnly) {
    std::vector<T*> pieces;
    for (SceneObject* object : PoolObjects(engine, pool, inUseOnly)) pieces.push_back(object->GetComponent<T>());
    return pieces;
}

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
    const BoardMaterials& Materials() const { return board.Materials(); }

    template <class T>
    std::vector<T*> InUse(std::string_view pool) {
        return PoolPieces<T>(engine, pool, true);
    }
    template <class T>
    std::vector<T*> Made(std::string_view pool) {
        return PoolPieces<T>(engine, pool, false);
    }

    Engine engine;
    LevelController* controller;
    BoardAssembly board{engine};
    PooledBoardPieces& pieces = board.Pieces();
    std::unique_ptr<Level> level;
    std::unique_ptr<PlayingField> field;
};

}  // namespace Kelvane::Dunmoor::Testing
