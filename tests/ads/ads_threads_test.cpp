// The handler's flows with the SDK reporting from a worker thread, as a phone SDK does (native
// builds only; these also run under ThreadSanitizer). Waits are bounded and poll with frames:
// the verdict is what arrived, never how long it took.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "ads_rig.h"
#include "tests/support/log_capture.h"

namespace Kelvane::AdsTesting {
namespace {

using ::testing::ElementsAre;

SimulatedSdkBehaviour Quick(std::string_view mode) {
    SimulatedSdkBehaviour behaviour = SimulatedSdkBehaviourForMode(mode);
    behaviour.initDelay = 0.005;
    behaviour.loadDelay = 0.005;
    return behaviour;
}

class AdsThreadsTest : public ::testing::Test {
protected:
    LogCapture log;
    WorkerThreadSdkDispatcher dispatcher;  // stopped after the rig is gone: events may race its teardown

    // Frames until `done` holds; false when it never did within the bound.
    static bool FramesUntil(AdsRig& rig, const std::function<bool()>& done) {
        for (int frame = 0; frame < 5000; ++frame) {
            if (done()) return true;
            rig.engine.Step(0.02f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    static void Start(AdsRig& rig) {
        rig.ads.Init();
        ASSERT_TRUE(FramesUntil(rig, [&] { return rig.handler->IsInitialized() && rig.ads.IsRewardedVideoLoaded(); }));
        // The app-open ad shown at the start is closed: one full-screen ad at a time.
        if (rig.sdk.Behaviour().failToDisplay) return;
        ASSERT_TRUE(FramesUntil(rig, [&] { return rig.sdk.IsShowing(TestAdType::AppOpen); }));
        rig.sdk.OnTestAdClosed(TestAdType::AppOpen);
        ASSERT_TRUE(FramesUntil(rig, [&] { return rig.sdk.IsAppOpenAdReady(std::string(kAppOpenId)); }));
    }
};

class AdsThreadsRewardedTest : public AdsThreadsTest, public ::testing::WithParamInterface<RewardedCase> {};

TEST_P(AdsThreadsRewardedTest, TheResultComesOnceOnTheMainThreadInAFrameAndTheNextVideoLoads) {
    const RewardedCase& c = GetParam();
    AdsRig rig(dispatcher, Quick(c.mode));
    Start(rig);
    const int loads = rig.sdk.LoadRequests(TestAdType::Rewarded);

    AdsRig::Results results;
    rig.ads.ShowRewardedVideo(rig.Record(results), true);
    if (rig.sdk.IsShowing(TestAdType::Rewarded)) {
        if (c.watchToTheEnd) rig.sdk.OnTestAdRewardEarned();
        rig.sdk.OnTestAdClosed(TestAdType::Rewarded);
    }
    ASSERT_TRUE(FramesUntil(rig, [&] { return !results.values.empty() && rig.ads.IsRewardedVideoLoaded(); }));
    for (int i = 0; i < 10; ++i) rig.engine.Step(0.02f);  // a second result would come by now

    EXPECT_THAT(results.values, ElementsAre(c.expected));
    EXPECT_TRUE(results.allOnMain);
    EXPECT_TRUE(results.allInFrame);
    EXPECT_EQ(rig.sdk.LoadRequests(TestAdType::Rewarded), loads + 1);
}

INSTANTIATE_TEST_SUITE_P(AdsThreadsEnds, AdsThreadsRewardedTest, kRewardedEnds, RewardedCaseName);

TEST_F(AdsThreadsTest, NoFillAnswersFalseWithTheMessageAndInterstitialsKeepRetrying) {
    AdsRig rig(dispatcher, Quick("never"));
    rig.ads.Init();
    ASSERT_TRUE(FramesUntil(rig, [&] { return rig.handler->InterstitialRetryAttempt() >= 1; }));
    AdsRig::Results results;
    rig.ads.ShowRewardedVideo(rig.Record(results), true);
    ASSERT_TRUE(FramesUntil(rig, [&] { return !results.values.empty(); }));
    EXPECT_THAT(results.values, ElementsAre(false));
    EXPECT_TRUE(results.allOnMain);
    EXPECT_TRUE(log.Contains(std::string(AdsManager::kNoVideoMessage)));
    EXPECT_TRUE(log.Contains("Interstitial failed to load with error code: NoFill"));
}

TEST_F(AdsThreadsTest, AppOpenAdShowsOnceAtTheStartAndAgainThroughShowBanner) {
    AdsRig rig(dispatcher, Quick("always"));
    rig.ads.Init();
    rig.ads.ShowBanner();
    ASSERT_TRUE(FramesUntil(rig, [&] { return rig.handler->AppOpenAdsDisplayed(); }));
    rig.sdk.OnTestAdClosed(TestAdType::AppOpen);
    ASSERT_TRUE(FramesUntil(
        rig, [&] { return log.Contains("[appOpenAds] loaded") && rig.sdk.IsAppOpenAdReady(std::string(kAppOpenId)); }));
    for (int i = 0; i < 10; ++i) rig.engine.Step(0.02f);
    EXPECT_EQ(rig.presenter.FullScreenCount(TestAdType::AppOpen), 1);
    rig.ads.ShowBanner();
    EXPECT_EQ(rig.presenter.FullScreenCount(TestAdType::AppOpen), 2);
}

TEST_F(AdsThreadsTest, TheEngineMayGoWhileTheSdkKeepsReporting) {
    SimulatedSdkBehaviour behaviour = Quick("never");
    for (int round = 0; round < 20; ++round) {
        AdsRig rig(dispatcher, behaviour);
        rig.ads.Init();
        ASSERT_TRUE(FramesUntil(rig, [&] { return rig.handler->IsInitialized(); }));
        // Gone with loads failing and reloads on their way on the worker thread.
    }
}

}  // namespace
}  // namespace Kelvane::AdsTesting
