#include "actors/environment_skin_behavior.h"

#include "platform/engine/scene_instances.h"
#include "platform/engine/scene_object.h"
#include "platform/framework/pool/pool_registry.h"

namespace Kelvane::Dunmoor {

EnvironmentSkinBehavior* EnvironmentSkinBehavior::Live(Engine& engine) {
    return SceneInstances::Of(engine).Find<EnvironmentSkinBehavior>();
}

void EnvironmentSkinBehavior::OnDestroy() { SceneInstances::Of(GetEngine()).Unregister(*this); }

void EnvironmentSkinBehavior::Withdraw() { SceneInstances::Of(GetEngine()).Unregister(*this); }

void EnvironmentSkinBehavior::Initialise() {
    SceneInstances::Of(GetEngine()).Register(*this);
    std::vector<PoolEntry> entries;
    entries.reserve(environmentPieces.size());
    for (const ObjectTemplate& piece : environmentPieces) entries.push_back({piece, 0, false});
    // The registry shares 100 among the entries as it makes the pool, so every template is
    // about equally likely. A replaced skin's pool of the same name goes with its pieces.
    environmentPool = &PoolRegistry::Of(GetEngine()).AddMultiPool(kPoolName, std::move(entries), kPoolSize, true);
}

SceneObject* EnvironmentSkinBehavior::GetEnvironmentObject() {
    if (!environmentPool || environmentPool->Entries().empty()) return nullptr;
    return environmentPool->Get();
}

void EnvironmentSkinBehavior::ReturnToPoolEveryting() {
    if (environmentPool) environmentPool->ReturnToPool(false);
}

void EnvironmentSkinBehavior::DestroyPooledObjects() {
    if (environmentPool) environmentPool->DestroyPooledObjects();
}

}  // namespace Kelvane::Dunmoor
