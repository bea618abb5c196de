/*
 * Runs a pooled tile from one board to the next, with its state held partly in the engine's event
 * lists and hole service. Init dresses the tile for its type, subscribes it to the board events
 * and fetches what stands on it; deactivation undoes the subscriptions and any bump. A slide
 * passes from Move to an animator clip, whose event calls OnMovementComplete, and ends with a snap
 * one frame later. A bump is driven by tweens instead. The tile's index is computed from its
 * transform each time, so moving the transform is what changes its cell.
 */
#include "board/cell_behaviour.h"

#include <cmath>
#include <stdexcept>

#include "actors/gold_item_behaviour.h"
#include "actors/mine_behaviour.h"
#include "actors/rails_behaviour.h"
#include "actors/tunnel_ends.h"
#include "board/board_piece_source.h"
#include "board/level_controller.h"
#include "platform/engine/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/renderer.h"
#include "platform/engine/scene_object.h"
#include "platform/framework/tween/ease.h"

namespace Kelvane::Dunmoor {

namespace {

using CellHandler = LevelController::CellEvent::Handler;

// Subscribing and unsubscribing both build the handler here, so the removal names the same method
// and cell as the addition.
CellHandler FinalAnimationHandler(CellBehaviour* cell) {
    return CellHandler::Bind<&CellBehaviour::PlayFinalAnimation>(cell);
}

CellHandler DisableRailHandler(CellBehaviour* cell) {
    return CellHandler::Bind<&CellBehaviour::DisableRailObject>(cell);
}

// How far out a bump stands at `progress` (0 to 1), as a share of its distance: out fast, back
// gently, and exactly home at the end.
float BumpShare(float progress) {
    // The ends are returned outright because the sine of a float pi is not exactly zero. In
    // between, progress 0.5 eases to 0.75 and gives about 0.71; the full lean comes early, near
    // progress 0.29.
    if (progress <= 0.0f || progress >= 1.0f) return 0.0f;
    return std::sin(3.14159265f * EvaluateEase(Ease::OutQuad, progress));
}

}  // namespace

void CellBehaviour::Awake() {
    transformRef = &GetTransform();
    animator = GetSceneObject().GetComponent<Animator>();
    // Hashed once here, so that Move and PlayFinalAnimation pass plain integers to the animator.
    finalAnimationParameter = Animator::StringToHash("Final");
    moveLeftParameter = Animator::StringToHash("MoveLeft");
    moveRightParameter = Animator::StringToHash("MoveRight");
    moveUpParameter = Animator::StringToHash("MoveUp");
    moveDownParameter = Animator::StringToHash("MoveDown");
}

void CellBehaviour::OnDisable() {
    // Back in the pool mid-bump: the next board takes the tile from where it rests.
    StopBump();
    Unsubscribe();
}

void CellBehaviour::OnDestroy() {
    BoardHole& hole = BoardHole::Of(GetEngine());
    // A later board may already have registered its own hole, so the entry is cleared only while
    // it still names this cell.
    if (hole.emptyCell == this) hole.emptyCell = nullptr;
}

void CellBehaviour::Unsubscribe() {
    LevelController::OnFinalAnimation(GetEngine()) -= FinalAnimationHandler(this);
    LevelController::OnDisableEnvironment(GetEngine()) -= DisableRailHandler(this);
}

GridCoord CellBehaviour::IndexPosition() const { return GridCoord::FromWorld(GetTransform().Position()); }

Vec3 CellBehaviour::Position() const { return GetTransform().Position(); }

BoardHole& BoardHole::Of(Engine& engine) {
    if (BoardHole* hole = engine.FindService<BoardHole>()) return *hole;
    return engine.AddService<BoardHole>();
}

GridCoord CellBehaviour::EmptyCellPosition(Engine& engine) {
    const CellBehaviour* hole = EmptyCell(engine);
    if (!hole) throw std::logic_error("no board has a hole yet");
    return hole->IndexPosition();
}

void CellBehaviour::SetEmptyCellPosition(Engine& engine, GridCoord cell) {
    CellBehaviour* hole = EmptyCell(engine);
    if (!hole) throw std::logic_error("no board has a hole yet");
    hole->GetTransform().SetPosition(cell.ToWorld());
}

// The tile must already stand on its cell: the gold bar, mine and scenery are all placed at its
// current position.
void CellBehaviour::Init(CellType cellType, ExtraProperty extraProp, const Dunmoor::Level& levelRef,
                         BoardPieceSource& pieces) {
    // A cell set up twice without going back to its pool still holds one subscription of each.
    Unsubscribe();
    LevelController::OnFinalAnimation(GetEngine()) += FinalAnimationHandler(this);
    GetTransform().SetLocalScale(Vec3(1.0f));
    level = &levelRef;
    type = cellType;
    extraProperty = extraProp;
    // A reused cell must not keep pointing at the bar of its previous board.
    goldItemRef = nullptr;

    // An earlier setup with a mine switched both objects off, so a reused tile turns them on again
    // before its type is applied.
    EnableRenderer();
    railsBehaviourRef->GetSceneObject().SetActive(true);
    switch (type) {
        case CellType::Empty:
            railsBehaviourRef->Init(Rails::None, Vec3(0.0f));
            SetMaterial(invisibleMaterial);
            BoardHole::Of(GetEngine()).emptyCell = this;
            break;
        case CellType::Movable:
            // Under the tile, so that the piece slides with it.
            railsBehaviourRef->Init(Rails::None, Vec3(0.0f), transformRef);
            SetMaterial(pathMaterial);
            break;
        case CellType::Rails:
            // The shape depends on the neighbouring cells, so the rail starts as None and
            // LevelController::UpdateGraphicsForCell chooses it later.
            railsBehaviourRef->Init(Rails::None, Vec3(0.0f), transformRef);
            SetMaterial(pathMaterial);
            LevelController::OnDisableEnvironment(GetEngine()) += DisableRailHandler(this);
            break;
        case CellType::Static:
            railsBehaviourRef->Init(Rails::None, Vec3(0.0f));
            SetMaterial(groundMaterial);
            Decorate(pieces);
            break;
    }

    if (extraProperty == ExtraProperty::Gold) {
        GoldItemBehaviour& gold = pieces.GetGoldItem();
        goldItemRef = &gold;
        gold.GetTransform().SetPosition(Position());
        // This only ever adds, so the count has to be reset elsewhere between boards, and setting
        // up one cell twice counts two bars.
        LevelController::SetGoldBarsAmount(GetEngine(), LevelController::GoldBarsAmount(GetEngine()) + 1);
    }
    if (extraProperty == ExtraProperty::Mine) {
        MineBehaviour& mine = pieces.GetMine();
        mine.GetTransform().SetPosition(Position());
        mine.Init(this);
        LevelController::SetHasMines(GetEngine(), true);
        // The mine stands on an empty spot.
        DisableRenderer();
        railsBehaviourRef->GetSceneObject().SetActive(false);
    }
}

void CellBehaviour::Decorate(BoardPieceSource& pieces) {
    SceneObject* scenery = pieces.GetScenery();
    if (!scenery) return;
    scenery->GetTransform().SetPosition(Position());
    scenery->SetParent(&GetSceneObject(), true);
    // A draw of 3 turns the piece by 270 degrees. The draw comes after the null check, so a cell
    // left bare takes no turn from the random sequence.
    const int32_t quarterTurns = GetEngine().GetRandom().Range(0, 4);
    scenery->GetTransform().SetLocalEulerAngles(Vec3(0.0f, float(quarterTurns * 90), 0.0f));
}

void CellBehaviour::SetMaterial(const std::shared_ptr<Material>& material) {
    if (meshRenderer) meshRenderer->sharedMaterial = material;
}

void CellBehaviour::Move(GridCoord direction, Callback onComplete) {
    // Down is the fallback: a direction that is not left, right or up plays the down clip.
    int32_t trigger = moveDownParameter;
    if (direction == GridCoord::Left()) trigger = moveLeftParameter;
    else if (direction == GridCoord::Right()) trigger = moveRightParameter;
    else if (direction == GridCoord::Up()) trigger = moveUpParameter;
    if (animator) animator->SetTrigger(trigger);
    // Taken from where the tile stands before the clip moves it: from (2, 0, 3), a step right aims
    // at (3, 0, 3).
    finalPosition = Position() + Vec3(float(direction.x), 0.0f, float(direction.z));
    onMoveCompleteAction = std::move(onComplete);
}

Transform* CellBehaviour::Rider() const {
    if (goldItemRef) return &goldItemRef->GetTransform();
    if (!IsMine()) return nullptr;
    const TunnelEnds& tunnel = TunnelEnds::Of(GetEngine());
    // The cell keeps no pointer to its mine, so it looks for the tunnel end whose cellRef leads
    // back here.
    for (MineBehaviour* mine : {tunnel.mineOneRef, tunnel.mineTwoRef})
        if (mine && mine->cellRef == this) return &mine->GetTransform();
    return nullptr;
}

void CellBehaviour::Bump(GridCoord towards, float distance) {
    StopBump();
    TweenService& tweens = TweenService::Of(GetEngine());
    const Vec3 lean = Vec3(float(towards.x), 0.0f, float(towards.z)) * distance;
    bumping = true;
    // Read after StopBump has put the tile back, so repeated bumps start from the exact cell and
    // never add up.
    bumpHome = IndexPosition().ToWorld();
    bumpTween = tweens
                    .Value(0.0f, 1.0f, kBumpSeconds,
                           [this, lean](float progress) {
                               GetTransform().SetPosition(bumpHome + lean * BumpShare(progress));
                               if (progress >= 1.0f) bumping = false;
                           })
                    .LinkTo(GetSceneObject(), TweenLinkMode::KillOnDeactivate);
    bumpRider = Rider();
    if (!bumpRider) return;
    bumpRiderHome = bumpRider->Position();
    // The rider's tween captures copies, not the cell, so it does not depend on members that
    // StopBump or the next Bump overwrite.
    Transform* rider = bumpRider;
    const Vec3 riderHome = bumpRiderHome;
    bumpRiderTween = tweens
                         .Value(0.0f, 1.0f, kBumpSeconds,
                                [rider, riderHome, lean](float progress) {
                                    rider->SetPosition(riderHome + lean * BumpShare(progress));
                                })
                         .LinkTo(rider->Object(), TweenLinkMode::KillOnDeactivate);
}

void CellBehaviour::StopBump() {
    // A bump that ran its course leaves bumpRider set; this return keeps the old pointer from
    // being used, and the next Bump replaces it.
    if (!bumping) return;
    bumping = false;
    bumpTween.Kill();
    GetTransform().SetPosition(bumpHome);
    // A rider's tween still running means the rider is still on this board (leaving it, back to
    // its pool, kills the tween): only then is it ours to put back.
    if (bumpRiderTween.IsActive()) {
        bumpRiderTween.Kill();
        bumpRider->SetPosition(bumpRiderHome);
    }
    bumpRider = nullptr;
}

void CellBehaviour::OnMovementComplete() {
    if (onMoveCompleteAction) onMoveCompleteAction();
    // Started after the callback, so whatever the callback does sees the tile before it is
    // snapped.
    StartRoutine(SnapToTargetNextFrame());
}

Routine CellBehaviour::SnapToTargetNextFrame() {
    co_await NextFrame{};
    // finalPosition is read after the wait, so a Move begun meanwhile changes where this lands.
    // Rounding removes small drift (2.98 becomes 3), and the height is set to 0.
    GetTransform().SetPosition(Vec3(std::nearbyint(finalPosition.x), 0.0f, std::nearbyint(finalPosition.z)));
}

std::span<const NamedOperation> CellBehaviour::NamedOperations() const {
    // Static, because the returned span points into this array after the call ends.
    static constexpr NamedOperation kOperations[] = {
        NamedOperation::Of<&CellBehaviour::OnMovementComplete>("OnMovementComplete")};
    return kOperations;
}

void CellBehaviour::PlayFinalAnimation() {
    if (animator) animator->SetTrigger(finalAnimationParameter);
    // Dropped after playing, so the event triggers the clip at most once per Init, even if
    // PlayUnderMineAnimation played it first.
    LevelController::OnFinalAnimation(GetEngine()) -= FinalAnimationHandler(this);
}

void CellBehaviour::PlayUnderMineAnimation() {
    SetMaterial(invisibleMaterial);
    // Init switched the renderer's object off for a mine cell, so it is turned back on before the
    // clip is triggered.
    EnableRenderer();
    PlayFinalAnimation();
}

void CellBehaviour::EnableRenderer() {
    if (meshRenderer) meshRenderer->GetSceneObject().SetActive(true);
}

void CellBehaviour::DisableRenderer() {
    if (meshRenderer) meshRenderer->GetSceneObject().SetActive(false);
}

void CellBehaviour::DisableRailObject() {
    // Ends the subscription and leaves the rail object's active state as it is.
    LevelController::OnDisableEnvironment(GetEngine()) -= DisableRailHandler(this);
}

void CellBehaviour::UpdateRailsObject(Rails railsType, Vec3 rotation) { railsBehaviourRef->Init(railsType, rotation); }

void CellBehaviour::HighlightGoldItem() {
    if (goldItemRef) goldItemRef->HighlightItem();
}

}  // namespace Kelvane::Dunmoor
