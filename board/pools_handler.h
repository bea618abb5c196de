#pragma once
// The board's four pools of one engine, looked up by name once when the board controller is
// created. Every board piece is taken from them and given back at each level load.
//
//   PoolsHandler& pools = PoolsHandler::Of(engine);
//   pools.Init();                                // the board controller's creation
//   CellBehaviour& cell = pools.GetCell();
//   PlayingField field(level, pools.Pieces());
#include <memory>

#include "platform/engine/engine.h"
#include "platform/framework/pool/object_pool.h"

namespace Kelvane::Dunmoor {

class BoardPieceSource;
class CellBehaviour;
class GoldItemBehaviour;
class MineBehaviour;
class RailsBehaviour;

class PoolsHandler : public EngineService {
public:
    explicit PoolsHandler(Engine& engine);
    ~PoolsHandler() override;
    PoolsHandler(const PoolsHandler&) = delete;
    PoolsHandler& operator=(const PoolsHandler&) = delete;

    // The engine's handler, made empty on first use.
    static PoolsHandler& Of(Engine& engine);

    ObjectPool* cellsPool = nullptr;
    ObjectPool* railsPool = nullptr;
    ObjectPool* goldItemsPool = nullptr;
    ObjectPool* minesPool = nullptr;

    // Looks up "Cell", "GoldItem", "MineObject" and "RailsBehaviour", in this order. A name the
    // registry does not know leaves its field empty (logged).
    void Init();
    // Forgets the pools: the board controller goes, and nothing may take a piece after it.
    void Clear();

    // Every cell, rail piece, gold bar (back under the pool's container: a picked-up bar rides
    // under the cart) and mine, in this order.
    void ReturnToPoolEverything();
    // The lead-in and lead-out tracks.
    void ReturnRailsToPool();

    // An active piece from its pool; std::runtime_error("PoolsHandler was not initialized") when
    // the pool field is empty, std::runtime_error naming the pool when it is used up and may not grow.
    CellBehaviour& GetCell();
    RailsBehaviour& GetRails();
    GoldItemBehaviour& GetGoldItem();
    MineBehaviour& GetMine();

    // The board's pieces through these pools, for the playing field and its cells; a Static
    // cell's scenery comes from the live environment skin of this engine's board (none without
    // one).
    BoardPieceSource& Pieces();

private:
    Engine& engine_;
    std::unique_ptr<BoardPieceSource> pieces_;
};

}  // namespace Kelvane::Dunmoor
