#pragma once
// The store screen: a panel that slides up from below the screen with the tab buttons, the
// preview of the selected product (a flat picture or a live 3D view), the grid of product
// cells, the coin balance, the coins-for-ads button and the close button. It reads and changes
// the store only through its scene's StoreController, which knows it as its StoreScreen and
// rebuilds it (InitStoreUI) after every selection, purchase and rewarded video.
//
//   StoreController::Of(engine).OpenStore();   // binds the tabs to OnTabClicked, shows this page
//   page.InitStoreUI();                        // grid, preview and tabs from the store's state
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "board/swipe.h"
#include "platform/engine/object_template.h"
#include "platform/framework/ui/ui_page.h"
#include "store/product_data.h"
#include "store/store_screen.h"
#include "store/tab_data.h"

namespace Kelvane {
class Button;
class Currency;
class FadeGroup;
class Image;
class ObjectPool;
class RawImage;
class RectTransform;
class SceneObject;
class ScrollArea;
class TextLabel;
class Transform;
}  // namespace Kelvane

namespace Kelvane::Store {

class StoreController;
class StorePreview3D;
class UIStoreItemsGrid;
class UIStoreTab;

class UIStorePage : public UIPage, public StoreScreen {
public:
    // Layout y of the sliding panel when it is out of sight.
    static constexpr float PANEL_BOTTOM_OFFSET_Y = -2000.0f;
    static constexpr const char* STORE_ITEM_POOL_NAME = "StoreItem";
    // More products than this scroll.
    static constexpr int32_t PRODUCTS_WITHOUT_SCROLL = 6;
    static constexpr int32_t COINS_FOR_ADS_CLOUD_COINS = 20;

    // Set in the scene; everything lives below the page's object.
    std::vector<UIStoreTab*> tabs;
    RectTransform* storeAnimatedPanelRect = nullptr;
    Image* storePanelBackground = nullptr;
    ScrollArea* productsScroll = nullptr;
    SceneObject* scrollbarVertical = nullptr;
    Image* scrollFadeImage = nullptr;
    const ObjectTemplate* storeItemTemplate = nullptr;
    FadeGroup* previewCanvasGroup = nullptr;
    Image* backgroundImage = nullptr;
    Image* previewImage = nullptr;
    RawImage* previewRawImage = nullptr;
    Button* closeButton = nullptr;
    // The page's header, where the other pages show the level number: the store names itself.
    RectTransform* titleText = nullptr;
    RectTransform* coinsPanel = nullptr;
    TextLabel* coinsText = nullptr;
    Image* coinsPanelCurrencyImage = nullptr;
    TextLabel* coinsForAdsText = nullptr;
    Image* coinsForAdsCurrencyImage = nullptr;
    UIStoreItemsGrid* storeGrid = nullptr;
    ScrollArea* scrollView = nullptr;

    // Made by Initialise: the pool of the grid's cells, and the panel's resting layout y.
    ObjectPool* storeItemPool = nullptr;
    float startedStorePanelRectPositionY = 0.0f;

    std::vector<ProductData*> currentPageProducts;
    Currency* coinsCurrency = nullptr;
    // The rig of the 3D preview while a Preview_3D tab is shown; destroyed with its product
    // copy before the next one is made and when the page hides.
    StorePreview3D* storePreview3D = nullptr;

    ProductData* SelectedProductData() const { return selectedProductData; }
    void SetSelectedProductData(ProductData* data) { selectedProductData = data; }
    // The product the preview shows: the selected one, or one the player looks at without
    // buying it (PreviewProduct) until the next rebuild. Null while the page is out of sight.
    const ProductData* PreviewedProductData() const { return isShowing ? previewedProductData : nullptr; }

    void Initialise() override;
    void PlayShowAnimation() override;
    void PlayHideAnimation() override;

    // Binds the tab buttons to the store's tabs; the extra buttons are deactivated.
    void InitTabs(TabData::SimpleTabDelegate onTabClicked) override;
    void SetSelectedTab(TabData& tabData) override;
    // The full rebuild from the store's state: cells, preview, tabs.
    void InitStoreUI() override;
    // Shows `product` in the preview (the 3D copy or the flat picture) and changes nothing of the
    // store: the selection, the balance and the board stay as they are. A product of another tab
    // than the one shown, or a page out of sight, is ignored.
    void PreviewProduct(ProductData& product);
    UIPage& Page() override { return *this; }
    void InitPage();
    void UpdateCurrentPage(bool redrawStorePage);
    void OnCurrencyAmountChanged(Currency& currency, int32_t difference);

    // The buttons' handlers.
    void GetCoinsForAdsButton();
    void CloseButton();

protected:
    void OnDestroy() override;

private:
    void ShowCoinsForAdsAmount();
    void RebuildPreview(const TabData& tab);
    void DestroyPreview();
    // The close button, the header and the coins panel, which pop in and out with the page.
    std::array<Transform*, 3> PoppedWidgets() const;
    void FollowCoins(bool follow);
    void OnCoinsForAdsResult(bool rewarded);
    // The scene's store controller; nullptr in a scene without one.
    StoreController* Controller() const;

    ProductData* selectedProductData = nullptr;
    ProductData* previewedProductData = nullptr;  // set with the preview, at every rebuild
    SceneObject* previewRig = nullptr;            // the root of storePreview3D's rig
    // Held from the show animation's start until the hide animation is done: a swipe made while
    // the panel slides away must not reach the board beneath.
    Dunmoor::SwipeClaim swipeClaim;
    // From the show animation's start to the hide animation's: the page is on the screen.
    bool isShowing = false;
    bool followingCoins = false;
};

}  // namespace Kelvane::Store
