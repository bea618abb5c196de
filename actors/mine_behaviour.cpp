/*
 * Runs a mine's share of a level's life: it claims a tunnel end when made, subscribes to the hide
 * event while enabled, and passes that event on to its cell. The two static references are filled
 * in Awake order and read by the index queries, which throw until the mine asked for exists.
 */
#include "actors/mine_behaviour.h"

#include <stdexcept>

#include "board/cell_behaviour.h"
#include "board/level_controller.h"
#include "platform/engine/animator.h"
#include "platform/engine/scene_object.h"

namespace Kelvane::Dunmoor {

namespace {

LevelController::CellEvent::Handler HideHandler(MineBehaviour* mine) {
    return LevelController::CellEvent::Handler::Bind<&MineBehaviour::OnEnvironmentHide>(mine);
}

const MineBehaviour& Existing(const MineBehaviour* mine) {
    if (!mine) throw std::logic_error("the tunnel's two mines do not exist yet");
    return *mine;
}

}  // namespace

void MineBehaviour::Awake() {
    EnvironmentBehaviour::Awake();
    // A third or later mine leaves both references alone while they are set.
    if (!mineOneRef) mineOneRef = this;
    else if (!mineTwoRef) mineTwoRef = this;
}

void MineBehaviour::OnEnable() {
    // Repeats the base's steps instead of calling it, because OnEnvironmentHide is not virtual:
    // the base would subscribe its own version, which leaves the cell out.
    StartRoutine(DelayedAppearingAnimation());
    LevelController::OnDisableEnvironment += HideHandler(this);
}

// Back in its pool: it must neither hide nor touch its former cell at a later level's end.
void MineBehaviour::OnDisable() {
    LevelController::OnDisableEnvironment -= HideHandler(this);
    cellRef = nullptr;
}

void MineBehaviour::OnDestroy() {
    LevelController::OnDisableEnvironment -= HideHandler(this);
    // The next scene's first mines are its tunnel ends.
    if (mineOneRef == this) mineOneRef = nullptr;
    if (mineTwoRef == this) mineTwoRef = nullptr;
}

GridCoord MineBehaviour::FirstMineIndex() { return Existing(mineOneRef).IndexPosition(); }

GridCoord MineBehaviour::SecondMineIndex() { return Existing(mineTwoRef).IndexPosition(); }

GridCoord MineBehaviour::IndexPosition() const { return GridCoord::FromWorld(GetTransform().Position()); }

void MineBehaviour::UpdateRotation(Vec3 rotation) { GetTransform().SetLocalEulerAngles(rotation); }

void MineBehaviour::OnEnvironmentHide() {
    if (animator) animator->SetTrigger(hideParameter);
    // Null until a cell has claimed the mine, and again after OnDisable.
    if (cellRef) cellRef->PlayUnderMineAnimation();
}

}  // namespace Kelvane::Dunmoor
