#pragma once
// A levelled improvement over an ordered list of stages: the current level (kept by the base's
// save object) indexes `upgrades`. T is the kind's stage record, derived from the framework's
// BaseUpgradeStage. An upgrade has at least one stage.
//
// A saved level outside the stages (a save from a version with more stages, or a damaged one)
// is repaired to the last stage the first time the current stage is asked for; a negative one
// too, so a player never loses a stage they paid for to a repair.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/debug_log.h"
#include "platform/framework/upgrades/base_upgrade.h"

namespace Kelvane::Upgrades {

template <class T>
class Upgrade : public BaseUpgrade {
    static_assert(std::is_base_of_v<BaseUpgradeStage, T>, "an upgrade's stages derive from BaseUpgradeStage");

public:
    static constexpr const char* OUT_OF_RANGE_MESSAGE = "[Perks]: Perk level is out of range!";

    // Authored: level 0 first.
    std::vector<T> upgrades;

    std::vector<const BaseUpgradeStage*> Upgrades() const override {
        std::vector<const BaseUpgradeStage*> stages;
        stages.reserve(upgrades.size());
        for (const T& stage : upgrades) stages.push_back(&stage);
        return stages;
    }

    const T& GetCurrentStage() {
        if (upgrades.empty()) throw std::logic_error("The upgrade " + Type() + " has no stages");
        if (!IsInRange(UpgradeLevel())) {
            SetUpgradeLevel(LastLevel());
            Debug::Log(OUT_OF_RANGE_MESSAGE);
        }
        return upgrades[size_t(UpgradeLevel())];
    }

    // nullptr at the last stage.
    const T* GetNextStage() const { return StageAt(int64_t(UpgradeLevel()) + 1); }

    // One level up when there is a next stage; at the last one nothing changes and nothing is raised.
    void UpgradeStage() override {
        const int64_t next = int64_t(UpgradeLevel()) + 1;
        if (!IsInRange(next)) return;
        SetUpgradeLevel(int32_t(next));
        InvokeOnUpgraded();
    }

    // nullptr outside the stages.
    const T* GetStage(int32_t index) const { return StageAt(index); }

    void ResetUpgrade() override {
        SetUpgradeLevel(0);
        InvokeOnUpgraded();
    }

    void TestInfo() const { Debug::Log(Type() + ": " + std::to_string(UpgradeLevel())); }
    void TestUpgrade() { UpgradeStage(); }

    void TestMaxUpgrade() override {
        SetUpgradeLevel(LastLevel());
        InvokeOnUpgraded();
    }

private:
    const T* StageAt(int64_t index) const { return IsInRange(index) ? &upgrades[size_t(index)] : nullptr; }
    bool IsInRange(int64_t index) const { return index >= 0 && index < int64_t(upgrades.size()); }
    int32_t LastLevel() const { return int32_t(upgrades.size()) - 1; }
};

}  // namespace Kelvane::Upgrades
