/*
 * Finishes initialisation inside Init and answers both show calls with false before they return,
 * so a waiting caller moves on at once.
 */
#include "platform/framework/ads/no_ads_handler.h"

namespace Kelvane {

void NoAdsHandler::Init(const AdsSettings& settings) {
    adsSettings = &settings;
    SetInitialized();
    ReportModuleInitialized();
}

void NoAdsHandler::ShowInterstitial(InterstitialCallback callback) {
    if (callback) callback(false);
}

void NoAdsHandler::ShowRewardedVideo(RewardedVideoCallback callback) {
    if (callback) callback(false);
}

}  // namespace Kelvane
