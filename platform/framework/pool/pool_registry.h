#pragma once
// The registry of named object pools. Pools live as long as the engine; a pool made under a
// name already taken replaces the earlier one, whose objects are destroyed (a replaced
// environment skin makes its scenery pool again). A replaced pool object stays valid, empty,
// for anyone still holding it, until the registry goes.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/framework/pool/object_pool.h"

namespace Kelvane {

class PoolRegistry : public EngineService {
public:
    explicit PoolRegistry(Engine& engine) : engine_(engine) {}

    // The engine's registry, added on first use.
    static PoolRegistry& Of(Engine& engine);

    ObjectPool& AddPool(PoolSettings settings);
    // A single-template pool.
    ObjectPool& AddPool(std::string name, const ObjectTemplate& objectTemplate, int32_t size, bool autoSizeIncrement,
                        SceneObject* container = nullptr);
    // A multi-template pool; the weights of unlocked entries are shared out at once.
    ObjectPool& AddMultiPool(std::string name, std::vector<PoolEntry> entries, int32_t size, bool autoSizeIncrement,
                             SceneObject* container = nullptr);

    // nullptr when no pool has that name.
    ObjectPool* GetPool(std::string_view name) const;
    bool HasPool(std::string_view name) const { return GetPool(name) != nullptr; }
    // Destroys the pool's objects and drops its name.
    void DestroyPool(std::string_view name);
    // The pools under a name now, for reports on what the pools hold.
    std::vector<const ObjectPool*> Pools() const {
        std::vector<const ObjectPool*> pools;
        for (const auto& pool : pools_) pools.push_back(pool.get());
        return pools;
    }

private:
    void Retire(std::unique_ptr<ObjectPool> pool);

    Engine& engine_;
    std::vector<std::unique_ptr<ObjectPool>> pools_;
    std::vector<std::unique_ptr<ObjectPool>> retired_;
};

}  // namespace Kelvane
