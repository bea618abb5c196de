/*
 * Drives AdsManager with a scripted network in place of an SDK and checks what reaches the game,
 * when, and on which thread. A rewarded video request leaves a callback waiting in the manager;
 * the network's report takes it out, and the answer runs during a later engine.Step. Where a
 * network takes part, the usual order is to install the provider, call Init, make the request, let
 * the network report, step the engine and then look at the answer. Other cases cover the message
 * shown to the player, the spacing of interstitials and work queued from several threads.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/framework/ads/ads_manager.h"
#include "platform/framework/ui/floating_message.h"
#include "platform/framework/ui/graphic.h"
#include "tests/support/log_capture.h"
#include "thread_support.h"

namespace Kelvane {
namespace {

// A network that always has ads, and reports the way an SDK does: through the manager's
// events and its result entry, from whichever thread it likes.
class FakeNetwork final : public AdProviderHandler {
public:
    FakeNetwork() : AdProviderHandler(AdsModule::Mediation) {}

    // Names of the commands received, in call order. The const IsLoaded queries are not recorded,
    // so a test can compare the whole list without counting how often the manager asked.
    std::vector<std::string> calls;
    // Showing an ad does not clear these flags: an ad stays loaded until a test says otherwise, so
    // a refusal can be pinned on the rule under test.
    bool interstitialLoaded = true;
    bool rewardedLoaded = true;
    // Kept instead of being called, so that a test chooses when and how often the network reports.
    // It stays empty until the manager lets an interstitial through.
    InterstitialCallback lastInterstitialCallback;

    void Init(const AdsSettings& settings) override {
        // Keeps the address, not a copy, so the settings passed in must outlive the provider's use
        // of them.
        adsSettings = &settings;
        // Recorded before the report below, so "Init" stands first in the list even if that report
        // leads straight to ad requests.
        calls.push_back("Init");
        ReportModuleInitialized();
    }
    void SetGDPR(bool) override { calls.push_back("SetGDPR"); }
    void ShowBanner() override { calls.push_back("ShowBanner"); }
    void HideBanner() override { calls.push_back("HideBanner"); }
    void DestroyBanner() override { calls.push_back("DestroyBanner"); }
    void RequestInterstitial() override { calls.push_back("RequestInterstitial"); }
    void ShowInterstitial(InterstitialCallback callback) override {
        calls.push_back("ShowInterstitial");
        lastInterstitialCallback = std::move(callback);
    }
    bool IsInterstitialLoaded() const override { return interstitialLoaded; }
    void RequestRewardedVideo() override { calls.push_back("RequestRewardedVideo"); }
    // The callback parameter is ignored: the answer goes through OnRewardedVideoResult to the
    // request the manager holds. No result is reported here, which lets a test look at the manager
    // while a video is still running.
    void ShowRewardedVideo(RewardedVideoCallback) override {
        calls.push_back("ShowRewardedVideo");
        Manager().OnRewardedVideoDisplayed.Invoke();
    }
    bool IsRewardedVideoLoaded() const override { return rewardedLoaded; }

    // The SDK's reward event.
    void GrantReward() {
        // The event comes first, then the result that uses up the waiting request. Both calls are
        // made on the caller's thread; bringing the answer to the main thread is the manager's
        // job.
        Manager().OnRewardedVideoRewardReceived.Invoke();
        Manager().OnRewardedVideoResult(true);
    }
    // The SDK's close of a video before its end: no reward.
    void CloseEarly() { Manager().OnRewardedVideoResult(false); }
    // The SDK's display-failed event.
    void FailToDisplay() { Manager().OnRewardedVideoDisplayFailed(); }
    AdsManager& Ads() { return Manager(); }
};

// Collects the answers to rewarded video requests. The callback captures this object's address, so
// a Results must stay in place until its answers have been delivered, and it must be created on
// the main thread because that is when the thread id is taken.
struct Results {
    std::vector<bool> values;
    bool allOnMain = true;
    std::thread::id mainThread = std::this_thread::get_id();
    RewardedVideoCallback Callback() {
        return [this](bool rewarded) {
            // Once false it stays false, so one answer on a wrong thread is still visible after
            // later correct ones.
            allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
            values.push_back(rewarded);
        };
    }
};

AdsSettings LoggingSettings(bool systemLogs = true) {
    AdsSettings settings;
    settings.systemLogs = systemLogs;
    return settings;
}

class AdsManagerTest : public ::testing::Test {
protected:
    Engine engine;
    // Declared after engine because members are built in that order and this initialiser uses it.
    // The reference points at a service added to the engine.
    AdsManager& ads = engine.AddService<AdsManager>(engine, LoggingSettings());
    // Not owned: SetUp hands the object to the manager, so this is valid only while the manager
    // keeps that provider.
    FakeNetwork* network = nullptr;
    int32_t level = 1;
    Results results;

    void SetUp() override {
        auto owned = std::make_unique<FakeNetwork>();
        network = owned.get();
        ads.SetProviderHandler(std::move(owned));
        // The level is read through the lambda when the manager asks for it, so a test changes it
        // by assigning to the member, with no further call.
        ads.SetLevelSource([this] { return level; });
        // Comes last, since Init is what starts the provider and sends the first ad requests.
        ads.Init();
    }
};

TEST(AdsManagerLookupTest, TheEnginesManagerIsFoundAndAMissingOneIsAnErrorThatNamesIt) {
    Engine engine;
    try {
        AdsManager::Of(engine);
        // Reached only when the lookup above did not throw; without it a silent lookup would let
        // the test pass.
        ADD_FAILURE() << "a missing ads manager was not reported";
    } catch (const std::logic_error& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("AdsManager"));
    }
    AdsManager& installed = engine.AddService<AdsManager>(engine);
    EXPECT_EQ(&AdsManager::Of(engine), &installed);
}

TEST(AdsManagerNoAdsTest, WithoutANetworkNoVideoMeansFalseNextFrameAndTheMessageWhenAsked) {
    Engine engine;
    LogCapture log;
    auto& ads = engine.AddService<AdsManager>(engine, LoggingSettings());
    std::vector<AdsModule> initialised;
    // Subscribed before Init, because the module is reported from inside that call and a later
    // handler would miss it.
    ads.OnModuleInitialized += Delegate<void(AdsModule)>::From([&](AdsModule m) { initialised.push_back(m); });
    SceneObject& messageObject = engine.CreateObject("message");
    auto& label = messageObject.AddComponent<TextLabel>();
    auto& message = messageObject.AddComponent<FloatingMessage>();
    ads.SetFloatingMessage(&message);
    ads.Init();
    EXPECT_TRUE(log.Contains("[AdsManager]: Module None has initialized!"));
    EXPECT_EQ(initialised, (std::vector<AdsModule>{AdsModule::None}));

    Results results;
    // Two refused requests: the first did not ask for a message, the second did. The message
    // appears at once, as the request is made on the main thread, while both answers wait for the
    // step.
    ads.ShowRewardedVideo(results.Callback(), false);
    EXPECT_FALSE(message.IsShowing());
    ads.ShowRewardedVideo(results.Callback(), true);
    EXPECT_TRUE(message.IsShowing());
    EXPECT_EQ(label.text, "Network error. Please try again later");
    EXPECT_TRUE(results.values.empty());  // never before the end of a frame
    engine.Step(0.02f);
    EXPECT_EQ(results.values, (std::vector<bool>{false, false}));
    EXPECT_FALSE(ads.IsWaitingForRewardedVideo());

    // The message goes away by itself, in real time.
    engine.GetClock().SetTimeScale(0.0f);
    // 200 steps of 0.02 s make 4 s of unscaled time while the scaled clock stands still, so a
    // message timed by scaled time would still be showing.
    for (int i = 0; i < 200; ++i) engine.Step(0.02f);
    EXPECT_FALSE(message.IsShowing());
    EXPECT_FALSE(messageObject.ActiveSelf());
}

TEST(AdsManagerNoAdsTest, WithoutAFloatingMessageTheTextGoesToTheLog) {
    Engine engine;
    LogCapture log;
    auto& ads = engine.AddService<AdsManager>(engine);
    ads.Init();
    // An empty callback is a valid request: the frame that follows has nothing to answer and must
    // still run.
    ads.ShowRewardedVideo({}, true);
    engine.Step(0.02f);
    EXPECT_TRUE(log.Contains("Network error. Please try again later"));
}

TEST_F(AdsManagerTest, InitStartsTheNetworkAndAsksForTheFirstAds) {
    // The whole list is compared, so an extra or repeated command fails as well as a wrong order.
    EXPECT_EQ(network->calls,
              (std::vector<std::string>{"Init", "RequestInterstitial", "RequestRewardedVideo", "ShowBanner"}));
}

TEST_F(AdsManagerTest, ARewardReportedFromAnotherThreadArrivesOnTheMainThreadAtTheEndOfAFrame) {
    for (const bool systemLogs : {true, false}) {
        SCOPED_TRACE(systemLogs);
        Engine engine;
        LogCapture log;
        auto& ads = engine.AddService<AdsManager>(engine, LoggingSettings(systemLogs));
        auto owned = std::make_unique<FakeNetwork>();
        // Taken before the move. Moving the unique_ptr passes on ownership without moving the
        // object, so the reference stays good while the manager keeps the provider.
        FakeNetwork& net = *owned;
        ads.SetProviderHandler(std::move(owned));
        ads.Init();
        int rewardEvents = 0;
        // Whichever thread this handler runs on, the join below puts its write before the main
        // thread's read of the counter.
        ads.OnRewardedVideoRewardReceived += Delegate<void()>::From([&] { ++rewardEvents; });
        Results results;

        ads.ShowRewardedVideo(results.Callback(), true);
        EXPECT_TRUE(ads.IsWaitingForRewardedVideo());
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
        // Without threads the report comes from the test's own thread. The thread check then
        // cannot fail, but the answer must still wait for the step.
        net.GrantReward();
#else
        std::thread sdk([&] { net.GrantReward(); });
        sdk.join();
#endif
        // The request is released as soon as the result is reported, while its answer is only
        // queued. That gap between the two is what the checks before the step pin down.
        EXPECT_FALSE(ads.IsWaitingForRewardedVideo());
        EXPECT_TRUE(results.values.empty());
        EXPECT_FALSE(log.Contains("Reward received"));  // written on the main thread too
        engine.Step(0.02f);
        EXPECT_EQ(results.values, (std::vector<bool>{true}));
        EXPECT_TRUE(results.allOnMain);
        EXPECT_EQ(rewardEvents, 1);
        EXPECT_EQ(log.Contains("[AdsManager]: Reward received: true"), systemLogs);
    }
}

// A video that was loaded when asked for but could not be shown ends as one that was not there.
TEST(AdsManagerDisplayFailureTest, AVideoThatFailsToDisplayAnswersFalseWithTheMessageWhenAsked) {
    for (const bool showErrorMessage : {true, false}) {
        SCOPED_TRACE(showErrorMessage);
        Engine engine;
        auto& ads = engine.AddService<AdsManager>(engine, LoggingSettings());
        auto owned = std::make_unique<FakeNetwork>();
        FakeNetwork& net = *owned;
        ads.SetProviderHandler(std::move(owned));
        SceneObject& messageObject = engine.CreateObject("message");
        auto& label = messageObject.AddComponent<TextLabel>();
        auto& message = messageObject.AddComponent<FloatingMessage>();
        ads.SetFloatingMessage(&message);
        ads.Init();
        Results results;

        // The fake network has a video loaded, so the request passes the availability check and
        // the failure comes from the display itself.
        ads.ShowRewardedVideo(results.Callback(), showErrorMessage);
        EXPECT_FALSE(message.IsShowing()) << "a video was loaded";
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
        net.FailToDisplay();
#else
        std::thread sdk([&] { net.FailToDisplay(); });
        sdk.join();
#endif
        EXPECT_FALSE(message.IsShowing()) << "shown on the main thread";
        engine.Step(0.02f);
        EXPECT_EQ(results.values, (std::vector<bool>{false}));
        EXPECT_TRUE(results.allOnMain);
        EXPECT_FALSE(ads.IsWaitingForRewardedVideo());
        EXPECT_EQ(message.IsShowing(), showErrorMessage);
        if (showErrorMessage) {
            EXPECT_EQ(label.text, "Network error. Please try again later");
        }

        // A second report finds nothing waiting.
        net.FailToDisplay();
        engine.Step(0.02f);
        EXPECT_EQ(results.values, (std::vector<bool>{false}));
    }
}

// A video shown and closed before its end pays nothing, and a request that asked for messages
// tells the player why; a rewarded video says nothing.
TEST(AdsManagerClosedEarlyTest, AVideoEndedWithoutItsRewardSaysItNeedsTheWholeVideoWhenAsked) {
    struct Case {
        bool rewarded;
        bool showErrorMessage;
        const char* message;  // null: none shown
    };
    for (const Case c : {Case{false, true, "Watch the whole video to get the reward"}, Case{false, false, nullptr},
                         Case{true, true, nullptr}}) {
        // The bools turn into digits, so the first case is labelled "0 1": not rewarded, message
        // asked for.
        SCOPED_TRACE(std::to_string(c.rewarded) + " " + std::to_string(c.showErrorMessage));
        Engine engine;
        auto& ads = engine.AddService<AdsManager>(engine, LoggingSettings());
        auto owned = std::make_unique<FakeNetwork>();
        FakeNetwork& net = *owned;
        ads.SetProviderHandler(std::move(owned));
        SceneObject& messageObject = engine.CreateObject("message");
        auto& label = messageObject.AddComponent<TextLabel>();
        auto& message = messageObject.AddComponent<FloatingMessage>();
        ads.SetFloatingMessage(&message);
        ads.Init();
        Results results;

        ads.ShowRewardedVideo(results.Callback(), c.showErrorMessage);
        if (c.rewarded) net.GrantReward();
        else net.CloseEarly();
        EXPECT_FALSE(message.IsShowing()) << "shown on the main thread";
        engine.Step(0.02f);
        EXPECT_EQ(results.values, (std::vector<bool>{c.rewarded}));
        EXPECT_EQ(message.IsShowing(), c.message != nullptr);
        if (c.message) {
            EXPECT_EQ(label.text, c.message);
        }
    }
}

TEST_F(AdsManagerTest, AResultWithNoRequestWaitingIsDropped) {
    // The queue length is checked without a step, because a step would empty the queue and hide a
    // result that was wrongly accepted.
    ads.OnRewardedVideoResult(true);
    EXPECT_EQ(ads.PendingMainThreadWork(), 0u);
}

TEST_F(AdsManagerTest, ANewRequestWhileOneWaitsAnswersTheEarlierOneFalse) {
    Results first, second;
    ads.ShowRewardedVideo(first.Callback());
    // Replacing the waiting request answers it false; otherwise the first caller would never hear
    // back, as the network's one result goes to the second.
    ads.ShowRewardedVideo(second.Callback());
    network->GrantReward();
    network->GrantReward();  // the second report finds nothing waiting
    engine.Step(0.02f);
    EXPECT_EQ(first.values, (std::vector<bool>{false}));
    EXPECT_EQ(second.values, (std::vector<bool>{true}));
}

// Six threads queue 500 tasks each, 3000 in total, and each reports a reward at i = 0, 100, 200,
// 300 and 400. Of those 30 reports just one may find the request waiting.
TEST_F(AdsManagerTest, ConcurrentReportsDeliverOneRewardAndEveryTaskInEachThreadsOrder) {
    SKIP_WITHOUT_THREADS();
    constexpr int kThreads = 6;
    constexpr int kTasks = 500;
    ads.ShowRewardedVideo(results.Callback());
    // Sized before the threads start and filled by the queued tasks without a lock, which holds
    // only if the tasks run on the main thread alone.
    std::vector<std::vector<int>> seen(kThreads);
    bool tasksOnMain = true;
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::thread> sdkThreads;
    for (int t = 0; t < kThreads; ++t)
        sdkThreads.emplace_back([&, t] {
            for (int i = 0; i < kTasks; ++i) {
                // t and i are captured by value because the loop has usually moved on by the time
                // the task runs.
                ads.RunOnMainThread([&, t, i] {
                    tasksOnMain = tasksOnMain && std::this_thread::get_id() == mainThread;
                    seen[size_t(t)].push_back(i);
                });
                if (i % 100 == 0) network->GrantReward();
            }
        });
    // Frames go on while the SDK threads report.
    auto delivered = [&] {
        size_t n = 0;
        for (const auto& s : seen) n += s.size();
        return n;
    };
    while (delivered() < size_t(kThreads * kTasks)) engine.Step(0.001f);
    for (std::thread& t : sdkThreads) t.join();
    // One more frame gives a wrongly queued second reward the chance to show up before the answers
    // are counted.
    engine.Step(0.001f);
    EXPECT_EQ(results.values, (std::vector<bool>{true}));
    EXPECT_TRUE(results.allOnMain);
    EXPECT_TRUE(tasksOnMain);
    for (const auto& s : seen) {
        // Stops the test on a wrong count, so the loop below cannot index past the end.
        ASSERT_EQ(s.size(), size_t(kTasks));
        for (int i = 0; i < kTasks; ++i) ASSERT_EQ(s[size_t(i)], i);
    }
}

// The steps share one manager, so each depends on those before it. The first interstitial appears
// at level 4; 30 + 29.5 + 0.5 s later the gap is exactly 60 s, refused while nothing is loaded and
// granted once something is. The next request starts a new gap and is refused.
TEST_F(AdsManagerTest, InterstitialsWaitForTheFourthLevelAndKeepSixtySecondsApart) {
    struct Step {
        float advance;  // seconds of unscaled time before the request
        int32_t level;
        bool loaded;
        bool shown;
    };
    const Step steps[] = {
        {0, 1, true, false},     {0, 2, true, false}, {0, 3, true, false}, {0, 4, true, true},  // first one
        {30, 5, true, false},                                                                   // 30 s later: too soon
        {29.5f, 5, true, false},                                                                // 59.5 s
        {0.5f, 5, false, false},                                                                // 60 s, but none loaded
        {0, 6, true, true},                                                                     // 60 s and loaded
        {0, 7, true, false},                                                                    // right after
    };
    engine.GetClock().SetTimeScale(0.0f);  // the spacing is in real time
    int shown = 0;
    for (const Step& s : steps) {
        if (s.advance > 0) engine.Step(s.advance);
        level = s.level;
        network->interstitialLoaded = s.loaded;
        Results answer;
        ads.ShowInterstitial([&](bool displayed) { answer.values.push_back(displayed); });
        const int before = shown;
        // calls keeps growing across the steps, so the difference from the previous total tells
        // whether this request reached the network.
        shown = int(std::count(network->calls.begin(), network->calls.end(), "ShowInterstitial"));
        EXPECT_EQ(shown - before, s.shown ? 1 : 0) << "level " << s.level << " at +" << s.advance;
        // A zero-length step runs the queued refusal without adding to the 60 s gap, and does so
        // while answer, captured by reference, still exists.
        engine.Step(0.0f);
        // A refused request says so; a shown one hears from the network, if it reports.
        EXPECT_EQ(answer.values, s.shown ? std::vector<bool>{} : std::vector<bool>{false});
    }
}

TEST_F(AdsManagerTest, TheNetworksInterstitialReportArrivesOnTheMainThreadOnce) {
    // The lowest level at which an interstitial is let through; at the fixture's level 1 the
    // network would never get the callback.
    level = 4;
    std::vector<bool> answers;
    ads.ShowInterstitial([&](bool displayed) { answers.push_back(displayed); });
    ASSERT_TRUE(network->lastInterstitialCallback);
    network->lastInterstitialCallback(true);
    network->lastInterstitialCallback(true);
    EXPECT_TRUE(answers.empty());
    engine.Step(0.02f);
    EXPECT_EQ(answers, (std::vector<bool>{true}));
}

TEST(AdsManagerPolicyTest, WithoutALevelSourceNoInterstitialIsShown) {
    Engine engine;
    auto& ads = engine.AddService<AdsManager>(engine);
    auto owned = std::make_unique<FakeNetwork>();
    FakeNetwork& net = *owned;
    ads.SetProviderHandler(std::move(owned));
    ads.Init();
    // The fake has an interstitial loaded, so the missing level source is what holds it back.
    ads.ShowInterstitial();
    EXPECT_EQ(std::count(net.calls.begin(), net.calls.end(), "ShowInterstitial"), 0);
}

TEST_F(AdsManagerTest, DelayedMainThreadWorkWaitsItsTimeInRealSeconds) {
    bool ran = false;
    ads.RunOnMainThread([&] { ran = true; }, 2.0f);
    engine.GetClock().SetTimeScale(0.0f);
    engine.Step(0.5f);  // picked up here: due 2 s later
    engine.Step(1.0f);
    EXPECT_FALSE(ran);
    // The delay counts from the frame that picked the work up: 1 s had passed after the previous
    // step, and this one brings it to the full 2 s.
    engine.Step(1.0f);
    EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace Kelvane
