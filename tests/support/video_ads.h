#pragma once
// An ads provider for tests of the game's rewarded videos: a video is ready every time, and each one
// ends with its reward earned or not, as the test says. Interstitials are never ready.
//
//   engine.AddService<AdsManager>(engine).SetProviderHandler(std::make_unique<TestVideos>(true));
#include "platform/framework/ads/ad_provider_handler.h"

namespace Kelvane::Testing {

class TestVideos final : public AdProviderHandler {
public:
    explicit TestVideos(bool rewarded) : AdProviderHandler(AdsModule::Mediation), rewarded_(rewarded) {}

    void Init(const AdsSettings&) override { SetInitialized(); }
    void SetGDPR(bool) override {}
    void ShowBanner() override {}
    void HideBanner() override {}
    void DestroyBanner() override {}
    void RequestInterstitial() override {}
    void ShowInterstitial(InterstitialCallback callback) override {
        if (callback) callback(false);
    }
    bool IsInterstitialLoaded() const override { return false; }
    void RequestRewardedVideo() override {}
    void ShowRewardedVideo(RewardedVideoCallback callback) override { callback(rewarded_); }
    bool IsRewardedVideoLoaded() const override { return true; }

private:
    bool rewarded_;
};

}  // namespace Kelvane::Testing
