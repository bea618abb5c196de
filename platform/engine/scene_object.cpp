#include "scene_object.h"

#include "engine.h"

namespace Kelvane {

SceneObject::SceneObject(Engine& engine, std::string name)
    : engine_(engine), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::Parent() const {
    return transform_.Parent() ? &transform_.Parent()->Object() : nullptr;
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    transform_.SetParent(parent ? &parent->GetTransform() : nullptr, worldPositionStays);
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
    for (Transform* child : transform_.Children())
        if (child->Object().Name() == name) return &child->Object();
    return nullptr;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    const bool parentActive = !Parent() || Parent()->ActiveInHierarchy();
    const bool effective = active && parentActive;
    if (effective != activeInHierarchy_) PropagateActivation(effective);
}

void SceneObject::OnParentChanged(bool wasActiveInHierarchy) {
    const bool parentActive = !Parent() || Parent()->ActiveInHierarchy();
    const bool effective = activeSelf_ && parentActive;
    if (effective != wasActiveInHierarchy) PropagateActivation(effective);
}

void SceneObject::PropagateActivation(bool active) {
    activeInHierarchy_ = active;
    // Index loops: a callback may add components or children while we walk.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.destroyed_) continue;
        if (active) {
            if (!c.awoken_) {
                if (engine_.buildDepth_ == 0) engine_.Awaken(c);  // Awake, then OnEnable
            } else if (c.enabled_ && !c.enableCalled_) {
                c.enableCalled_ = true;
                c.OnEnable();
                engine_.QueueStart(c);
            }
        } else {
            engine_.Routines().StopAllOf(c);
            if (c.enableCalled_) {
                c.enableCalled_ = false;
                c.OnDisable();
            }
        }
        if (activeInHierarchy_ != active) return;  // a callback flipped us back; it has done the rest
    }
    // The children by index, without a copy, although a callback may reparent, add or remove
    // children while we walk: when the list changes under us the walk starts over, and children
    // already in the new state are skipped, so each one still hears once.
    size_t i = 0;
    while (i < transform_.ChildCount()) {
        SceneObject& child = transform_.GetChild(i++).Object();
        if (!child.activeSelf_ || child.activeInHierarchy_ == active) continue;
        const uint32_t version = transform_.ChildrenVersion();
        child.PropagateActivation(active);
        if (activeInHierarchy_ != active) return;  // as above
        if (transform_.ChildrenVersion() != version) i = 0;
    }
}

void SceneObject::AttachComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.object_ = this;
    components_.push_back(std::move(component));
    ++componentsVersion_;
    engine_.RegisterComponent(c);
}

}  // namespace Kelvane
