// The test ads a player meets with the simulated ad network, played through the headless
// driver as a player would: the app-open ad at start, skipping a level by a rewarded video,
// the store's videos, and the interstitial between levels. Every wait is in game frames.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#ifndef __EMSCRIPTEN__
#include <thread>
#endif

#include "platform/framework/ads/ads_manager.h"
#include "platform/framework/json.h"
#include "platform/sdk/simulated_mediation_sdk.h"
#include "platform/sdk/test_ad_presenter.h"
#include "scene/game_ads.h"
#include "scene/headless_game.h"
#include "store/product_data.h"
#include "store/store_controller.h"

namespace Kelvane::Dunmoor {
namespace {

using ::testing::ElementsAre;
using Way = HeadlessGame::SwipeDirection;

constexpr std::string_view kClose = "adCloseButton";
constexpr std::string_view kNoVideo = "Network error. Please try again later";
const float kVideoSeconds = SimulatedSdkBehaviourForMode("always").rewardedSeconds;

GameSceneOptions WithAds(std::string mode) {
    GameSceneOptions options;
    options.ads = GameAdsOptions{.mode = std::move(mode)};
    return options;
}

std::string AdType(const Json& state) {
    return state["ad"].is_null() ? "none" : state["ad"]["type"].get<std::string>();
}

std::vector<std::string> ButtonNames(const Json& state) {
    std::vector<std::string> names;
    for (const Json& button : state["buttons"]) names.push_back(button["name"]);
    return names;
}

const Json* FindButton(const Json& state, std::string_view name) {
    for (const Json& button : state["buttons"])
        if (button["name"] == name) return &button;
    return nullptr;
}

// Frames until `done` holds, for at most `seconds` of game time; the state it held in, or the
// last one (the caller's expectation then says what was missing).
Json StepUntil(HeadlessGame& game, const std::function<bool(const Json&)>& done, float seconds = 30.0f) {
    Json state = game.State();
    for (int frame = 0; !done(state) && float(frame) * HeadlessGame::kFrameSeconds < seconds; ++frame) {
        game.Step();
        state = game.State();
    }
    return state;
}

Json UntilAd(HeadlessGame& game, std::string_view type, float seconds = 30.0f) {
    return StepUntil(
        game, [type](const Json& s) { return AdType(s) == type; }, seconds);
}

SimulatedMediationSdk& Sdk(HeadlessGame& game) { return GameAds::Find(game.GetEngine())->Sdk(); }

// The game as a player finds it once the app-open ad of the start is closed.
void CloseTheAppOpenAd(HeadlessGame& game) {
    game.Step();
    ASSERT_EQ(AdType(UntilAd(game, "appOpen")), "appOpen");
    ASSERT_TRUE(game.TapButton(kClose));
}

// The skip button tapped in play: its rewarded video is on the screen in the frame of the tap.
void StartASkip(HeadlessGame& game) {
    ASSERT_TRUE(game.TapButton("skipButton"));
    ASSERT_EQ(AdType(game.State()), "rewarded");
}

TEST(GameAdsTest, WithoutTheAdsOptionThereIsNoAdNetworkAndNoTestAd) {
    HeadlessGame game;
    game.Step();
    EXPECT_EQ(GameAds::Find(game.GetEngine()), nullptr);
    EXPECT_EQ(AdType(StepUntil(
                  game, [](const Json& s) { return !s["ad"].is_null(); }, 5.0f)),
              "none");
}

TEST(GameAdsTest, TheAppOpenAdCoversTheStartUntilItsCloseButtonIsTapped) {
    HeadlessGame game(WithAds("always"));
    game.Step();
    EXPECT_EQ(AdType(game.State()), "none");

    Json state = UntilAd(game, "appOpen");
    ASSERT_EQ(AdType(state), "appOpen");
    EXPECT_EQ(state["ad"]["secondsLeft"], 0);
    // Nothing beneath it can be tapped, so its close button is all there is.
    EXPECT_THAT(ButtonNames(state), ElementsAre(std::string(kClose)));
    const Json& close = *FindButton(state, kClose);
    // 48 dp on the 540 px wide screen of a 360 dp phone.
    EXPECT_GE(close["w"].get<float>(), 72.0f);
    EXPECT_GE(close["h"].get<float>(), 72.0f);

    ASSERT_TRUE(game.TapButton(kClose));
    state = game.State();
    EXPECT_EQ(AdType(state), "banner");
    EXPECT_NE(FindButton(state, "tapToPlay"), nullptr);
    EXPECT_EQ(state["phase"], "menu");
}

TEST(GameAdsTest, WhileAFullScreenAdShowsNoSwipeMovesTheBoardAndNoButtonBeneathResponds) {
    HeadlessGame game(WithAds("always"));
    game.Step();
    const Json before = game.State();
    const Json store = *FindButton(before, "storeButton");
    ASSERT_EQ(AdType(UntilAd(game, "appOpen")), "appOpen");

    game.Tap({store["x"].get<float>() + store["w"].get<float>() * 0.5f,
              store["y"].get<float>() + store["h"].get<float>() * 0.5f});
    const Vec2 centre = game.ScreenSize() * 0.5f;
    game.Drag(centre, centre + Vec2(-HeadlessGame::kSwipePixels, 0.0f));
    game.Seconds(1.0f);
    Json state = game.State();
    EXPECT_EQ(state["board"], before["board"]);
    EXPECT_EQ(state["phase"], "menu");
    EXPECT_EQ(state["store"]["open"], false);
    EXPECT_EQ(AdType(state), "appOpen");

    // The same swipe once the ad is closed moves the tile.
    ASSERT_TRUE(game.TapButton(kClose));
    ASSERT_TRUE(game.Swipe(Way::Left));
    EXPECT_NE(game.State()["board"], before["board"]);
}

TEST(GameAdsTest, AVideoWatchedToItsEndSkipsTheLevel) {
    HeadlessGame game(WithAds("always"));
    CloseTheAppOpenAd(game);
    ASSERT_TRUE(game.TapButton("tapToPlay"));
    StartASkip(game);
    EXPECT_FLOAT_EQ(game.State()["ad"]["secondsLeft"].get<float>(), kVideoSeconds);

    game.Seconds(kVideoSeconds - 1.0f);
    Json state = game.State();
    EXPECT_EQ(state["levelIndex"], 0);
    EXPECT_NEAR(state["ad"]["secondsLeft"].get<float>(), 1.0f, 0.05f);

    state = StepUntil(
        game, [](const Json& s) { return s["levelIndex"] == 1; }, 2.0f);
    EXPECT_EQ(state["levelIndex"], 1);
    EXPECT_EQ(AdType(state), "rewarded");
    EXPECT_EQ(state["ad"]["secondsLeft"], 0);
    ASSERT_TRUE(game.TapButton(kClose));
    EXPECT_EQ(game.State()["levelIndex"], 1);
    EXPECT_EQ(AdType(game.State()), "banner");
}

TEST(GameAdsTest, AVideoClosedEarlyKeepsTheBoardAndItsMovesAndANewVideoLoads) {
    HeadlessGame game(WithAds("always"));
    CloseTheAppOpenAd(game);
    ASSERT_TRUE(game.Swipe(Way::Left));
    const Json moved = game.State()["board"];
    StartASkip(game);
    const int loads = Sdk(game).LoadRequests(TestAdType::Rewarded);

    game.Seconds(kVideoSeconds * 0.5f);
    ASSERT_TRUE(game.TapButton(kClose));
    // Long past the end the video would have had.
    game.Seconds(kVideoSeconds + 2.0f);
    Json state = game.State();
    EXPECT_EQ(state["levelIndex"], 0);
    EXPECT_EQ(state["board"], moved);
    EXPECT_EQ(state["phase"], "play");
    EXPECT_EQ(AdType(state), "banner");
    EXPECT_GT(Sdk(game).LoadRequests(TestAdType::Rewarded), loads);

    StartASkip(game);
}

TEST(GameAdsTest, WithNoVideoToShowTheSkipButtonGivesTheNetworkMessageAndKeepsTheBoard) {
    // No fill, and a network that fills but fails to display what it filled: the player hears
    // the same either way.
    for (const char* mode : {"never", "fail"}) {
        SCOPED_TRACE(mode);
        HeadlessGame game(WithAds(mode));
        game.Seconds(3.0f);  // long enough for every first load to have failed or filled
        const Json before = game.State();
        ASSERT_TRUE(game.TapButton("tapToPlay"));
        ASSERT_TRUE(game.TapButton("skipButton"));
        game.Seconds(1.0f);

        const Json state = game.State();
        EXPECT_THAT(state["messages"], ElementsAre(kNoVideo));
        EXPECT_EQ(state["levelIndex"], 0);
        EXPECT_EQ(state["board"], before["board"]);
        EXPECT_THAT(AdType(state), ::testing::AnyOf("none", "banner"));
    }
}

// The shortest swipes that solve the shipped levels of these indexes.
const std::vector<Way> kSolutions[] = {
    {},
    {Way::Down, Way::Right},
    {Way::Left, Way::Down, Way::Right},
    {Way::Up, Way::Left},
};

TEST(GameAdsTest, ASkipTappedAsTheSolvedBoardStartsCompletingSkipsNoLevelTheVideoEndsAfter) {
    HeadlessGame game(WithAds("always"));
    ASSERT_TRUE(game.StartAtLevel(1));
    CloseTheAppOpenAd(game);
    // The solving swipe, and the skip button tapped while the completion has just begun.
    ASSERT_TRUE(game.Swipe(kSolutions[1][0]));
    const Vec2 centre = game.ScreenSize() * 0.5f;
    game.Drag(centre, centre + Vec2(HeadlessGame::kSwipePixels, 0.0f), HeadlessGame::kSwipeFrames);
    Json state = StepUntil(
        game, [](const Json& s) { return s["phase"] == "completing"; }, 2.0f);
    ASSERT_EQ(state["phase"], "completing");
    StartASkip(game);

    // The sequence ends under the video, and the index moves on to the next level...
    state = StepUntil(
        game, [](const Json& s) { return s["levelIndex"] == 2; }, kVideoSeconds);
    ASSERT_EQ(state["levelIndex"], 2);
    ASSERT_EQ(AdType(state), "rewarded");
    ASSERT_GT(state["ad"]["secondsLeft"].get<float>(), 0.0f) << "the reward must come after the sequence";
    // ... and the video's reward, which comes after, skips nothing more.
    state = StepUntil(
        game, [](const Json& s) { return s["ad"]["secondsLeft"] == 0; }, kVideoSeconds);
    game.Seconds(1.0f);
    ASSERT_TRUE(game.TapButton(kClose));
    game.Seconds(2.0f);
    state = game.State();
    EXPECT_EQ(state["levelIndex"], 2);
    EXPECT_EQ(state["phase"], "menu");
}

// One rewarded video from a store button: on the screen, watched to its end, closed, and the
// next one loaded.
void WatchAVideoFrom(HeadlessGame& game, std::string_view button) {
    ASSERT_TRUE(game.TapButton(button)) << button;
    ASSERT_EQ(AdType(UntilAd(game, "rewarded", 1.0f)), "rewarded");
    game.Seconds(kVideoSeconds);
    ASSERT_EQ(game.State()["ad"]["secondsLeft"], 0);
    ASSERT_TRUE(game.TapButton(kClose));
    game.Seconds(1.5f);
}

TEST(GameAdsTest, ThreeWatchedVideosUnlockTheSnowSkinAndSelectIt) {
    HeadlessGame game(WithAds("always"));
    CloseTheAppOpenAd(game);
    ASSERT_TRUE(game.TapButton("storeButton"));
    game.Seconds(1.0f);
    const std::string snow = "storeItem:environment.winter";
    for (int video = 1; video <= 2; ++video) {
        WatchAVideoFrom(game, snow);
        EXPECT_EQ(game.State()["store"]["selected"], "environment.meadow") << "after video " << video;
    }
    WatchAVideoFrom(game, snow);
    EXPECT_EQ(game.State()["store"]["selected"], "environment.winter");
    EXPECT_EQ(game.State()["store"]["open"], true);
}

TEST(GameAdsTest, AVideoForCoinsPaysTheStoresAmount) {
    HeadlessGame game(WithAds("always"));
    CloseTheAppOpenAd(game);
    ASSERT_TRUE(game.TapButton("storeButton"));
    game.Seconds(1.0f);
    ASSERT_EQ(game.State()["coins"], 0);
    WatchAVideoFrom(game, "coinsForAdsButton");
    const int32_t paid = Store::StoreController::Of(game.GetEngine()).CoinsForAdsAmount();
    ASSERT_GT(paid, 0);
    EXPECT_EQ(StepUntil(
                  game, [paid](const Json& s) { return s["coins"] == paid; }, 5.0f)["coins"],
              paid);
}

// Every rewarded video the player can start: closed before its countdown ends it pays nothing and
// says that the reward needs the whole video; watched to its end it pays, with no such message.
TEST(GameAdsTest, AVideoClosedEarlySaysTheRewardNeedsTheWholeVideoAndAWholeOnePaysWithoutIt) {
    const std::string closedEarly(AdsManager::kVideoClosedEarlyMessage);
    struct Use {
        const char* what;
        std::vector<std::string> taps;  // the last one starts the video
        // What the reward changes: the level, a skin's watched videos, the coins.
        std::function<int32_t(HeadlessGame&)> reward;
    };
    const auto watched = [](HeadlessGame& game) {
        for (const Store::ProductData& product : Store::StoreController::Of(game.GetEngine()).Database()->products)
            if (product.UniqueId() == "environment.winter") return product.RewardedVideoWatchedAmount();
        return -1;
    };
    const Use uses[] = {
        {"skip a level",
         {"tapToPlay", "skipButton"},
         [](HeadlessGame& g) { return g.State()["levelIndex"].get<int32_t>(); }},
        {"unlock a skin", {"storeButton", "storeItem:environment.winter"}, watched},
        {"earn coins",
         {"storeButton", "coinsForAdsButton"},
         [](HeadlessGame& g) { return g.State()["coins"].get<int32_t>(); }},
    };
    for (const Use& use : uses) {
        for (const bool whole : {false, true}) {
            SCOPED_TRACE(std::string(use.what) + (whole ? ", whole video" : ", closed early"));
            HeadlessGame game(WithAds("always"));
            CloseTheAppOpenAd(game);
            for (const std::string& tap : use.taps) {
                ASSERT_TRUE(game.TapButton(tap)) << tap;
                game.Seconds(1.0f);
            }
            ASSERT_EQ(AdType(game.State()), "rewarded");
            const int32_t before = use.reward(game);
            if (whole) {
                game.Seconds(kVideoSeconds);
                ASSERT_EQ(game.State()["ad"]["secondsLeft"], 0);
            } else {
                ASSERT_GT(game.State()["ad"]["secondsLeft"].get<float>(), 1.0f);
            }
            ASSERT_TRUE(game.TapButton(kClose));
            // Past the network's grace for a late reward, and the coins' flight.
            game.Seconds(kVideoSeconds + 2.0f);
            const Json state = game.State();
            EXPECT_EQ(AdType(state), "banner");
            if (whole) {
                EXPECT_GT(use.reward(game), before);
                EXPECT_THAT(state["messages"], ::testing::Not(::testing::Contains(closedEarly)));
            } else {
                EXPECT_EQ(use.reward(game), before);
                EXPECT_THAT(state["messages"], ElementsAre(closedEarly));
            }
        }
    }
}

// Solves the level on the board and returns the test ad on the screen a little later.
std::string SolveAndLook(HeadlessGame& game, int32_t levelIndex) {
    EXPECT_EQ(game.State()["levelIndex"], levelIndex);
    for (const Way way : kSolutions[levelIndex])
        if (!game.Swipe(way)) return "a swipe did not settle";
    EXPECT_EQ(game.State()["levelIndex"], levelIndex + 1);
    game.Seconds(0.5f);
    return AdType(game.State());
}

TEST(GameAdsTest, AnInterstitialFollowsACompletedLevelFromTheFourthOnAndNotAgainWithinAMinute) {
    // Completing level number 3 leads to number 4, the first that may be interrupted.
    struct Case {
        int32_t startIndex;
        std::string afterFirst;
    };
    for (const Case& c : {Case{1, "banner"}, Case{2, "interstitial"}}) {
        SCOPED_TRACE(c.startIndex);
        HeadlessGame game(WithAds("always"));
        ASSERT_TRUE(game.StartAtLevel(c.startIndex));
        CloseTheAppOpenAd(game);
        EXPECT_EQ(SolveAndLook(game, c.startIndex), c.afterFirst);
        if (c.afterFirst != "interstitial") continue;
        EXPECT_THAT(ButtonNames(game.State()), ElementsAre(std::string(kClose)));
        ASSERT_TRUE(game.TapButton(kClose));
        // The next level is solved well within the minute that has to pass between two.
        game.Seconds(2.0f);
        EXPECT_EQ(SolveAndLook(game, c.startIndex + 1), "banner");
    }
}

#ifndef __EMSCRIPTEN__
// As the native app runs it: the SDK reports from its worker thread, in real time. The ad it
// reports reaches the screen, and games that go while the worker has loads under way leave
// nothing running on what they destroyed (the sanitizers watch).
TEST(GameAdsThreadTest, TheWorkersReportsReachTheScreenAndAGameGoesWhileItsSdkIsBusy) {
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        GameSceneOptions options;
        options.ads = GameAdsOptions{.mode = "always", .workerThread = true};
        HeadlessGame game(options);
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        game.Step();
        while (AdType(game.State()) != "appOpen" && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            game.Step();
        }
        ASSERT_EQ(AdType(game.State()), "appOpen");
        // Closing it asks the worker for the next app-open ad; the game goes before it comes.
        ASSERT_TRUE(game.TapButton(kClose));
    }
}

// Frames, in real time, until `done` holds while the worker reports; the state it held in, or the
// last one. The bound only ends a game that would otherwise wait for ever.
Json RealTimeUntil(HeadlessGame& game, const std::function<bool(const Json&)>& done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    Json state = game.State();
    while (!done(state) && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        game.Step();
        state = game.State();
    }
    return state;
}

int32_t VideosWatchedFor(Engine& engine, std::string_view uniqueId) {
    for (const Store::ProductData& product : Store::StoreController::Of(engine).Database()->products)
        if (product.uniqueId == uniqueId) return product.RewardedVideoWatchedAmount();
    return -1;
}

// The whole game with the SDK on its worker thread, as the native app runs it (and as the
// ThreadSanitizer build runs it): a level skipped by a video, levels solved into an interstitial,
// and a store product's video, each on the screen and its result in the game.
TEST(GameAdsThreadTest, SkipsStoreVideosAndInterstitialsPlayWhileTheWorkerReports) {
    GameSceneOptions options;
    options.ads = GameAdsOptions{.mode = "always", .workerThread = true};
    HeadlessGame game(options);
    // Quick loads and short videos, so that the game plays in a few seconds of real time.
    SimulatedSdkBehaviour quick = SimulatedSdkBehaviourForMode("always");
    quick.initDelay = 0.02;
    quick.loadDelay = 0.02;
    quick.rewardedSeconds = 0.5f;
    Sdk(game).SetBehaviour(quick);
    AdsManager& ads = AdsManager::Of(game.GetEngine());
    ASSERT_TRUE(game.StartAtLevel(1));
    game.Step();
    ASSERT_EQ(AdType(RealTimeUntil(game, [](const Json& s) { return AdType(s) == "appOpen"; })), "appOpen");
    ASSERT_TRUE(game.TapButton(kClose));

    // Level 2 skipped by a video watched to its end.
    ASSERT_TRUE(game.TapButton("tapToPlay"));
    RealTimeUntil(game, [&](const Json&) { return ads.IsRewardedVideoLoaded(); });
    StartASkip(game);
    Json state = RealTimeUntil(game, [](const Json& s) { return s["levelIndex"] == 2; });
    ASSERT_EQ(state["levelIndex"], 2);
    ASSERT_TRUE(game.TapButton(kClose));

    // Level 3 solved: the fourth is the first an interstitial may precede.
    RealTimeUntil(game, [&](const Json&) { return ads.Handler().IsInterstitialLoaded(); });
    for (const Way way : kSolutions[2]) ASSERT_TRUE(game.Swipe(way));
    state = RealTimeUntil(game, [](const Json& s) { return AdType(s) == "interstitial"; });
    ASSERT_EQ(AdType(state), "interstitial");
    EXPECT_EQ(state["levelIndex"], 3);
    ASSERT_TRUE(game.TapButton(kClose));

    // A video towards the snow skin, from the store.
    ASSERT_TRUE(game.TapButton("storeButton"));
    RealTimeUntil(game, [&](const Json&) { return ads.IsRewardedVideoLoaded(); });
    game.Seconds(1.0f);
    ASSERT_TRUE(game.TapButton("storeItem:environment.winter"));
    ASSERT_EQ(AdType(game.State()), "rewarded");
    RealTimeUntil(game, [&](const Json&) { return VideosWatchedFor(game.GetEngine(), "environment.winter") == 1; });
    EXPECT_EQ(VideosWatchedFor(game.GetEngine(), "environment.winter"), 1);
    ASSERT_TRUE(game.TapButton(kClose));
    state = RealTimeUntil(game, [&](const Json&) { return ads.IsRewardedVideoLoaded(); });
    EXPECT_EQ(state["levelIndex"], 3);
    EXPECT_EQ(state["store"]["open"], true);
    EXPECT_TRUE(game.Errors().empty());
}
#endif

}  // namespace
}  // namespace Kelvane::Dunmoor
