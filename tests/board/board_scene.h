#pragma once
// A headless scene with the game's board pieces (templates and pools of scene/) and a board
// controller, for tests of the cells.
#include <gtest/gtest.h>

#include <memory>
#include <string_view>
#include <vector>

#include "actors/environment_skin_behavior.h"
#include "board/board_piece_source.h"
#include "board/cell_behaviour.h"
#include "board/level_controller.h"
#include "board/playing_field.h"
#include "board/pools_handler.h"
#include "tests/support/level_text.h"
#include "platform/engine/engine.h"
#include "platform/framework/pool/pool_registry.h"
#include "scene/board_assembly.h"
#include "scene/environment_skins.h"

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

// The pool handler's pieces, with the scenery of a skin the test holds where a level load would
// give the live one: a board built without the game flow, decorated as the game decorates it.
class SkinnedPieces final : public BoardPieceSource {
public:
    SkinnedPieces(Engine& engine, EnvironmentSkinBehavior& skinToUse)
        : pools(PoolsHandler::Of(engine)), skin(skinToUse) {}

    CellBehaviour& GetCell() override { return pools.Pieces().GetCell(); }
    GoldItemBehaviour& GetGoldItem() override { return pools.Pieces().GetGoldItem(); }
    MineBehaviour& GetMine() override { return pools.Pieces().GetMine(); }
    RailsBehaviour& GetTrackRails() override { return pools.Pieces().GetTrackRails(); }
    SceneObject* GetScenery() override { return skin.GetEnvironmentObject(); }

    // Every piece back, as a level load does: the scenery first, then the board's pools.
    void ReturnAll() {
        skin.ReturnToPoolEveryting();
        pools.ReturnToPoolEverything();
    }

private:
    PoolsHandler& pools;
    EnvironmentSkinBehavior& skin;
};

class BoardScene : public ::testing::Test {
protected:
    // The pools exist before the controller wakes, which looks them up.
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

    static EnvironmentSkinBehavior& MakeSkin(Engine& engine) {
        EnvironmentSkinBehavior& skin =
            *engine.Instantiate(*RegisterEnvironmentSkins(engine).front()).GetComponent<EnvironmentSkinBehavior>();
        skin.Initialise();
        return skin;
    }

    Engine engine;
    BoardAssembly board{engine};
    LevelController* controller;
    EnvironmentSkinBehavior& skin = MakeSkin(engine);
    SkinnedPieces pieces{engine, skin};
    std::unique_ptr<Level> level;
    std::unique_ptr<PlayingField> field;
};

}  // namespace Kelvane::Dunmoor::Testing
