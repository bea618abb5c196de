/*
 * Live pools sit in one list and replaced or destroyed ones in another, so removing a pool moves
 * it across and does not free it. The two convenience ways of adding only fill in a PoolSettings
 * and pass it to the one AddPool that keeps names unique. Lookups search the live list alone, so a
 * retired pool can no longer be found by name.
 */
#include "platform/framework/pool/pool_registry.h"

#include <algorithm>

namespace Kelvane {

PoolRegistry& PoolRegistry::Of(Engine& engine) {
    if (auto* registry = engine.FindService<PoolRegistry>()) return *registry;
    return engine.AddService<PoolRegistry>(engine);
}

ObjectPool& PoolRegistry::AddPool(PoolSettings settings) {
    const auto same = [&](const std::unique_ptr<ObjectPool>& p) { return p->Name() == settings.name; };
    if (auto it = std::find_if(pools_.begin(), pools_.end(), same); it != pools_.end()) {
        // The move leaves a null pointer in the list, so the entry must be erased before a later
        // search calls Name() through it.
        Retire(std::move(*it));
        pools_.erase(it);
    }
    // The name is compared above, before settings is moved from here. Each pool has its own heap
    // allocation, so the reference returned below survives growth of the list.
    pools_.push_back(std::make_unique<ObjectPool>(engine_, std::move(settings)));
    return *pools_.back();
}

ObjectPool& PoolRegistry::AddPool(std::string name, const ObjectTemplate& objectTemplate, int32_t size,
                                  bool autoSizeIncrement, SceneObject* container) {
    PoolSettings settings;
    settings.name = std::move(name);
    settings.entries.push_back(PoolEntry{objectTemplate, 100, false});
    settings.size = size;
    settings.autoSizeIncrement = autoSizeIncrement;
    settings.container = container;
    return AddPool(std::move(settings));
}

ObjectPool& PoolRegistry::AddMultiPool(std::string name, std::vector<PoolEntry> entries, int32_t size,
                                       bool autoSizeIncrement, SceneObject* container) {
    PoolSettings settings;
    settings.name = std::move(name);
    settings.entries = std::move(entries);
    settings.size = size;
    settings.autoSizeIncrement = autoSizeIncrement;
    settings.container = container;
    return AddPool(std::move(settings));
}

ObjectPool* PoolRegistry::GetPool(std::string_view name) const {
    for (const auto& pool : pools_)
        if (pool->Name() == name) return pool.get();
    return nullptr;
}

void PoolRegistry::DestroyPool(std::string_view name) {
    const auto same = [&](const std::unique_ptr<ObjectPool>& p) { return p->Name() == name; };
    // An unknown name, or a second call with the same one, changes nothing.
    if (auto it = std::find_if(pools_.begin(), pools_.end(), same); it != pools_.end()) {
        Retire(std::move(*it));
        pools_.erase(it);
    }
}

void PoolRegistry::Retire(std::unique_ptr<ObjectPool> pool) {
    pool->DestroyPooledObjects();
    retired_.push_back(std::move(pool));
}

}  // namespace Kelvane
