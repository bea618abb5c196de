#pragma once
// The board's pieces taken from the engine's pool registry by pool name ("Cell", "GoldItem",
// "MineObject", "RailsBehaviour", "Scenery"). The pools are looked up at every call, so a pool
// replaced meanwhile (a new environment skin makes its scenery pool again) is the one used.
// It holds on to the engine's pool registry, so it must not outlive the engine.
#include <string_view>

#include "board/board_piece_source.h"

namespace Kelvane {
class Engine;
class ObjectPool;
class PoolRegistry;
}  // namespace Kelvane

namespace Kelvane::Dunmoor {

class PooledBoardPieces : public BoardPieceSource {
public:
    explicit PooledBoardPieces(Engine& engine);

    // A missing pool, or one used up that may not grow, is std::runtime_error.
    CellBehaviour& GetCell() override;
    GoldItemBehaviour& GetGoldItem() override;
    MineBehaviour& GetMine() override;
    RailsBehaviour& GetTrackRails() override;
    // nullptr without a scenery pool, or when it is used up and may not grow.
    SceneObject* GetScenery() override;

    // Takes every piece back, deactivated, to the root of the scene: scenery first, since it
    // stands under cells.
    void ReturnAll();

private:
    template <class T>
    T& Take(std::string_view poolName);

    PoolRegistry& pools_;
};

}  // namespace Kelvane::Dunmoor
