/*
 * Hands out board pieces from four named pools whose pointers are static fields, null until Init
 * and again after Clear. The Get calls go through Take, which turns a missing or exhausted pool
 * into an exception, so callers receive a reference and need no null test. Pieces offers the same
 * calls as a BoardPieceSource and adds scenery from the live skin.
 */
#include "board/pools_handler.h"

#include <stdexcept>
#include <string>
#include <string_view>

#include "actors/environment_skin_behavior.h"
#include "actors/gold_item_behaviour.h"
#include "actors/mine_behaviour.h"
#include "actors/rails_behaviour.h"
#include "board/board_piece_source.h"
#include "board/cell_behaviour.h"
#include "board/level_controller.h"
#include "platform/engine/debug_log.h"
#include "platform/framework/pool/pool_registry.h"

namespace Kelvane::Dunmoor {

namespace {

ObjectPool* LookUp(PoolRegistry& pools, std::string_view name) {
    ObjectPool* pool = pools.GetPool(name);
    // An unknown name does not stop Init; the error surfaces as an exception when a piece is first
    // taken from that pool.
    if (!pool) Debug::LogError("PoolsHandler: no pool named \"" + std::string(name) + "\"");
    return pool;
}

template <class T>
T& Take(ObjectPool* pool) {
    // Reached before Init and after Clear, but also after an Init that did not find this pool's
    // name.
    if (!pool) throw std::runtime_error("PoolsHandler was not initialized");
    T* piece = pool->Get<T>();
    if (!piece) throw std::runtime_error("PoolsHandler: pool \"" + pool->Name() + "\" has no piece to give");
    return *piece;
}

// The board's pieces as the cells and the playing field take them.
class PooledPieces final : public BoardPieceSource {
public:
    CellBehaviour& GetCell() override { return PoolsHandler::GetCell(); }
    GoldItemBehaviour& GetGoldItem() override { return PoolsHandler::GetGoldItem(); }
    MineBehaviour& GetMine() override { return PoolsHandler::GetMine(); }
    RailsBehaviour& GetTrackRails() override { return PoolsHandler::GetRails(); }
    SceneObject* GetScenery() override {
        // Asked for on each call, so a skin replaced between two levels is picked up. Callers must
        // accept null.
        EnvironmentSkinBehavior* skin = LevelController::EnvironmentSkin();
        return skin ? skin->GetEnvironmentObject() : nullptr;
    }
};

void TakeBack(ObjectPool* pool, bool resetParent) {
    // Skipping a null pool lets the return calls run before Init or after a failed lookup.
    if (pool) pool->ReturnToPool(resetParent);
}

}  // namespace

void PoolsHandler::Init(Engine& engine) {
    // The pointers belong to this engine's registry; a second Init overwrites all four.
    PoolRegistry& pools = PoolRegistry::Of(engine);
    cellsPool = LookUp(pools, "Cell");
    goldItemsPool = LookUp(pools, "GoldItem");
    minesPool = LookUp(pools, "MineObject");
    railsPool = LookUp(pools, "RailsBehaviour");
}

void PoolsHandler::Clear() { cellsPool = railsPool = goldItemsPool = minesPool = nullptr; }

void PoolsHandler::ReturnToPoolEverything() {
    TakeBack(cellsPool, false);
    TakeBack(railsPool, false);
    TakeBack(goldItemsPool, true);
    TakeBack(minesPool, false);
}

// Leaves cells, gold bars and mines in play, so the tracks can go while the board stays.
void PoolsHandler::ReturnRailsToPool() { TakeBack(railsPool, false); }

CellBehaviour& PoolsHandler::GetCell() { return Take<CellBehaviour>(cellsPool); }
RailsBehaviour& PoolsHandler::GetRails() { return Take<RailsBehaviour>(railsPool); }
GoldItemBehaviour& PoolsHandler::GetGoldItem() { return Take<GoldItemBehaviour>(goldItemsPool); }
MineBehaviour& PoolsHandler::GetMine() { return Take<MineBehaviour>(minesPool); }

BoardPieceSource& PoolsHandler::Pieces() {
    // Stateless: every call goes to the pool fields as they are now.
    static PooledPieces pieces;
    // One static object serves every caller, so the reference may be kept, even across Clear and a
    // new Init.
    return pieces;
}

}  // namespace Kelvane::Dunmoor
