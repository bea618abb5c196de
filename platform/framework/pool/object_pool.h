#pragma once
// A pool of scene objects made from one template, or from several chosen at random by weight.
//
// An object is free while it is inactive (its own flag): handing it out activates it, and
// deactivating it, by whoever, gives it back. Objects are made ahead (the initial size, per
// template) and more are made when every one is in use and growth is allowed. A new object is
// built asleep: its components wake (Awake, then OnEnable) the first time it is handed out,
// and every later Get re-runs OnEnable exactly once. Its tweens end when it is deactivated
// (see tween.h), so a user who takes it in the same frame starts with none of the last user's.
//
// Weights: the pool shares 100 among the entries whose weight is not locked, ⌊100 ÷ n⌋ each,
// the first (100 mod n) getting one more; locked entries keep their weight and the others
// share what is left of 100. A draw picks an entry with probability weight ÷ sum of weights
// (uniformly when every weight is 0), using the engine's random generator.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/object_template.h"

namespace Kelvane {

class Engine;
class SceneObject;
class PooledObject;

struct PoolEntry {
    ObjectTemplate objectTemplate;
    int32_t weight = 0;
    bool isWeightLocked = false;
};

struct PoolSettings {
    std::string name;
    std::vector<PoolEntry> entries;  // one entry: a single-template pool
    int32_t size = 10;               // objects made in advance, per entry
    bool autoSizeIncrement = true;   // make more when all are in use
    SceneObject* container = nullptr;  // parent of new objects, and of returned ones on request
};

class ObjectPool {
public:
    ObjectPool(Engine& engine, PoolSettings settings);
    ~ObjectPool();
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    const std::string& Name() const { return settings_.name; }
    SceneObject* Container() const { return settings_.container; }
    const std::vector<PoolEntry>& Entries() const { return settings_.entries; }
    bool IsMultiTemplate() const { return settings_.entries.size() > 1; }

    // A free object, activated (under `parent` when given, keeping its local placement).
    // nullptr, with an error logged, when the pool has no templates or is used up and may not
    // grow.
    SceneObject* Get(SceneObject* parent = nullptr);
    // The component of that kind on a free object, or nullptr.
    template <class T>
    T* Get(SceneObject* parent = nullptr);

    // Takes every object back: each is deactivated and, with `resetParent`, put back under
    // the container (at the root when there is none).
    void ReturnToPool(bool resetParent = false);
    // Destroys every object (at the end of the frame) and forgets it.
    void DestroyPooledObjects();

    void SetWeight(size_t entry, int32_t weight, bool locked);
    // Shares 100 among the unlocked entries (see above). Done when the pool is made.
    void RecalculateWeights();

    // Objects made so far, and how many of them are handed out.
    size_t Count() const { return objects_.size(); }
    size_t ActiveCount() const;
    const std::vector<SceneObject*>& Objects() const { return objects_; }

private:
    friend class PooledObject;

    size_t DrawEntry();
    SceneObject& Make(size_t entry);
    void Forget(SceneObject& object);

    Engine& engine_;
    PoolSettings settings_;
    std::vector<SceneObject*> objects_;  // in creation order
    std::vector<size_t> entryOf_;        // the entry each object was made from
};

}  // namespace Kelvane

#include "platform/engine/scene_object.h"

namespace Kelvane {

template <class T>
T* ObjectPool::Get(SceneObject* parent) {
    SceneObject* object = Get(parent);
    return object ? object->GetComponent<T>() : nullptr;
}

}  // namespace Kelvane
