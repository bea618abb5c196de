#pragma once
// A board cell: a pooled tile that knows its type and extra property, places the gold bar or
// mine standing on it, slides one cell at a time and plays its part of the completion sequence.
//
// Subscriptions: a cell on the board listens to LevelController::OnFinalAnimation once, and a
// Rails cell to OnDisableEnvironment once, however often the pooled cell is reused; returning it
// to its pool (deactivating it) drops both.
//
// A bump (a swipe the board refused) leans the tile a little towards the hole and back, with the
// gold bar or mine standing on it. It never changes the cell the tile stands on: it ends, is
// stopped, or the cell goes back to its pool, and the tile is exactly on its cell again.
#include <cstdint>
#include <memory>
#include <span>

#include "actors/mine_cell.h"
#include "level/cell_types.h"
#include "platform/engine/component.h"
#include "platform/engine/delegate.h"
#include "platform/engine/engine.h"
#include "platform/engine/math.h"
#include "platform/engine/routine.h"
#include "platform/framework/tween/tween.h"

namespace Kelvane {
class Animator;
class Renderer;
class Transform;
class Material;
}  // namespace Kelvane

namespace Kelvane::Dunmoor {

class BoardPieceSource;
class CellBehaviour;
class GoldItemBehaviour;
class RailsBehaviour;
struct Level;

// The hole of the board built last on one engine: the Empty cell set up last there, until it
// is destroyed.
class BoardHole : public EngineService {
public:
    static BoardHole& Of(Engine& engine);

    CellBehaviour* emptyCell = nullptr;
};

class CellBehaviour : public Component, public MineCell {
public:
    using ExtraProperty = CellExtraProperty;
    using RoadType = CellRoadType;

    // Set by the cell template. The renderer sits on a child object: "renderer off" deactivates
    // that child, never the cell.
    Renderer* meshRenderer = nullptr;
    RailsBehaviour* railsBehaviourRef = nullptr;
    std::shared_ptr<Material> groundMaterial;
    std::shared_ptr<Material> pathMaterial;
    std::shared_ptr<Material> staticGroundMaterial;  // held for the template; no cell type uses it
    std::shared_ptr<Material> invisibleMaterial;
    // The gold bar this cell placed, if it carries one.
    GoldItemBehaviour* goldItemRef = nullptr;

    CellType Type() const { return type; }
    ExtraProperty GetExtraProperty() const { return extraProperty; }
    bool IsMine() const { return extraProperty == ExtraProperty::Mine; }
    bool HasGoldBar() const { return extraProperty == ExtraProperty::Gold; }
    bool IsMovable() const {
        return (type == CellType::Movable || type == CellType::Rails) && extraProperty == ExtraProperty::Normal;
    }
    // The level the cell was last set up for, or nullptr.
    const Dunmoor::Level* LevelRef() const { return level; }

    // Nearest cell to the world position, halves to even (2.5 is column 2, 3.5 column 4).
    GridCoord IndexPosition() const;
    Vec3 Position() const;
    // The hole of the board built last on `engine` (BoardHole), or nullptr.
    static CellBehaviour* EmptyCell(Engine& engine) { return BoardHole::Of(engine).emptyCell; }
    // The hole's cell; reading or writing before any board of `engine` has a hole is
    // std::logic_error.
    static GridCoord EmptyCellPosition(Engine& engine);
    // Moves the hole there at once.
    static void SetEmptyCellPosition(Engine& engine, GridCoord cell);

    // Sets the cell up for `levelRef`, taking its gold bar, mine or scenery from `pieces`.
    void Init(CellType cellType, ExtraProperty extraProp, const Dunmoor::Level& levelRef, BoardPieceSource& pieces);
    // Starts the slide one cell in `direction` (a unit step); `onComplete` runs when the slide
    // ends, one frame before the cell is fixed exactly on its new cell.
    void Move(GridCoord direction, Callback onComplete);
    // Leans the tile `distance` world units along `towards` (a unit step) and back over
    // kBumpSeconds, eased; a bump already under way is stopped first.
    void Bump(GridCoord towards, float distance);
    // Puts the tile (and what stands on it) back on its cell at once; nothing when not bumping.
    void StopBump();
    bool IsBumping() const { return bumping; }
    static constexpr float kBumpSeconds = 0.18f;
    // The event at the end of each move clip.
    void OnMovementComplete();
    void PlayFinalAnimation();
    void PlayUnderMineAnimation() override;
    void EnableRenderer();
    void DisableRenderer();
    void DisableRailObject();
    void UpdateRailsObject(Rails railsType, Vec3 rotation);
    void HighlightGoldItem();

    // The operations the move clips' events call.
    std::span<const NamedOperation> NamedOperations() const override;

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Routine SnapToTargetNextFrame();
    // The piece standing on the cell that a bump leans with it: its gold bar or its mine.
    Transform* Rider() const;
    void SetMaterial(const std::shared_ptr<Material>& material);
    void Decorate(BoardPieceSource& pieces);
    void Unsubscribe();

    Animator* animator = nullptr;
    CellType type = CellType::Empty;
    ExtraProperty extraProperty = ExtraProperty::Normal;
    int32_t finalAnimationParameter = 0;
    int32_t moveLeftParameter = 0;
    int32_t moveRightParameter = 0;
    int32_t moveUpParameter = 0;
    int32_t moveDownParameter = 0;
    const Dunmoor::Level* level = nullptr;
    Transform* transformRef = nullptr;
    Vec3 finalPosition{0.0f};
    Callback onMoveCompleteAction;
    // The bump under way: the tile's and its rider's tweens, each linked to its own object so that
    // a pooled object stops being moved the moment it leaves the board, and where each rests.
    bool bumping = false;
    Vec3 bumpHome{0.0f};
    TweenHandle bumpTween;
    Transform* bumpRider = nullptr;
    Vec3 bumpRiderHome{0.0f};
    TweenHandle bumpRiderTween;
};

}  // namespace Kelvane::Dunmoor
