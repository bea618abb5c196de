// The hint and the first level's tutorial, played on the shipped levels through the headless driver:
// the arrow's tile and direction, its price in coins or a rewarded video, and when it goes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>

#include "board/game_controller.h"
#include "board/hint_controller.h"
#include "board/level_controller.h"
#include "platform/engine/keys.h"
#include "platform/engine/scene_object.h"
#include "platform/framework/json.h"
#include "platform/sdk/simulated_mediation_sdk.h"
#include "rules/swipe_direction.h"
#include "scene/game_ads.h"
#include "scene/headless_game.h"

namespace Kelvane::Dunmoor {
namespace {

using Way = HeadlessGame::SwipeDirection;

constexpr std::string_view kClose = "adCloseButton";
const float kVideoSeconds = SimulatedSdkBehaviourForMode("always").rewardedSeconds;
// The first two shipped levels' answers begin with these swipes.
constexpr Way kLevelOneFirst = Way::Left;
constexpr Way kLevelTwoFirst = Way::Down;
constexpr Way kLevelTwoSecond = Way::Right;

GridCoord ToCoord(const Json& c) { return {c["x"].get<int32_t>(), c["z"].get<int32_t>()}; }

SwipeDirection Rules(Way way) { return SwipeDirection(int32_t(way)); }

bool HasButton(const Json& state, std::string_view name) {
    for (const Json& button : state["buttons"])
        if (button["name"] == name) return true;
    return false;
}

std::string AdType(const Json& state) {
    return state["ad"].is_null() ? "none" : state["ad"]["type"].get<std::string>();
}

// The arrow the state reports stands on the tile behind the hole for `way` and points towards the
// hole; the arrow object itself is over that tile, turned the same way.
void ExpectArrow(HeadlessGame& game, Way way, bool free) {
    const Json state = game.State();
    ASSERT_FALSE(state["hint"].is_null());
    const GridCoord step = StepOf(Rules(way));
    const GridCoord tile = ToCoord(state["board"]["hole"]) - step;
    EXPECT_EQ(ToCoord(state["hint"]["tile"]), tile);
    EXPECT_EQ(state["hint"]["swipe"], std::string(NameOf(Rules(way))));
    EXPECT_EQ(state["hint"]["free"], free);

    const SceneObject* arrow = HintController::Of(game.GetEngine()).arrow;
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE(arrow->ActiveInHierarchy());
    const Vec3 pointing = arrow->GetTransform().Right();
    EXPECT_NEAR(pointing.x, float(step.x), 1e-4f);
    EXPECT_NEAR(pointing.z, float(step.z), 1e-4f);
    // Over the tile, never past the middle of the way to the hole.
    const Vec3 at = arrow->GetTransform().Position();
    EXPECT_LT(std::abs(at.x - float(tile.x)) + std::abs(at.z - float(tile.z)), 0.55f);
    EXPECT_GT(at.y, 0.0f);
}

void ExpectNoArrow(HeadlessGame& game) {
    EXPECT_TRUE(game.State()["hint"].is_null());
    EXPECT_FALSE(HintController::Of(game.GetEngine()).arrow->ActiveSelf());
}

// Level 2 in play with `coins` coins.
void PlayLevelTwo(HeadlessGame& game, int32_t coins) {
    ASSERT_TRUE(game.StartAtLevel(1));
    game.Step();
    GameController::SetCoins(game.GetEngine(), coins);
    ASSERT_TRUE(game.TapButton("tapToPlay"));
    ASSERT_EQ(game.State()["phase"], "play");
}

TEST(HintTest, TheFirstLevelShowsItsFirstSwipeFreeFromTheStartUntilTheFirstMove) {
    HeadlessGame game;
    game.Step();
    ASSERT_EQ(game.State()["phase"], "menu");
    EXPECT_EQ(game.State()["tutorial"], true);
    ExpectArrow(game, kLevelOneFirst, /*free*/ true);
    EXPECT_TRUE(HintController::Of(game.GetEngine()).startFlag->ActiveSelf());
    EXPECT_TRUE(HintController::Of(game.GetEngine()).finishFlag->ActiveSelf());
    // The arrow plays the swipe out: it travels towards the hole as time passes.
    const float before = HintController::Of(game.GetEngine()).arrow->GetTransform().Position().x;
    game.Seconds(HintController::kTutorialSwipeSeconds * 0.5f);
    EXPECT_LT(HintController::Of(game.GetEngine()).arrow->GetTransform().Position().x, before - 0.1f);

    ASSERT_TRUE(game.Swipe(kLevelOneFirst));
    ExpectNoArrow(game);
    // The flags stay while the first level is played.
    EXPECT_EQ(game.State()["tutorial"], true);
    EXPECT_TRUE(HintController::Of(game.GetEngine()).startFlag->ActiveSelf());
}

TEST(HintTest, NoTutorialOnTheSecondLevel) {
    HeadlessGame game;
    ASSERT_TRUE(game.StartAtLevel(1));
    game.Step();
    EXPECT_EQ(game.State()["tutorial"], false);
    ExpectNoArrow(game);
    EXPECT_FALSE(HintController::Of(game.GetEngine()).startFlag->ActiveSelf());
    ASSERT_TRUE(game.TapButton("tapToPlay"));
    ExpectNoArrow(game);
}

TEST(HintTest, TheHintButtonShowsInPlayOnlyAndBottomRight) {
    HeadlessGame game;
    ASSERT_TRUE(game.StartAtLevel(1));
    game.Step();
    EXPECT_FALSE(HasButton(game.State(), "hintButton"));
    ASSERT_TRUE(game.TapButton("tapToPlay"));
    const Json state = game.State();
    const Json* hint = nullptr;
    for (const Json& button : state["buttons"])
        if (button["name"] == "hintButton") hint = &button;
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ((*hint)["label"], "Hint");
    EXPECT_GT((*hint)["x"].get<float>(), game.ScreenSize().x * 0.5f);
    EXPECT_LT((*hint)["y"].get<float>(), game.ScreenSize().y * 0.25f);
}

// The hint costs its price once per board, by the button and by H alike, and shows the answer's
// next swipe; a slide takes it down, and the next hint shows the swipe after.
TEST(HintTest, AHintCostsItsPriceAndShowsTheNextSwipeUntilTheNextSlide) {
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "H" : "button");
        HeadlessGame game;
        PlayLevelTwo(game, 40);
        ExpectNoArrow(game);
        const auto ask = [&] {
            if (byKey) ASSERT_TRUE(game.PressKey(Key::H));
            else ASSERT_TRUE(game.TapButton("hintButton"));
        };
        ask();
        EXPECT_EQ(game.State()["coins"], 40 - HintController::kHintPrice);
        ExpectArrow(game, kLevelTwoFirst, /*free*/ false);
        // Asked again for the same board: already answered, nothing more to pay.
        ask();
        EXPECT_EQ(game.State()["coins"], 40 - HintController::kHintPrice);

        ASSERT_TRUE(game.Swipe(kLevelTwoFirst));
        ExpectNoArrow(game);
        ask();
        EXPECT_EQ(game.State()["coins"], 40 - 2 * HintController::kHintPrice);
        ExpectArrow(game, kLevelTwoSecond, /*free*/ false);
    }
}

TEST(HintTest, AReloadTakesTheHintDown) {
    HeadlessGame game;
    PlayLevelTwo(game, 40);
    ASSERT_TRUE(game.TapButton("hintButton"));
    ExpectArrow(game, kLevelTwoFirst, false);
    ASSERT_TRUE(game.TapButton("reloadButton"));
    game.Step();
    ExpectNoArrow(game);
}

// Off the answer, the hint still names a slide the board can make, on the tile behind the hole.
TEST(HintTest, OffTheAnswerTheHintIsASlideTheBoardCanMake) {
    HeadlessGame game;
    PlayLevelTwo(game, 40);
    const LevelController& board = LevelController::Of(game.GetEngine());
    Way off = kLevelTwoFirst;
    for (const SwipeDirection swipe : kSwipeDirections)
        if (swipe != Rules(kLevelTwoFirst) && board.model->CanSlide(swipe)) off = Way(int32_t(swipe));
    ASSERT_NE(off, kLevelTwoFirst) << "level 2 lets some other swipe slide";
    ASSERT_TRUE(game.Swipe(off));
    ASSERT_EQ(board.history.size(), 1u);

    ASSERT_TRUE(game.TapButton("hintButton"));
    const Json hint = game.State()["hint"];
    ASSERT_FALSE(hint.is_null());
    const auto swipe = ParseSwipeDirection(hint["swipe"].get<std::string>());
    ASSERT_TRUE(swipe.has_value());
    EXPECT_TRUE(board.model->CanSlide(*swipe));
    EXPECT_EQ(ToCoord(hint["tile"]), board.model->Hole() - StepOf(*swipe));
}

// Hints followed from a board two slides off the answer lead to the solved board by a route no
// longer than taking those slides back and playing the answer.
TEST(HintTest, FollowingTheHintsFromOffTheAnswerSolvesTheLevel) {
    HeadlessGame game;
    PlayLevelTwo(game, 1000);
    const LevelController& board = LevelController::Of(game.GetEngine());
    const int32_t par = board.level->fewestMoves;
    for (int wrong = 0; wrong < 2; ++wrong) {
        Way off = kLevelTwoFirst;
        for (const SwipeDirection swipe : kSwipeDirections)
            if (swipe != Rules(kLevelTwoFirst) && (board.history.empty() || swipe != Opposite(board.history.back())) &&
                board.model->CanSlide(swipe))
                off = Way(int32_t(swipe));
        ASSERT_NE(off, kLevelTwoFirst);
        ASSERT_TRUE(game.Swipe(off));
    }
    int32_t hints = 0;
    while (game.State()["phase"] == "play" && hints <= 2 + par) {
        ASSERT_TRUE(game.TapButton("hintButton"));
        const Json hint = game.State()["hint"];
        ASSERT_FALSE(hint.is_null()) << game.State().dump();
        ++hints;
        ASSERT_TRUE(game.Swipe(Way(int32_t(*ParseSwipeDirection(hint["swipe"].get<std::string>())))));
    }
    EXPECT_LE(hints, 2 + par);
    EXPECT_NE(game.State()["phase"], "play") << "the level is solved";
}

GameSceneOptions WithAds(std::string mode) {
    GameSceneOptions options;
    options.ads = GameAdsOptions{.mode = std::move(mode)};
    return options;
}

// Level 2 in play with no coins, the app-open ad of the start closed.
void PlayLevelTwoWithAds(HeadlessGame& game) {
    ASSERT_TRUE(game.StartAtLevel(1));
    game.Step();
    for (int frame = 0; frame < 1800 && AdType(game.State()) != "appOpen"; ++frame) game.Step();
    ASSERT_TRUE(game.TapButton(kClose));
    GameController::SetCoins(game.GetEngine(), HintController::kHintPrice - 1);
    ASSERT_TRUE(game.TapButton("tapToPlay"));
}

TEST(HintTest, WithTooFewCoinsTheHintComesAfterAWholeRewardedVideo) {
    HeadlessGame game(WithAds("always"));
    PlayLevelTwoWithAds(game);
    ASSERT_TRUE(game.TapButton("hintButton"));
    ASSERT_EQ(AdType(game.State()), "rewarded");
    game.Seconds(kVideoSeconds - 0.5f);
    EXPECT_TRUE(game.State()["hint"].is_null()) << "not before the video's end";

    Json state = game.State();
    for (int frame = 0; frame < 120 && state["hint"].is_null(); ++frame) {
        game.Step();
        state = game.State();
    }
    ASSERT_TRUE(game.TapButton(kClose));
    ExpectArrow(game, kLevelTwoFirst, /*free*/ false);
    EXPECT_EQ(game.State()["coins"], HintController::kHintPrice - 1) << "the video paid for it";
}

TEST(HintTest, AVideoClosedEarlyGivesNoHint) {
    HeadlessGame game(WithAds("always"));
    PlayLevelTwoWithAds(game);
    ASSERT_TRUE(game.TapButton("hintButton"));
    ASSERT_EQ(AdType(game.State()), "rewarded");
    game.Seconds(kVideoSeconds * 0.5f);
    ASSERT_TRUE(game.TapButton(kClose));
    game.Seconds(kVideoSeconds + 2.0f);
    ExpectNoArrow(game);
    EXPECT_EQ(game.State()["phase"], "play");
}

}  // namespace
}  // namespace Kelvane::Dunmoor
