#pragma once
// Base of a provider handler: the ads manager drives one ad network through it. The
// operations are called by the manager on the main thread; a network's SDK may report back
// on other threads, so what a handler does there is limited to flags, logs, SDK calls, the
// manager's events and the manager's thread-safe entries (OnRewardedVideoResult,
// RunOnMainThread).
#include <atomic>

#include "platform/framework/ads/ads_callbacks.h"
#include "platform/framework/ads/ads_module.h"
#include "platform/framework/ads/ads_settings.h"

namespace Kelvane {

class AdsManager;

class AdProviderHandler {
public:
    explicit AdProviderHandler(AdsModule moduleType) : moduleType_(moduleType) {}
    virtual ~AdProviderHandler() = default;
    AdProviderHandler(const AdProviderHandler&) = delete;
    AdProviderHandler& operator=(const AdProviderHandler&) = delete;

    AdsModule ModuleType() const { return moduleType_; }
    // Set when the network reports that it is ready (from any thread).
    bool IsInitialized() const { return isInitialized.load(std::memory_order_acquire); }

    virtual void Init(const AdsSettings& settings) = 0;
    virtual void SetGDPR(bool state) = 0;

    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void DestroyBanner() = 0;

    virtual void RequestInterstitial() = 0;
    // The callback may be called (from any thread) with whether the ad was displayed; the
    // manager brings it to the main thread. A handler may also leave it unused.
    virtual void ShowInterstitial(InterstitialCallback callback) = 0;
    virtual bool IsInterstitialLoaded() const = 0;

    virtual void RequestRewardedVideo() = 0;
    // The callback, when a handler uses it, is the manager's rewarded-video result entry.
    virtual void ShowRewardedVideo(RewardedVideoCallback callback) = 0;
    virtual bool IsRewardedVideoLoaded() const = 0;

protected:
    // The manager driving this handler; set before Init.
    AdsManager& Manager() const { return *manager_; }
    void SetInitialized() { isInitialized.store(true, std::memory_order_release); }
    // Logs "[AdsManager]: Module <name> has initialized!" when the settings ask for system
    // logs, then raises the manager's module-initialised event.
    void ReportModuleInitialized();

    const AdsSettings* adsSettings = nullptr;
    std::atomic<bool> isInitialized{false};

private:
    friend class AdsManager;
    AdsModule moduleType_;
    AdsManager* manager_ = nullptr;
};

}  // namespace Kelvane
