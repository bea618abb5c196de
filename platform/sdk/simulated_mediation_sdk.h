#pragma once
// An ad-mediation SDK that serves test ads: for the desktop and web builds, the headless
// driver and tests. It initialises and loads after configurable delays, fills by a seeded
// draw, holds one ready ad per type, draws its ads through a TestAdPresenter and reports every
// event through an SdkDispatcher (so from a worker thread when the dispatcher has one).
//
// Lifetime: the dispatcher may outlive the SDK. Work the SDK posts holds a shared liveness
// token and does nothing once the SDK is destroyed, so no work of its own runs after the
// destructor returns (work already running on a dispatcher's thread finishes before it does).
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <string_view>

#include "platform/sdk/mediation_sdk.h"
#include "platform/sdk/sdk_dispatcher.h"
#include "platform/sdk/test_ad_presenter.h"

namespace Kelvane {

struct SimulatedSdkBehaviour {
    double initDelay = 0.5;  // seconds from InitializeSdk to onSdkInitialized
    double loadDelay = 1.0;  // seconds from a load request to loaded / loadFailed
    double fillRate = 1.0;   // chance that a load fills (0: never, 1: always)
    MediationErrorCode loadError = MediationErrorCode::NoFill;
    bool failToDisplay = false;    // every full-screen show reports displayFailed instead
    float rewardedSeconds = 5.0f;  // the test video's countdown
    uint64_t seed = 1;             // the fill draws
};

// "always" (fill 1), "never" (fill 0, NoFill), "slow" (fill 1, loads take 8 s, init 3 s),
// "fail" (fill 1, every show fails to display); std::invalid_argument for anything else.
SimulatedSdkBehaviour SimulatedSdkBehaviourForMode(std::string_view mode);
// The modes SimulatedSdkBehaviourForMode takes, for usage texts, and whether `mode` is one.
inline constexpr std::string_view kSimulatedSdkModes = "always|never|slow|fail";
bool IsSimulatedSdkMode(std::string_view mode);

class SimulatedMediationSdk final : public MediationSdk {
public:
    static constexpr std::string_view kNetworkName = "TestNetwork";

    SimulatedMediationSdk(SimulatedSdkBehaviour behaviour, SdkDispatcher& dispatcher);
    ~SimulatedMediationSdk() override;  // no work of its own runs after this

    // Null: ads "show" with nothing drawn (tests). The presenter must outlive the SDK or be
    // replaced first.
    void SetPresenter(TestAdPresenter* presenter);
    // Any thread; applies to later requests. A new seed restarts the fill draws.
    void SetBehaviour(SimulatedSdkBehaviour behaviour);
    SimulatedSdkBehaviour Behaviour() const;

    void SetSdkKey(std::string key) override;
    void InitializeSdk() override;
    bool IsInitialized() const override;

    // One ad per type is held once loaded; a show consumes it. A load asked while one is on its
    // way is answered by that one; one asked while an ad is held is answered by the held ad.
    // Requests before onSdkInitialized are refused, as a phone SDK refuses them (only counted).
    void LoadInterstitial(const std::string& adUnitId) override;
    bool IsInterstitialReady(const std::string& adUnitId) const override;
    void ShowInterstitial(const std::string& adUnitId) override;

    void LoadRewardedAd(const std::string& adUnitId) override;
    bool IsRewardedAdReady(const std::string& adUnitId) const override;
    void ShowRewardedAd(const std::string& adUnitId) override;

    void LoadAppOpenAd(const std::string& adUnitId) override;
    bool IsAppOpenAdReady(const std::string& adUnitId) const override;
    void ShowAppOpenAd(const std::string& adUnitId) override;

    // Creating a banner loads it (banner.loaded follows after the load delay). It is drawn while
    // shown; a ShowBanner asked before the banner exists is kept and applies once it is created.
    void CreateBanner(const std::string& adUnitId, MediationBannerPosition position) override;
    void SetBannerBackgroundColor(const std::string& adUnitId, MediationColor color) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;

    // The presenter's entries (main thread), which post the SDK's events through the dispatcher:
    // the rewarded countdown reached 0: rewardReceived.
    void OnTestAdRewardEarned();
    // The close button: hidden (a rewarded video closed before its reward simply gets no
    // rewardReceived).
    void OnTestAdClosed(TestAdType type);

    // For tests and the state: how many loads of each type were asked for.
    int LoadRequests(TestAdType type) const;
    const std::string& SdkKey() const;  // what SetSdkKey was given (never logged)
    bool IsBannerCreated() const;
    bool IsBannerVisible() const;
    // The full-screen ad on screen (shown and not yet closed), if any.
    bool IsShowing(TestAdType type) const;

private:
    static constexpr int kTypeCount = 4;

    struct Slot {
        std::string adUnitId;
        bool loading = false;
        bool ready = false;
        bool showing = false;
        bool rewardGiven = false;
        int loadRequests = 0;
    };

    struct Liveness {
        std::mutex mutex;  // held while posted work runs, and by the destructor to end it
        bool alive = true;
    };

    void Load(TestAdType type, const std::string& adUnitId);
    bool IsReady(TestAdType type, const std::string& adUnitId) const;
    void Show(TestAdType type, const std::string& adUnitId);
    void FinishLoad(TestAdType type);
    MediationFullScreenEvents* FullScreenEvents(TestAdType type);
    MediationAdInfo InfoFor(const std::string& adUnitId) const;
    // Posts `work` to the dispatcher, to run only while this SDK lives.
    void PostGuarded(double delaySeconds, std::function<void()> work);

    SdkDispatcher& dispatcher_;
    std::shared_ptr<Liveness> liveness_ = std::make_shared<Liveness>();

    mutable std::mutex mutex_;  // guards everything below
    SimulatedSdkBehaviour behaviour_;
    std::mt19937_64 draws_;
    std::string sdkKey_;
    bool initializing_ = false;
    Slot slots_[kTypeCount];
    bool bannerCreated_ = false;
    bool bannerVisible_ = false;
    bool bannerLoaded_ = false;  // a banner ad filled: until then a shown banner draws nothing
    MediationColor bannerColor_;
    MediationBannerPosition bannerPosition_ = MediationBannerPosition::BottomCenter;

    std::atomic<bool> initialized_{false};
    std::atomic<TestAdPresenter*> presenter_{nullptr};
};

}  // namespace Kelvane
