#pragma once
// The board's four pools, looked up by name once when the board controller is created. Every
// board piece is taken from them and given back at each level load.
//
//   PoolsHandler::Init(engine);                  // the board controller's creation
//   CellBehaviour& cell = PoolsHandler::GetCell();
//   PlayingField field(level, PoolsHandler::Pieces());
#include "platform/framework/pool/object_pool.h"

namespace Kelvane {
class Engine;
}

namespace Kelvane::Dunmoor {

class BoardPieceSource;
class CellBehaviour;
class GoldItemBehaviour;
class MineBehaviour;
class RailsBehaviour;

class PoolsHandler {
public:
    PoolsHandler() = delete;

    static inline ObjectPool* cellsPool = nullptr;
    static inline ObjectPool* railsPool = nullptr;
    static inline ObjectPool* goldItemsPool = nullptr;
    static inline ObjectPool* minesPool = nullptr;

    // Looks up "Cell", "GoldItem", "MineObject" and "RailsBehaviour", in this order. A name the
    // registry does not know leaves its field empty (logged).
    static void Init(Engine& engine);
    // Forgets the pools: the board controller goes, and the next engine must not see them.
    static void Clear();

    // Every cell, rail piece, gold bar (back under the pool's container: a picked-up bar rides
    // under the cart) and mine, in this order.
    static void ReturnToPoolEverything();
    // The lead-in and lead-out tracks.
    static void ReturnRailsToPool();

    // An active piece from its pool; std::runtime_error("PoolsHandler was not initialized") when
    // the pool field is empty, std::runtime_error naming the pool when it is used up and may not grow.
    static CellBehaviour& GetCell();
    static RailsBehaviour& GetRails();
    static GoldItemBehaviour& GetGoldItem();
    static MineBehaviour& GetMine();

    // The board's pieces through these pools, for the playing field and its cells; a Static
    // cell's scenery comes from the live environment skin (none without one).
    static BoardPieceSource& Pieces();
};

}  // namespace Kelvane::Dunmoor
