#pragma once
// The ads manager's provider handler for the ad-mediation SDK: initialises the SDK with the
// game's key, loads and reloads its ads, shows them when the manager asks, logs every SDK event
// and turns the end of a rewarded video into the manager's rewarded-video result.
//
// Threads: the SDK may report on any thread. Its event handlers here touch nothing of the game:
// they hand the event to an inbox that the ads manager empties on the main thread at each of its
// drains (while the handler lives), so every log, manager event, result and reload happens there.
// The SDK calls back into the inbox only, never into the manager, so the manager and this
// handler may go away while the SDK still reports (in whatever order the engine drops its
// services); the SDK itself must outlive the handler, whose destructor unsubscribes from it.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ads/mediation_ads_container.h"
#include "platform/framework/ads/ad_provider_handler.h"
#include "platform/sdk/mediation_sdk.h"

class MediationAdsHandler final : public Kelvane::AdProviderHandler {
public:
    MediationAdsHandler(Kelvane::MediationSdk& sdk, std::string mediationSdkKey);
    ~MediationAdsHandler() override;

    void Init(const Kelvane::AdsSettings& settings) override;
    void SetGDPR(bool state) override;

    // Shows a ready app-open ad first (see ShowAdIfReady).
    void ShowBanner() override;
    void HideBanner() override;
    // Only hides it: a later ShowBanner shows the same banner again.
    void DestroyBanner() override;

    void RequestInterstitial() override;
    // Shows one only if the SDK has one ready; the callback is not used.
    void ShowInterstitial(Kelvane::InterstitialCallback callback) override;
    // Whether the SDK has an interstitial ready now.
    bool IsInterstitialLoaded() const override;

    void RequestRewardedVideo() override;
    // The result goes to the manager's rewarded-video entries: true when the reward event comes;
    // a display failure when the video fails to display or none is ready (at once); false when
    // it was closed and no reward came within kRewardAfterHiddenSeconds of the close (some
    // networks report the reward after the close).
    void ShowRewardedVideo(Kelvane::RewardedVideoCallback callback) override;
    // Whether the SDK has a rewarded video ready now.
    bool IsRewardedVideoLoaded() const override;

    // The Android ad-unit ids of the ads settings' container, read at every call; empty
    // without a container.
    std::string GetBannerID() const;
    std::string GetInterstitialID() const;
    std::string GetRewardedVideoID() const;
    std::string GetAppOpenAdsID() const;

    // How long after a rewarded video's close its reward may still come (unscaled seconds).
    static constexpr float kRewardAfterHiddenSeconds = 1.0f;

    // Failed interstitial loads since the last successful one.
    int32_t InterstitialRetryAttempt() const { return interstitialRetryAttempt.load(); }
    // Failed rewarded-video loads since the last successful one (a count of their own: the two
    // types fill independently).
    int32_t RewardedRetryAttempt() const { return rewardedRetryAttempt.load(); }
    // An app-open ad has been displayed in this run.
    bool AppOpenAdsDisplayed() const { return appOpenAdsDisplayed.load(); }

private:
    struct Inbox;

    // Subscribes `onMainThread` to the SDK's `event`: the event is queued in the inbox and
    // handled on the main thread. The destructor unsubscribes it.
    template <class... Args, class Work>
    uint64_t Subscribe(Kelvane::SdkEvent<Args...>& event, Work onMainThread);
    // Runs `work` on the main thread after `delaySeconds` of unscaled time, while this lives.
    void Later(std::function<void()> work, float delaySeconds);
    static void Log(std::string_view text);

    void OnSdkInitialized();
    void SetUpInterstitials();
    void SetUpRewardedVideos();
    void SetUpBanner();
    void SetUpAppOpenAds();

    void LoadInterstitial();
    void ShowInterstitialIfReady();
    void OnInterstitialLoadFailed(const Kelvane::MediationErrorInfo& error);

    void LoadRewardedAd();
    void ShowRewardedAd();
    void OnRewardedAdLoadFailed(const Kelvane::MediationErrorInfo& error);
    void OnRewardedAdHidden();
    // The one result of the video shown last: rewarded, or not (a display failure when
    // `displayFailed`); later ends of the same video are ignored.
    void OnRewardedAdEnded(bool rewarded, bool displayFailed = false);

    void BannerVisibility(bool showBanner);

    void ShowAdIfReady();
    void SubscribeAppOpenLoaded();
    void AppOpen_OnAdLoadedEvent();

    const MediationAdsContainer* Container() const;

    Kelvane::MediationSdk& sdk_;
    const std::string MediationSdkKey;
    std::atomic<int32_t> interstitialRetryAttempt{0};
    std::atomic<int32_t> rewardedRetryAttempt{0};
    std::atomic<bool> appOpenAdsDisplayed{false};

    std::shared_ptr<Inbox> inbox_;
    std::vector<std::function<void()>> unsubscribes_;
    // Main thread only:
    uint64_t appOpenLoadedToken_ = 0;  // the one subscription of AppOpen_OnAdLoadedEvent
    bool rewardedResultGiven_ = true;  // the last rewarded video shown has had its result
    uint64_t rewardedShows_ = 0;       // counts the shows, so that a close's grace knows its video
    bool inboxAdded_ = false;          // to the manager, which empties it at each drain
};
