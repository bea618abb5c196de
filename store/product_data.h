#pragma once
// One product of the store asset and its save object. A product is obtained by paying its cost
// in a currency or by watching `cost` rewarded videos; whether it is owned lives in the save
// store under "Store Product:" + uniqueId, bound by Init.
#include <cstdint>
#include <string>
#include <tuple>

#include "platform/engine/object_template.h"
#include "platform/framework/currency/currency.h"
#include "platform/framework/save_store/save_object.h"

namespace Kelvane {
class SaveStore;
}

namespace Kelvane::Store {

class ProductData {
public:
    enum class PurchaseType : int32_t { InGameCurrency = 0, RewardedVideo = 1 };

    class StoreItemSave final : public RecordSave<StoreItemSave> {
    public:
        bool isUnlocked = false;
        int32_t rewardedVideoWatchedAmount = 0;

        static auto Fields() {
            return std::tuple(SaveField("isUnlocked", &StoreItemSave::isUnlocked),
                              SaveField("rewardedVideoWatchedAmount", &StoreItemSave::rewardedVideoWatchedAmount));
        }
        // The fields are the live state: nothing to copy before a write.
        void Flush() override {}
    };

    static constexpr const char* SAVE_KEY_PREFIX = "Store Product:";

    std::string uniqueId;
    bool isExpanded = false;  // not read at run time
    int32_t id = 0;           // not read at run time
    int32_t tabId = 0;        // index into the asset's tabs
    bool isDummy = false;
    std::string name;
    std::string openedSprite;
    std::string lockedSprite;
    std::string preview2DSprite;  // optional
    const ObjectTemplate* productTemplate = nullptr;
    const ObjectTemplate* previewTemplate = nullptr;  // optional
    PurchaseType purchaseType = PurchaseType::InGameCurrency;
    CurrencyType currency = CurrencyType::Coins;
    int32_t cost = 1;
    // Bound by Init; owned by the save store.
    StoreItemSave* save = nullptr;

    // Binds the save object; a product whose watched videos already reach its cost is unlocked,
    // and a dummy saved as unlocked is locked again (a repair the save store logs).
    void Init(SaveStore& saves);
    std::string SaveKey() const { return SAVE_KEY_PREFIX + uniqueId; }

    const std::string& UniqueId() const { return uniqueId; }
    int32_t Id() const { return id; }
    int32_t TabId() const { return tabId; }
    bool IsDummy() const { return isDummy; }
    const std::string& Name() const { return name; }
    const std::string& OpenedSprite() const { return openedSprite; }
    const std::string& LockedSprite() const { return lockedSprite; }
    // The large picture, or the cell picture when there is none.
    const std::string& Preview2DSprite() const { return preview2DSprite.empty() ? openedSprite : preview2DSprite; }
    const ObjectTemplate* ProductTemplate() const { return productTemplate; }
    // The object of the 3D preview, or the product itself when there is none.
    const ObjectTemplate* PreviewTemplate() const { return previewTemplate ? previewTemplate : productTemplate; }
    PurchaseType PurchType() const { return purchaseType; }
    CurrencyType GetCurrency() const { return currency; }
    int32_t Cost() const { return cost; }

    // Before Init a product reads as locked with no videos watched; writing then is a
    // programming fault (std::logic_error).
    bool IsUnlocked() const { return save && save->isUnlocked; }
    // A dummy stays locked: it is a placeholder, never owned.
    void SetUnlocked(bool unlocked);
    int32_t RewardedVideoWatchedAmount() const { return save ? save->rewardedVideoWatchedAmount : 0; }
    void SetRewardedVideoWatchedAmount(int32_t amount);

private:
    StoreItemSave& Save();
};

}  // namespace Kelvane::Store
