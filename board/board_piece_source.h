#pragma once
// Where a board takes its pooled pieces from. The board building backs it with the "Cell",
// "GoldItem" and "MineObject" pools and the live skin's scenery; tests and tools use
// PlainBoardPieces. Every piece handed out is active.
namespace Kelvane {
class SceneObject;
}

namespace Kelvane::Dunmoor {

class CellBehaviour;
class GoldItemBehaviour;
class MineBehaviour;

class BoardPieceSource {
public:
    virtual ~BoardPieceSource() = default;

    virtual CellBehaviour& GetCell() = 0;
    virtual GoldItemBehaviour& GetGoldItem() = 0;
    virtual MineBehaviour& GetMine() = 0;
    // A scenery piece to decorate a Static cell with, or nullptr to leave it bare.
    virtual SceneObject* GetScenery() = 0;
};

}  // namespace Kelvane::Dunmoor
