// The game pages in the running game scene: the completion page's reward, the level number
// label, the tutorial hints and the developer level buttons.
#include <gtest/gtest.h>

#include <string>

#include "board/game_controller.h"
#include "board/level_controller.h"
#include "level/levels_database.h"
#include "platform/engine/scene_object.h"
#include "platform/framework/ui/graphic.h"
#include "platform/framework/ui/page_controller.h"
#include "platform/framework/ui/scalable_object.h"
#include "scene/headless_game.h"
#include "ui/ui_complete.h"
#include "ui/ui_game.h"
#include "ui/ui_level_number_text.h"
#include "ui/ui_main_menu.h"

namespace Kelvane::Dunmoor {
namespace {

// The reward label's text for an amount ("+10"), built by appending: g++ 12's -Wrestrict misreads
// `"+" + std::to_string(...)` in optimised builds.
std::string Plus(int32_t amount) {
    std::string text = "+";
    text += std::to_string(amount);
    return text;
}

// The scene has started: the first level waits behind the main menu.
struct StartedGame {
    HeadlessGame game;

    explicit StartedGame(bool developerMode = false) : game(Options(developerMode)) { game.Step(); }
    static GameSceneOptions Options(bool developerMode) {
        GameSceneOptions options;
        options.developerMode = developerMode;
        return options;
    }

    const GamePages& Pages() { return game.Scene().Objects().pages; }
};

TEST(UICompleteTest, TheRewardIsPaidOnceAfterTheCountUpAndThePulse) {
    StartedGame started;
    UIComplete& page = *started.Pages().complete;
    const int32_t before = GameController::Coins();
    const int32_t reward = LevelController::RewardPerLevel();
    ASSERT_GT(reward, 1);

    PageController::ShowPage<UIComplete>();
    PageController::ShowPage<UIComplete>();  // already shown: no second reward
    EXPECT_EQ(page.levelText->text, "LEVEL 1");

    // 0.3 s before the count-up, 0.3 s of counting, 0.4 s of pulse, then the payment.
    started.game.Seconds(0.45f);
    EXPECT_NE(page.rewardAmountText->text, "+0");
    EXPECT_NE(page.rewardAmountText->text, Plus(reward));
    started.game.Seconds(0.2f);
    EXPECT_EQ(page.rewardAmountText->text, Plus(reward));
    EXPECT_EQ(GameController::Coins(), before);
    started.game.Seconds(0.25f);
    EXPECT_EQ(GameController::Coins(), before) << "paid before the pulse ended";
    started.game.Seconds(0.2f);
    EXPECT_EQ(GameController::Coins(), before + reward);
    started.game.Seconds(2.0f);
    EXPECT_EQ(GameController::Coins(), before + reward);
}

TEST(UICompleteTest, ARewardShownAtOnceIsWrittenOnceAndCallsBackBeforeReturning) {
    StartedGame started;
    UIComplete& page = *started.Pages().complete;
    struct Case {
        float amount;
        const char* text;
    };
    for (const Case& c : {Case{25.0f, "+25"}, Case{2.5f, "+2.5"}}) {
        SCOPED_TRACE(c.text);
        std::string seen;
        page.ShowRewardLabel(c.amount, true, 0.3f, [&] { seen = page.rewardAmountText->text; });

        EXPECT_EQ(seen, c.text);
        EXPECT_TRUE(page.rewardLabel->IsShown());
        EXPECT_FALSE(page.rewardLabel->IsAnimating());
        page.rewardAmountText->text = "untouched";
        started.game.Seconds(0.5f);
        EXPECT_EQ(page.rewardAmountText->text, "untouched");
    }
}

TEST(UILevelNumberTextTest, ReadsTheIndexPlusOneAndFollowsItsChanges) {
    StartedGame started;
    ASSERT_NE(UILevelNumberText::levelNumberText, nullptr);
    EXPECT_EQ(UILevelNumberText::levelNumberText->text, "LEVEL 1");

    started.Pages().mainMenu->NextLevelButton();

    EXPECT_EQ(UILevelNumberText::levelNumberText->text, "LEVEL 2");
}

TEST(UILevelNumberTextTest, HidingTheMainMenuKeepsItAndHidingTheGamePageHidesIt) {
    StartedGame started;
    started.game.Seconds(1.0f);
    ASSERT_TRUE(UILevelNumberText::IsDisplayed);

    PageController::HidePage<UIMainMenu>();
    started.game.Seconds(1.0f);
    EXPECT_TRUE(UILevelNumberText::IsDisplayed);
    EXPECT_TRUE(UILevelNumberText::levelNumberText->Enabled());

    PageController::HidePage<UIGame>();
    EXPECT_TRUE(UILevelNumberText::IsDisplayed) << "counts as shown until its hide animation ends";
    started.game.Seconds(1.0f);
    EXPECT_FALSE(UILevelNumberText::IsDisplayed);
    EXPECT_FALSE(UILevelNumberText::levelNumberText->Enabled());
}

TEST(UIGameTest, TheGoldHintWinsOverTheMinesHint) {
    StartedGame started;
    UIGame& page = *started.Pages().game;
    struct Case {
        const char* name;
        bool goldBefore, minesBefore;
        void (UIGame::*show)();
        bool goldAfter, minesAfter;
    };
    const Case cases[] = {
        {"mines over gold", true, false, &UIGame::ShowMinesTutorialPanel, true, false},
        {"mines alone", false, false, &UIGame::ShowMinesTutorialPanel, false, true},
        {"gold over mines", false, true, &UIGame::ShowGoldTutorialPanel, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        page.goldTutorialPanel->SetActive(c.goldBefore);
        page.minesTutorialPanel->SetActive(c.minesBefore);
        (page.*c.show)();
        EXPECT_EQ(page.goldTutorialPanel->ActiveSelf(), c.goldAfter);
        EXPECT_EQ(page.minesTutorialPanel->ActiveSelf(), c.minesAfter);
    }
    page.HideAllTutorials();
    EXPECT_FALSE(page.goldTutorialPanel->ActiveSelf());
    EXPECT_FALSE(page.minesTutorialPanel->ActiveSelf());
}

TEST(UIMainMenuTest, TheDeveloperButtonsStepThroughTheLevelsAndWrapAround) {
    StartedGame started(/*developerMode*/ true);
    const int32_t last = LevelsDatabase::LevelsCount() - 1;
    ASSERT_GT(last, 0);

    ASSERT_TRUE(started.game.TapButton("prevButton"));
    EXPECT_EQ(GameController::CurrentLevelIndex(), last);
    ASSERT_TRUE(started.game.TapButton("nextButton"));
    EXPECT_EQ(GameController::CurrentLevelIndex(), 0);
    ASSERT_TRUE(started.game.TapButton("nextButton"));
    EXPECT_EQ(GameController::CurrentLevelIndex(), 1);
    ASSERT_TRUE(started.game.TapButton("prevButton"));
    EXPECT_EQ(GameController::CurrentLevelIndex(), 0);
    ASSERT_TRUE(started.game.TapButton("hideButton"));
    EXPECT_FALSE(started.game.TapButton("resetButton"));
}

TEST(UIMainMenuTest, TheDeveloperButtonsAreOnlyThereInDeveloperMode) {
    StartedGame started;
    EXPECT_FALSE(started.game.TapButton("nextButton"));
    EXPECT_EQ(GameController::CurrentLevelIndex(), 0);
}

}  // namespace
}  // namespace Kelvane::Dunmoor
