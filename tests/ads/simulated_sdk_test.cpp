/*
 * Checks a simulated ad SDK against a clock moved by hand, so seconds of loading pass without
 * waiting. Calls on the SDK queue their answers in a ManualSdkDispatcher, and Advance runs what
 * has come due, which raises events that the tests record in strings, lists or counters. A test
 * therefore subscribes first, initialises the SDK, lets the init delay pass, and then loads, shows
 * and closes ads with an Advance between the steps. The queue, the event type and the named
 * behaviours are also tested by themselves.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/sdk/sdk_dispatcher.h"
#include "platform/sdk/sdk_event.h"
#include "platform/sdk/simulated_mediation_sdk.h"

namespace Kelvane {
namespace {

using ::testing::ElementsAre;

TEST(ManualSdkDispatcherTest, RunsDueWorkInDueOrderWithTiesInPostOrderAndWorkPostedOnTheWay) {
    ManualSdkDispatcher dispatcher;
    std::vector<std::string> ran;
    auto note = [&](std::string name) {
        return [&, name] { ran.push_back(name + "@" + std::to_string(dispatcher.Now())); };
    };
    dispatcher.Post(2.0, note("c"));
    dispatcher.Post(1.0, note("a"));
    dispatcher.Post(1.0, note("b"));
    dispatcher.Post(0.5, [&] {
        note("first")();
        dispatcher.Post(1.0, note("posted"));  // due at 1.5: still within this advance
        dispatcher.Post(5.0, note("later"));
    });
    EXPECT_EQ(dispatcher.SecondsToNextDue(), 0.5);
    dispatcher.Advance(2.0);
    EXPECT_THAT(ran, ElementsAre("first@0.500000", "a@1.000000", "b@1.000000", "posted@1.500000", "c@2.000000"));
    EXPECT_EQ(dispatcher.Now(), 2.0);
    // "later" was posted at 0.5 with a delay of 5.0, so it is due at 5.5 and outlasts an advance
    // that ends at 2.0.
    EXPECT_EQ(dispatcher.Pending(), 1u);
    EXPECT_EQ(dispatcher.SecondsToNextDue(), 3.5);  // "later", due at 5.5: what a sleeping front end waits for
    // Ends exactly at 5.5: work due at the very end of an advance still runs.
    dispatcher.Advance(3.5);
    EXPECT_EQ(ran.back(), "later@5.500000");
    EXPECT_EQ(dispatcher.Pending(), 0u);
    EXPECT_EQ(dispatcher.SecondsToNextDue(), std::numeric_limits<double>::infinity());
}

TEST(SdkEventTest, HandlersRunInOrderAndMayUnsubscribeThemselvesWhileRaised) {
    SdkEvent<int> event;
    std::vector<std::string> calls;
    // Declared ahead of Subscribe because the handler captures it by reference and needs the token
    // when the event is raised, by which time the assignment is done.
    SdkEvent<int>::Token first = 0;
    first = event.Subscribe([&](int value) {
        calls.push_back("first " + std::to_string(value));
        event.Unsubscribe(first);
    });
    const auto second = event.Subscribe([&](int value) { calls.push_back("second " + std::to_string(value)); });
    EXPECT_NE(first, 0u);
    EXPECT_NE(first, second);
    // The first handler removes itself during this raise, and the second must still get the 1. The
    // next raise then reaches the second alone.
    event.Raise(1);
    event.Raise(2);
    // Tokens that belong to no subscriber are ignored: the count below stays at 1.
    event.Unsubscribe(0);
    event.Unsubscribe(second + 100);
    EXPECT_THAT(calls, ElementsAre("first 1", "second 1", "second 2"));
    EXPECT_EQ(event.SubscriberCount(), 1u);
}

// One row of expected settings for a mode name; the delays are in seconds on the dispatcher's
// clock. "fail" has a fill rate of 1.0, so its loads succeed and the trouble comes at display.
struct ModeCase {
    const char* mode;
    double initDelay, loadDelay, fillRate;
    bool failToDisplay;
};

TEST(SimulatedSdkBehaviourTest, ModesNameTheseBehavioursAndAnythingElseIsRefused) {
    const ModeCase cases[] = {{"always", 0.5, 1.0, 1.0, false},
                              {"never", 0.5, 1.0, 0.0, false},
                              {"slow", 3.0, 8.0, 1.0, false},
                              {"fail", 0.5, 1.0, 1.0, true}};
    for (const ModeCase& c : cases) {
        const SimulatedSdkBehaviour behaviour = SimulatedSdkBehaviourForMode(c.mode);
        EXPECT_EQ(behaviour.initDelay, c.initDelay) << c.mode;
        EXPECT_EQ(behaviour.loadDelay, c.loadDelay) << c.mode;
        EXPECT_EQ(behaviour.fillRate, c.fillRate) << c.mode;
        EXPECT_EQ(behaviour.failToDisplay, c.failToDisplay) << c.mode;
        EXPECT_EQ(behaviour.loadError, MediationErrorCode::NoFill) << c.mode;
    }
    // Names are matched with their case, so "Always" is not "always".
    EXPECT_THROW(SimulatedSdkBehaviourForMode("Always"), std::invalid_argument);
    EXPECT_THROW(SimulatedSdkBehaviourForMode(""), std::invalid_argument);
}

// The outcomes of `loads` interstitial loads, one after another.
std::string FillPattern(SimulatedSdkBehaviour behaviour, int loads) {
    ManualSdkDispatcher dispatcher;
    SimulatedMediationSdk sdk(behaviour, dispatcher);
    std::string pattern;
    sdk.interstitial.loaded.Subscribe([&](const std::string&, const MediationAdInfo&) { pattern += 'F'; });
    sdk.interstitial.loadFailed.Subscribe([&](const std::string&, const MediationErrorInfo&) { pattern += '-'; });
    sdk.InitializeSdk();
    // Loads are refused until the init delay has passed.
    dispatcher.Advance(behaviour.initDelay);
    for (int i = 0; i < loads; ++i) {
        sdk.LoadInterstitial("1");
        dispatcher.Advance(behaviour.loadDelay);
        // A filled ad is shown and closed within its own turn, so that the next load asks for a
        // new one instead of meeting an ad already held.
        if (sdk.IsInterstitialReady("1")) {
            sdk.ShowInterstitial("1");
            sdk.OnTestAdClosed(TestAdType::Interstitial);
        }
        // Runs what is due right now, without moving the clock, before the next load.
        dispatcher.Advance(0.0);
    }
    return pattern;
}

TEST(SimulatedMediationSdkTest, FillDrawsFollowTheRateAndTheSeed) {
    SimulatedSdkBehaviour half;
    half.fillRate = 0.5;
    const std::string pattern = FillPattern(half, 40);
    // One letter per load: a load that got no answer, or two, would change the length.
    ASSERT_EQ(pattern.size(), 40u);
    EXPECT_NE(pattern.find('F'), std::string::npos);
    EXPECT_NE(pattern.find('-'), std::string::npos);
    // FillPattern builds a new SDK on every call, so the draws start again from the seed.
    EXPECT_EQ(FillPattern(half, 40), pattern) << "the same seed draws the same";
    half.seed = 2;
    EXPECT_NE(FillPattern(half, 40), pattern);
    EXPECT_EQ(FillPattern(SimulatedSdkBehaviourForMode("never"), 5), "-----");
}

TEST(SimulatedMediationSdkTest, RefusesLoadsBeforeItStartsAndAnswersALoadOnItsWayOnce) {
    ManualSdkDispatcher dispatcher;
    SimulatedMediationSdk sdk(SimulatedSdkBehaviourForMode("always"), dispatcher);
    int loaded = 0;
    sdk.rewarded.loaded.Subscribe([&](const std::string& id, const MediationAdInfo& info) {
        EXPECT_EQ(id, "r");
        EXPECT_EQ(info.adUnitId, "r");
        ++loaded;
    });
    sdk.LoadRewardedAd("r");
    sdk.InitializeSdk();
    // Long enough for init (0.5) and a load (1.0) together, so the early request was dropped, not
    // merely delayed until the SDK was up.
    dispatcher.Advance(2.0);
    EXPECT_EQ(loaded, 0);
    EXPECT_TRUE(sdk.IsInitialized());
    sdk.LoadRewardedAd("r");
    dispatcher.Advance(0.5);
    // Asked at 2.5 while the load from 2.0 is still on its way, due at 3.0. An answer of its own
    // would come at 3.5, within the advance to 4.5, and make the count 2.
    sdk.LoadRewardedAd("r");
    dispatcher.Advance(2.0);
    EXPECT_EQ(loaded, 1);
    // Requests are counted even when refused or joined to a load already running: one before init,
    // one answered, one repeated.
    EXPECT_EQ(sdk.LoadRequests(TestAdType::Rewarded), 3);
    EXPECT_TRUE(sdk.IsRewardedAdReady("r"));
    EXPECT_FALSE(sdk.IsRewardedAdReady("other")) << "held for the id it was loaded for";
    EXPECT_FALSE(sdk.IsInterstitialReady("r"));
}

TEST(SimulatedMediationSdkTest, ShowingWhatIsNotReadyOrOverAnotherAdFailsToDisplay) {
    ManualSdkDispatcher dispatcher;
    SimulatedMediationSdk sdk(SimulatedSdkBehaviourForMode("always"), dispatcher);
    std::vector<std::string> events;
    sdk.interstitial.displayed.Subscribe(
        [&](const std::string&, const MediationAdInfo&) { events.push_back("displayed"); });
    sdk.interstitial.displayFailed.Subscribe(
        [&](const std::string&, const MediationErrorInfo& error, const MediationAdInfo&) {
            events.push_back(std::string(MediationErrorCodeName(error.code)));
        });
    // Both ad types write to the same list, so it also shows the order between them.
    sdk.appOpen.displayed.Subscribe([&](const std::string&, const MediationAdInfo&) { events.push_back("appOpen"); });
    sdk.InitializeSdk();
    dispatcher.Advance(1.0);
    // Nothing has been loaded yet, which gives the "FullscreenAdNotReady" entry.
    sdk.ShowInterstitial("i");
    dispatcher.Advance(0.0);
    sdk.LoadInterstitial("i");
    sdk.LoadAppOpenAd("a");
    dispatcher.Advance(1.0);
    sdk.ShowAppOpenAd("a");
    // The interstitial is loaded by now, but the app open ad is on screen, so the error is a
    // different one.
    sdk.ShowInterstitial("i");
    dispatcher.Advance(0.0);
    // The screen has to be free again before the last show can succeed. The interstitial is also
    // loaded anew, so the result does not depend on what the refused show did with the first one.
    sdk.OnTestAdClosed(TestAdType::AppOpen);
    sdk.LoadInterstitial("i");
    dispatcher.Advance(1.0);
    sdk.ShowInterstitial("i");
    dispatcher.Advance(0.0);
    EXPECT_THAT(events, ElementsAre("FullscreenAdNotReady", "appOpen", "FullscreenAdAlreadyShowing", "displayed"));
}

TEST(SimulatedMediationSdkTest, WorkStillQueuedWhenTheSdkGoesDoesNothing) {
    ManualSdkDispatcher dispatcher;
    // Held by pointer so that it can be destroyed while the dispatcher, with its queued work,
    // lives on.
    auto sdk = std::make_unique<SimulatedMediationSdk>(SimulatedSdkBehaviourForMode("always"), dispatcher);
    sdk->InitializeSdk();
    dispatcher.Advance(1.0);
    sdk->LoadInterstitial("i");
    sdk->LoadRewardedAd("r");
    // Makes sure both loads are really waiting; otherwise the rest would prove nothing.
    ASSERT_EQ(dispatcher.Pending(), 2u);
    sdk.reset();
    dispatcher.Advance(5.0);  // would raise the events of the destroyed SDK (AddressSanitizer)
    EXPECT_EQ(dispatcher.Pending(), 0u);
}

TEST(MediationErrorInfoTest, TextFormNamesTheCodeAndItsNumber) {
    // The extra parentheses keep the preprocessor from splitting the macro's arguments at the
    // comma inside the braces.
    EXPECT_EQ((MediationErrorInfo{MediationErrorCode::NoFill, "No ad"}).ToString(), "NoFill (204): No ad");
    EXPECT_EQ((MediationErrorInfo{MediationErrorCode::NoNetwork, ""}).ToString(), "NoNetwork (-1009)");
    EXPECT_EQ(TestAdTypeName(TestAdType::AppOpen), "appOpen");
}

}  // namespace
}  // namespace Kelvane
