#include "ui/ui_store_item.h"

#include <string>

#include "actors/sound_roles.h"
#include "platform/engine/scene_object.h"
#include "platform/framework/audio/audio_service.h"
#include "platform/framework/currency/currency_store.h"
#include "platform/framework/ui/button.h"
#include "platform/framework/ui/graphic.h"
#include "store/store_controller.h"
#include "ui/ui_store_page.h"

namespace Kelvane::Store {

namespace {

using PurchaseType = ProductData::PurchaseType;

void Show(Graphic* graphic, bool shown) {
    if (graphic) graphic->GetSceneObject().SetActive(shown);
}

void SetSprite(Image* image, const std::string& sprite) {
    if (image) image->sprite = sprite;
}

// Whether the balance of the product's currency covers its price now; a scene without the
// currency store covers nothing.
bool Affordable(Engine& engine, const ProductData& product) {
    if (!CurrencyStore::GetCurrency(engine, product.GetCurrency())) return false;
    return CurrencyStore::HasAmount(engine, product.GetCurrency(), product.Cost());
}

std::string VideosText(const ProductData& product) {
    return std::to_string(product.RewardedVideoWatchedAmount()) + "/" + std::to_string(product.Cost());
}

}  // namespace

// The button lives on the cell's own object and goes with it.
void UIStoreItem::Awake() {
    if (button) button->onClick += Delegate<void()>::Bind<&UIStoreItem::OnButtonClicked>(this);
}

// Back in the pool: the next user of the cell finds it at rest.
void UIStoreItem::OnDisable() { bounce.Stop(); }

void UIStoreItem::Init(ProductData& product, bool selected) {
    data = &product;
    bounce.Activate(GetTransform());
    // The game state and the tests find the cell by its product.
    GetSceneObject().SetName("storeItem:" + product.UniqueId());
    if (nameText) nameText->text = product.Name();

    const bool owned = product.IsUnlocked() && !product.IsDummy();
    SetSprite(productImage, product.IsDummy() ? product.LockedSprite() : product.OpenedSprite());
    if (productImage) productImage->color = owned || product.IsDummy() ? Color{} : lockedPictureColor;
    Show(lockImage, !owned);
    Show(costOutline, !owned && !product.IsDummy());
    if (!owned && !product.IsDummy()) {
        if (product.PurchType() == PurchaseType::RewardedVideo) {
            if (costBackground) costBackground->color = rewardedPurchaseTypeBackColor;
            SetSprite(currencyImage, adsIcon);
            if (costText) costText->text = VideosText(product);
        } else {
            if (costBackground) costBackground->color = inGamePurchaseTypeBackColor;
            const Currency* currency = CurrencyStore::GetCurrency(GetEngine(), product.GetCurrency());
            SetSprite(currencyImage, currency ? currency->Icon() : std::string());
            if (costText) costText->text = std::to_string(product.Cost());
        }
        UpdatePriceText();
    }
    const StoreController* store = StoreController::Find(GetEngine());
    if (productMaskImage && store)
        if (const TabData* tab = store->SelectedTabData()) productMaskImage->color = tab->ProductBackgroundColor();
    SetSelectedStatus(selected);
}

void UIStoreItem::UpdatePriceText() {
    if (!data || !costText) return;
    if (data->PurchType() == PurchaseType::RewardedVideo) {
        costText->color = availableCostColor;
        costText->text = VideosText(*data);
        return;
    }
    costText->color = Affordable(GetEngine(), *data) ? availableCostColor : notAvailableCostColor;
}

void UIStoreItem::SetSelectedStatus(bool selected) {
    isSelected = selected;
    // Off whenever a press could do nothing: the selected product, a placeholder. A price the
    // balance does not cover still previews the product.
    const bool usable = data && !data->IsDummy() && !selected;
    if (button) button->interactable = usable;
    Show(selectionOutlineImage, selected);
}

void UIStoreItem::OnButtonClicked() {
    if (!data) return;
    Engine& engine = GetEngine();
    AudioService::Of(engine).PlaySound(Dunmoor::GameSounds::Of(engine).settings.Sound(Dunmoor::SoundRole::ButtonClick),
                                       1.0f, 1.0f);
    bounce.Bounce();
    ProductData& product = *data;
    // Whatever follows reaches the screen through the store's rebuild, which may hand this
    // very cell out again.
    StoreController& store = StoreController::Of(engine);
    if (product.IsUnlocked()) {
        store.SelectProduct(product);
    } else if (product.PurchType() == PurchaseType::InGameCurrency && !Affordable(engine, product)) {
        // Not bought, not selected: the player sees what the coins would buy. The preview shows
        // it until the next rebuild of the store screen.
        if (auto* page = dynamic_cast<UIStorePage*>(store.storeUI)) page->PreviewProduct(product);
    } else {
        store.BuyProduct(product, /*select*/ true, /*free*/ false);
    }
    // The rebuild stopped the press's bounce on the cell that shows the product again.
    if (IsActiveAndEnabled() && data == &product && !bounce.IsBouncing()) bounce.Bounce();
}

}  // namespace Kelvane::Store
