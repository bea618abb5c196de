#pragma once
// A scene object: a name, a tag, a placement in the tree, an activation state and the
// components that give it behaviour. The engine owns every scene object; an object owns its
// components.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "transform.h"

namespace Kelvane {

class Component;
class Engine;

class SceneObject {
public:
    SceneObject(Engine& engine, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    Engine& GetEngine() const { return engine_; }
    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    // Which cameras draw the object's renderers (a bit of Camera::cullingMask). Children do
    // not follow their parent's layer; each object keeps its own, 0 unless set.
    static constexpr int32_t kLayerCount = 32;
    int32_t Layer() const { return layer_; }
    void SetLayer(int32_t layer) {
        if (layer < 0 || layer >= kLayerCount) throw std::out_of_range("A layer is a number from 0 to 31");
        layer_ = layer;
    }

    // Own activation flag, and whether the object and all its ancestors are active.
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Components of every object whose effective activation changes get exactly one
    // enable or disable call; deactivation also stops their routines.
    void SetActive(bool active);

    SceneObject* Parent() const;
    void SetParent(SceneObject* parent, bool worldPositionStays = true);
    size_t ChildCount() const { return transform_.ChildCount(); }
    SceneObject& GetChild(size_t index) const { return transform_.GetChild(index).Object(); }
    // Direct child by name, or nullptr.
    SceneObject* FindChild(std::string_view name) const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Changes whenever a component is added: whoever resolved something against the
    // components (an animator its clip's events) knows when to look again.
    uint32_t ComponentsVersion() const { return componentsVersion_; }

    // Marked for removal at the end of the frame.
    bool IsDestroyed() const { return destroyPending_; }

private:
    friend class Engine;
    friend class Transform;

    void AttachComponent(std::unique_ptr<Component> component);
    void OnParentChanged(bool wasActiveInHierarchy);
    void PropagateActivation(bool active);

    Engine& engine_;
    std::string name_;
    std::string tag_ = "Untagged";
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    uint32_t componentsVersion_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    size_t sceneIndex_ = 0;  // slot in the engine's list, which keeps creation order
    int32_t layer_ = 0;
};

}  // namespace Kelvane

#include "component.h"

namespace Kelvane {

template <class T, class... Args>
T& SceneObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    AttachComponent(std::move(component));
    return ref;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (Transform* child : transform_.Children())
        if (T* found = child->Object().GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* child : transform_.Children()) {
        auto more = child->Object().GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), more.begin(), more.end());
    }
    return out;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->Parent())
        if (T* found = t->Object().GetComponent<T>()) return found;
    return nullptr;
}

}  // namespace Kelvane
