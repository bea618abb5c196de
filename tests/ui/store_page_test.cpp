// The store screen: opened from the main menu and closed again, products bought with coins and
// with rewarded videos, coins earned for a video, the grid's scrolling and height, the tab it
// reopens on, the skin a selection puts on the board and the 3D preview's rigs.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "actors/environment_skin_behavior.h"
#include "board/level_controller.h"
#include "board/swipe.h"
#include "platform/engine/engine.h"
#include "platform/engine/material.h"
#include "platform/engine/scene_object.h"
#include "platform/framework/ads/ads_manager.h"
#include "platform/framework/currency/currency_store.h"
#include "platform/framework/json.h"
#include "platform/framework/save_store/save_store.h"
#include "platform/framework/ui/button.h"
#include "platform/framework/ui/graphic.h"
#include "platform/framework/ui/page_controller.h"
#include "platform/framework/ui/rect_transform.h"
#include "platform/framework/ui/scroll_area.h"
#include "scene/board_materials.h"
#include "scene/environment_skins.h"
#include "scene/game_state.h"
#include "scene/headless_game.h"
#include "scene/skin_previews.h"
#include "scene/store_catalogue.h"
#include "store/store_controller.h"
#include "tests/support/log_capture.h"
#include "tests/support/video_ads.h"
#include "ui/store_preview_3d.h"
#include "ui/ui_store_item.h"
#include "ui/ui_store_items_grid.h"
#include "ui/ui_store_page.h"
#include "ui/ui_store_tab.h"

namespace Kelvane::Dunmoor {
namespace {

using Store::ProductData;
using Store::StoreController;
using Store::UIStoreItem;
using Store::UIStorePage;

// Past the page's show or hide animation (0.6 s) and the layout's settling.
constexpr float kAnimationSeconds = 0.8f;
// Past the coins' flight to the counter (1.4 s at most).
constexpr float kCloudSeconds = 1.6f;

// The state lists the buttons that can be pressed at that moment, so a product that is selected or
// too dear has no entry, although its cell is on the screen.
bool HasButton(const Json& state, std::string_view name) {
    const Json& buttons = state["buttons"];
    return std::any_of(buttons.begin(), buttons.end(), [&](const Json& b) { return b["name"] == name; });
}

bool HasPage(const Json& state, std::string_view name) {
    const Json& pages = state["pages"];
    return std::find(pages.begin(), pages.end(), name) != pages.end();
}

StoreController& StoreOf(Engine& engine) { return StoreController::Of(engine); }

// The scene's store page, as its store controller knows it.
UIStorePage& PageOf(Engine& engine) {
    auto* page = dynamic_cast<UIStorePage*>(StoreOf(engine).storeUI);
    if (!page) throw std::logic_error("the store has no store page");
    return *page;
}

UIStoreItem* Cell(Engine& engine, std::string_view uniqueId) {
    for (UIStoreItem* item : PageOf(engine).storeGrid->StoreItemsList())
        if (item->Data() && item->Data()->UniqueId() == uniqueId) return item;
    return nullptr;
}

ProductData& Product(Engine& engine, std::string_view uniqueId) {
    for (ProductData& product : StoreOf(engine).Database()->products)
        if (product.UniqueId() == uniqueId) return product;
    throw std::out_of_range(std::string(uniqueId));
}

// The game scene on an engine whose ads manager plays rewarded videos, touched as the headless
// driver touches it (the driver's own engine has no videos to play).
class VideoGame {
public:
    VideoGame() {
        engine.AddService<AdsManager>(engine).SetProviderHandler(std::make_unique<Kelvane::Testing::TestVideos>(true));
        scene = std::make_unique<GameScene>(engine, ShippedLevels());
        Step();
    }

    void Step(int frames = 1) {
        // Frames that only pass time go through the same Feed as the taps, with a phase that
        // stands for no finger on the screen.
        for (int i = 0; i < frames; ++i) Feed(TouchPhase::Stationary, {});
    }
    // The cast drops any fraction of a frame and the extra frame makes up for it, so the wait is
    // not cut short: 0.8 s gives 48 + 1 = 49 frames.
    void Seconds(float seconds) { Step(int(seconds * 60.0f) + 1); }
    bool TapButton(std::string_view name) {
        // The buttons are read once, before the touch, and the first one with the name is pressed.
        // The press and the release go to its centre in two separate frames. When there is no such
        // button, no frame passes and the result is false.
        const Json state = GameState(engine);
        for (const Json& button : state["buttons"]) {
            if (button["name"] != name) continue;
            const Vec2 centre{button["x"].get<float>() + button["w"].get<float>() * 0.5f,
                              button["y"].get<float>() + button["h"].get<float>() * 0.5f};
            Feed(TouchPhase::Began, centre);
            Feed(TouchPhase::Ended, centre);
            return true;
        }
        return false;
    }

    // The scene is built on the engine and has to go first. Members are destroyed in reverse
    // order, so the engine must stay declared above it.
    Engine engine;
    std::unique_ptr<GameScene> scene;

private:
    // Runs exactly one frame. A touch is filled in for the began and ended phases only; a
    // stationary phase leaves the touch count as it is in a new frame, and the position is
    // ignored.
    void Feed(TouchPhase phase, Vec2 at) {
        PointerFrame frame;
        frame.screenSize = scene->Options().screenSize;
        if (phase != TouchPhase::Stationary) {
            frame.touchCount = 1;
            frame.touches[0] = Touch{0, phase, at};
        }
        engine.Input().Feed(frame);
        engine.Step(HeadlessGame::kFrameSeconds);
    }
};

// The shipped game with the store open; `coins` in the balance before it opens.
struct OpenStoreGame {
    HeadlessGame game;

    explicit OpenStoreGame(int32_t coins = 0) {
        game.Step();
        CurrencyStore::Set(game.GetEngine(), CurrencyType::Coins, coins);
        EXPECT_TRUE(game.TapButton("storeButton"));
        game.Seconds(kAnimationSeconds);
    }
};

TEST(StorePageTest, OpeningFromTheMenuStopsTheSwipesAndClosingBringsBackTheMenuAndTheSwipes) {
    HeadlessGame game;
    game.Step();
    const Json board = game.State()["board"];
    ASSERT_TRUE(HasButton(game.State(), "storeButton"));

    ASSERT_TRUE(game.TapButton("storeButton"));
    game.Seconds(kAnimationSeconds);
    Json state = game.State();
    EXPECT_TRUE(Swipe::OffSwipe(game.GetEngine()));
    EXPECT_TRUE(HasPage(state, "UIStorePage"));
    EXPECT_FALSE(HasPage(state, "UIMainMenu"));
    EXPECT_FALSE(HasButton(state, "storeButton"));
    EXPECT_TRUE(HasButton(state, "coinsForAdsButton"));
    EXPECT_EQ(PageOf(game.GetEngine()).coinsForAdsText->text, "GET\n25");
    // A swipe over the open store moves nothing.
    game.Drag({270.0f, 700.0f}, {390.0f, 700.0f});
    game.Step(30);
    EXPECT_EQ(game.State()["board"], board);

    ASSERT_TRUE(game.TapButton("closeButton"));
    game.Seconds(kAnimationSeconds);
    state = game.State();
    EXPECT_FALSE(Swipe::OffSwipe(game.GetEngine()));
    EXPECT_FALSE(HasPage(state, "UIStorePage"));
    EXPECT_TRUE(HasPage(state, "UIMainMenu"));
    EXPECT_EQ(state["phase"], "menu");
    // The swipes reach the board again: the first one leaves the menu for play.
    EXPECT_TRUE(game.Swipe(HeadlessGame::SwipeDirection::Right));
    EXPECT_EQ(game.State()["phase"], "play");
    EXPECT_EQ(game.Errors(), std::vector<std::string>{});
}

TEST(StorePageTest, ASwipeWhileThePageSlidesAwayReachesNoTile) {
    OpenStoreGame open;
    HeadlessGame& game = open.game;
    const Json board = game.State()["board"];
    ASSERT_TRUE(game.TapButton("closeButton"));
    // 0.2 s into the hide, a swipe over where the board shows beneath the sliding panel.
    game.Seconds(0.2f);
    ASSERT_TRUE(HasPage(game.State(), "UIStorePage"));
    EXPECT_TRUE(Swipe::OffSwipe(game.GetEngine()));
    game.Drag({270.0f, 480.0f}, {150.0f, 480.0f});
    game.Seconds(kAnimationSeconds);
    const Json state = game.State();
    EXPECT_EQ(state["board"], board);
    EXPECT_EQ(state["phase"], "menu");
    EXPECT_FALSE(HasPage(state, "UIStorePage"));
    EXPECT_TRUE(HasPage(state, "UIMainMenu"));
    EXPECT_FALSE(Swipe::OffSwipe(game.GetEngine()));
}

TEST(StorePageTest, ARewardedVideoProductCountsEachVideoAndTheLastOneUnlocksAndSelectsIt) {
    VideoGame game;
    ASSERT_TRUE(game.TapButton("storeButton"));
    game.Seconds(kAnimationSeconds);
    const std::string snow = "storeItem:environment.winter";  // the Snow skin keeps its earlier id

    for (const char* shown : {"1/3", "2/3"}) {
        ASSERT_TRUE(game.TapButton(snow)) << shown;
        game.Step(3);
        const UIStoreItem* cell = Cell(game.engine, "environment.winter");
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->costText->text, shown);
        EXPECT_TRUE(cell->costOutline->GetSceneObject().ActiveSelf());
        EXPECT_FALSE(Product(game.engine, "environment.winter").IsUnlocked());
    }
    ASSERT_TRUE(game.TapButton(snow));
    game.Step(3);

    ProductData& product = Product(game.engine, "environment.winter");
    EXPECT_TRUE(product.IsUnlocked());
    EXPECT_EQ(StoreOf(game.engine).GetSelectedProductData(Store::TabType::Environment), &product);
    const UIStoreItem* cell = Cell(game.engine, "environment.winter");
    ASSERT_NE(cell, nullptr);
    EXPECT_FALSE(cell->costOutline->GetSceneObject().ActiveSelf());
    EXPECT_EQ(cell->productImage->sprite, product.OpenedSprite());
    EXPECT_TRUE(cell->selectionOutlineImage->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(Cell(game.engine, "environment.meadow")->selectionOutlineImage->GetSceneObject().ActiveSelf());
    // The selected product can't be pressed again; the one it replaced can.
    const Json state = GameState(game.engine);
    EXPECT_FALSE(HasButton(state, snow));
    EXPECT_TRUE(HasButton(state, "storeItem:environment.meadow"));
    EXPECT_EQ(SaveStore::Of(game.engine).GetString("Store Type: Environment").value, "environment.winter");
}

TEST(StorePageTest, APriceIsPaidWithExactlyThatBalanceAndAShortBalanceLeavesTheProductLocked) {
    struct Case {
        int32_t coins;
        bool bought;
    };
    for (const Case c : {Case{150, true}, Case{149, false}}) {
        SCOPED_TRACE(c.coins);
        OpenStoreGame store(c.coins);
        Engine& engine = store.game.GetEngine();
        const std::string desert = "storeItem:environment.desert";
        const UIStoreItem* cell = Cell(engine, "environment.desert");
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->costText->text, "150");
        EXPECT_EQ(cell->costText->color, c.bought ? cell->availableCostColor : cell->notAvailableCostColor);
        // A short balance leaves the cell pressable all the same: the press previews the skin.
        EXPECT_TRUE(HasButton(store.game.State(), desert));

        if (c.bought) ASSERT_TRUE(store.game.TapButton(desert));
        else EXPECT_FALSE(StoreOf(engine).BuyProduct(Product(engine, "environment.desert"), true, false));
        store.game.Step(3);

        EXPECT_EQ(Product(engine, "environment.desert").IsUnlocked(), c.bought);
        EXPECT_EQ(CurrencyStore::Get(engine, CurrencyType::Coins), c.bought ? 0 : c.coins);
        EXPECT_EQ(StoreOf(engine).GetSelectedProductData(Store::TabType::Environment)->UniqueId(),
                  c.bought ? "environment.desert" : "environment.meadow");
        // The balance on the page follows the purchase.
        EXPECT_EQ(PageOf(engine).coinsText->text, c.bought ? "0" : std::to_string(c.coins));
    }
}

TEST(StorePageTest, EachLockedSkinShowsItsOwnPictureDimmedUnderTheLockAndTheSameOnceOwned) {
    OpenStoreGame store(0);
    Engine& engine = store.game.GetEngine();
    const UIStoreItem* desert = Cell(engine, "environment.desert");
    const UIStoreItem* night = Cell(engine, "environment.night");
    ASSERT_NE(desert, nullptr);
    ASSERT_NE(night, nullptr);
    const std::string desertPicture = desert->productImage->sprite;
    // Each draws its own skin's palette, not a shared locked picture.
    EXPECT_NE(desertPicture, night->productImage->sprite);
    ASSERT_NE(ThumbnailLook(desertPicture), nullptr);
    ASSERT_NE(ThumbnailLook(night->productImage->sprite), nullptr);
    EXPECT_EQ(ThumbnailLook(desertPicture)->name, kDesertSkin);
    EXPECT_EQ(ThumbnailLook(night->productImage->sprite)->name, kNightSkin);
    for (const UIStoreItem* locked : {desert, night}) {
        EXPECT_EQ(locked->productImage->color, locked->lockedPictureColor);
        EXPECT_LT(locked->productImage->color.r, 1.0f) << "dimmed";
        EXPECT_TRUE(locked->lockImage->GetSceneObject().ActiveSelf());
    }
    // The owned skin and the placeholder as before.
    EXPECT_EQ(Cell(engine, "environment.meadow")->productImage->color, Color{});
    const ProductData& soon = Product(engine, "environment.coming-soon");
    EXPECT_EQ(Cell(engine, soon.UniqueId())->productImage->sprite, soon.LockedSprite());

    // Bought, the desert keeps its picture, undimmed and without the lock.
    CurrencyStore::Set(engine, CurrencyType::Coins, 150);
    ASSERT_TRUE(store.game.TapButton("storeItem:environment.desert"));
    store.game.Step(3);
    ASSERT_TRUE(Product(engine, "environment.desert").IsUnlocked());
    desert = Cell(engine, "environment.desert");
    EXPECT_EQ(desert->productImage->sprite, desertPicture);
    EXPECT_EQ(desert->productImage->color, Color{});
    EXPECT_FALSE(desert->lockImage->GetSceneObject().ActiveSelf());
}

TEST(StorePageTest, ATapOnASkinTooDearPreviewsItAndChangesNeitherTheSelectionNorTheCoinsNorTheBoard) {
    OpenStoreGame store(100);
    HeadlessGame& game = store.game;
    Engine& engine = game.GetEngine();
    UIStorePage& page = PageOf(engine);
    const std::string saved = SaveStore::Of(engine).GetString("Store Type: Environment").value;
    EXPECT_EQ(game.State()["store"]["preview"], "environment.meadow");

    // Tapped in turn, each shows in the 3D preview; the last one tapped stays.
    struct Tapped {
        std::string id;
        std::string_view skin;
    };
    for (const Tapped& tapped : {Tapped{"environment.desert", kDesertSkin}, Tapped{"environment.night", kNightSkin}}) {
        const std::string& id = tapped.id;
        SCOPED_TRACE(id);
        ASSERT_TRUE(game.TapButton("storeItem:" + id));
        game.Step(3);
        const Json state = game.State();
        EXPECT_EQ(state["store"]["preview"], id);
        EXPECT_EQ(state["store"]["selected"], "environment.meadow");
        EXPECT_EQ(state["coins"], 100);
        ASSERT_NE(page.storePreview3D, nullptr);
        ASSERT_NE(page.storePreview3D->ProductCopy(), nullptr);
        EXPECT_EQ(page.storePreview3D->ProductCopy()->Name(), SkinPreviewName(tapped.skin));
        EXPECT_FALSE(Product(engine, id).IsUnlocked());
        EXPECT_EQ(LevelController::EnvironmentSkin(engine)->GetSceneObject().Name(), kMeadowSkin);
    }
    EXPECT_EQ(SaveStore::Of(engine).GetString("Store Type: Environment").value, saved);
    // Only one copy stands in the rig.
    game.Step();
    EXPECT_EQ(page.storePreview3D->ProductParent()->Object().ChildCount(), 1u);

    ASSERT_TRUE(game.TapButton("closeButton"));
    game.Seconds(kAnimationSeconds);
    Json state = game.State();
    EXPECT_EQ(state["store"]["preview"], nullptr);
    EXPECT_EQ(state["store"]["selected"], "environment.meadow");
    EXPECT_EQ(LevelController::EnvironmentSkin(engine)->GetSceneObject().Name(), kMeadowSkin);
    // Reopened, the preview shows the selected skin again.
    ASSERT_TRUE(game.TapButton("storeButton"));
    game.Seconds(kAnimationSeconds);
    EXPECT_EQ(game.State()["store"]["preview"], "environment.meadow");
}

TEST(StorePageTest, SelectingASkinInTheStoreRebuildsTheBoardInThatSkin) {
    OpenStoreGame store(150);
    const Json board = store.game.State()["board"];
    ASSERT_EQ(LevelController::EnvironmentSkin(store.game.GetEngine())->GetSceneObject().Name(), "MeadowSkin");

    ASSERT_TRUE(store.game.TapButton("storeItem:environment.desert"));
    store.game.Seconds(1.0f);

    const EnvironmentSkinBehavior* skin = LevelController::EnvironmentSkin(store.game.GetEngine());
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->GetSceneObject().Name(), "DesertSkin");
    // The same level again, faded in to the new skin's ground and waiting behind the store.
    EXPECT_EQ(store.game.State()["board"], board);
    EXPECT_EQ(store.game.Scene().Materials().groundStrip->color, skin->GroundColor());
    EXPECT_EQ(store.game.State()["phase"], "menu");
}

TEST(StorePageTest, TheCoinsForAVideoArriveWithTheCloudAndMakeAProductAffordable) {
    VideoGame game;
    CurrencyStore::Set(game.engine, CurrencyType::Coins, 130);
    ASSERT_TRUE(game.TapButton("storeButton"));
    game.Seconds(kAnimationSeconds);
    const std::string desert = "storeItem:environment.desert";
    ASSERT_EQ(Cell(game.engine, "environment.desert")->costText->color,
              Cell(game.engine, "environment.desert")->notAvailableCostColor);

    ASSERT_TRUE(game.TapButton("coinsForAdsButton"));
    game.Step(3);
    // The video has paid; the coins are on their way.
    EXPECT_EQ(CurrencyStore::Get(game.engine, CurrencyType::Coins), 130);
    game.Seconds(kCloudSeconds);

    EXPECT_EQ(CurrencyStore::Get(game.engine, CurrencyType::Coins), 130 + StoreOf(game.engine).CoinsForAdsAmount());
    EXPECT_EQ(PageOf(game.engine).coinsText->text, "155");
    EXPECT_TRUE(HasButton(GameState(game.engine), desert));
    const UIStoreItem* cell = Cell(game.engine, "environment.desert");
    EXPECT_EQ(cell->costText->color, cell->availableCostColor);
}

TEST(StorePageTest, ARebuildReplacesThePreviewRigAndHidingThePageDestroysIt) {
    OpenStoreGame store;
    UIStorePage& page = PageOf(store.game.GetEngine());
    Store::StorePreview3D* first = page.storePreview3D;
    ASSERT_NE(first, nullptr);
    SceneObject& firstRig = first->GetSceneObject();
    EXPECT_EQ(page.previewRawImage->texture, first->Texture());
    EXPECT_NE(page.previewRawImage->texture, nullptr);
    ASSERT_NE(first->ProductCopy(), nullptr);

    // Selecting the product already selected rebuilds the screen all the same.
    Engine& engine = store.game.GetEngine();
    ASSERT_TRUE(StoreOf(engine).SelectProduct(Product(engine, "environment.meadow")));
    EXPECT_TRUE(firstRig.IsDestroyed());
    Store::StorePreview3D* second = page.storePreview3D;
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_FALSE(second->GetSceneObject().IsDestroyed());
    EXPECT_EQ(page.previewRawImage->texture, second->Texture());
    store.game.Step();
    EXPECT_EQ(store.game.GetEngine().Find("StorePreviewRig"), &second->GetSceneObject());

    ASSERT_TRUE(store.game.TapButton("closeButton"));
    EXPECT_EQ(page.storePreview3D, nullptr);
    EXPECT_EQ(page.previewRawImage->texture, nullptr);
    store.game.Seconds(kAnimationSeconds);
    EXPECT_EQ(store.game.GetEngine().Find("StorePreviewRig"), nullptr);
}

// ---- the screen over a catalogue of the test's own ----

ProductData Priced(std::string uniqueId, int32_t tabId, int32_t cost) {
    ProductData product;
    product.uniqueId = std::move(uniqueId);
    product.name = product.uniqueId;
    product.tabId = tabId;
    product.cost = cost;
    product.openedSprite = "opened";
    product.lockedSprite = "locked";
    return product;
}

// The shipped game over a catalogue of the test's own, put in before the scene starts: tabs of
// flat previews with `perTab` products each, every one the first shipped skin and priced at 10.
struct OwnCatalogueGame {
    HeadlessGame game;
    // This refers to the scene's own catalogue, so what the constructor writes is what the store
    // reads. It has to be declared after the game.
    Store::StoreDatabase& database = game.Scene().StoreCatalogue();

    explicit OwnCatalogueGame(std::vector<int32_t> perTab) {
        const ObjectTemplate* skin = database.products.at(0).productTemplate;
        database = {};
        for (size_t tab = 0; tab < perTab.size(); ++tab) {
            database.tabs.push_back({.uniqueId = "tab" + std::to_string(tab), .name = "Tab " + std::to_string(tab)});
            for (int32_t i = 0; i < perTab[tab]; ++i) {
                // Appended piece by piece: g++ 12 warns falsely (-Wrestrict, GCC bug 105329) about
                // "p" + std::to_string(...) when it inlines the insert at the front.
                std::string uniqueId = "p";
                uniqueId += std::to_string(tab);
                uniqueId += '.';
                uniqueId += std::to_string(i);
                ProductData product = Priced(std::move(uniqueId), int32_t(tab), 10);
                product.productTemplate = skin;
                database.products.push_back(std::move(product));
            }
        }
        game.Step();
    }

    UIStorePage& Page() { return PageOf(game.GetEngine()); }
    void Open() {
        ASSERT_TRUE(game.TapButton("storeButton"));
        game.Seconds(kAnimationSeconds);
    }
    void Close() {
        ASSERT_TRUE(game.TapButton("closeButton"));
        game.Seconds(kAnimationSeconds);
    }
};

TEST(StorePageTest, MoreThanSixProductsScrollAndTheGridGrowsWithItsRows) {
    struct Case {
        int32_t products;
        float height;
        bool scrolls;
    };
    // Three products fill one row, six fill two, and the seventh opens a third. That third row is
    // where the scrolling starts, and the scrollbar and the fade come with it.
    for (const Case c : {Case{3, 600.0f, false}, Case{6, 920.0f, false}, Case{7, 933.333f, true}}) {
        SCOPED_TRACE(c.products);
        OwnCatalogueGame screen({c.products});
        screen.Open();
        UIStorePage& page = screen.Page();

        EXPECT_EQ(page.productsScroll->ScrollingEnabled(), c.scrolls);
        EXPECT_EQ(page.scrollbarVertical->ActiveSelf(), c.scrolls);
        EXPECT_EQ(page.scrollFadeImage->GetSceneObject().ActiveSelf(), c.scrolls);
        // The last expected height is rounded to three decimals, which is why the comparison has a
        // tolerance.
        EXPECT_NEAR(page.storeGrid->GetSceneObject().GetComponent<RectTransform>()->Size().y, c.height, 0.01f);
        // One cell per product, in the products' order, three to a row.
        const std::vector<UIStoreItem*>& cells = page.storeGrid->StoreItemsList();
        ASSERT_EQ(cells.size(), size_t(c.products));
        // Comparing addresses shows that the cells point at the catalogue's products themselves,
        // in their order.
        for (size_t i = 0; i < cells.size(); ++i) EXPECT_EQ(cells[i]->Data(), &screen.database.products[i]);
        const auto position = [&](size_t i) {
            return cells[i]->GetSceneObject().GetComponent<RectTransform>()->AnchoredPosition();
        };
        // Cells run from left to right, and the fourth one starts the next row. The vertical axis
        // points up, so a lower row has a smaller y.
        EXPECT_LT(position(0).x, position(1).x);
        // The case with three products has no fourth cell, and the index would be out of range.
        if (c.products > 3) {
            EXPECT_LT(position(3).y, position(0).y);
        }
    }
}

TEST(StorePageTest, TheStoreReopensOnTheTabItWasClosedOn) {
    OwnCatalogueGame screen({2, 4});
    screen.Open();
    ASSERT_TRUE(screen.game.TapButton("tab:1"));
    EXPECT_EQ(screen.Page().storeGrid->StoreItemsList().size(), 4u);
    screen.Close();
    screen.Open();

    const auto& tabs = screen.Page().tabs;
    EXPECT_EQ(StoreOf(screen.game.GetEngine()).SelectedTabData(), &screen.database.tabs[1]);
    EXPECT_FALSE(tabs[0]->IsSelected());
    EXPECT_TRUE(tabs[1]->IsSelected());
    EXPECT_FALSE(tabs[1]->button->interactable);
    EXPECT_FALSE(tabs[2]->GetSceneObject().ActiveSelf());
    const std::vector<UIStoreItem*>& cells = screen.Page().storeGrid->StoreItemsList();
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_EQ(cells[0]->Data(), &screen.database.products[2]);
}

TEST(StorePageTest, TabsBeyondTheButtonsAreLoggedAndLeftOut) {
    // The capture starts before the game is built, so it also holds what is logged while the store
    // fills its tabs.
    LogCapture log;
    OwnCatalogueGame screen({1, 1, 1, 1});
    screen.Open();
    EXPECT_TRUE(log.Contains("[Store Module] Not enough tabs in store page ui"));
    // Four tabs are more than the page has buttons for. Each button is in use, the third still
    // shows the third tab, and the fourth tab gets no button instead of pushing out another.
    for (Store::UIStoreTab* tab : screen.Page().tabs) EXPECT_TRUE(tab->GetSceneObject().ActiveSelf());
    EXPECT_EQ(screen.Page().tabs[2]->Data(), &screen.database.tabs[2]);
    EXPECT_FALSE(HasButton(screen.game.State(), "tab:3"));
}

// ---- what the state lists of the store: what a finger can hit ----

ScreenRect WorldRectOf(const SceneObject& object) { return object.GetComponent<RectTransform>()->WorldRect(); }
ScreenRect WorldRectOf(const Component& component) { return WorldRectOf(component.GetSceneObject()); }

const Json* FindButton(const Json& state, std::string_view name) {
    for (const Json& button : state["buttons"])
        if (button["name"] == name) return &button;
    return nullptr;
}

ScreenRect ButtonRect(const Json& button) {
    const Vec2 min{button["x"].get<float>(), button["y"].get<float>()};
    return {min, min + Vec2(button["w"].get<float>(), button["h"].get<float>())};
}

bool Inside(const ScreenRect& inner, const ScreenRect& outer) {
    return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y && inner.max.x <= outer.max.x &&
           inner.max.y <= outer.max.y;
}

bool Apart(const ScreenRect& a, const ScreenRect& b) {
    return a.max.x <= b.min.x || b.max.x <= a.min.x || a.max.y <= b.min.y || b.max.y <= a.min.y;
}

// Twelve products make four rows, more than the products' area shows: the state lists a cell
// only while some of it is inside the area, as the part inside, and a tap there reaches it.
TEST(StorePageTest, TheStateListsTheProductCellsScrolledIntoViewAndNoOther) {
    OwnCatalogueGame screen({12});
    CurrencyStore::Set(screen.game.GetEngine(), CurrencyType::Coins,
                       1000);  // every cell affordable, so every one a button
    screen.Open();
    UIStorePage& page = screen.Page();
    const ScreenRect area = WorldRectOf(*page.productsScroll);
    const std::vector<UIStoreItem*>& cells = page.storeGrid->StoreItemsList();
    ASSERT_EQ(cells.size(), 12u);
    const auto name = [&](size_t i) { return "storeItem:" + cells[i]->Data()->UniqueId(); };

    struct Case {
        const char* what;
        float position;  // normalised: 1 the top rows, 0 the bottom ones
        size_t shown;
        size_t hidden;
    };
    for (const Case c : {Case{"at the top", 1.0f, 1, 11}, Case{"at the bottom", 0.0f, 11, 1}}) {
        SCOPED_TRACE(c.what);
        page.productsScroll->SetVerticalNormalizedPosition(c.position);
        screen.game.Step();
        // The premise: one cell wholly inside the area, one wholly outside it.
        ASSERT_TRUE(Inside(WorldRectOf(*cells[c.shown]), area));
        ASSERT_TRUE(Apart(WorldRectOf(*cells[c.hidden]), area));

        const Json state = screen.game.State();
        EXPECT_NE(FindButton(state, name(c.shown)), nullptr) << state["buttons"].dump();
        EXPECT_EQ(FindButton(state, name(c.hidden)), nullptr) << state["buttons"].dump();
        for (size_t i = 0; i < cells.size(); ++i) {
            const Json* listed = FindButton(state, name(i));
            if (!listed) continue;
            EXPECT_TRUE(Inside(ButtonRect(*listed), area)) << listed->dump();
        }
    }
    // The bottom row's cell, listed, takes the tap: it is bought and selected.
    ASSERT_TRUE(screen.game.TapButton(name(11)));
    screen.game.Seconds(kAnimationSeconds);
    const StoreController& store = StoreOf(screen.game.GetEngine());
    EXPECT_EQ(store.GetSelectedProductData(*store.SelectedTabData()), cells[11]->Data());
}

// The store's panel slides in from below the screen: until a button has come onto the screen it
// is not listed, and every listed one lies on the screen.
TEST(StorePageTest, TheStateListsThePanelsButtonsOnlyOnceTheyAreOnTheScreen) {
    HeadlessGame game;
    game.Step();
    const ScreenRect screen{Vec2(0.0f), game.ScreenSize()};
    ASSERT_TRUE(game.TapButton("storeButton"));
    // The button at the panel's foot, which comes onto the screen last.
    const SceneObject* coinsForAdsButton = PageOf(game.GetEngine()).coinsForAdsText->GetSceneObject().Parent();
    ASSERT_EQ(coinsForAdsButton->Name(), "coinsForAdsButton");
    bool sawItBelow = false;
    bool sawItListed = false;
    for (int frame = 0; frame < 60; ++frame) {
        SCOPED_TRACE(frame);
        const Json state = game.State();
        for (const Json& button : state["buttons"]) EXPECT_TRUE(Inside(ButtonRect(button), screen)) << button.dump();
        const ScreenRect coinsForAds = WorldRectOf(*coinsForAdsButton);
        const bool listed = FindButton(state, "coinsForAdsButton") != nullptr;
        if (coinsForAds.max.y <= 0.0f) {
            sawItBelow = true;
            EXPECT_FALSE(listed) << "still below the screen at " << coinsForAds.max.y;
        }
        sawItListed = sawItListed || listed;
        game.Step();
    }
    EXPECT_TRUE(sawItBelow) << "the slide was never seen below the screen";
    EXPECT_TRUE(sawItListed) << "the panel's button never came onto the screen";
}

}  // namespace
}  // namespace Kelvane::Dunmoor
