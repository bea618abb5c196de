#include "engine.h"

#include <algorithm>

#include "animator.h"
#include "contacts.h"

namespace Kelvane {

Engine::Engine() : contacts_(std::make_unique<ContactSystem>()) {}

Engine::~Engine() {
    // Every component hears OnDisable and OnDestroy while all objects still exist; memory
    // goes afterwards, services last.
    tearingDown_ = true;
    // Index loops: a handler may still add components while the scene goes away.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (!c || c->destroyed_) continue;
        routines_.StopAllOf(*c);
        if (c->enableCalled_) {
            c->enableCalled_ = false;
            c->OnDisable();
        }
    }
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (!c || c->destroyed_) continue;
        c->destroyed_ = true;
        if (c->awoken_) c->OnDestroy();
    }
    objects_.clear();
    services_.clear();
}

// ---- scene objects ----

SceneObject& Engine::CreateObject(std::string name, SceneObject* parent) {
    objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    SceneObject& object = *objects_.back();
    if (parent) object.SetParent(parent, false);
    return object;
}

void Engine::Destroy(SceneObject& object) {
    if (object.destroyPending_ || tearingDown_) return;  // at teardown everything goes anyway
    object.destroyPending_ = true;
    destroyQueue_.push_back(&object);
    for (Transform* child : object.transform().Children()) Destroy(child->Object());
}

SceneObject* Engine::Find(std::string_view name) const {
    for (const auto& o : objects_)
        if (!o->destroyPending_ && o->Name() == name) return o.get();
    return nullptr;
}

void Engine::RemoveDestroyed() {
    if (destroyQueue_.empty()) return;
    // Objects destroyed by OnDestroy handlers are removed in the same pass.
    while (!destroyQueue_.empty()) {
        std::vector<SceneObject*> batch;
        batch.swap(destroyQueue_);
        for (SceneObject* o : batch) {
            // Deactivate first so that components hear OnDisable and routines stop.
            if (o->ActiveInHierarchy() && !o->Parent()) o->SetActive(false);
            else if (o->ActiveInHierarchy()) o->PropagateActivation(false);
        }
        for (SceneObject* o : batch) {
            for (auto& c : o->components_) {
                if (c->destroyed_) continue;
                c->destroyed_ = true;
                if (c->awoken_) c->OnDestroy();
            }
        }
        // Forget the components while they can still be asked whether they are destroyed.
        auto isGone = [](Component* c) { return c == nullptr || c->destroyed_; };
        components_.erase(std::remove_if(components_.begin(), components_.end(), isGone), components_.end());
        pendingAwake_.erase(std::remove_if(pendingAwake_.begin(), pendingAwake_.end(), isGone), pendingAwake_.end());
        pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(), isGone), pendingStart_.end());
        for (SceneObject* o : batch) DestroyNow(*o);
    }
}

void Engine::DestroyNow(SceneObject& object) {
    // Children are in the same batch; detach this object from a surviving parent.
    if (SceneObject* parent = object.Parent(); parent && !parent->destroyPending_) {
        auto& siblings = parent->transform().children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), &object.transform()));
        object.transform().parent_ = nullptr;
    }
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](const auto& p) { return p.get() == &object; });
    if (it != objects_.end()) {
        std::unique_ptr<SceneObject> owned = std::move(*it);
        *it = std::move(objects_.back());
        objects_.pop_back();
        // Children destroyed in this batch still point at us; cut the links before freeing.
        for (Transform* child : owned->transform().children_) child->parent_ = nullptr;
        owned->transform().children_.clear();
    }
}

// ---- templates ----

const ObjectTemplate& Engine::RegisterTemplate(ObjectTemplate objectTemplate) {
    // A replaced template stays alive: whoever kept a reference to it may still instantiate it.
    templateStore_.push_back(std::make_unique<ObjectTemplate>(std::move(objectTemplate)));
    ObjectTemplate& ref = *templateStore_.back();
    templates_[ref.name] = &ref;
    return ref;
}

const ObjectTemplate* Engine::FindTemplate(std::string_view name) const {
    auto it = templates_.find(std::string(name));
    return it == templates_.end() ? nullptr : it->second;
}

SceneObject& Engine::Instantiate(const ObjectTemplate& objectTemplate, SceneObject* parent) {
    BuildScope scope(*this);
    SceneObject& root = CreateObject(objectTemplate.name, parent);
    if (objectTemplate.build) objectTemplate.build(root);
    root.SetName(objectTemplate.name);
    return root;
}

// ---- component lifecycle ----

void Engine::RegisterComponent(Component& component) {
    components_.push_back(&component);
    if (tearingDown_) return;  // a dying scene wakes nothing new
    if (buildDepth_ > 0) {
        pendingAwake_.push_back(&component);
    } else if (component.object_->ActiveInHierarchy()) {
        Awaken(component);
    }
}

void Engine::Awaken(Component& c) {
    if (c.awoken_ || c.destroyed_) return;
    c.awoken_ = true;
    c.Awake();
    if (c.enabled_ && !c.enableCalled_ && !c.destroyed_ && c.object_->ActiveInHierarchy()) {
        c.enableCalled_ = true;
        c.OnEnable();
        QueueStart(c);
    }
}

void Engine::EndBuild() {
    if (--buildDepth_ > 0) return;
    // Awake may build more objects (a nested scope): keep going until nothing waits.
    while (!pendingAwake_.empty()) {
        std::vector<Component*> batch;
        batch.swap(pendingAwake_);
        for (Component* c : batch)
            if (!c->destroyed_ && c->object_->ActiveInHierarchy()) Awaken(*c);
    }
}

void Engine::QueueStart(Component& c) {
    if (c.started_ || c.startQueued_) return;
    c.startQueued_ = true;
    pendingStart_.push_back(&c);
}

void Engine::RunStarts() {
    if (pendingStart_.empty()) return;
    startBatch_.clear();
    startBatch_.swap(pendingStart_);
    for (Component* c : startBatch_) {
        c->startQueued_ = false;
        if (c->destroyed_ || c->started_) continue;
        if (!c->IsActiveAndEnabled()) continue;  // queued again by its next OnEnable
        c->started_ = true;
        c->Start();
    }
    startBatch_.clear();
}

void Engine::RunUpdates() {
    // Components added during this stage wait for their Start next frame.
    const size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c && c->wantsUpdates_ && c->started_ && c->enableCalled_ && !c->destroyed_) c->Update();
    }
}

// ---- animators ----

void Engine::RegisterAnimator(Animator& animator) {
    if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end()) animators_.push_back(&animator);
}

void Engine::UnregisterAnimator(Animator& animator) {
    auto it = std::find(animators_.begin(), animators_.end(), &animator);
    if (it != animators_.end()) *it = nullptr;  // compacted after the animator stage
}

void Engine::AdvanceAnimators() {
    const float dt = clock_.DeltaTime();
    for (size_t i = 0; i < animators_.size(); ++i)
        if (Animator* a = animators_[i]) a->Advance(dt);
    animators_.erase(std::remove(animators_.begin(), animators_.end(), nullptr), animators_.end());
}

// ---- the frame ----

void Engine::Step(float deltaSeconds) {
    clock_.Advance(deltaSeconds);
    input_.BeginFrame();
    RunStarts();
    RunUpdates();
    routines_.ResumeReady();
    hooks_[size_t(FrameStage::Tweens)].Invoke();
    hooks_[size_t(FrameStage::DelayedCalls)].Invoke();
    AdvanceAnimators();
    contacts_->Report();
    RemoveDestroyed();
    hooks_[size_t(FrameStage::EndOfFrame)].Invoke();
}

}  // namespace Kelvane
