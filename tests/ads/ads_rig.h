#pragma once
// A real engine and ads manager driving the mediation handler over the simulated SDK, for the
// ads tests. The rig's presenter records what the SDK draws; the test stands in for the player by
// calling the SDK's presenter entries (reward earned, close button).
//
//   ManualSdkDispatcher dispatcher;
//   AdsRig rig(dispatcher, SimulatedSdkBehaviourForMode("always"));
//   rig.ads.Init();
//   rig.RunFor(dispatcher, 2.0);   // frames of kFrame seconds, the dispatcher kept in step
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ads/mediation_ads_container.h"
#include "ads/mediation_ads_handler.h"
#include "platform/engine/engine.h"
#include "platform/framework/ads/ads_manager.h"
#include "platform/sdk/sdk_dispatcher.h"
#include "platform/sdk/simulated_mediation_sdk.h"

namespace Kelvane::AdsTesting {

// 86 letters and digits, unlike anything the handler logs.
inline const std::string kTestSdkKey = "Zq9" + std::string(80, 'k') + "Xw7";

// Distinct ids per ad type, so that an ad asked for under another type's id shows.
inline constexpr std::string_view kBannerId = "1000001";
inline constexpr std::string_view kInterstitialId = "1000002";
inline constexpr std::string_view kRewardedId = "1000003";
inline constexpr std::string_view kAppOpenId = "1000004";

inline AdsSettings TestSettings(bool showBannerOnStart = true) {
    AdsSettings settings;
    settings.systemLogs = true;
    settings.showBannerOnStart = showBannerOnStart;
    settings.interstitialFirstLevel = 1;
    settings.interstitialMinInterval = 0.0f;
    auto container = std::make_shared<MediationAdsContainer>();
    container->androidBannerAdsId = kBannerId;
    container->androidInterstitialAdsId = kInterstitialId;
    container->androidRewardAdsId = kRewardedId;
    container->androidAppOpenAdsId = kAppOpenId;
    settings.providerSettings.push_back(container);
    return settings;
}

// The ads' drawing side: may be called from any thread, as the SDK allows.
class RecordingPresenter final : public TestAdPresenter {
public:
    void ShowFullScreen(TestAdType type, float) override {
        std::lock_guard lock(mutex_);
        fullScreen_.push_back(type);
    }
    void SetBannerVisible(bool visible) override {
        std::lock_guard lock(mutex_);
        banner_.push_back(visible);
    }
    int FullScreenCount(TestAdType type) const {
        std::lock_guard lock(mutex_);
        int count = 0;
        for (TestAdType shown : fullScreen_) count += shown == type ? 1 : 0;
        return count;
    }
    std::vector<bool> BannerCalls() const {
        std::lock_guard lock(mutex_);
        return banner_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<TestAdType> fullScreen_;
    std::vector<bool> banner_;
};

class AdsRig {
public:
    static constexpr float kFrame = 0.25f;

    AdsRig(SdkDispatcher& dispatcher, SimulatedSdkBehaviour behaviour, AdsSettings settings = TestSettings(),
           std::string sdkKey = kTestSdkKey)
        : sdk(behaviour, dispatcher), ads(engine.AddService<AdsManager>(engine, std::move(settings))) {
        sdk.SetPresenter(&presenter);
        auto owned = std::make_unique<MediationAdsHandler>(sdk, std::move(sdkKey));
        handler = owned.get();
        ads.SetProviderHandler(std::move(owned));
        ads.SetLevelSource([] { return 10; });
        // Subscribed after the manager: the end-of-frame hook below runs after its queue.
        engine.Hook(FrameStage::Tweens) += Delegate<void()>::Bind<&AdsRig::EnterFrame>(this);
        engine.Hook(FrameStage::EndOfFrame) += Delegate<void()>::Bind<&AdsRig::LeaveFrame>(this);
    }
    ~AdsRig() {
        engine.Hook(FrameStage::Tweens) -= Delegate<void()>::Bind<&AdsRig::EnterFrame>(this);
        engine.Hook(FrameStage::EndOfFrame) -= Delegate<void()>::Bind<&AdsRig::LeaveFrame>(this);
    }
    AdsRig(const AdsRig&) = delete;
    AdsRig& operator=(const AdsRig&) = delete;

    // One frame, then the dispatcher brought to the same time.
    void Frame(ManualSdkDispatcher& dispatcher) {
        engine.Step(kFrame);
        dispatcher.Advance(kFrame);
    }
    void RunFor(ManualSdkDispatcher& dispatcher, double seconds) {
        for (double t = 0.0; t < seconds; t += kFrame) Frame(dispatcher);
    }
    double Now() const { return engine.GetClock().UnscaledTimePrecise(); }

    // What the game's callbacks got, and whether each came on the main thread during a frame.
    struct Results {
        std::vector<bool> values;
        bool allInFrame = true;
        bool allOnMain = true;
    };
    RewardedVideoCallback Record(Results& results) {
        return [this, &results](bool rewarded) {
            results.allInFrame = results.allInFrame && inFrame_;
            results.allOnMain = results.allOnMain && std::this_thread::get_id() == mainThread_;
            results.values.push_back(rewarded);
        };
    }

    RecordingPresenter presenter;  // before the SDK, which draws through it
    SimulatedMediationSdk sdk;     // outlives the engine: the handler unsubscribes from it
    Engine engine;
    AdsManager& ads;
    MediationAdsHandler* handler = nullptr;

private:
    void EnterFrame() { inFrame_ = true; }
    void LeaveFrame() { inFrame_ = false; }

    bool inFrame_ = false;
    std::thread::id mainThread_ = std::this_thread::get_id();
};

// How a shown rewarded video ends, and the one result the game must get: watched to its end, closed
// early, or failing to display. The handler's tests and its worker-thread tests run the same table.
struct RewardedCase {
    const char* name;
    const char* mode;
    bool watchToTheEnd;
    bool expected;
};

inline const auto kRewardedEnds = ::testing::Values(RewardedCase{"WatchedToTheEnd", "always", true, true},
                                                    RewardedCase{"ClosedEarly", "always", false, false},
                                                    RewardedCase{"FailsToDisplay", "fail", true, false});

inline std::string RewardedCaseName(const ::testing::TestParamInfo<RewardedCase>& info) { return info.param.name; }

}  // namespace Kelvane::AdsTesting
