#include "scene/board_templates.h"

#include <memory>
#include <string>

#include "actors/gold_item_behaviour.h"
#include "actors/mine_behaviour.h"
#include "actors/rails_behaviour.h"
#include "board/cell_behaviour.h"
#include "platform/engine/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/renderer.h"
#include "scene/board_clips.h"
#include "scene/board_materials.h"

namespace Kelvane::Dunmoor {

namespace {

// Fills `root` as a rail piece: the piece clips, the behaviour and its four shapes, hidden.
RailsBehaviour& BuildRailPiece(SceneObject& root, const std::shared_ptr<const AnimatorController>& clips,
                               const std::shared_ptr<Material>& material) {
    Engine& engine = root.GetEngine();
    root.AddComponent<Animator>(clips);
    RailsBehaviour& rails = root.AddComponent<RailsBehaviour>();
    struct Shape {
        SceneObject* RailsBehaviour::*field;
        const char* name;
        const char* mesh;
    };
    static constexpr Shape kShapes[] = {{&RailsBehaviour::cross3Ref, "Cross3", "rails_Cross3"},
                                        {&RailsBehaviour::cross4Ref, "Cross4", "rails_Cross4"},
                                        {&RailsBehaviour::straightRef, "Straight", "rails_Straight"},
                                        {&RailsBehaviour::turnRef, "Turn", "rails_Turn"}};
    for (const Shape& shape : kShapes) {
        SceneObject& child = engine.CreateObject(shape.name, &root);
        AddRenderer(child, shape.mesh, material);
        child.SetActive(false);
        rails.*shape.field = &child;
    }
    return rails;
}

}  // namespace

BoardTemplates BoardTemplates::Make(const BoardMaterials& materials, float moveSeconds) {
    const std::shared_ptr<const AnimatorController> cellClips = CellClips(moveSeconds);
    const std::shared_ptr<const AnimatorController> pieceClips = PieceClips();
    BoardTemplates templates;

    templates.cell.name = std::string(kCellPool);
    templates.cell.build = [materials, cellClips, pieceClips](SceneObject& root) {
        Engine& engine = root.GetEngine();
        root.AddComponent<Animator>(cellClips);
        CellBehaviour& cell = root.AddComponent<CellBehaviour>();
        SceneObject& tile = engine.CreateObject("Tile", &root);
        cell.meshRenderer = &AddRenderer(tile, "tile", materials.path);
        cell.groundMaterial = materials.ground;
        cell.pathMaterial = materials.path;
        cell.staticGroundMaterial = materials.staticGround;
        cell.invisibleMaterial = materials.invisible;
        cell.railsBehaviourRef = &BuildRailPiece(engine.CreateObject("Rails", &root), pieceClips, materials.path);
    };

    templates.goldItem.name = std::string(kGoldItemPool);
    templates.goldItem.build = [gold = materials.gold, pieceClips](SceneObject& root) {
        root.AddComponent<Animator>(pieceClips);
        AddRenderer(root, "gold", gold);
        root.AddComponent<GoldItemBehaviour>();
    };

    templates.mineObject.name = std::string(kMineObjectPool);
    templates.mineObject.build = [mine = materials.mine, pieceClips](SceneObject& root) {
        root.AddComponent<Animator>(pieceClips);
        AddRenderer(root, "mine", mine);
        root.AddComponent<MineBehaviour>();
    };

    templates.rails.name = std::string(kRailsPool);
    templates.rails.build = [path = materials.path, pieceClips](SceneObject& root) {
        BuildRailPiece(root, pieceClips, path);
    };

    templates.scenery.name = std::string(kSceneryPool);
    templates.scenery.build = [staticGround = materials.staticGround](SceneObject& root) {
        AddRenderer(root, "scenery", staticGround);
    };
    return templates;
}

}  // namespace Kelvane::Dunmoor
