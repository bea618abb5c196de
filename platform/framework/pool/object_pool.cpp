/*
 * Get draws a template entry by weight, then hands out an inactive object of that entry or makes a
 * new one if the pool may grow. Being inactive is what marks an object as free, so deactivating it
 * is enough to give it back. objects_ and entryOf_ are parallel lists and must change together.
 * Each object carries a PooledObject that reports its destruction to the pool, and the pool clears
 * that link before it goes away itself.
 */
#include "platform/framework/pool/object_pool.h"

#include <algorithm>

#include "platform/engine/debug_log.h"
#include "platform/engine/engine.h"
#include "platform/framework/pool/pooled_object.h"

namespace Kelvane {

PooledObject::~PooledObject() {
    if (pool_) pool_->Forget(*owner_);
}

ObjectPool::ObjectPool(Engine& engine, PoolSettings settings) : engine_(engine), settings_(std::move(settings)) {
    RecalculateWeights();
    // The size counts per entry: 5 with three entries builds 15 objects. A negative size builds
    // none.
    const int32_t size = std::max(0, settings_.size);
    for (size_t entry = 0; entry < settings_.entries.size(); ++entry)
        for (int32_t i = 0; i < size; ++i) Make(entry);
}

ObjectPool::~ObjectPool() {
    for (SceneObject* object : objects_)
        if (auto* mark = object->GetComponent<PooledObject>()) mark->pool_ = nullptr;
}

SceneObject& ObjectPool::Make(size_t entry) {
    // Built inside a scope and deactivated before the scope closes, so that its components
    // sleep until the object is first handed out.
    Engine::BuildScope scope(engine_);
    SceneObject& object = engine_.Instantiate(settings_.entries[entry].objectTemplate, settings_.container);
    object.AddComponent<PooledObject>(*this, object);
    object.SetActive(false);
    objects_.push_back(&object);
    entryOf_.push_back(entry);
    scope.Close();
    return object;
}

void ObjectPool::Forget(SceneObject& object) {
    const auto it = std::find(objects_.begin(), objects_.end(), &object);
    if (it == objects_.end()) return;
    const auto index = size_t(it - objects_.begin());
    objects_.erase(it);
    entryOf_.erase(entryOf_.begin() + std::ptrdiff_t(index));
}

SceneObject* ObjectPool::Get(SceneObject* parent) {
    if (settings_.entries.empty()) {
        Debug::LogError("Pool \"" + settings_.name + "\" has no templates to make objects from");
        return nullptr;
    }
    const size_t entry = DrawEntry();
    SceneObject* found = nullptr;
    // Only the drawn entry is searched. Taking a free object of another entry would bend the odds
    // set by the weights, so Get can fail while other entries still have idle objects.
    for (size_t i = 0; i < objects_.size() && !found; ++i)
        if (entryOf_[i] == entry && !objects_[i]->ActiveSelf() && !objects_[i]->IsDestroyed()) found = objects_[i];
    if (!found) {
        if (!settings_.autoSizeIncrement) {
            Debug::LogError("Pool \"" + settings_.name + "\" is used up and may not grow");
            return nullptr;
        }
        found = &Make(entry);
    }
    // Done while the object is inactive, so that it is activated under its new parent.
    if (parent) found->SetParent(parent, false);
    found->SetActive(true);
    return found;
}

void ObjectPool::ReturnToPool(bool resetParent) {
    // Deactivate first, so that re-parenting cannot change anyone's activation.
    for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->SetActive(false);
    if (!resetParent) return;
    for (SceneObject* object : objects_)
        if (object->Parent() != settings_.container) object->SetParent(settings_.container, false);
}

void ObjectPool::DestroyPooledObjects() {
    for (SceneObject* object : objects_) {
        // Unlinked first: otherwise the mark's destructor would call Forget, which erases from the
        // list this loop is walking.
        if (auto* mark = object->GetComponent<PooledObject>()) mark->pool_ = nullptr;
        engine_.Destroy(*object);
    }
    objects_.clear();
    entryOf_.clear();
}

size_t ObjectPool::ActiveCount() const {
    return size_t(std::count_if(objects_.begin(), objects_.end(), [](SceneObject* o) { return o->ActiveSelf(); }));
}

void ObjectPool::SetWeight(size_t entry, int32_t weight, bool locked) {
    if (entry >= settings_.entries.size()) return;
    // The other entries keep their weights until RecalculateWeights runs, and that also overwrites
    // this one unless it is locked.
    settings_.entries[entry].weight = std::max(0, weight);
    settings_.entries[entry].isWeightLocked = locked;
}

void ObjectPool::RecalculateWeights() {
    int32_t locked = 0;
    int32_t unlocked = 0;
    for (const PoolEntry& e : settings_.entries) {
        if (e.isWeightLocked) locked += std::max(0, e.weight);
        else ++unlocked;
    }
    if (unlocked == 0) return;
    // One entry locked at 30 and three unlocked leave a share of 70: each gets 23, and the
    // remainder of 1 goes to the first, giving 24, 23 and 23. Locked weights of 100 or more leave
    // the others 0.
    const int32_t share = std::max(0, 100 - locked);
    int32_t extra = share % unlocked;
    for (PoolEntry& e : settings_.entries) {
        if (e.isWeightLocked) continue;
        e.weight = share / unlocked + (extra > 0 ? 1 : 0);
        if (extra > 0) --extra;
    }
}

size_t ObjectPool::DrawEntry() {
    const size_t n = settings_.entries.size();
    if (n == 1) return 0;
    int64_t total = 0;
    for (const PoolEntry& e : settings_.entries) total += std::max(0, e.weight);
    Random& random = engine_.GetRandom();
    // With no positive weight to go by, an index is drawn directly.
    if (total <= 0) return size_t(random.Range(0, int32_t(n)));
    int32_t roll = random.Range(0, int32_t(std::min<int64_t>(total, INT32_MAX)));
    // With weights 50, 30 and 20, a roll of 65 falls to 15 and then to -15, which picks entry 1.
    // An entry of weight 0 leaves the roll as it was and so is passed over.
    for (size_t i = 0; i < n; ++i) {
        roll -= std::max(0, settings_.entries[i].weight);
        if (roll < 0) return i;
    }
    return n - 1;
}

}  // namespace Kelvane
