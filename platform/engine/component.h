#pragma once
// Component: behaviour attached to a scene object.
//
// Lifecycle, in this order:
//   Awake      once, at creation: when added to an active object (for objects built from a
//              template or inside an Engine::BuildScope, once the whole tree is built); for
//              an inactive object, when it first becomes active.
//   OnEnable   each time the component becomes enabled and its object active in the hierarchy
//              (right after Awake the first time).
//   Start      once, at the beginning of the first frame after its first OnEnable.
//   Update     every frame while enabled and active, in creation order, after all Starts.
//   OnDisable  each time it stops being enabled and active (deactivation stops its routines).
//   OnDestroy  once, when its object is removed at the end of the frame (if it was awoken).
#include <span>

#include "named_operation.h"
#include "routine.h"

namespace Kelvane {

class Engine;
class SceneObject;
class Transform;
class Collider;

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& GetSceneObject() const { return *object_; }
    Transform& GetTransform() const;
    Engine& GetEngine() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, awoken and on an object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Runs the routine up to its first wait right away; it then resumes on later frames.
    // It stops when it ends, when this component's object is deactivated or destroyed (or,
    // for another component's member routine, that one's object), or on StopRoutine. On an
    // inactive object nothing starts (an error is logged). See routine.h.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    // The routines running on this component and its member routines running anywhere.
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle handle) const;

    // The operations this component offers to animation clip events, by name: a static table
    // (see named_operation.h). Asked when a clip is bound to the object, never per event.
    virtual std::span<const NamedOperation> NamedOperations() const { return {}; }
    // First frame in which a trigger volume of this object overlaps `other`.
    virtual void OnContactEnter(Collider& /*other*/) {}

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // For components with no per-frame step (markers, lifetime links): the frame skips them.
    void SkipUpdates() { wantsUpdates_ = false; }

private:
    friend class Engine;
    friend class SceneObject;
    friend class RoutineScheduler;

    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyed_ = false;
    bool wantsUpdates_ = true;
    int32_t runningRoutines_ = 0;  // running on this component or belonging to it
};

}  // namespace Kelvane
