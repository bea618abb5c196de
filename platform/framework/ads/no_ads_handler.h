#pragma once
// The provider handler used while no ad network is wired: it is ready at once and never has
// an ad, so interstitials are skipped and rewarded videos answer "no reward".
#include "platform/framework/ads/ad_provider_handler.h"

namespace Kelvane {

class NoAdsHandler final : public AdProviderHandler {
public:
    NoAdsHandler() : AdProviderHandler(AdsModule::None) {}

    void Init(const AdsSettings& settings) override;
    void SetGDPR(bool) override {}
    void ShowBanner() override {}
    void HideBanner() override {}
    void DestroyBanner() override {}
    void RequestInterstitial() override {}
    void ShowInterstitial(InterstitialCallback callback) override;
    bool IsInterstitialLoaded() const override { return false; }
    void RequestRewardedVideo() override {}
    void ShowRewardedVideo(RewardedVideoCallback callback) override;
    bool IsRewardedVideoLoaded() const override { return false; }
};

}  // namespace Kelvane
