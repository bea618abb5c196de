#pragma once
// The example kind of upgrade: each stage carries one value, and there is nothing to set up.
#include "store/upgrades/upgrade.h"

namespace Kelvane::Upgrades {

class ExampleUpgradeStage : public BaseUpgradeStage {
public:
    float value = 0.0f;

    float Value() const { return value; }
};

class ExampleUpgrade : public Upgrade<ExampleUpgradeStage> {
public:
    void Initialise() override;
};

}  // namespace Kelvane::Upgrades
