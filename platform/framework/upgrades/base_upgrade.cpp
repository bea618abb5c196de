/*
 * Binds an upgrade to its save object and writes level changes through it.
 */
#include "platform/framework/upgrades/base_upgrade.h"

#include <stdexcept>

#include "platform/framework/save_store/save_store.h"

namespace Kelvane {

void BaseUpgrade::InitSave(SaveStore& saves) {
    saves_ = &saves;
    save_ = &saves.Get<UpgradeSave>(SaveKey());
}

void BaseUpgrade::SetUpgradeLevel(int32_t level) {
    // InitSave sets saves_ before save_, so this one check covers both pointers.
    if (!save_) throw std::logic_error("The upgrade " + type + " has no save object: the upgrades are not initialised");
    save_->upgradeLevel = level;
    saves_->MarkChanged();
}

}  // namespace Kelvane
