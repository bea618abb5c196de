/*
 * Ties a mine's time in play to two services of its engine: enabling it takes a tunnel end and
 * subscribes to the hide event, and disabling or destroying it undoes both. The static lookups
 * read the ends' positions at the moment of the call, so both mines must be enabled and placed
 * first.
 */
#include "actors/mine_behaviour.h"

#include <stdexcept>

#include "actors/board_events.h"
#include "actors/mine_cell.h"
#include "actors/tunnel_ends.h"
#include "platform/engine/animator.h"
#include "platform/engine/scene_object.h"

namespace Kelvane::Dunmoor {

namespace {

// OnEnvironmentHide is not virtual: bound through the base class, the event would leave out the
// cell's part.
BoardEvents::CellEvent::Handler HideHandler(MineBehaviour* mine) {
    return BoardEvents::CellEvent::Handler::Bind<&MineBehaviour::OnEnvironmentHide>(mine);
}

const MineBehaviour& Existing(const MineBehaviour* mine) {
    if (!mine) throw std::logic_error("the tunnel's two mines do not exist yet");
    return *mine;
}

}  // namespace

// Replaces the base OnEnable without calling it, so it has to start the appearance itself. Calling
// the base as well would subscribe the base's hide handler too, and "Hide" would be set twice.
void MineBehaviour::OnEnable() {
    Engine& engine = GetEngine();
    TunnelEnds::Of(engine).Take(*this);
    StartRoutine(DelayedAppearingAnimation());
    BoardEvents::Of(engine).OnDisableEnvironment += HideHandler(this);
}

// Back in its pool: it is no tunnel end any more, and must neither hide nor touch its former
// cell at a later level's end.
void MineBehaviour::OnDisable() {
    Engine& engine = GetEngine();
    BoardEvents::Of(engine).OnDisableEnvironment -= HideHandler(this);
    TunnelEnds::Of(engine).Free(*this);
    cellRef = nullptr;
}

void MineBehaviour::OnDestroy() {
    Engine& engine = GetEngine();
    BoardEvents::Of(engine).OnDisableEnvironment -= HideHandler(this);
    TunnelEnds::Of(engine).Free(*this);
}

GridCoord MineBehaviour::FirstMineIndex(Engine& engine) {
    return Existing(TunnelEnds::Of(engine).mineOneRef).IndexPosition();
}

GridCoord MineBehaviour::SecondMineIndex(Engine& engine) {
    return Existing(TunnelEnds::Of(engine).mineTwoRef).IndexPosition();
}

GridCoord MineBehaviour::IndexPosition() const { return GridCoord::FromWorld(GetTransform().Position()); }

void MineBehaviour::UpdateRotation(Vec3 rotation) { GetTransform().SetLocalEulerAngles(rotation); }

void MineBehaviour::OnEnvironmentHide() {
    if (animator) animator->SetTrigger(hideParameter);
    if (cellRef) cellRef->PlayUnderMineAnimation();
}

}  // namespace Kelvane::Dunmoor
