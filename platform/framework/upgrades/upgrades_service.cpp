/*
 * Finds or adds the engine's upgrades service and starts each upgrade in two steps, binding the
 * save first so that Initialise can already read the stored level.
 */
#include "platform/framework/upgrades/upgrades_service.h"

#include <set>
#include <string>

#include "platform/engine/debug_log.h"
#include "platform/framework/save_store/save_store.h"

namespace Kelvane {

UpgradesService& UpgradesService::Of(Engine& engine) {
    if (UpgradesService* service = engine.FindService<UpgradesService>()) return *service;
    return engine.AddService<UpgradesService>(engine);
}

void UpgradesService::Init(std::span<const std::unique_ptr<BaseUpgrade>> upgrades) {
    SaveStore& saves = SaveStore::Of(engine_);
    std::set<std::string> types;
    for (const std::unique_ptr<BaseUpgrade>& upgrade : upgrades) {
        // Empty entries are skipped, so the span may have gaps.
        if (!upgrade) continue;
        if (!types.insert(upgrade->Type()).second)
            Debug::LogError("[Upgrades] Two upgrades of type " + upgrade->Type() + " share one level");
        upgrade->InitSave(saves);
        upgrade->Initialise();
    }
    // Reached for an empty span too, but not when an upgrade throws on the way.
    initialised_ = true;
}

}  // namespace Kelvane
