#pragma once
// The upgrades asset: every upgrade the game offers, each of its own kind. The game defines
// none that it uses; UpgradesService::Of(engine).Init(database.Upgrades()) would bind them.
#include <memory>
#include <vector>

#include "platform/framework/upgrades/base_upgrade.h"

namespace Kelvane::Upgrades {

class UpgradesDatabase {
public:
    // Authored.
    std::vector<std::unique_ptr<BaseUpgrade>> upgrades;

    const std::vector<std::unique_ptr<BaseUpgrade>>& Upgrades() const { return upgrades; }
};

}  // namespace Kelvane::Upgrades
