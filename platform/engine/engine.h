#pragma once
// The engine: owns every scene object and advances the scene one frame at a time.
//
// A frame (Step) runs these stages, always in this order:
//   1. the clock advances; the pointer snapshot fed since the last frame becomes current;
//   2. Start of components enabled since the last frame (creation order);
//   3. Update of enabled components on active objects (creation order);
//   4. FrameStage::Tweens hooks (tween service), then FrameStage::DelayedCalls hooks;
//   5. routines whose wait is over resume: after the tweens, so that a routine that waits a
//      tween's duration finds it completed (its completion callback has run);
//   6. animators advance and fire their clip events;
//   7. contact reports between trigger volumes;
//   8. objects destroyed during the frame are removed; FrameStage::EndOfFrame hooks run
//      (the main-thread queue of results from other threads is drained there);
//   9. FrameStage::Persist hooks, once everything the frame changes has changed (the save
//      store writes there).
// Everything runs on the calling thread.
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "clock.h"
#include "multicast_event.h"
#include "object_template.h"
#include "pointer_input.h"
#include "random.h"
#include "render_registry.h"
#include "routine_scheduler.h"
#include "scene_object.h"
#include "type_key.h"

namespace Kelvane {

class Animator;
class Collider;
class ContactSystem;

enum class FrameStage : int32_t { Tweens = 0, DelayedCalls = 1, EndOfFrame = 2, Persist = 3 };

// Something the engine keeps alive for its whole life (framework services).
class EngineService {
public:
    virtual ~EngineService() = default;
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // One frame of `deltaSeconds` unscaled time.
    void Step(float deltaSeconds);

    Clock& GetClock() { return clock_; }
    const Clock& GetClock() const { return clock_; }
    PointerInput& Input() { return input_; }
    Random& GetRandom() { return random_; }
    RoutineScheduler& Routines() { return routines_; }

    // ---- scene objects ----
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    // Removed at the end of the frame, with its children; their components get OnDisable
    // (if enabled) and OnDestroy.
    void Destroy(SceneObject& object);
    // Root-level or nested object by name (the first created of those not being destroyed),
    // or nullptr.
    SceneObject* Find(std::string_view name) const;
    size_t ObjectCount() const { return objects_.size(); }

    // ---- templates ----
    // Registering under a taken name replaces it for FindTemplate; references stay valid.
    const ObjectTemplate& RegisterTemplate(ObjectTemplate objectTemplate);
    const ObjectTemplate* FindTemplate(std::string_view name) const;
    SceneObject& Instantiate(const ObjectTemplate& objectTemplate, SceneObject* parent = nullptr);

    // While a build scope is open, new components wait for Awake until the outermost scope
    // closes, so that code assembling a tree can wire fields first (as a loaded scene would).
    // Close() ends the scope; closing the outermost one wakes the waiting components, and an
    // exception from an Awake goes on to the caller of Close() (the components behind it in
    // the queue stay asleep). A scope left without Close() (an exception is on its way out)
    // wakes nothing it built: those components sleep until their object is next activated
    // (leaving it without Close() and without an exception is a mistake, logged as an error).
    //
    //   Engine::BuildScope build(engine);
    //   ... create objects, add components, wire fields ...
    //   build.Close();
    class BuildScope {
    public:
        explicit BuildScope(Engine& engine)
            : engine_(engine), firstWaiting_(engine.pendingAwake_.size()), exceptions_(std::uncaught_exceptions()) {
            ++engine_.buildDepth_;
        }
        // Never wakes anyone: an Awake may throw, and a destructor must not.
        ~BuildScope() {
            if (open_) engine_.AbandonBuild(firstWaiting_, std::uncaught_exceptions() > exceptions_);
        }
        void Close() {
            if (!open_) return;
            open_ = false;
            engine_.EndBuild();
        }
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        Engine& engine_;
        size_t firstWaiting_;  // the components queued before this scope opened
        int exceptions_;       // in flight when it opened
        bool open_ = true;
    };

    // ---- frame hooks for services ----
    MulticastEvent<>& Hook(FrameStage stage) { return hooks_[size_t(stage)]; }

    // ---- application lifecycle, reported by the front end ----
    // Paused or hidden (true: a phone may kill the app from here on without warning) and back.
    MulticastEvent<bool>& ApplicationPaused() { return applicationPaused_; }
    MulticastEvent<>& ApplicationQuitting() { return applicationQuitting_; }
    void NotifyApplicationPause(bool paused) { applicationPaused_.Invoke(paused); }
    void NotifyApplicationQuit() { applicationQuitting_.Invoke(); }

    // ---- services: one instance per type, destroyed after every scene object ----
    template <class T, class... Args>
    T& AddService(Args&&... args) {
        auto service = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *service;
        services_.push_back({KeyOf<T>(), std::move(service)});
        return ref;
    }
    template <class T>
    T* FindService() const {
        for (const auto& [type, service] : services_)
            if (type == KeyOf<T>()) return static_cast<T*>(service.get());
        return nullptr;
    }

    // ---- engine-side registries (used by the engine's own components) ----
    void RegisterAnimator(Animator& animator);
    void UnregisterAnimator(Animator& animator);
    // Animators the animator stage advances next frame: those with a clip to play.
    size_t AnimatorCount() const { return animatorCount_; }
    // Components enabled or objects destroyed after their stage of the last frame (by a late frame
    // hook): the next frame starts or removes them.
    bool HasWorkForNextFrame() const { return !pendingStart_.empty() || !destroyQueue_.empty(); }
    ContactSystem& Contacts() { return *contacts_; }

    // ---- render data: the enabled cameras and renderers, and the ids of what they draw ----
    RenderRegistry& Rendering() { return rendering_; }
    const RenderRegistry& Rendering() const { return rendering_; }

private:
    friend class SceneObject;
    friend class Component;

    void RegisterComponent(Component& component);
    void Awaken(Component& component);
    void QueueStart(Component& component);
    void EndBuild();
    void AbandonBuild(size_t firstWaiting, bool unwinding);
    void RunStarts();
    void RunUpdates();
    void AdvanceAnimators();
    void RemoveDestroyed();
    void FreeBatch(const std::vector<SceneObject*>& batch);
    bool IsBeingFreed(const SceneObject& object) const;
    void DetachFreedChildren(Transform& parent);

    Clock clock_;
    PointerInput input_;
    Random random_;
    RoutineScheduler routines_{clock_};
    std::unique_ptr<ContactSystem> contacts_;

    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<Component*> components_;  // creation order; nullptr once destroyed
    std::vector<Component*> pendingAwake_;
    std::vector<Component*> pendingStart_;
    std::vector<Component*> startBatch_;
    std::vector<Animator*> animators_;  // registration order; nullptr where one left
    size_t animatorCount_ = 0;
    bool advancingAnimators_ = false;  // clips started meanwhile wait for the next stage
    std::vector<SceneObject*> destroyQueue_;
    int buildDepth_ = 0;
    bool tearingDown_ = false;

    MulticastEvent<> hooks_[4];
    MulticastEvent<bool> applicationPaused_;
    MulticastEvent<> applicationQuitting_;
    std::vector<std::unique_ptr<ObjectTemplate>> templateStore_;
    std::unordered_map<std::string, const ObjectTemplate*> templates_;
    std::vector<std::pair<TypeKey, std::unique_ptr<EngineService>>> services_;

    // Render data. The destructor has removed every object before this goes.
    RenderRegistry rendering_;
};

}  // namespace Kelvane
