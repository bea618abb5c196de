// Two scenes in one process, each on its own engine: the framework's one-of-a-kind components (the
// currency store, the page controller, the loading screen, the settings panel) are found through
// the engine that runs them, so what one scene does reaches nothing of the other, and one scene
// going away leaves the other's in place.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/framework/audio/audio_service.h"
#include "platform/framework/currency/currency_store.h"
#include "platform/framework/loading/loading_screen.h"
#include "platform/framework/save_store/save_store.h"
#include "platform/framework/settings/settings_panel.h"
#include "platform/framework/ui/canvas.h"
#include "platform/framework/ui/page_controller.h"
#include "platform/framework/ui/pointer_router.h"
#include "platform/framework/ui/scalable_object.h"

namespace Kelvane {
namespace {

class MenuPage : public UIPage {};

// One scene's framework: a currency store and a page controller with one page, initialised in the
// game's order, a loading screen and a settings panel.
struct FrameworkScene {
    Engine engine;
    CurrencyStore& currencies = engine.CreateObject("currencies").AddComponent<CurrencyStore>();
    SceneObject& ui = engine.CreateObject("UI");
    PageController& pages = ui.AddComponent<PageController>();
    MenuPage& menu = AddMenu();
    LoadingScreen& loading = engine.CreateObject("loading").AddComponent<LoadingScreen>();
    SettingsPanel& settings = AddSettings();
    std::vector<UIPage*> opened;

    FrameworkScene() {
        SaveStore::Of(engine).Init(true, false, -1.0f);
        AudioService::InstallSilent(engine);
        pages.Init();
        currencies.Init();
        pages.InitPages();
        pages.OnPageOpenedEvent += Delegate<void(UIPage&)>::From([this](UIPage& page) { opened.push_back(&page); });
    }

private:
    MenuPage& AddMenu() {
        SceneObject& object = engine.CreateObject("menu", &ui);
        object.AddComponent<Canvas>();
        object.AddComponent<PointerReceiver>();
        return object.AddComponent<MenuPage>();
    }
    SettingsPanel& AddSettings() {
        SceneObject& object = engine.CreateObject("settings");
        object.AddComponent<ScalableObject>();
        return object.AddComponent<SettingsPanel>();
    }
};

TEST(SeparateEnginesTest, CoinsAndPagesOfOneSceneAreNotTheOthers) {
    std::optional<FrameworkScene> first(std::in_place);
    FrameworkScene second;
    ASSERT_EQ(&CurrencyStore::Of(first->engine), &first->currencies);
    ASSERT_EQ(&CurrencyStore::Of(second.engine), &second.currencies);

    CurrencyStore::Set(first->engine, CurrencyType::Coins, 7);
    CurrencyStore::Add(second.engine, CurrencyType::Coins, 2);
    EXPECT_EQ(CurrencyStore::Get(first->engine, CurrencyType::Coins), 7);
    EXPECT_EQ(CurrencyStore::Get(second.engine, CurrencyType::Coins), 2);

    // The first scene's menu shows; the second's stays hidden, and only the first controller hears
    // the page's report.
    PageController::ShowPage<MenuPage>(first->engine);
    EXPECT_TRUE(first->menu.IsPageDisplayed());
    EXPECT_FALSE(second.menu.IsPageDisplayed());
    EXPECT_EQ(first->opened, (std::vector<UIPage*>{&first->menu}));
    EXPECT_TRUE(second.opened.empty());
    EXPECT_EQ(PageController::GetPage<MenuPage>(second.engine), &second.menu);

    // The scene made first goes: the other keeps its coins and its pages.
    first.reset();
    EXPECT_EQ(CurrencyStore::Get(second.engine, CurrencyType::Coins), 2);
    EXPECT_EQ(PageController::Find(second.engine), &second.pages);
    PageController::ShowPage<MenuPage>(second.engine);
    EXPECT_TRUE(second.menu.IsPageDisplayed());
    EXPECT_EQ(second.opened, (std::vector<UIPage*>{&second.menu}));
}

TEST(SeparateEnginesTest, TheSceneMadeLastGoingAwayLeavesTheFirstItsOwnComponents) {
    FrameworkScene first;
    std::optional<FrameworkScene> second(std::in_place);
    CurrencyStore::Set(first.engine, CurrencyType::Coins, 5);
    second.reset();
    EXPECT_EQ(CurrencyStore::Get(first.engine, CurrencyType::Coins), 5);
    EXPECT_EQ(PageController::Find(first.engine), &first.pages);
    EXPECT_EQ(LoadingScreen::Find(first.engine), &first.loading);
    EXPECT_EQ(SettingsPanel::Find(first.engine), &first.settings);
}

TEST(SeparateEnginesTest, TheLoadingScreenAndTheSettingsPanelAnswerOnlyTheirOwnScene) {
    FrameworkScene first;
    FrameworkScene second;
    LoadingScreen::MarkGameAsReady(first.engine);
    EXPECT_TRUE(first.loading.IsGameReady());
    EXPECT_FALSE(second.loading.IsGameReady());

    SettingsPanel::HidePanel(second.engine, true);
    EXPECT_TRUE(first.settings.IsPanelDisplayed());
    EXPECT_FALSE(second.settings.IsPanelDisplayed());
}

TEST(SeparateEnginesTest, AnEngineWithoutTheComponentsFindsNone) {
    FrameworkScene scene;
    Engine bare;
    EXPECT_EQ(CurrencyStore::Find(bare), nullptr);
    EXPECT_EQ(CurrencyStore::GetCurrency(bare, CurrencyType::Coins), nullptr);
    EXPECT_THROW(CurrencyStore::Get(bare, CurrencyType::Coins), std::logic_error);
    EXPECT_EQ(PageController::Find(bare), nullptr);
    EXPECT_THROW(PageController::Of(bare), std::logic_error);
    EXPECT_EQ(LoadingScreen::Find(bare), nullptr);
    EXPECT_EQ(SettingsPanel::Find(bare), nullptr);
}

}  // namespace
}  // namespace Kelvane
