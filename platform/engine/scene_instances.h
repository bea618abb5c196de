#pragma once
// The one component of a kind that a scene holds (its board controller, its store, its camera
// rig), found by type through the engine that runs the scene. It is what a process-wide
// `instance` pointer would be, kept per engine: two scenes in one process, or two tests, each
// find their own, and nothing outlives the engine.
//
//   void LevelController::Awake()     { SceneInstances::Of(GetEngine()).Register(*this); }
//   void LevelController::OnDestroy() { SceneInstances::Of(GetEngine()).Unregister(*this); }
//   LevelController& LevelController::Of(Engine& engine) {
//       return SceneInstances::Of(engine).Get<LevelController>("LevelController");
//   }
//
// A second component of the same kind registering replaces the first (the newest wins, as an
// assignment to `instance` did); unregistering one that is not the registered one does nothing,
// so a replaced component's OnDestroy leaves its successor in place.
#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/type_key.h"

namespace Kelvane {

class SceneInstances : public EngineService {
public:
    static SceneInstances& Of(Engine& engine) {
        if (SceneInstances* instances = engine.FindService<SceneInstances>()) return *instances;
        return engine.AddService<SceneInstances>();
    }

    template <class T>
    void Register(T& component) {
        if (auto it = Slot(KeyOf<T>()); it != registered_.end()) it->second = &component;
        else registered_.emplace_back(KeyOf<T>(), &component);
    }
    template <class T>
    void Unregister(T& component) {
        const auto it = Slot(KeyOf<T>());
        if (it != registered_.end() && it->second == &component) registered_.erase(it);
    }

    // The registered component of type T, or nullptr.
    template <class T>
    T* Find() const {
        const auto it = Slot(KeyOf<T>());
        return it == registered_.end() ? nullptr : static_cast<T*>(it->second);
    }
    // The same, where the caller cannot go on without it: std::logic_error naming `what`.
    template <class T>
    T& Get(const char* what) const {
        if (T* component = Find<T>()) return *component;
        throw std::logic_error(std::string("no ") + what + " in the scene");
    }

private:
    using Registered = std::vector<std::pair<TypeKey, void*>>;

    // A scene registers a dozen kinds: a short list searched by key beats a hash of the type.
    Registered::iterator Slot(TypeKey key) {
        return std::find_if(registered_.begin(), registered_.end(),
                            [key](const auto& slot) { return slot.first == key; });
    }
    Registered::const_iterator Slot(TypeKey key) const {
        return std::find_if(registered_.begin(), registered_.end(),
                            [key](const auto& slot) { return slot.first == key; });
    }

    Registered registered_;
};

}  // namespace Kelvane
