#pragma once
// The mark the pool leaves on each object it makes. When the object is freed by someone else
// (its parent destroyed, say), the destructor tells the pool to forget it, so the pool never
// hands out freed memory.
#include "platform/engine/component.h"

namespace Kelvane {

class ObjectPool;
class SceneObject;

class PooledObject final : public Component {
public:
    PooledObject(ObjectPool& pool, SceneObject& owner) : pool_(&pool), owner_(&owner) { SkipUpdates(); }
    ~PooledObject() override;

    ObjectPool* Pool() const { return pool_; }

private:
    friend class ObjectPool;
    ObjectPool* pool_;
    SceneObject* owner_;
};

}  // namespace Kelvane
