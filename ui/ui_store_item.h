#pragma once
// One product cell of the store screen: the product's picture and name, a price badge (the
// price with the currency's icon, or the watched and needed videos with the video icon) while
// it is locked, and an outline when it is the selected one. A locked product shows its own
// picture, dimmed under the lock, so the player sees what a price buys; only a placeholder shows
// the locked picture. A press selects an owned product or buys it; a press on a product the
// balance does not cover yet shows it in the store's preview and buys nothing. The button is off
// whenever the press could do nothing (the selected product, a placeholder).
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/framework/ui/bounce_effect.h"
#include "store/product_data.h"

namespace Kelvane {
class Button;
class Image;
class TextLabel;
}  // namespace Kelvane

namespace Kelvane::Store {

class UIStoreItem : public Component {
public:
    // Set in the cell's template.
    Button* button = nullptr;
    Image* productImage = nullptr;
    Image* productMaskImage = nullptr;  // tinted with the tab's product colour
    Image* costOutline = nullptr;       // the price badge
    Image* costBackground = nullptr;
    Image* currencyImage = nullptr;
    TextLabel* costText = nullptr;
    TextLabel* nameText = nullptr;  // the product's name
    Image* lockImage = nullptr;     // shown while the product is locked
    std::string adsIcon = "video";
    Color inGamePurchaseTypeBackColor{};
    Color rewardedPurchaseTypeBackColor{};
    Color availableCostColor{};
    Color notAvailableCostColor{};
    // The picture of a product not owned yet, multiplied into its colours.
    Color lockedPictureColor{};
    Image* selectionOutlineImage = nullptr;
    BounceEffect bounce;

    ProductData* Data() const { return data; }
    void SetData(ProductData* product) { data = product; }
    bool IsSelected() const { return isSelected; }
    void SetIsSelected(bool selected) { isSelected = selected; }

    void Init(ProductData& product, bool selected);
    void SetSelectedStatus(bool selected);
    void UpdatePriceText();
    void OnButtonClicked();

protected:
    void Awake() override;
    void OnDisable() override;

private:
    ProductData* data = nullptr;
    bool isSelected = false;
};

}  // namespace Kelvane::Store
