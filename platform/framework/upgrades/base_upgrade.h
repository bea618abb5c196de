#pragma once
// What every upgrade has, whatever its stages: a type (its name keys the save object), a title,
// icons, the current level kept in the save store under "upgrades:" + type, and a notification
// raised when the level is changed by an upgrade operation. The stages themselves, and how the
// level moves over them, belong to the kind of upgrade (Upgrade<T> of the game).
//
// The level lives in the save object that UpgradesService::Init binds; before that an upgrade
// reads as level 0, and changing its level is a programming fault (std::logic_error). The save
// object belongs to the engine's save store: an upgrade is not used past its engine.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/multicast_event.h"
#include "platform/framework/upgrades/base_upgrade_stage.h"
#include "platform/framework/upgrades/upgrade_save.h"

namespace Kelvane {

class SaveStore;

class BaseUpgrade {
public:
    static constexpr const char* SAVE_KEY_PREFIX = "upgrades:";

    BaseUpgrade() = default;
    virtual ~BaseUpgrade() = default;
    BaseUpgrade(const BaseUpgrade&) = delete;
    BaseUpgrade& operator=(const BaseUpgrade&) = delete;

    // Authored.
    std::string type;
    std::string title;
    std::string icon;
    std::string disabledIcon;

    const std::string& Type() const { return type; }
    const std::string& Title() const { return title; }
    const std::string& Icon() const { return icon; }
    const std::string& DisabledIcon() const { return disabledIcon; }
    std::string SaveKey() const { return SAVE_KEY_PREFIX + type; }

    // Binds the save object under SaveKey(), made at level 0 when new.
    void InitSave(SaveStore& saves);
    bool HasSave() const { return save_ != nullptr; }
    int32_t UpgradeLevel() const { return save_ ? save_->upgradeLevel : 0; }

    // Raised after an upgrade operation set the level, even to the level it had.
    MulticastEvent<> OnUpgraded;

    // The stages, level 0 first, seen through the base stage type.
    virtual std::vector<const BaseUpgradeStage*> Upgrades() const = 0;
    virtual void UpgradeStage() = 0;
    virtual void ResetUpgrade() = 0;
    virtual void TestMaxUpgrade() = 0;
    // Once the save object is bound.
    virtual void Initialise() = 0;

protected:
    void SetUpgradeLevel(int32_t level);
    void InvokeOnUpgraded() const { OnUpgraded.Invoke(); }

private:
    SaveStore* saves_ = nullptr;  // the store that owns save_, told of every change
    UpgradeSave* save_ = nullptr;
};

}  // namespace Kelvane
