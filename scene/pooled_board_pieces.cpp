/*
 * Supplies board pieces by looking up a named pool at each request. The getters for cells, gold,
 * mines and rails go through Take, which throws when it has nothing to give; scenery is optional,
 * so its getter returns a pointer the caller must test. ReturnAll empties the same pools again.
 */
#include "scene/pooled_board_pieces.h"

#include <stdexcept>
#include <string>

#include "actors/gold_item_behaviour.h"
#include "actors/mine_behaviour.h"
#include "actors/rails_behaviour.h"
#include "board/cell_behaviour.h"
#include "platform/framework/pool/pool_registry.h"
#include "scene/board_templates.h"

namespace Kelvane::Dunmoor {

PooledBoardPieces::PooledBoardPieces(Engine& engine) : pools_(PoolRegistry::Of(engine)) {}

template <class T>
T& PooledBoardPieces::Take(std::string_view poolName) {
    ObjectPool* pool = pools_.GetPool(poolName);
    // Throwing here and below is what lets Take return a reference; the two messages tell an
    // absent pool from an exhausted one.
    if (!pool) throw std::runtime_error("no pool named \"" + std::string(poolName) + "\"");
    T* piece = pool->Get<T>();
    if (!piece) throw std::runtime_error("pool \"" + std::string(poolName) + "\" has no piece to give");
    return *piece;
}

CellBehaviour& PooledBoardPieces::GetCell() { return Take<CellBehaviour>(kCellPool); }

GoldItemBehaviour& PooledBoardPieces::GetGoldItem() { return Take<GoldItemBehaviour>(kGoldItemPool); }

MineBehaviour& PooledBoardPieces::GetMine() { return Take<MineBehaviour>(kMineObjectPool); }

RailsBehaviour& PooledBoardPieces::GetTrackRails() { return Take<RailsBehaviour>(kRailsPool); }

SceneObject* PooledBoardPieces::GetScenery() {
    ObjectPool* pool = pools_.GetPool(kSceneryPool);
    return pool ? pool->Get() : nullptr;
}

void PooledBoardPieces::ReturnAll() {
    // A name without a pool is skipped, so a board without scenery can still be cleared.
    for (std::string_view name : {kSceneryPool, kRailsPool, kGoldItemPool, kMineObjectPool, kCellPool})
        if (ObjectPool* pool = pools_.GetPool(name)) pool->ReturnToPool(true);
}

}  // namespace Kelvane::Dunmoor
