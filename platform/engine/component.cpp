/*
 * Reaches the engine's services through the owning object, and turns changes of the enabled flag
 * into paired OnEnable and OnDisable calls.
 */
#include "component.h"

#include "engine.h"

namespace Kelvane {

Transform& Component::GetTransform() const { return object_->GetTransform(); }
Engine& Component::GetEngine() const { return object_->GetEngine(); }

bool Component::IsActiveAndEnabled() const {
    return enabled_ && awoken_ && !destroyed_ && object_->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before Awake, after destruction or on an inactive object only the flag changes, and no
    // callback runs from here.
    if (!awoken_ || destroyed_ || !object_->ActiveInHierarchy()) return;
    if (enabled && !enableCalled_) {
        // Set before the call, so an OnEnable that disables its own component still gets the
        // matching OnDisable.
        enableCalled_ = true;
        OnEnable();
        GetEngine().QueueStart(*this);
    } else if (!enabled && enableCalled_) {
        enableCalled_ = false;
        OnDisable();
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return GetEngine().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { GetEngine().Routines().Stop(handle); }
void Component::StopAllRoutines() { GetEngine().Routines().StopAllOf(*this); }
bool Component::IsRoutineRunning(RoutineHandle handle) const { return GetEngine().Routines().IsRunning(handle); }

}  // namespace Kelvane
