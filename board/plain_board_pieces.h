#pragma once
// Board pieces built from plain code templates and reused the way the object pools reuse them
// (the first inactive piece in creation order, else a new one). Tests, tools and benchmarks set
// up real boards with it where no scene is loaded. A cell's move clips slide it one cell in
// `moveSeconds` and end with the OnMovementComplete event; its "Final" clip shrinks the tile.
#include <memory>
#include <vector>

#include "board/board_piece_source.h"

namespace Kelvane {
class Engine;
struct Material;
class AnimatorController;
}  // namespace Kelvane

namespace Kelvane::Dunmoor {

class PlainBoardPieces : public BoardPieceSource {
public:
    explicit PlainBoardPieces(Engine& engine, float moveSeconds = 0.25f);

    CellBehaviour& GetCell() override;
    GoldItemBehaviour& GetGoldItem() override;
    MineBehaviour& GetMine() override;
    SceneObject* GetScenery() override;

    // Takes every piece back (deactivated); gold bars and scenery return to the scene root.
    void ReturnAll();

    const std::vector<CellBehaviour*>& Cells() const { return cells_; }
    const std::vector<GoldItemBehaviour*>& GoldItems() const { return gold_; }
    const std::vector<MineBehaviour*>& Mines() const { return mines_; }
    const std::vector<SceneObject*>& Scenery() const { return scenery_; }

    std::shared_ptr<Material> groundMaterial;
    std::shared_ptr<Material> pathMaterial;
    std::shared_ptr<Material> staticGroundMaterial;
    std::shared_ptr<Material> invisibleMaterial;

private:
    CellBehaviour& MakeCell();
    GoldItemBehaviour& MakeGoldItem();
    MineBehaviour& MakeMine();
    SceneObject& MakeScenery();

    Engine& engine_;
    std::shared_ptr<const AnimatorController> cellAnimations_;
    std::shared_ptr<const AnimatorController> pieceAnimations_;
    std::vector<CellBehaviour*> cells_;
    std::vector<GoldItemBehaviour*> gold_;
    std::vector<MineBehaviour*> mines_;
    std::vector<SceneObject*> scenery_;
};

}  // namespace Kelvane::Dunmoor
