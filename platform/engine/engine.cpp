#include "engine.h"

#include <algorithm>

#include "animator.h"
#include "contacts.h"
#include "debug_log.h"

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
    object.sceneIndex_ = objects_.size() - 1;
    if (parent) object.SetParent(parent, false);
    return object;
}

void Engine::Destroy(SceneObject& object) {
    if (object.destroyPending_ || tearingDown_) return;  // at teardown everything goes anyway
    object.destroyPending_ = true;
    destroyQueue_.push_back(&object);
    for (Transform* child : object.GetTransform().Children()) Destroy(child->Object());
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
        // Index loops: an OnDestroy may add components (the first tween on an object adds one).
        for (SceneObject* o : batch) {
            for (size_t i = 0; i < o->components_.size(); ++i) {
                Component& c = *o->components_[i];
                if (c.destroyed_) continue;
                c.destroyed_ = true;
                if (c.awoken_) c.OnDestroy();
            }
        }
        // Forget the components while they can still be asked whether they are destroyed.
        auto isGone = [](Component* c) { return c == nullptr || c->destroyed_; };
        components_.erase(std::remove_if(components_.begin(), components_.end(), isGone), components_.end());
        pendingAwake_.erase(std::remove_if(pendingAwake_.begin(), pendingAwake_.end(), isGone), pendingAwake_.end());
        pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(), isGone), pendingStart_.end());
        FreeBatch(batch);
    }
}

void Engine::FreeBatch(const std::vector<SceneObject*>& batch) {
    // Out of the scene list first: an empty slot marks an object of this batch.
    std::vector<std::unique_ptr<SceneObject>> freed;
    freed.reserve(batch.size());
    size_t firstSlot = objects_.size();
    for (SceneObject* o : batch) {
        firstSlot = std::min(firstSlot, o->sceneIndex_);
        freed.push_back(std::move(objects_[o->sceneIndex_]));
    }
    // A surviving parent drops all its freed children in one pass, keeping the others' order.
    for (SceneObject* o : batch) {
        Transform* parent = o->GetTransform().parent_;
        if (parent && !IsBeingFreed(parent->Object())) DetachFreedChildren(*parent);
    }
    // Children freed with us still point at us, and a child added after the destroy request
    // stays behind as a root: cut the links before the memory goes.
    for (const auto& o : freed) {
        for (Transform* child : o->GetTransform().children_) {
            child->parent_ = nullptr;
            ++child->parentVersion_;
        }
        o->GetTransform().children_.clear();
    }
    // Survivors close up in creation order.
    size_t kept = firstSlot;
    for (size_t i = firstSlot; i < objects_.size(); ++i) {
        if (!objects_[i]) continue;
        objects_[i]->sceneIndex_ = kept;
        if (kept != i) objects_[kept] = std::move(objects_[i]);
        ++kept;
    }
    objects_.resize(kept);
    freed.clear();  // component destructors run here, against a consistent scene list
}

bool Engine::IsBeingFreed(const SceneObject& object) const { return !objects_[object.sceneIndex_]; }

void Engine::DetachFreedChildren(Transform& parent) {
    auto& children = parent.children_;
    size_t kept = 0;
    for (Transform* child : children) {
        if (IsBeingFreed(child->Object())) child->parent_ = nullptr;
        else children[kept++] = child;
    }
    children.resize(kept);
    ++parent.childrenVersion_;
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
    try {
        if (objectTemplate.build) objectTemplate.build(root);
        root.SetName(objectTemplate.name);
        scope.Close();
    } catch (...) {
        // The caller never sees a half-built copy to clean up: it goes at the end of the frame.
        Destroy(root);
        throw;
    }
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
    // Awake may build more objects (a nested scope): keep going until nothing waits. An Awake
    // that throws leaves the rest of its batch asleep; the exception is the caller's.
    while (!pendingAwake_.empty()) {
        std::vector<Component*> batch;
        batch.swap(pendingAwake_);
        for (Component* c : batch)
            if (!c->destroyed_ && c->object_->ActiveInHierarchy()) Awaken(*c);
    }
}

void Engine::AbandonBuild(size_t firstWaiting, bool unwinding) {
    if (!unwinding) Debug::LogError("A build scope ended without Close(): the components it built stay asleep");
    --buildDepth_;
    // A half-built tree is not woken: its Awake calls would meet missing fields.
    if (firstWaiting < pendingAwake_.size()) pendingAwake_.resize(firstWaiting);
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

// Each animator knows its slot in animators_, so registering and leaving are O(1). A slot left
// empty is compacted after the animator stage.
void Engine::RegisterAnimator(Animator& animator) {
    // A clip starts (or comes back) here. One started during the stage first advances in the
    // next: whether it would have advanced now must not hang on where it stands in the list.
    if (advancingAnimators_) animator.waitsForNextStage_ = true;
    if (animator.registrySlot_ != Animator::kNotRegistered) return;
    if (!advancingAnimators_) animator.waitsForNextStage_ = false;  // left over from a stage it left
    animator.registrySlot_ = animators_.size();
    animators_.push_back(&animator);
    ++animatorCount_;
}

void Engine::UnregisterAnimator(Animator& animator) {
    if (animator.registrySlot_ == Animator::kNotRegistered) return;
    animators_[animator.registrySlot_] = nullptr;
    animator.registrySlot_ = Animator::kNotRegistered;
    --animatorCount_;
}

void Engine::AdvanceAnimators() {
    const float dt = clock_.DeltaTime();
    // Index loop: clip events may play animators (appended, or already listed) or stop them.
    advancingAnimators_ = true;
    struct StageEnd {
        bool& advancing;
        ~StageEnd() { advancing = false; }  // also when an event throws
    } stageEnd{advancingAnimators_};
    for (size_t i = 0; i < animators_.size(); ++i) {
        Animator* a = animators_[i];
        if (!a || a->waitsForNextStage_) continue;
        a->Advance(dt);
        // Nothing left to play: out of the stage until it plays again.
        if (animators_[i] == a && !a->IsPlaying()) UnregisterAnimator(*a);
    }
    advancingAnimators_ = false;
    size_t kept = 0;
    for (Animator* a : animators_) {
        if (!a) continue;
        a->waitsForNextStage_ = false;
        a->registrySlot_ = kept;
        animators_[kept++] = a;
    }
    animators_.resize(kept);
}

// ---- the frame ----

void Engine::Step(float deltaSeconds) {
    clock_.Advance(deltaSeconds);
    input_.BeginFrame();
    RunStarts();
    RunUpdates();
    hooks_[size_t(FrameStage::Tweens)].Invoke();
    hooks_[size_t(FrameStage::DelayedCalls)].Invoke();
    routines_.ResumeReady();
    AdvanceAnimators();
    contacts_->Report();
    RemoveDestroyed();
    hooks_[size_t(FrameStage::EndOfFrame)].Invoke();
    hooks_[size_t(FrameStage::Persist)].Invoke();
}

}  // namespace Kelvane
