/*
 * Describes the four kinds of pooled piece as a name plus a build function that fills in a root
 * object. Make creates the clip controllers once and stores them, with the materials, inside the
 * build functions, which run later when pieces are made. Cells and the rails pool share
 * BuildRailPiece, so a track on a tile and a loose one have the same rails and sleepers.
 */
#include "scene/board_templates.h"

#include <string>

#include "actors/gold_item_behaviour.h"
#include "actors/mine_behaviour.h"
#include "actors/rails_behaviour.h"
#include "board/cell_behaviour.h"
#include "platform/engine/animator.h"
#include "platform/engine/contacts.h"
#include "platform/engine/engine.h"
#include "platform/engine/renderer.h"
#include "scene/board_materials.h"

namespace Kelvane::Dunmoor {

namespace {

// Small enough that the cart, riding through cell centres, touches only the bar on its own cell.
constexpr float kGoldContactRadius = 0.25f;

}  // namespace

// Returns the behaviour so that a cell can keep it. A cell passes a child object as the root, the
// rails pool its piece's own root; the clips animate whichever is given.
RailsBehaviour& BuildRailPiece(SceneObject& root, const std::shared_ptr<const AnimatorController>& clips,
                               const BoardMaterials& materials) {
    Engine& engine = root.GetEngine();
    root.AddComponent<Animator>(clips);
    RailsBehaviour& rails = root.AddComponent<RailsBehaviour>();
    struct Shape {
        SceneObject* RailsBehaviour::*field;
        const char* name;
        const char* rails;
        const char* sleepers;
    };
    static constexpr Shape kShapes[] = {
        {&RailsBehaviour::cross3Ref, "Cross3", "rails_Cross3", "sleepers_Cross3"},
        {&RailsBehaviour::cross4Ref, "Cross4", "rails_Cross4", "sleepers_Cross4"},
        {&RailsBehaviour::straightRef, "Straight", "rails_Straight", "sleepers_Straight"},
        {&RailsBehaviour::turnRef, "Turn", "rails_Turn", "sleepers_Turn"}};
    for (const Shape& shape : kShapes) {
        SceneObject& child = engine.CreateObject(shape.name, &root);
        AddRenderer(child, shape.rails, materials.railMetal);
        AddRenderer(engine.CreateObject("Sleepers", &child), shape.sleepers, materials.railSleepers);
        // The shapes start inactive, so a new piece draws no track until one is switched on.
        child.SetActive(false);
        // The member pointer picks the field to fill: the first row sets rails.cross3Ref to the
        // "Cross3" child.
        rails.*shape.field = &child;
    }
    return rails;
}

BoardTemplates BoardTemplates::Make(const BoardMaterials& materials, float moveSeconds) {
    const std::shared_ptr<const AnimatorController> cellClips = CellClips(moveSeconds);
    const std::shared_ptr<const AnimatorController> pieceClips = PieceClips();
    const std::shared_ptr<const AnimatorController> environmentClips = EnvironmentClips();
    BoardTemplates templates;

    // AddBoardPools names the pool after the template, so this must match the name BoardAssembly
    // looks up.
    templates.cell.name = std::string(kCellPool);
    // Captured by value because the function outlives this call; references to the local
    // controllers would dangle. A built cell has 15 objects: root, tile, rails root, and four
    // shapes with a Sleepers and a Bed child apiece.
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
        // The rails have their own animator, so popping the track in or out scales it alone, while
        // a slide on the root carries tile and track together.
        cell.railsBehaviourRef = &BuildRailPiece(engine.CreateObject("Rails", &root), pieceClips, materials);
        // A rail tile reads apart from a plain one by the bed under its track. The bed draws with
        // the tiles' material, so it fades with them; only a shape in use shows its bed.
        for (SceneObject* shape : {cell.railsBehaviourRef->cross3Ref, cell.railsBehaviourRef->cross4Ref,
                                   cell.railsBehaviourRef->straightRef, cell.railsBehaviourRef->turnRef})
            AddRenderer(engine.CreateObject("Bed", shape), "rail_bed", materials.path);
    };

    templates.goldItem.name = std::string(kGoldItemPool);
    templates.goldItem.build = [gold = materials.gold, pieceClips](SceneObject& root) {
        root.AddComponent<Animator>(pieceClips);
        AddRenderer(root, "gold", gold);
        root.AddComponent<Collider>().radius = kGoldContactRadius;
        root.AddComponent<GoldItemBehaviour>();
    };

    templates.mineObject.name = std::string(kMineObjectPool);
    // These clips start at scale zero, unlike the gold bar's, so a new mine is unseen until
    // "Appear" plays.
    templates.mineObject.build = [mine = materials.mine, environmentClips](SceneObject& root) {
        root.AddComponent<Animator>(environmentClips);
        AddRenderer(root, "mine", mine);
        root.AddComponent<MineBehaviour>();
    };

    templates.rails.name = std::string(kRailsPool);
    templates.rails.build = [materials, pieceClips](SceneObject& root) { BuildRailPiece(root, pieceClips, materials); };
    return templates;
}

}  // namespace Kelvane::Dunmoor
