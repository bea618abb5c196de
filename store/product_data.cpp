#include "store/product_data.h"

#include <stdexcept>
#include <string>

#include "platform/framework/save_store/save_store.h"

namespace Kelvane::Store {

void ProductData::Init(SaveStore& saves) {
    save = &saves.Get<StoreItemSave>(SaveKey());
    // A placeholder is shown locked and never owned, whatever its save says (a version that let
    // it be selected may have unlocked it).
    if (isDummy) {
        if (save->isUnlocked) {
            saves.ReportRepair(SaveKey(), "the placeholder \"" + uniqueId + "\" is unlocked; it is locked now");
            save->isUnlocked = false;
        }
        return;
    }
    // Whatever the purchase type: a cost the saved count already reaches (an author may have
    // lowered it, or made it 0) owns the product from the start.
    if (save->rewardedVideoWatchedAmount >= cost) save->isUnlocked = true;
}

ProductData::StoreItemSave& ProductData::Save() {
    if (!save) throw std::logic_error("ProductData " + uniqueId + " has no save object: the store is not initialised");
    return *save;
}

void ProductData::SetUnlocked(bool unlocked) {
    StoreItemSave& item = Save();
    item.isUnlocked = unlocked && !isDummy;
}

void ProductData::SetRewardedVideoWatchedAmount(int32_t amount) { Save().rewardedVideoWatchedAmount = amount; }

}  // namespace Kelvane::Store
