#pragma once
// Where a board takes its pooled pieces from. The pool handler backs it with the board's pools
// (PoolsHandler::Of(engine).Pieces(): "Cell", "GoldItem", "MineObject", "RailsBehaviour" and the live
// skin's scenery); tests, tools and benchmarks use that same source. Every piece handed out is
// active.
namespace Kelvane {
class SceneObject;
}

namespace Kelvane::Dunmoor {

class CellBehaviour;
class GoldItemBehaviour;
class MineBehaviour;
class RailsBehaviour;

class BoardPieceSource {
public:
    virtual ~BoardPieceSource() = default;

    virtual CellBehaviour& GetCell() = 0;
    virtual GoldItemBehaviour& GetGoldItem() = 0;
    virtual MineBehaviour& GetMine() = 0;
    // A rail piece of the lead-in or lead-out track (a cell brings its own rails).
    virtual RailsBehaviour& GetTrackRails() = 0;
    // A scenery piece to decorate a Static cell with, or nullptr to leave it bare.
    virtual SceneObject* GetScenery() = 0;
};

}  // namespace Kelvane::Dunmoor
