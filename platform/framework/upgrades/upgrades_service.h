#pragma once
// The upgrades service: binds every upgrade of an upgrades asset to its save object and then
// initialises it. It keeps no upgrade: the asset owns them.
//
//   UpgradesService::Of(engine).Init(database.Upgrades());
#include <memory>
#include <span>

#include "platform/engine/engine.h"
#include "platform/framework/upgrades/base_upgrade.h"

namespace Kelvane {

class UpgradesService : public EngineService {
public:
    explicit UpgradesService(Engine& engine) : engine_(engine) {}

    // The engine's upgrades service, added on first use.
    static UpgradesService& Of(Engine& engine);

    // Each upgrade in order: its save object ("upgrades:" + its type), then its Initialise.
    // Two upgrades of one type would share a level: logged as an error, and both are bound.
    void Init(std::span<const std::unique_ptr<BaseUpgrade>> upgrades);
    bool IsInitialised() const { return initialised_; }

private:
    Engine& engine_;
    bool initialised_ = false;
};

}  // namespace Kelvane
