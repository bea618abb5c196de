#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ads_rig.h"
#include "tests/support/log_capture.h"

namespace Kelvane::AdsTesting {
namespace {

using ::testing::ElementsAre;

SimulatedSdkBehaviour Mode(std::string_view mode) { return SimulatedSdkBehaviourForMode(mode); }

// Whether `expected` appear in the log in this order (other lines may come between).
::testing::AssertionResult LoggedInOrder(const LogCapture& log, const std::vector<std::string>& expected) {
    // Index of the line still to be found. With A, B expected, a log of A, C, B takes it to 1, 1
    // and 2, which succeeds; a log of B, A leaves it at 1 and reports B as missing. Lines must
    // match in full, and an empty list passes.
    size_t next = 0;
    for (const auto& entry : log.Entries())
        if (next < expected.size() && entry.text == expected[next]) ++next;
    if (next == expected.size()) return ::testing::AssertionSuccess();
    std::string logged;
    // The whole log is gathered only for a failure, to show what was written instead.
    for (const auto& entry : log.Entries()) logged += "\n  " + entry.text;
    return ::testing::AssertionFailure() << "missing \"" << expected[next] << "\" (in order) from:" << logged;
}

class MediationAdsHandlerTest : public ::testing::Test {
protected:
    // Delivers nothing by itself: without Advance the SDK neither starts nor finishes a load.
    ManualSdkDispatcher dispatcher;
    LogCapture log;

    // Init, and long enough for the SDK to start and every first load to finish; the app-open
    // ad shown at the start is closed (the SDK shows one full-screen ad at a time).
    void Start(AdsRig& rig) {
        rig.ads.Init();
        // Three seconds are twelve frames of 0.25 s.
        rig.RunFor(dispatcher, 3.0);
        CloseAppOpenAd(rig);
    }
    void CloseAppOpenAd(AdsRig& rig) {
        // In modes where no app-open ad gets on screen there is nothing to close, and no time
        // passes here.
        if (!rig.sdk.IsShowing(TestAdType::AppOpen)) return;
        rig.sdk.OnTestAdClosed(TestAdType::AppOpen);
        // Gives the handler time to hear of the close and the next app-open ad time to load.
        rig.RunFor(dispatcher, 2.0);
    }
};

// ---- interstitials ----

// ---- load failures ----

// Interstitials and rewarded videos retry a failed load the same way, each with its own count:
// the ad type, its SDK events, how the handler shows its count, and how the game shows and closes one.
struct RetryCase {
    const char* name;
    TestAdType type;
    MediationFullScreenEvents& (*events)(MediationSdk&);
    int32_t (MediationAdsHandler::*retryAttempt)() const;
    std::function<void(AdsRig&)> showAndClose;
};

class LoadRetryTest : public MediationAdsHandlerTest, public ::testing::WithParamInterface<RetryCase> {};

TEST_P(LoadRetryTest, LoadFailuresBackOffTo64SecondsAndASuccessfulLoadStartsAgainAt2) {
    const RetryCase& c = GetParam();
    AdsRig rig(dispatcher, Mode("never"));
    std::vector<double> failedAt;
    c.events(rig.sdk).loadFailed.Subscribe(
        [&](const std::string&, const MediationErrorInfo&) { failedAt.push_back(dispatcher.Now()); });
    std::vector<double> loadedAt;
    int requests = 0;
    std::vector<int32_t> attempts;
    auto attempt = [&] { return (rig.handler->*c.retryAttempt)(); };
    // One frame, noting when the handler asked for a load (at most one a frame here).
    auto frame = [&] {
        rig.Frame(dispatcher);
        if (rig.sdk.LoadRequests(c.type) == requests) return;
        requests = rig.sdk.LoadRequests(c.type);
        loadedAt.push_back(rig.Now());
        attempts.push_back(attempt());
    };
    auto runUntilLoads = [&](size_t loads) {
        const size_t target = loadedAt.size() + loads;
        for (int i = 0; i < 4000 && loadedAt.size() < target; ++i) frame();
        ASSERT_EQ(loadedAt.size(), target);
    };
    // The gap between a failure and the reload it led to: the back-off plus the frames that
    // carry the event to the main thread and the delayed call to its frame.
    auto gapAfterFailure = [&](size_t failure) { return loadedAt.at(failure + 1) - failedAt.at(failure); };

    rig.ads.Init();
    requests = rig.sdk.LoadRequests(c.type);  // the manager's first ask, if any: refused by a starting SDK
    runUntilLoads(8);                         // the first load and seven reloads after seven failures
    ASSERT_EQ(failedAt.size(), 7u);
    const double expected[] = {2, 4, 8, 16, 32, 64, 64};
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_GE(gapAfterFailure(i), expected[i]) << "after failure " << i + 1;
        EXPECT_LT(gapAfterFailure(i), expected[i] + 3 * AdsRig::kFrame) << "after failure " << i + 1;
    }
    EXPECT_THAT(attempts, ElementsAre(0, 1, 2, 3, 4, 5, 6, 7));

    // The reload after the seventh failure, on its way, fills: the count starts again.
    rig.sdk.SetBehaviour(Mode("always"));
    for (int i = 0; i < 12; ++i) frame();
    ASSERT_EQ(failedAt.size(), 7u);
    ASSERT_EQ(loadedAt.size(), 8u);
    EXPECT_EQ(attempt(), 0);
    ASSERT_TRUE(c.type == TestAdType::Rewarded ? rig.ads.IsRewardedVideoLoaded()
                                               : rig.ads.Handler().IsInterstitialLoaded());

    // Shown and closed: the reload after the close fails, and the back-off is 2 s again.
    rig.sdk.SetBehaviour(Mode("never"));
    const size_t loadsBefore = loadedAt.size();
    c.showAndClose(rig);
    EXPECT_EQ(rig.presenter.FullScreenCount(c.type), 1);
    runUntilLoads(2);  // the reload after the close, then the one after its failure
    ASSERT_EQ(failedAt.size(), 8u);
    EXPECT_EQ(loadedAt.size(), loadsBefore + 2);
    EXPECT_GE(loadedAt.back() - failedAt.back(), 2.0);
    EXPECT_LT(loadedAt.back() - failedAt.back(), 2.0 + 3 * AdsRig::kFrame);
    EXPECT_EQ(attempt(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Types, LoadRetryTest,
    ::testing::Values(RetryCase{"Interstitial", TestAdType::Interstitial,
                                [](MediationSdk& sdk) -> MediationFullScreenEvents& { return sdk.interstitial; },
                                &MediationAdsHandler::InterstitialRetryAttempt,
                                [](AdsRig& rig) {
                                    rig.ads.ShowInterstitial();
                                    rig.sdk.OnTestAdClosed(TestAdType::Interstitial);
                                }},
                      RetryCase{"Rewarded", TestAdType::Rewarded,
                                [](MediationSdk& sdk) -> MediationFullScreenEvents& { return sdk.rewarded; },
                                &MediationAdsHandler::RewardedRetryAttempt,
                                [](AdsRig& rig) {
                                    rig.ads.ShowRewardedVideo({});
                                    rig.sdk.OnTestAdClosed(TestAdType::Rewarded);
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

// After a failed load the network comes back: a rewarded video is there for the game's next ask
// once the back-off has passed, and the two types count their failures apart.
TEST_F(MediationAdsHandlerTest, ARewardedVideoLoadsAgainAfterAFailureAndCountsItsFailuresApartFromInterstitials) {
    AdsRig rig(dispatcher, Mode("never"));
    Start(rig);
    ASSERT_FALSE(rig.ads.IsRewardedVideoLoaded());
    EXPECT_EQ(rig.handler->RewardedRetryAttempt(), 1);
    EXPECT_EQ(rig.handler->InterstitialRetryAttempt(), 1);

    // Failures of one type alone move its own count only.
    const MediationErrorInfo noFill{MediationErrorCode::NoFill, "No ad to serve"};
    rig.sdk.interstitial.loadFailed.Raise(std::string(kInterstitialId), noFill);
    rig.sdk.interstitial.loadFailed.Raise(std::string(kInterstitialId), noFill);
    rig.Frame(dispatcher);
    EXPECT_EQ(rig.handler->InterstitialRetryAttempt(), 3);
    EXPECT_EQ(rig.handler->RewardedRetryAttempt(), 1);

    rig.sdk.SetBehaviour(Mode("always"));
    rig.RunFor(dispatcher, 2.0 + 1.0 + 2 * AdsRig::kFrame);  // the first back-off, then the load
    EXPECT_TRUE(rig.ads.IsRewardedVideoLoaded());
    EXPECT_EQ(rig.handler->RewardedRetryAttempt(), 0);
    AdsRig::Results results;
    rig.ads.ShowRewardedVideo(rig.Record(results), true);
    EXPECT_EQ(rig.presenter.FullScreenCount(TestAdType::Rewarded), 1);
    EXPECT_FALSE(log.Contains(std::string(AdsManager::kNoVideoMessage)));
}

TEST_F(MediationAdsHandlerTest, InterstitialIsLoadedOnlyWhileTheSdkHasOneReady) {
    AdsRig rig(dispatcher, Mode("always"));
    rig.ads.Init();
    EXPECT_FALSE(rig.ads.Handler().IsInterstitialLoaded()) << "asked for, but the SDK has none yet";
    rig.RunFor(dispatcher, 3.0);
    // The app-open ad from the start has to go first, or the interstitial could not be shown.
    CloseAppOpenAd(rig);
    EXPECT_TRUE(rig.ads.Handler().IsInterstitialLoaded());
    rig.ads.ShowInterstitial();
    // Checked without a frame in between, so the answer must change with the show itself and not
    // with a later event.
    EXPECT_FALSE(rig.ads.Handler().IsInterstitialLoaded()) << "the one shown is spent";
    rig.sdk.OnTestAdClosed(TestAdType::Interstitial);
    rig.RunFor(dispatcher, 2.0);
    EXPECT_TRUE(rig.ads.Handler().IsInterstitialLoaded()) << "reloaded after the close";
}

// ---- rewarded videos ----

class RewardedVideoEndTest : public MediationAdsHandlerTest, public ::testing::WithParamInterface<RewardedCase> {};

TEST_P(RewardedVideoEndTest, GivesTheGameOneResultInAFrameAndLoadsTheNextVideo) {
    const RewardedCase& c = GetParam();
    AdsRig rig(dispatcher, Mode(c.mode));
    Start(rig);
    ASSERT_TRUE(rig.ads.IsRewardedVideoLoaded());
    // Read before the show, so the check for loads + 1 means one reload per video, with none
    // missing and none doubled.
    const int loads = rig.sdk.LoadRequests(TestAdType::Rewarded);

    AdsRig::Results results;
    rig.ads.ShowRewardedVideo(rig.Record(results), true);
    // In the "fail" row nothing is on screen, so the player's actions are skipped and
    // watchToTheEnd plays no part. In the other rows the reward has to be reported before the
    // close; a close without it is the early end that gives false.
    if (rig.sdk.IsShowing(TestAdType::Rewarded)) {
        if (c.watchToTheEnd) rig.sdk.OnTestAdRewardEarned();
        rig.sdk.OnTestAdClosed(TestAdType::Rewarded);
    }
    rig.RunFor(dispatcher, 3.0);

    // ElementsAre also checks the length, so a second result, for example one from the reward and
    // one from the close, fails here.
    EXPECT_THAT(results.values, ElementsAre(c.expected));
    EXPECT_TRUE(results.allInFrame);
    EXPECT_FALSE(rig.ads.IsWaitingForRewardedVideo());
    EXPECT_EQ(rig.sdk.LoadRequests(TestAdType::Rewarded), loads + 1);
    // "fail" spends every video it shows, but the next one loads all the same.
    EXPECT_TRUE(rig.ads.IsRewardedVideoLoaded());
}

INSTANTIATE_TEST_SUITE_P(Ends, RewardedVideoEndTest, kRewardedEnds, RewardedCaseName);

// Some networks report a video's reward after its close: the order of the two reports, and the
// one result the game gets, no sooner than it can be known.
struct CloseOrderCase {
    const char* name;
    struct Report {
        float at;     // seconds after the first report
        bool reward;  // the reward, or else the close
    };
    std::vector<Report> reports;
    bool expected;
    float answeredNoSooner;  // seconds after the first report
    float answeredBefore;
};

constexpr float kGrace = MediationAdsHandler::kRewardAfterHiddenSeconds;

class RewardAndCloseOrderTest : public MediationAdsHandlerTest, public ::testing::WithParamInterface<CloseOrderCase> {};

TEST_P(RewardAndCloseOrderTest, TheRewardCountsUntilTheGraceAfterTheCloseHasPassed) {
    const CloseOrderCase& c = GetParam();
    AdsRig rig(dispatcher, Mode("always"));
    Start(rig);
    AdsRig::Results results;
    rig.ads.ShowRewardedVideo(rig.Record(results), true);
    ASSERT_TRUE(rig.sdk.IsShowing(TestAdType::Rewarded));
    rig.Frame(dispatcher);  // displayed

    const std::string id(kRewardedId);
    const MediationAdInfo info{id, "TestNetwork", 0.0};
    const double start = rig.Now();
    size_t next = 0;
    double answeredAt = -1.0;
    while (rig.Now() - start < 4.0) {
        for (; next < c.reports.size() && c.reports[next].at <= rig.Now() - start; ++next) {
            if (c.reports[next].reward) rig.sdk.rewarded.rewardReceived.Raise(id, MediationReward{"reward", 1}, info);
            else rig.sdk.rewarded.hidden.Raise(id, info);
        }
        rig.Frame(dispatcher);
        if (answeredAt < 0.0 && !results.values.empty()) answeredAt = rig.Now() - start;
    }
    ASSERT_EQ(next, c.reports.size());
    EXPECT_THAT(results.values, ElementsAre(c.expected));
    EXPECT_GE(answeredAt, c.answeredNoSooner);
    EXPECT_LT(answeredAt, c.answeredBefore);
    EXPECT_FALSE(rig.ads.IsWaitingForRewardedVideo());
}

// The game's frames carry a report to the game within three frames.
constexpr float kCarried = 3 * AdsRig::kFrame;

INSTANTIATE_TEST_SUITE_P(
    Orders, RewardAndCloseOrderTest,
    ::testing::Values(
        CloseOrderCase{"RewardThenClose", {{0.0f, true}, {0.0f, false}}, true, 0.0f, kCarried},
        CloseOrderCase{"CloseThenReward", {{0.0f, false}, {0.0f, true}}, true, 0.0f, kCarried},
        CloseOrderCase{"CloseThenRewardWithinTheGrace",
                       {{0.0f, false}, {kGrace - AdsRig::kFrame, true}},
                       true,
                       kGrace - AdsRig::kFrame,
                       kGrace - AdsRig::kFrame + kCarried},
        CloseOrderCase{"CloseAndNoReward", {{0.0f, false}}, false, kGrace, kGrace + kCarried},
        CloseOrderCase{
            "CloseThenRewardTooLate", {{0.0f, false}, {kGrace + 0.5f, true}}, false, kGrace, kGrace + kCarried}),
    [](const auto& info) { return std::string(info.param.name); });

// A close's grace belongs to its own video: one shown while it runs gets its own result.
TEST_F(MediationAdsHandlerTest, AVideoShownWhileTheLastOnesGraceRunsGetsItsOwnResult) {
    AdsRig rig(dispatcher, Mode("always"));
    Start(rig);
    SimulatedSdkBehaviour quickLoads = Mode("always");
    quickLoads.loadDelay = 0.1;
    rig.sdk.SetBehaviour(quickLoads);
    AdsRig::Results first, second;
    rig.ads.ShowRewardedVideo(rig.Record(first), true);
    rig.sdk.OnTestAdClosed(TestAdType::Rewarded);
    const double closedAt = rig.Now();
    while (!rig.ads.IsRewardedVideoLoaded() && rig.Now() - closedAt < 2.0) rig.Frame(dispatcher);
    ASSERT_LT(rig.Now() - closedAt, kGrace) << "the next video must be ready within the grace";
    EXPECT_TRUE(first.values.empty());

    rig.ads.ShowRewardedVideo(rig.Record(second), true);  // answers the first false
    ASSERT_TRUE(rig.sdk.IsShowing(TestAdType::Rewarded));
    rig.RunFor(dispatcher, kGrace + 0.5);  // the first video's grace ends meanwhile
    rig.sdk.OnTestAdRewardEarned();
    rig.sdk.OnTestAdClosed(TestAdType::Rewarded);
    rig.RunFor(dispatcher, 2.0);
    EXPECT_THAT(first.values, ElementsAre(false));
    EXPECT_THAT(second.values, ElementsAre(true));
}

TEST_F(MediationAdsHandlerTest, NoVideoToShowAnswersFalseInTheNextFrameWithTheNetworkMessage) {
    AdsRig rig(dispatcher, Mode("never"));
    Start(rig);
    ASSERT_FALSE(rig.ads.IsRewardedVideoLoaded());

    AdsRig::Results results;
    rig.ads.ShowRewardedVideo(rig.Record(results), true);
    // The message is logged within the call, but the callback is held back until the next frame,
    // so the game is not called back from inside its own request.
    EXPECT_TRUE(log.Contains(std::string(AdsManager::kNoVideoMessage)));
    EXPECT_TRUE(results.values.empty());
    rig.Frame(dispatcher);
    EXPECT_THAT(results.values, ElementsAre(false));
    EXPECT_TRUE(results.allInFrame);

    // Straight to the handler, as when the video went between the manager's check and the show.
    rig.ads.ShowRewardedVideo(rig.Record(results), false);
    rig.ads.Handler().ShowRewardedVideo({});
    rig.Frame(dispatcher);
    // The list still holds the first answer, so two entries mean one more for the second request.
    EXPECT_THAT(results.values, ElementsAre(false, false));
    EXPECT_EQ(rig.presenter.FullScreenCount(TestAdType::Rewarded), 0);
}

// ---- consent and banner ----

TEST_F(MediationAdsHandlerTest, SetGdprChangesNothing) {
    for (bool state : {true, false}) {
        // Each round has its own dispatcher, declared before the rig so that it outlives it.
        // Sharing one would carry events left from the first round into the second.
        ManualSdkDispatcher own;
        AdsRig rig(own, Mode("always"));
        rig.ads.Init();
        rig.RunFor(own, 3.0);
        // Start-up lines are dropped here, so any entry found later was written after SetGDPR.
        log.Clear();
        // Everything the call could disturb is noted first: events waiting in the dispatcher,
        // banner calls and the load count of each ad type. After three more seconds all must be
        // unchanged.
        const size_t pending = own.Pending();
        const auto banner = rig.presenter.BannerCalls();
        const std::vector<TestAdType> types = {TestAdType::Banner, TestAdType::Interstitial, TestAdType::Rewarded,
                                               TestAdType::AppOpen};
        std::vector<int> loads;
        for (TestAdType type : types) loads.push_back(rig.sdk.LoadRequests(type));
        rig.ads.SetGDPR(state);
        rig.RunFor(own, 3.0);
        EXPECT_TRUE(log.Entries().empty()) << state;
        EXPECT_EQ(own.Pending(), pending) << state;
        EXPECT_EQ(rig.presenter.BannerCalls(), banner) << state;
        for (size_t i = 0; i < types.size(); ++i) EXPECT_EQ(rig.sdk.LoadRequests(types[i]), loads[i]) << state;
        EXPECT_TRUE(rig.ads.IsRewardedVideoLoaded()) << state;
    }
}

TEST_F(MediationAdsHandlerTest, DestroyBannerOnlyHidesItSoShowBannerShowsTheSameBannerAgain) {
    AdsRig rig(dispatcher, Mode("always"));
    Start(rig);
    ASSERT_TRUE(rig.sdk.IsBannerVisible()) << "shown on start";
    rig.ads.DestroyBanner();
    EXPECT_FALSE(rig.sdk.IsBannerVisible());
    rig.ads.ShowBanner();
    // Time for a second banner load, if one were made; the count below then shows that there was
    // none.
    rig.RunFor(dispatcher, 2.0);
    EXPECT_TRUE(rig.sdk.IsBannerVisible());
    // The visible, hidden and visible calls as the presenter received them, with no repeats
    // between.
    EXPECT_THAT(rig.presenter.BannerCalls(), ElementsAre(true, false, true));
    EXPECT_EQ(rig.sdk.LoadRequests(TestAdType::Banner), 1) << "never created again";
}

// A banner that never fills is an empty strip: nothing is drawn where the game's interface sits.
TEST_F(MediationAdsHandlerTest, ABannerThatNeverFillsDrawsNothing) {
    AdsRig rig(dispatcher, Mode("never"));
    Start(rig);
    rig.ads.ShowBanner();
    rig.RunFor(dispatcher, 3.0);
    // The banner does exist, so the empty list of calls comes from the missing fill and not from a
    // banner that was never asked for.
    EXPECT_TRUE(rig.sdk.IsBannerCreated());
    EXPECT_TRUE(rig.presenter.BannerCalls().empty());
}

// ---- app-open ads ----

TEST_F(MediationAdsHandlerTest, AppOpenAdShowsAsSoonAsTheFirstLoadsAndLaterLoadsOnlyThroughShowBanner) {
    AdsRig rig(dispatcher, Mode("always"));
    rig.ads.Init();
    rig.ads.ShowBanner();  // a second ShowAdIfReady before the SDK is up: still one show per load
    rig.RunFor(dispatcher, 3.0);
    EXPECT_EQ(rig.presenter.FullScreenCount(TestAdType::AppOpen), 1);
    EXPECT_TRUE(rig.handler->AppOpenAdsDisplayed());
    // A second subscription would run the show again for the same load.
    EXPECT_EQ(rig.sdk.appOpen.loaded.SubscriberCount(), 1u) << "one subscription however often it was asked";

    // Closed: the next one loads but waits.
    rig.sdk.OnTestAdClosed(TestAdType::AppOpen);
    rig.RunFor(dispatcher, 3.0);
    EXPECT_TRUE(rig.sdk.IsAppOpenAdReady(std::string(kAppOpenId)));
    EXPECT_EQ(rig.presenter.FullScreenCount(TestAdType::AppOpen), 1);
    EXPECT_TRUE(log.Contains("[appOpenAds] loaded"));

    // The banner shows it, displayed before or not.
    rig.ads.ShowBanner();
    // No frame runs after ShowBanner, so an ad that is ready must be shown within the call.
    EXPECT_EQ(rig.presenter.FullScreenCount(TestAdType::AppOpen), 2);
}

TEST_F(MediationAdsHandlerTest, AppOpenAdReadyWhenTheSdkFinishesStartingIsShownWithoutAnotherLoad) {
    // No banner on start: nothing of the handler listens for app-open loads before the SDK is up.
    AdsRig rig(dispatcher, Mode("always"), TestSettings(/*showBannerOnStart=*/false));
    rig.ads.Init();
    // The SDK starts and holds an app-open ad before the handler has heard of the start.
    dispatcher.Advance(0.5);
    ASSERT_TRUE(rig.sdk.IsInitialized());
    // The test loads the ad itself while the engine stands still. Its loaded event passes before
    // the handler listens, so a handler that only waited for the event would miss this ad.
    rig.sdk.LoadAppOpenAd(std::string(kAppOpenId));
    dispatcher.Advance(1.0);
    ASSERT_TRUE(rig.sdk.IsAppOpenAdReady(std::string(kAppOpenId)));
    // Taken after the test's own load; the equal count at the end shows that the handler used the
    // ad already held.
    const int loads = rig.sdk.LoadRequests(TestAdType::AppOpen);

    // Only the engine is stepped, so no further load could finish and the ad shown must be the one
    // made ready above.
    rig.engine.Step(AdsRig::kFrame);  // the handler sets up
    rig.engine.Step(AdsRig::kFrame);
    EXPECT_EQ(rig.presenter.FullScreenCount(TestAdType::AppOpen), 1);
    EXPECT_EQ(rig.sdk.LoadRequests(TestAdType::AppOpen), loads);
}

// ---- logs and the key ----

struct LogCase {
    const char* name;
    const char* mode;
    // May be empty, for cases where the lines of the start-up are all that is checked.
    std::function<void(AdsRig&)> act;  // after the start-up
    // Full texts in the order wanted. Lines in between are allowed, so a new log line does not
    // break a case, but a reworded or moved one does.
    std::vector<std::string> expected;
};

class MediationAdsLogTest : public MediationAdsHandlerTest, public ::testing::WithParamInterface<LogCase> {};

TEST_P(MediationAdsLogTest, WritesTheseLinesInThisOrder) {
    const LogCase& c = GetParam();
    AdsRig rig(dispatcher, Mode(c.mode));
    Start(rig);
    // An empty function tests false; calling it would throw std::bad_function_call.
    if (c.act) {
        c.act(rig);
        rig.RunFor(dispatcher, 3.0);
    }
    EXPECT_TRUE(LoggedInOrder(log, c.expected));
}

// Has static storage, so the lambdas in the table can use it without capturing it.
const MediationAdInfo kInfo{"1000001", "TestNetwork", 0.0};

// The order within a row is part of the contract. When a rewarded video was watched, for instance,
// the handler logs the dismissal and asks for the next load before the manager reports the reward,
// and the new video is loaded only after that.
INSTANTIATE_TEST_SUITE_P(
    Lines, MediationAdsLogTest,
    ::testing::Values(
        LogCase{"StartUp",
                "always",
                {},
                {"[AdsManager]: Module Mediation has initialized!", "Mediation SDK initialized",
                 "interstitial add statusLoading...", "rewarded video add statusLoading...", "Interstitial loaded",
                 "Rewarded ad loaded", "Banner ad loaded", "[appOpenAds] loaded"}},
        LogCase{"NoFill",
                "never",
                {},
                {"Interstitial failed to load with error code: NoFill",
                 "Rewarded ad failed to load with error code: NoFill",
                 "Banner ad failed to load with error code: NoFill", "[appOpenAds]NoFill (204): No ad to serve"}},
        LogCase{"InterstitialShownAndClosed",
                "always",
                [](AdsRig& rig) {
                    rig.ads.ShowInterstitial();
                    // Closed with no frame since the show. The events of both calls are handled in
                    // the frames that the test runs afterwards.
                    rig.sdk.OnTestAdClosed(TestAdType::Interstitial);
                },
                {"interstitial add statusShowing", "Interstitial revenue paid", "Interstitial dismissed",
                 "interstitial add statusLoading...", "Interstitial loaded"}},
        LogCase{"InterstitialNotReady",
                "never",
                [](AdsRig& rig) { rig.ads.Handler().ShowInterstitial({}); },
                {"interstitial add statusAd not ready"}},
        LogCase{"RewardedWatched",
                "always",
                [](AdsRig& rig) {
                    rig.ads.ShowRewardedVideo([](bool) {});
                    rig.sdk.OnTestAdRewardEarned();
                    rig.sdk.OnTestAdClosed(TestAdType::Rewarded);
                },
                {"rewarded video add statusShowing", "Rewarded ad displayed", "Rewarded ad revenue paid",
                 "Rewarded ad received reward", "Rewarded ad dismissed", "rewarded video add statusLoading...",
                 "[AdsManager]: Reward received: true", "Rewarded ad loaded"}},
        LogCase{"DisplayFailures",
                "fail",
                [](AdsRig& rig) {
                    // Both can be asked for in a row because a failed display leaves the screen
                    // free for the next full-screen ad.
                    rig.ads.ShowInterstitial();
                    rig.ads.ShowRewardedVideo([](bool) {});
                },
                {"interstitial add statusShowing", "rewarded video add statusShowing",
                 "Interstitial failed to display with error code: Unspecified",
                 "Rewarded ad failed to display with error code: Unspecified", "[AdsManager]: Reward received: false"}},
        LogCase{"ClicksAndBannerRevenue",
                "always",
                [](AdsRig& rig) {
                    // Raised straight on the SDK's events, so these lines are checked without any
                    // ad on screen.
                    rig.sdk.rewarded.clicked.Raise("1000003", kInfo);
                    rig.sdk.banner.clicked.Raise("1000001", kInfo);
                    rig.sdk.banner.revenuePaid.Raise("1000001", kInfo);
                },
                {"Rewarded ad clicked", "Banner ad clicked", "Banner ad revenue paid"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MediationAdsHandlerTest, TheSdkGetsTheKeyAndTheLogNeverShowsIt) {
    AdsRig rig(dispatcher, Mode("always"));
    Start(rig);
    rig.ads.ShowRewardedVideo([](bool) {});
    rig.sdk.OnTestAdRewardEarned();
    rig.sdk.OnTestAdClosed(TestAdType::Rewarded);
    rig.RunFor(dispatcher, 3.0);
    EXPECT_EQ(rig.sdk.SdkKey(), kTestSdkKey);
    // Guards the loop below, which would pass without checking anything if the log were empty.
    ASSERT_FALSE(log.Entries().empty());
    for (const auto& entry : log.Entries()) EXPECT_EQ(entry.text.find(kTestSdkKey), std::string::npos) << entry.text;
}

// ---- lifetime ----

TEST_F(MediationAdsHandlerTest, EventsAfterTheEngineIsGoneReachNothingAndTheHandlerLeftNoSubscription) {
    // Built by hand because AdsRig destroys its SDK together with its engine. Here the SDK has to
    // outlive the engine, so that its subscriber lists can be read afterwards.
    auto sdk = std::make_unique<SimulatedMediationSdk>(Mode("always"), dispatcher);
    {
        Engine engine;
        auto& ads = engine.AddService<AdsManager>(engine, TestSettings());
        ads.SetProviderHandler(std::make_unique<MediationAdsHandler>(*sdk, kTestSdkKey));
        ads.Init();
        // Twelve frames, stepped in the same order as AdsRig.Frame: engine first, then dispatcher.
        for (int i = 0; i < 12; ++i) {
            engine.Step(AdsRig::kFrame);
            dispatcher.Advance(AdsRig::kFrame);
        }
        ads.ShowRewardedVideo([](bool) {});
        sdk->OnTestAdClosed(TestAdType::Rewarded);
        // Shows that there were subscriptions to give up; without it the zeros below could come
        // from a handler that never subscribed.
        ASSERT_GT(sdk->onSdkInitialized.SubscriberCount() + sdk->rewarded.hidden.SubscriberCount(), 0u);
    }
    // The engine left scope with its manager and handler, so these lists must be empty. A callback
    // still listed would point into a destroyed handler.
    EXPECT_EQ(sdk->onSdkInitialized.SubscriberCount(), 0u);
    EXPECT_EQ(sdk->interstitial.loaded.SubscriberCount(), 0u);
    EXPECT_EQ(sdk->rewarded.hidden.SubscriberCount(), 0u);
    EXPECT_EQ(sdk->appOpen.loaded.SubscriberCount(), 0u);
    EXPECT_EQ(sdk->banner.loaded.SubscriberCount(), 0u);
    // Removes what start-up and shutdown wrote, so that a line found after the Advance can only
    // come from a late event.
    log.Clear();
    dispatcher.Advance(5.0);  // the close posted above, and whatever else was on its way
    EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
}  // namespace Kelvane::AdsTesting
