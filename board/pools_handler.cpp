/*
 * Hands out board pieces from four named object pools and takes them back. Init fills the pool
 * fields, the typed getters draw from them through Take, and Clear empties them so that later
 * requests throw. PooledPieces offers the same pools as a BoardPieceSource, adding scenery from
 * the board's skin.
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
    // A missing pool does not stop Init; the null is stored, and the first Take from that field
    // throws.
    if (!pool) Debug::LogError("PoolsHandler: no pool named \"" + std::string(name) + "\"");
    return pool;
}

template <class T>
T& Take(ObjectPool* pool) {
    // This also catches a pool whose name was not found, so the message can appear even after Init
    // has run.
    if (!pool) throw std::runtime_error("PoolsHandler was not initialized");
    T* piece = pool->Get<T>();
    if (!piece) throw std::runtime_error("PoolsHandler: pool \"" + pool->Name() + "\" has no piece to give");
    return *piece;
}

// The board's pieces as the cells and the playing field take them. Stateless: every call goes
// to the handler's pool fields, and to the board's skin, as they are now.
class PooledPieces final : public BoardPieceSource {
public:
    PooledPieces(Engine& engine, PoolsHandler& pools) : engine_(engine), pools_(pools) {}

    CellBehaviour& GetCell() override { return pools_.GetCell(); }
    GoldItemBehaviour& GetGoldItem() override { return pools_.GetGoldItem(); }
    MineBehaviour& GetMine() override { return pools_.GetMine(); }
    RailsBehaviour& GetTrackRails() override { return pools_.GetRails(); }
    SceneObject* GetScenery() override {
        // The skin is looked up on every call rather than kept, so a replaced or absent skin is
        // noticed; without one the caller gets nullptr.
        EnvironmentSkinBehavior* skin = LevelController::EnvironmentSkin(engine_);
        return skin ? skin->GetEnvironmentObject() : nullptr;
    }

private:
    Engine& engine_;
    PoolsHandler& pools_;
};

// Returning to an empty field does nothing, whereas taking from one throws, so pieces can be
// returned before Init or after Clear.
void TakeBack(ObjectPool* pool, bool resetParent) {
    if (pool) pool->ReturnToPool(resetParent);
}

}  // namespace

// PooledPieces only stores the reference to this handler here, so it does not matter that
// construction is still under way.
PoolsHandler::PoolsHandler(Engine& engine) : engine_(engine), pieces_(std::make_unique<PooledPieces>(engine, *this)) {}

// Defined here because the header only forward-declares BoardPieceSource, and unique_ptr needs the
// complete type to delete it.
PoolsHandler::~PoolsHandler() = default;

PoolsHandler& PoolsHandler::Of(Engine& engine) {
    if (PoolsHandler* handler = engine.FindService<PoolsHandler>()) return *handler;
    return engine.AddService<PoolsHandler>(engine);
}

void PoolsHandler::Init() {
    PoolRegistry& pools = PoolRegistry::Of(engine_);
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

void PoolsHandler::ReturnRailsToPool() { TakeBack(railsPool, false); }

CellBehaviour& PoolsHandler::GetCell() { return Take<CellBehaviour>(cellsPool); }
RailsBehaviour& PoolsHandler::GetRails() { return Take<RailsBehaviour>(railsPool); }
GoldItemBehaviour& PoolsHandler::GetGoldItem() { return Take<GoldItemBehaviour>(goldItemsPool); }
MineBehaviour& PoolsHandler::GetMine() { return Take<MineBehaviour>(minesPool); }

// The same object serves for the handler's whole life; Init and Clear change only the fields it
// reads through.
BoardPieceSource& PoolsHandler::Pieces() { return *pieces_; }

}  // namespace Kelvane::Dunmoor
