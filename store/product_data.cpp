#include "store/product_data.h"

#include <stdexcept>

#include "platform/framework/save_store/save_store.h"

namespace Kelvane::Store {

void ProductData::Init(SaveStore& saves) {
    save = &saves.Get<StoreItemSave>(SaveKey());
    // Whatever the purchase type: a cost the saved count already reaches (an author may have
    // lowered it, or made it 0) owns the product from the start.
    if (save->rewardedVideoWatchedAmount >= cost) save->isUnlocked = true;
}

ProductData::StoreItemSave& ProductData::Save() {
    if (!save) throw std::logic_error("ProductData " + uniqueId + " has no save object: the store is not initialised");
    return *save;
}

void ProductData::SetUnlocked(bool unlocked) { Save().isUnlocked = unlocked; }

void ProductData::SetRewardedVideoWatchedAmount(int32_t amount) { Save().rewardedVideoWatchedAmount = amount; }

}  // namespace Kelvane::Store
