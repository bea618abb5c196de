/*
 * Makes cells, gold bars, mines and scenery in code and hands them out from four lists in which
 * the active flag alone marks a piece as taken. A Get call switches on the first inactive piece or
 * builds and records a new one, and ReturnAll frees pieces by switching them off, so the lists
 * never shrink. The clips and the four public materials are made once in the constructor and
 * shared by the pieces built later.
 */
#include "board/plain_board_pieces.h"

#include <string>
#include <vector>

#include "actors/gold_item_behaviour.h"
#include "actors/mine_behaviour.h"
#include "actors/rails_behaviour.h"
#include "board/cell_behaviour.h"
#include "platform/engine/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/renderer.h"

namespace Kelvane::Dunmoor {

namespace {

std::shared_ptr<const AnimationClip> SlideClip(const char* name, Vec3 step, float seconds) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->duration = seconds;
    // The keys are offsets from zero, so one clip serves a cell at any grid position. The event
    // shares the last key's time, so it is due when the full step is reached: at 0.25 for a 0.25
    // second slide.
    clip->positionOffset.keys = {{0.0f, Vec3(0.0f)}, {seconds, step}};
    clip->events = {{seconds, "OnMovementComplete"}};
    return clip;
}

std::shared_ptr<const AnimatorController> CellAnimations(float moveSeconds) {
    auto controller = std::make_shared<AnimatorController>();
    // Each step is one unit because PlayingField places neighbouring cells one unit apart: left
    // and right run along x, up and down along z.
    controller->SetTriggerClip("MoveLeft", SlideClip("MoveLeft", {-1, 0, 0}, moveSeconds));
    controller->SetTriggerClip("MoveRight", SlideClip("MoveRight", {1, 0, 0}, moveSeconds));
    controller->SetTriggerClip("MoveUp", SlideClip("MoveUp", {0, 0, 1}, moveSeconds));
    controller->SetTriggerClip("MoveDown", SlideClip("MoveDown", {0, 0, -1}, moveSeconds));
    auto final = std::make_shared<AnimationClip>();
    final->name = "Final";
    // Fixed at 0.3 seconds; moveSeconds changes only the four slides.
    final->duration = 0.3f;
    final->scale.keys = {{0.0f, Vec3(1.0f)}, {0.3f, Vec3(0.0f)}};
    controller->SetTriggerClip("Final", final);
    return controller;
}

// Appear grows a piece in, Hide shrinks it away, Collect and Highlight pulse it.
std::shared_ptr<const AnimatorController> PieceAnimations() {
    auto controller = std::make_shared<AnimatorController>();
    const auto clip = [&](const char* name, std::vector<Keyframe> scale) {
        auto c = std::make_shared<AnimationClip>();
        c->name = name;
        // Taken from the last key, so the keys must be non-empty and in time order. It has to be
        // read before the vector is moved from on the next line.
        c->duration = scale.back().time;
        c->scale.keys = std::move(scale);
        controller->SetTriggerClip(name, c);
    };
    clip("Appear", {{0.0f, Vec3(0.0f)}, {0.3f, Vec3(1.0f)}});
    clip("Hide", {{0.0f, Vec3(1.0f)}, {0.3f, Vec3(0.0f)}});
    // Collect swells to 1.3 at 0.15 seconds and ends at nothing, whereas Highlight ends at full
    // size and leaves the piece visible.
    clip("Collect", {{0.0f, Vec3(1.0f)}, {0.15f, Vec3(1.3f)}, {0.3f, Vec3(0.0f)}});
    clip("Highlight", {{0.0f, Vec3(1.0f)}, {0.2f, Vec3(1.25f)}, {0.4f, Vec3(1.0f)}});
    return controller;
}

std::shared_ptr<Material> MakeMaterial(const char* name, uint32_t rgb, float alpha = 1.0f) {
    auto material = std::make_shared<Material>();
    material->name = name;
    material->color = Color::FromHex(rgb, alpha);
    // An alpha of exactly 1 stays opaque; of the constructor's four materials only the invisible
    // one, with alpha 0, is marked transparent.
    material->transparent = alpha < 1.0f;
    return material;
}

// The first inactive piece in creation order, activated, or a new one.
template <class T, class Make>
T& Reuse(std::vector<T*>& pieces, Make make) {
    for (T* piece : pieces) {
        if (!piece->sceneObject().ActiveSelf()) {
            // Activating here is what reserves the piece: without it the next call would return
            // the same one. Nothing else is reset, so the caller must set up position and contents
            // again.
            piece->sceneObject().SetActive(true);
            return *piece;
        }
    }
    T& made = make();
    pieces.push_back(&made);
    return made;
}

}  // namespace

PlainBoardPieces::PlainBoardPieces(Engine& engine, float moveSeconds)
    : groundMaterial(MakeMaterial("Ground", 0x6b8e4e)),
      pathMaterial(MakeMaterial("Path", 0xc9a66b)),
      staticGroundMaterial(MakeMaterial("StaticGround", 0x587a3e)),
      invisibleMaterial(MakeMaterial("Invisible", 0xffffff, 0.0f)),
      engine_(engine),
      cellAnimations_(CellAnimations(moveSeconds)),
      pieceAnimations_(PieceAnimations()) {}

CellBehaviour& PlainBoardPieces::GetCell() {
    // The explicit reference return type matters: a deduced one would be a value, which Reuse
    // could not bind to its T&.
    return Reuse(cells_, [&]() -> CellBehaviour& { return MakeCell(); });
}

GoldItemBehaviour& PlainBoardPieces::GetGoldItem() {
    return Reuse(gold_, [&]() -> GoldItemBehaviour& { return MakeGoldItem(); });
}

MineBehaviour& PlainBoardPieces::GetMine() {
    return Reuse(mines_, [&]() -> MineBehaviour& { return MakeMine(); });
}

// Follows the same rule as Reuse, written out because scenery is a bare SceneObject with no
// component to reach it through. This source always has a piece to give, so the result is never
// null.
SceneObject* PlainBoardPieces::GetScenery() {
    for (SceneObject* piece : scenery_) {
        if (!piece->ActiveSelf()) {
            piece->SetActive(true);
            return piece;
        }
    }
    scenery_.push_back(&MakeScenery());
    return scenery_.back();
}

void PlainBoardPieces::ReturnAll() {
    // Scenery first: it may stand under a cell that is about to go.
    for (SceneObject* piece : scenery_) {
        piece->SetActive(false);
        // Detached so that the next user does not receive a piece still hanging under an old cell.
        piece->SetParent(nullptr, true);
    }
    for (CellBehaviour* cell : cells_) cell->sceneObject().SetActive(false);
    for (GoldItemBehaviour* gold : gold_) {
        gold->sceneObject().SetActive(false);
        gold->sceneObject().SetParent(nullptr, true);
    }
    for (MineBehaviour* mine : mines_) mine->sceneObject().SetActive(false);
}

CellBehaviour& PlainBoardPieces::MakeCell() {
    // Lives until the return, so it spans the whole assembly, including the fields filled in after
    // AddComponent.
    Engine::BuildScope scope(engine_);
    SceneObject& root = engine_.CreateObject("Cell");
    // The slide animator sits on the root, above both Tile and Rails. Rails gets an animator of
    // its own below, with the piece clips, so its triggers are separate from the cell's.
    root.AddComponent<Animator>(cellAnimations_);
    CellBehaviour& cell = root.AddComponent<CellBehaviour>();

    SceneObject& tile = engine_.CreateObject("Tile", &root);
    cell.meshRenderer = &tile.AddComponent<Renderer>("tile", pathMaterial);
    cell.groundMaterial = groundMaterial;
    cell.pathMaterial = pathMaterial;
    cell.staticGroundMaterial = staticGroundMaterial;
    cell.invisibleMaterial = invisibleMaterial;

    SceneObject& railsObject = engine_.CreateObject("Rails", &root);
    railsObject.AddComponent<Animator>(pieceAnimations_);
    RailsBehaviour& rails = railsObject.AddComponent<RailsBehaviour>();
    // Addresses of the component's own fields, paired by index with the names below. For i = 2 the
    // loop makes "Straight", gives it the renderer "rails_Straight" and stores it in straightRef.
    // A new shape needs an entry in both arrays and a higher loop bound.
    SceneObject** shapes[] = {&rails.cross3Ref, &rails.cross4Ref, &rails.straightRef, &rails.turnRef};
    const char* names[] = {"Cross3", "Cross4", "Straight", "Turn"};
    for (size_t i = 0; i < 4; ++i) {
        SceneObject& shape = engine_.CreateObject(names[i], &railsObject);
        shape.AddComponent<Renderer>(std::string("rails_") + names[i], pathMaterial);
        // All four shapes start hidden, so a new cell shows no rail until one is switched on.
        shape.SetActive(false);
        *shapes[i] = &shape;
    }
    cell.railsBehaviourRef = &rails;
    return cell;
}

GoldItemBehaviour& PlainBoardPieces::MakeGoldItem() {
    Engine::BuildScope scope(engine_);
    SceneObject& root = engine_.CreateObject("GoldItem");
    root.AddComponent<Animator>(pieceAnimations_);
    // Made anew for each bar, unlike the shared cell materials, so a change to one bar's material
    // leaves the others alone.
    root.AddComponent<Renderer>("gold", MakeMaterial("Gold", 0xf2c230));
    return root.AddComponent<GoldItemBehaviour>();
}

MineBehaviour& PlainBoardPieces::MakeMine() {
    Engine::BuildScope scope(engine_);
    SceneObject& root = engine_.CreateObject("MineObject");
    // Mines answer to the same four triggers as gold bars and rails.
    root.AddComponent<Animator>(pieceAnimations_);
    root.AddComponent<Renderer>("mine", MakeMaterial("Mine", 0x3a2f2a));
    return root.AddComponent<MineBehaviour>();
}

// Scenery gets neither an animator nor a behaviour, so no clip can be triggered on it.
SceneObject& PlainBoardPieces::MakeScenery() {
    SceneObject& root = engine_.CreateObject("Scenery");
    root.AddComponent<Renderer>("scenery", staticGroundMaterial);
    return root;
}

}  // namespace Kelvane::Dunmoor
