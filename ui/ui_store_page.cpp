/*
 * Runs the store screen: its tabs, product grid, preview, coin balance and the slide that brings
 * it in and out. Tabs, products and the selection belong to the StoreController; InitStoreUI reads
 * them from there and rebuilds the grid, preview and colours, so a new selection must reach the
 * controller first. Showing claims the swipes and then rebuilds; hiding drops the coin updates and
 * the 3D rig at once but gives the swipes back only when the panel has left. A rewarded video
 * leads to a coin cloud, whose callback credits the coins and refreshes the prices.
 */
#include "ui/ui_store_page.h"

#include <algorithm>
#include <string>

#include "board/swipe.h"
#include "platform/engine/debug_log.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/framework/ads/ads_manager.h"
#include "platform/framework/currency/currency_store.h"
#include "platform/framework/pool/pool_registry.h"
#include "platform/framework/ui/button.h"
#include "platform/framework/ui/fade_group.h"
#include "platform/framework/ui/graphic.h"
#include "platform/framework/ui/page_controller.h"
#include "platform/framework/ui/rect_transform.h"
#include "platform/framework/ui/scroll_area.h"
#include "platform/framework/ui/ui_tweens.h"
#include "store/currency_cloud.h"
#include "store/store_controller.h"
#include "ui/store_preview_3d.h"
#include "ui/ui_level_number_text.h"
#include "ui/ui_main_menu.h"
#include "ui/ui_store_items_grid.h"
#include "ui/ui_store_tab.h"

namespace Kelvane::Store {

namespace {

constexpr int32_t kPoolSize = 10;
constexpr float kPreviewFadeSeconds = 0.3f;
// Layout units the panel travels past its resting place before it settles: resting at y 50, it
// slides to 150 and back to 50.
constexpr float kPanelOvershoot = 100.0f;
// A show runs the long slide and then the short one, a hide the short and then the long, so each
// takes 0.6 seconds.
constexpr float kPanelLongSlide = 0.4f;
constexpr float kPanelShortSlide = 0.2f;
constexpr float kPopSeconds = 0.3f;
constexpr const char* kCoinsCloud = "Coins";

template <class Widget>
void Show(Widget* widget, bool shown) {
    if (widget) widget->GetSceneObject().SetActive(shown);
}

// The screen the scene's store holds now, if any: results that arrive on later frames look it up
// rather than keep a page that may have gone meanwhile.
UIStorePage* CurrentStorePage(Engine& engine) {
    const StoreController* store = StoreController::Find(engine);
    return store ? dynamic_cast<UIStorePage*>(store->storeUI) : nullptr;
}

}  // namespace

// A page destroyed while open, or halfway through its hide, has not reached the step that releases
// the swipes, so the claim is given up here as well.
void UIStorePage::OnDestroy() {
    swipeClaim.Release();
    FollowCoins(false);
    DestroyPreview();
    // The controller may outlive its screen.
    if (StoreController* store = Controller(); store && store->storeUI == this) store->storeUI = nullptr;
}

// Looked up on each call rather than kept, because the controller may be made after the page.
// Callers must handle null.
StoreController* UIStorePage::Controller() const { return StoreController::Find(GetEngine()); }

void UIStorePage::Initialise() {
    // Read once, before a slide has moved the panel. Read at a later show, it could give the place
    // below the screen or a point halfway through a slide, and the panel would settle there.
    if (storeAnimatedPanelRect) startedStorePanelRectPositionY = storeAnimatedPanelRect->AnchoredPosition().y;
    if (storeItemTemplate) {
        // Kept inside the page, where the cells come back to when the grid lets them go.
        storeItemPool = &PoolRegistry::Of(GetEngine())
                             .AddPool(STORE_ITEM_POOL_NAME, *storeItemTemplate, kPoolSize, true, &GetSceneObject());
    } else {
        Debug::LogError("[Store Module] The store page has no product cell template: it shows no products");
    }
    ShowCoinsForAdsAmount();
    coinsCurrency = CurrencyStore::GetCurrency(GetEngine(), CurrencyType::Coins);
}

// The pages initialise when the game controller is made, which may be before the store's
// controller and its asset are: the amount is shown again whenever the page shows.
void UIStorePage::ShowCoinsForAdsAmount() {
    const StoreController* store = Controller();
    if (coinsForAdsText) coinsForAdsText->text = "GET\n" + std::to_string(store ? store->CoinsForAdsAmount() : 0);
}

void UIStorePage::InitTabs(TabData::SimpleTabDelegate onTabClicked) {
    StoreController* store = Controller();
    const int32_t tabsCount = store ? store->TabsCount() : 0;
    if (int32_t(tabs.size()) < tabsCount) Debug::LogError("[Store Module] Not enough tabs in store page ui");
    // Only tabs that have both data and a button are wired. With 3 tabs and 4 buttons the fourth
    // button is switched off; with 5 tabs and 4 buttons the fifth tab cannot be reached and the
    // error above is logged. Without a controller the bound is 0, so the store pointer is not used
    // below.
    const size_t bound = std::min(size_t(tabsCount), tabs.size());
    for (size_t i = 0; i < tabs.size(); ++i) {
        UIStoreTab* tab = tabs[i];
        if (!tab) continue;
        tab->GetSceneObject().SetActive(i < bound);
        if (i < bound) tab->Init(store->GetTab(int32_t(i)), onTabClicked);
    }
}

// Marks the buttons from the tab passed in, while InitStoreUI rebuilds from the controller's
// selected tab. The two agree only if the controller has already switched to this tab.
void UIStorePage::SetSelectedTab(TabData& tabData) {
    for (UIStoreTab* tab : tabs)
        if (tab) tab->SetSelectedStatus(tab->Data() == &tabData);
    InitStoreUI();
}

void UIStorePage::InitStoreUI() {
    // The cells go back before anything else, as the grid's Init expects, so a store without a
    // selected tab ends with an empty grid rather than the previous tab's products.
    if (storeItemPool) storeItemPool->ReturnToPool(true);
    const StoreController* store = Controller();
    TabData* tab = store ? store->SelectedTabData() : nullptr;
    if (!tab) return;
    selectedProductData = store->GetSelectedProductData(*tab);
    // A rebuild ends any preview of a product that is not owned: the picture returns to the
    // selected product.
    previewedProductData = selectedProductData;
    if (!selectedProductData) return;

    if (tab->GetPreviewType() == PreviewType::Preview_3D) {
        Show(previewRawImage, true);
        Show(backgroundImage, false);
        Show(previewImage, false);
        RebuildPreview(*tab);
    } else {
        // Drops the rig left from a 3D tab, which also leaves storePreview3D null, so
        // PreviewProduct changes only the flat picture on this tab.
        DestroyPreview();
        Show(previewRawImage, false);
        Show(backgroundImage, true);
        Show(previewImage, true);
    }
    if (previewImage) previewImage->sprite = selectedProductData->Preview2DSprite();
    if (backgroundImage) backgroundImage->color = tab->BackgroundColor();

    // InitPage fills the grid from the selected tab; UpdateCurrentPage then refreshes those cells,
    // so the order matters.
    InitPage();
    UpdateCurrentPage(true);
    for (UIStoreTab* tabButton : tabs)
        if (tabButton) tabButton->SetSelectedStatus(tabButton->Data() == tab);
}

// Shows a product without selecting it: selectedProductData and the controller's selection stay as
// they were. A product outside the tab on screen is ignored, as is a call while the page is
// hidden.
void UIStorePage::PreviewProduct(ProductData& product) {
    StoreController* store = Controller();
    const TabData* tab = store ? store->SelectedTabData() : nullptr;
    if (!isShowing || !tab) return;
    const std::vector<ProductData*>& shown = store->GetProducts(*tab);
    if (std::find(shown.begin(), shown.end(), &product) == shown.end()) return;
    previewedProductData = &product;
    if (previewImage) previewImage->sprite = product.Preview2DSprite();
    if (storePreview3D) storePreview3D->SpawnProduct(product);
}

// Expects selectedProductData to be set, which InitStoreUI checks before the call.
void UIStorePage::RebuildPreview(const TabData& tab) {
    DestroyPreview();
    // A rebuild while the page is out of sight (a video's reward arriving after it closed)
    // leaves no rig behind: the next opening makes one.
    if (!isShowing) return;
    const ObjectTemplate* rigTemplate = tab.PreviewTemplate();
    if (!rigTemplate) {
        Debug::LogError("[Store Module] The tab " + tab.Name() + " has a 3D preview but no preview rig");
        return;
    }
    previewRig = &GetEngine().Instantiate(*rigTemplate);
    storePreview3D = previewRig->GetComponentInChildren<StorePreview3D>(true);
    if (!storePreview3D) {
        Debug::LogError("[Store Module] The preview rig " + rigTemplate->name + " has no StorePreview3D");
        // The rig was already instantiated, so it is removed again rather than left in the scene
        // without a preview to drive it.
        DestroyPreview();
        return;
    }
    storePreview3D->Init();
    storePreview3D->SpawnProduct(*selectedProductData);
    if (previewRawImage) previewRawImage->texture = storePreview3D->Texture();
}

// May be called with no rig present, as each rebuild, hide and destroy does. The texture and the
// pointer into the rig are cleared first, so that nothing here refers to the rig once it is
// destroyed.
void UIStorePage::DestroyPreview() {
    if (previewRawImage) previewRawImage->texture.reset();
    storePreview3D = nullptr;
    if (!previewRig) return;
    // Out of every camera's way now; gone with its product copy at the end of the frame.
    previewRig->SetActive(false);
    GetEngine().Destroy(*previewRig);
    previewRig = nullptr;
}

void UIStorePage::InitPage() {
    StoreController* store = Controller();
    TabData* tab = store ? store->SelectedTabData() : nullptr;
    if (!tab || !selectedProductData) return;
    if (storeGrid) storeGrid->Init(store->GetProducts(*tab), selectedProductData->UniqueId());
    // Back to the top of the list, where a vertical position of 1 is the first row; a scroll
    // position left from a longer tab would make no sense here.
    if (scrollView) scrollView->SetNormalizedPosition({0.0f, 1.0f});
}

// Redraws the cells only when asked to, but applies the tab's colours and the scrolling every
// time. The coin reward calls it to refresh prices without rebuilding the grid or the preview.
void UIStorePage::UpdateCurrentPage(bool redrawStorePage) {
    StoreController* store = Controller();
    TabData* tab = store ? store->SelectedTabData() : nullptr;
    if (!tab) return;
    currentPageProducts = store->GetProducts(*tab);
    if (redrawStorePage && storeGrid && selectedProductData) storeGrid->UpdateItems(selectedProductData->UniqueId());
    if (storePanelBackground) storePanelBackground->color = tab->BackgroundColor();
    if (scrollFadeImage) scrollFadeImage->color = tab->BackgroundColor();

    // Scrolling, its bar and the fade go together: a tab with exactly PRODUCTS_WITHOUT_SCROLL
    // products has none of them, one more product turns on all three.
    const bool scrolls = int32_t(currentPageProducts.size()) > PRODUCTS_WITHOUT_SCROLL;
    if (productsScroll) productsScroll->SetScrollingEnabled(scrolls);
    if (scrollbarVertical) scrollbarVertical->SetActive(scrolls);
    Show(scrollFadeImage, scrolls);
}

void UIStorePage::PlayShowAnimation() {
    // Must come before InitStoreUI below: RebuildPreview makes no rig while this is false, and a
    // 3D tab would open with an empty preview.
    isShowing = true;
    swipeClaim.Hold(GetEngine());
    TweenService& tweens = TweenService::Of(GetEngine());
    if (previewCanvasGroup) {
        // A fade left from a hide is stopped first, or it would pull the alpha back to 0 against
        // the new one.
        tweens.Kill(previewCanvasGroup);
        previewCanvasGroup->SetAlpha(0.0f);
        Fade(tweens, *previewCanvasGroup, 1.0f, kPreviewFadeSeconds).SetEase(Ease::Linear);
    }

    InitStoreUI();
    // The store's own header takes the level number's place; the main menu's show brings the number back.
    Dunmoor::UILevelNumberText::Hide(GetEngine(), false);

    const float restingY = startedStorePanelRectPositionY;
    if (storeAnimatedPanelRect) {
        RectTransform& panel = *storeAnimatedPanelRect;
        tweens.Kill(&panel);
        const float x = panel.AnchoredPosition().x;
        // Starts from below on every show, even if a hide was interrupted halfway. The page
        // reports itself open only after both slides, or at once when there is no panel.
        panel.SetAnchoredPosition({x, PANEL_BOTTOM_OFFSET_Y});
        MoveLayoutPosition(tweens, panel, {x, restingY + kPanelOvershoot}, kPanelLongSlide)
            .SetEase(Ease::InOutSine)
            .OnComplete([this, &tweens, &panel, x, restingY] {
                MoveLayoutPosition(tweens, panel, {x, restingY}, kPanelShortSlide)
                    .SetEase(Ease::InOutSine)
                    .OnComplete([this] { PageController::OnPageOpened(this); });
            });
    } else {
        PageController::OnPageOpened(this);
    }

    for (Transform* popped : PoppedWidgets()) {
        if (!popped) continue;
        tweens.Kill(&popped->Object());
        // Starts from nothing each time, whereas the hide shrinks from whatever size the widget
        // has reached.
        popped->SetLocalScale(Vec3(0.0f));
        tweens.Scale(*popped, 1.0f, kPopSeconds).SetEase(Ease::OutSine);
    }

    ShowCoinsForAdsAmount();
    FollowCoins(true);
    if (coinsCurrency) {
        // Changes made while the page was hidden did not reach the label, so the amount is written
        // here and the subscription covers what follows.
        if (coinsText) coinsText->text = coinsCurrency->AmountFormatted();
        if (coinsPanelCurrencyImage) coinsPanelCurrencyImage->sprite = coinsCurrency->Icon();
        if (coinsForAdsCurrencyImage) coinsForAdsCurrencyImage->sprite = coinsCurrency->Icon();
    }
}

void UIStorePage::PlayHideAnimation() {
    // Cleared at once, not at the end of the slide, so a rebuild during the hide creates no new
    // rig.
    isShowing = false;
    FollowCoins(false);
    TweenService& tweens = TweenService::Of(GetEngine());
    for (Transform* popped : PoppedWidgets()) {
        if (!popped) continue;
        tweens.Kill(&popped->Object());
        tweens.Scale(*popped, 0.0f, kPopSeconds).SetEase(Ease::InSine);
    }
    DestroyPreview();
    if (previewCanvasGroup) {
        tweens.Kill(previewCanvasGroup);
        Fade(tweens, *previewCanvasGroup, 0.0f, kPreviewFadeSeconds).SetEase(Ease::Linear);
    }

    if (!storeAnimatedPanelRect) {
        // With no panel to slide, the hide is over now, and the claim is released before the page
        // reports itself closed, as in the animated path.
        swipeClaim.Release();
        return PageController::OnPageClosed(this);
    }
    RectTransform& panel = *storeAnimatedPanelRect;
    // A show still sliding in stops here, and never reports the page open.
    tweens.Kill(&panel);
    const float x = panel.AnchoredPosition().x;
    MoveLayoutPosition(tweens, panel, {x, startedStorePanelRectPositionY + kPanelOvershoot}, kPanelShortSlide)
        .SetEase(Ease::InOutSine)
        .OnComplete([this, &tweens, &panel, x] {
            MoveLayoutPosition(tweens, panel, {x, PANEL_BOTTOM_OFFSET_Y}, kPanelLongSlide)
                .SetEase(Ease::InOutSine)
                .OnComplete([this] {
                    // Released before the page reports itself closed, whose callbacks may show
                    // it again (and hold a new claim).
                    swipeClaim.Release();
                    PageController::OnPageClosed(this);
                });
        });
}

// The widgets that grow on show and shrink on hide. One that is not set in the scene gives a null
// entry, which the callers skip.
std::array<Transform*, 3> UIStorePage::PoppedWidgets() const {
    return {closeButton ? &closeButton->GetTransform() : nullptr, titleText ? &titleText->GetTransform() : nullptr,
            coinsPanel ? &coinsPanel->GetTransform() : nullptr};
}

void UIStorePage::FollowCoins(bool follow) {
    // Calls may repeat, as a hide followed by OnDestroy does: without a change of state nothing
    // happens, so the handler is never added twice.
    if (follow == followingCoins || !coinsCurrency) return;
    const auto handler = Currency::ChangeEvent::Handler::Bind<&UIStorePage::OnCurrencyAmountChanged>(this);
    if (follow) coinsCurrency->OnCurrencyChanged += handler;
    else coinsCurrency->OnCurrencyChanged -= handler;
    followingCoins = follow;
}

// Writes the balance only. The colours of the prices wait for UpdateCurrentPage.
void UIStorePage::OnCurrencyAmountChanged(Currency& currency, int32_t /*difference*/) {
    if (coinsText) coinsText->text = currency.AmountFormatted();
}

void UIStorePage::GetCoinsForAdsButton() {
    Engine& engine = GetEngine();
    // The callback keeps the engine and not the page, which may be gone by the time the video
    // ends.
    AdsManager::Of(engine).ShowRewardedVideo(
        [&engine](bool rewarded) {
            if (UIStorePage* page = CurrentStorePage(engine)) page->OnCoinsForAdsResult(rewarded);
        },
        /*showErrorMessage*/ true);
}

void UIStorePage::OnCoinsForAdsResult(bool rewarded) {
    if (!rewarded || !coinsForAdsText || !coinsText) return;
    RectTransform* source = coinsForAdsText->GetSceneObject().GetComponent<RectTransform>();
    RectTransform* target = coinsText->GetSceneObject().GetComponent<RectTransform>();
    if (!source || !target) return;
    Engine& engine = GetEngine();
    // The coins are credited in the cloud's callback, not here, and the amount is read from the
    // controller at that moment. The credit does not depend on the page: if the store screen has
    // gone meanwhile, the balance still grows and only the price refresh is skipped.
    CurrencyCloud::SpawnCurrency(kCoinsCloud, *source, *target, COINS_FOR_ADS_CLOUD_COINS, "", [&engine] {
        const StoreController* store = StoreController::Find(engine);
        if (CurrencyStore::Find(engine))
            CurrencyStore::Add(engine, CurrencyType::Coins, store ? store->CoinsForAdsAmount() : 0);
        // What the new balance covers now.
        if (UIStorePage* page = CurrentStorePage(engine)) page->UpdateCurrentPage(true);
    });
}

void UIStorePage::CloseButton() {
    // The swipes come back when the hide is done (PlayHideAnimation), not now.
    PageController* pages = PageController::Find(GetEngine());
    if (!pages) return;
    Engine& engine = GetEngine();
    // The main menu, hidden when it opened the store, is shown again through the hide's callback,
    // which holds only the engine.
    pages->Hide(*this, [&engine] { PageController::ShowPage<Dunmoor::UIMainMenu>(engine); });
}

}  // namespace Kelvane::Store
