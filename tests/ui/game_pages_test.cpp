// The game pages in the running game scene: the completion page's reward, the level number
// label, the tutorial hints and the developer level buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "board/game_controller.h"
#include "board/level_controller.h"
#include "board/levels_in_use.h"
#include "level/levels_database.h"
#include "platform/engine/scene_object.h"
#include "platform/framework/audio/audio_service.h"
#include "platform/framework/audio/silent_audio_backend.h"
#include "platform/framework/ui/canvas.h"
#include "platform/framework/ui/graphic.h"
#include "platform/framework/ui/page_controller.h"
#include "platform/framework/ui/rect_transform.h"
#include "platform/framework/ui/scalable_object.h"
#include "platform/framework/ui/ui_layout.h"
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
    // Owns the engine and every page the tests touch, so the references and pointers taken from
    // Pages() last as long as this fixture does.
    HeadlessGame game;

    // `game` is built from the options before the body runs; the single Step() then lets the scene
    // start, so a test finds level index 0 loaded and the main menu up.
    explicit StartedGame(bool developerMode = false) : game(Options(developerMode)) { game.Step(); }
    // Static because it is called in the initialiser list, while `game` does not exist yet.
    static GameSceneOptions Options(bool developerMode) {
        GameSceneOptions options;
        options.developerMode = developerMode;
        return options;
    }

    const GamePages& Pages() { return game.Scene().Objects().pages; }
};

// Shows the page, checks the count-up at two moments, then steps frame by frame and notes when
// three things first happen: the coins leave, one lands, the balance changes. The recorded sound
// clips stand in for the coins' events, so their timing is read without looking at the animation
// itself.
TEST(UICompleteTest, TheRewardIsPaidOnceWhenTheFirstCoinOfItsCloudLands) {
    StartedGame started;
    UIComplete& page = *started.Pages().complete;
    const int32_t before = GameController::Coins(started.game.GetEngine());
    const int32_t reward = LevelController::RewardPerLevel(started.game.GetEngine());
    // With a reward of 1 the label would have no whole amount between "+0" and the full one, and
    // the check halfway through the count could not hold.
    ASSERT_GT(reward, 1);
    // A reference to the recorder's list, not a copy: count() has to see the clips that are added
    // as the game steps on.
    const auto& played = AudioService::Of(started.game.GetEngine()).Recorder()->Played();
    auto count = [&](std::string_view clip) {
        return std::count_if(played.begin(), played.end(), [&](const auto& voice) { return voice.clip == clip; });
    };

    PageController::ShowPage<UIComplete>(started.game.GetEngine());
    PageController::ShowPage<UIComplete>(started.game.GetEngine());  // already shown: no second reward
    EXPECT_EQ(page.levelText->text, "LEVEL 1");
    // The frame of the show, from which the later frame counts are measured.
    const uint64_t shown = started.game.Frames();

    // 0.3 s before the count-up, 0.3 s of counting, 0.4 s of pulse, then the coins fly.
    started.game.Seconds(0.45f);
    // At 0.45 s the count is 0.15 s into its 0.3 s, so the label stands somewhere between nothing
    // and the whole reward.
    EXPECT_NE(page.rewardAmountText->text, "+0");
    EXPECT_NE(page.rewardAmountText->text, Plus(reward));
    // 0.65 s after the show, just past the end of the count at 0.6 s.
    started.game.Seconds(0.2f);
    EXPECT_EQ(page.rewardAmountText->text, Plus(reward));
    std::optional<uint64_t> coinsOut, firstLanding, paid;
    // 240 frames are 4 s. The first landing is due by frame 60 + 84 = 144 at the latest, which
    // leaves time for the other coins to land and for a wrong second payment to show.
    while (started.game.Frames() < shown + 240) {
        started.game.Step();
        const int32_t coins = GameController::Coins(started.game.GetEngine());
        // Checked on each frame, so a reward paid out coin by coin, or paid twice, stops the test
        // at the frame where it happens.
        ASSERT_TRUE(coins == before || coins == before + reward) << "frame " << started.game.Frames();
        // Each of the three is set only while still empty, so it keeps the first frame of its
        // event.
        if (!coinsOut && count("coin_appear") > 0) coinsOut = started.game.Frames();
        if (!firstLanding && count("coin_collect") > 0) firstLanding = started.game.Frames();
        if (!paid && coins != before) paid = started.game.Frames();
    }

    // The optionals are dereferenced below, so the test must end here if one of the events did not
    // come.
    ASSERT_TRUE(coinsOut && firstLanding && paid);
    // 0.3 + 0.3 + 0.4 s is 1.0 s, or 60 frames.
    EXPECT_EQ(*coinsOut - shown, 60u) << "the coins leave when the pulse ends, 1.0 s after the show";
    EXPECT_EQ(*paid, *firstLanding) << "paid when the first coin lands, not before nor after";
    // Flight (0.6 to 0.8 s), hang (0.1 s) and homing (0.5 s) at 60 frames a second.
    EXPECT_GE(*firstLanding - *coinsOut, 72u);
    // The longest way is 0.8 + 0.1 + 0.5 = 1.4 s, 84 frames; the shortest is 1.2 s, 72 frames.
    EXPECT_LE(*firstLanding - *coinsOut, 84u);
    // Ten coins land, yet the balance has risen by one reward: the nine later landings pay
    // nothing.
    EXPECT_EQ(count("coin_collect"), 10);
    EXPECT_EQ(GameController::Coins(started.game.GetEngine()), before + reward);
}

TEST(UICompleteTest, APageWithoutItsRewardOrCounterElementStillPaysTheRewardOnce) {
    for (const bool withoutCounter : {false, true}) {
        SCOPED_TRACE(withoutCounter ? "no coin counter" : "no reward element");
        // A new game for each pass, so the element removed in one is back in the next.
        StartedGame started;
        UIComplete& page = *started.Pages().complete;
        (withoutCounter ? page.coinsLabel : page.rewardLabel) = nullptr;
        const int32_t before = GameController::Coins(started.game.GetEngine());
        PageController::ShowPage<UIComplete>(started.game.GetEngine());
        // Longer than the 2.4 s the full animation needs up to its first landing, so a late or
        // repeated payment would be in the balance by now.
        started.game.Seconds(3.0f);
        EXPECT_EQ(GameController::Coins(started.game.GetEngine()),
                  before + LevelController::RewardPerLevel(started.game.GetEngine()));
    }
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
        // The callback copies the label as it stands at the call: `seen` stays empty if it has not
        // run by the return, and differs if it runs before the text is written.
        page.ShowRewardLabel(c.amount, true, 0.3f, [&] { seen = page.rewardAmountText->text; });

        EXPECT_EQ(seen, c.text);
        EXPECT_TRUE(page.rewardLabel->IsShown());
        EXPECT_FALSE(page.rewardLabel->IsAnimating());
        // A marker that a count-up still running would overwrite during the next half second.
        page.rewardAmountText->text = "untouched";
        started.game.Seconds(0.5f);
        EXPECT_EQ(page.rewardAmountText->text, "untouched");
    }
}

TEST(UILevelNumberTextTest, ReadsTheIndexPlusOneAndFollowsItsChanges) {
    StartedGame started;
    UILevelNumberText& label = UILevelNumberText::Of(started.game.GetEngine());
    ASSERT_NE(label.levelNumberText, nullptr);
    EXPECT_EQ(label.levelNumberText->text, "LEVEL 1");

    // Called directly, as the button is not there without developer mode. No frame is stepped
    // before the check, so the label has to change within the call.
    started.Pages().mainMenu->NextLevelButton();

    EXPECT_EQ(label.levelNumberText->text, "LEVEL 2");
}

TEST(UILevelNumberTextTest, HidingTheMainMenuKeepsItAndHidingTheGamePageHidesIt) {
    StartedGame started;
    UILevelNumberText& label = UILevelNumberText::Of(started.game.GetEngine());
    // Lets the start-up animations end, so that what follows is caused by the hiding alone.
    started.game.Seconds(1.0f);
    ASSERT_TRUE(label.IsDisplayed);

    PageController::HidePage<UIMainMenu>(started.game.GetEngine());
    started.game.Seconds(1.0f);
    EXPECT_TRUE(label.IsDisplayed);
    EXPECT_TRUE(label.levelNumberText->Enabled());

    PageController::HidePage<UIGame>(started.game.GetEngine());
    EXPECT_TRUE(label.IsDisplayed) << "counts as shown until its hide animation ends";
    started.game.Seconds(1.0f);
    EXPECT_FALSE(label.IsDisplayed);
    EXPECT_FALSE(label.levelNumberText->Enabled());
}

// A level with gold and mines shows both hints, gold above mines, neither hiding the other; in
// play only the rules the level teaches stay, small and in the same order.
TEST(UIGameTest, TheHintsStackGoldAboveMines) {
    StartedGame started;
    UIGame& page = *started.Pages().game;
    const auto rect = [](const SceneObject* panel) { return panel->GetComponent<RectTransform>()->WorldRect(); };
    struct Case {
        const char* name;
        bool gold, mines;
        bool inPlay;
    };
    const Case cases[] = {
        {"gold alone on the menu", true, false, false}, {"mines alone on the menu", false, true, false},
        {"both on the menu", true, true, false},        {"both in play", true, true, true},
        {"mines alone in play", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the panels left by the case before.
        page.HideAllTutorials();
        if (c.inPlay) {
            page.KeepTutorialsInPlay(c.gold, c.mines);
        } else {
            // Mines are shown first on purpose: gold must come out on top whatever the order of
            // the calls.
            if (c.mines) page.ShowMinesTutorialPanel();
            if (c.gold) page.ShowGoldTutorialPanel();
        }
        // The rectangles read below are those of the last layout, so it is resolved here without
        // stepping a frame.
        UiLayout::Of(started.game.GetEngine()).Resolve();
        EXPECT_EQ(page.goldTutorialPanel->ActiveSelf(), c.gold);
        EXPECT_EQ(page.minesTutorialPanel->ActiveSelf(), c.mines);
        // Small in play, and on the menu when both show.
        const float scale = c.inPlay || (c.gold && c.mines) ? page.playTutorialsScale : 1.0f;
        const float top = c.inPlay ? page.playTutorialsTop : page.menuTutorialsTop;
        // The upper panel of the case: gold whenever it shows, otherwise mines, which then moves
        // up to the top place.
        const SceneObject* first = c.gold ? page.goldTutorialPanel : page.minesTutorialPanel;
        const Canvas& canvas = *started.Pages().canvas;
        const float screenTop = canvas.ScreenSize().y;
        // y grows upwards, so the distance from the top is taken off the screen's height, after
        // scaling from canvas units to pixels.
        EXPECT_NEAR(rect(first).max.y, screenTop - top * canvas.ScaleFactor(), 0.5f) << "the first stands at the top";
        EXPECT_NEAR(rect(first).Size().y, 150.0f * scale * canvas.ScaleFactor(), 0.5f);
        if (c.gold && c.mines) {
            EXPECT_LT(rect(page.minesTutorialPanel).max.y, rect(page.goldTutorialPanel).min.y)
                << "the mines hint stands below the gold one";
        }
    }
    page.HideAllTutorials();
    EXPECT_FALSE(page.goldTutorialPanel->ActiveSelf());
    EXPECT_FALSE(page.minesTutorialPanel->ActiveSelf());
}

TEST(UIMainMenuTest, TheDeveloperButtonsStepThroughTheLevelsAndWrapAround) {
    StartedGame started(/*developerMode*/ true);
    const int32_t last = LevelsInUse::Of(started.game.GetEngine()).LevelsCount() - 1;
    // With a single level both buttons would stay on index 0 and the wrap could not be told from
    // no move.
    ASSERT_GT(last, 0);

    // From index 0 back to the last level; the next tap wraps forward to 0 again.
    ASSERT_TRUE(started.game.TapButton("prevButton"));
    EXPECT_EQ(GameController::CurrentLevelIndex(started.game.GetEngine()), last);
    ASSERT_TRUE(started.game.TapButton("nextButton"));
    EXPECT_EQ(GameController::CurrentLevelIndex(started.game.GetEngine()), 0);
    ASSERT_TRUE(started.game.TapButton("nextButton"));
    EXPECT_EQ(GameController::CurrentLevelIndex(started.game.GetEngine()), 1);
    ASSERT_TRUE(started.game.TapButton("prevButton"));
    EXPECT_EQ(GameController::CurrentLevelIndex(started.game.GetEngine()), 0);
    // Hiding takes the other developer buttons away too, so the tap on reset finds nothing to
    // press.
    ASSERT_TRUE(started.game.TapButton("hideButton"));
    EXPECT_FALSE(started.game.TapButton("resetButton"));
}

TEST(UIMainMenuTest, NextWrapsToTheFirstLevelOnlyFromTheLast) {
    StartedGame started(/*developerMode*/ true);
    const int32_t n = LevelsInUse::Of(started.game.GetEngine()).LevelsCount();
    // Keeps n - 2 apart from 0, so the step onto the last level is a case of its own.
    ASSERT_GT(n, 2);
    // The index counts on past the last level (its board is looked up round the levels), and
    // "next" from there goes one further, as completing the level would.
    const struct {
        // With n = 3 the cases read 0 to 1, 1 to 2, 2 to 0, 3 to 4, 6 to 7 and 5 to 6: index 5
        // shows the last board again, but only index 2 itself wraps.
        int32_t from, next;
    } cases[] = {{0, 1}, {n - 2, n - 1}, {n - 1, 0}, {n, n + 1}, {n + 3, n + 4}, {2 * n - 1, 2 * n}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        GameController::SetCurrentLevelDev(started.game.GetEngine(), c.from);
        GameController::LoadLevelDev(started.game.GetEngine());
        started.Pages().mainMenu->NextLevelButton();
        EXPECT_EQ(GameController::CurrentLevelIndex(started.game.GetEngine()), c.next);
    }
}

TEST(UIMainMenuTest, TheDeveloperButtonsAreOnlyThereInDeveloperMode) {
    StartedGame started;
    EXPECT_FALSE(started.game.TapButton("nextButton"));
    EXPECT_EQ(GameController::CurrentLevelIndex(started.game.GetEngine()), 0);
}

}  // namespace
}  // namespace Kelvane::Dunmoor
