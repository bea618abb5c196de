#pragma once
// The ad-mediation SDK's ids for one app: a record of the ads settings. Every id is a per-app
// setting; a new record holds the same placeholder in each, to be replaced by the app's own.
// The handler reads the Android ad-unit ids only.
#include <string>
#include <string_view>

#include "platform/framework/ads/ads_module.h"
#include "platform/framework/ads/ads_settings.h"

class MediationAdsContainer : public Kelvane::AdsProviderSettings {
public:
    static constexpr std::string_view kPlaceholderId = "1234567";

    std::string androidAppID{kPlaceholderId};
    std::string iOSAppID{kPlaceholderId};
    std::string androidBannerAdsId{kPlaceholderId};
    std::string iosBannerAdsId{kPlaceholderId};
    Kelvane::BannerPosition bannerPosition = Kelvane::BannerPosition::Bottom;
    std::string androidInterstitialAdsId{kPlaceholderId};
    std::string iosInterstitialAdsId{kPlaceholderId};
    std::string androidRewardAdsId{kPlaceholderId};
    std::string iosRewardAdsId{kPlaceholderId};
    std::string androidAppOpenAdsId{kPlaceholderId};
    std::string iosAppOpenAdsId{kPlaceholderId};

    const std::string& AndroidAppID() const { return androidAppID; }
    const std::string& IOSAppID() const { return iOSAppID; }
    const std::string& AndroidBannerAdsId() const { return androidBannerAdsId; }
    const std::string& IosBannerAdsId() const { return iosBannerAdsId; }
    const std::string& AndroidInterstitialAdsId() const { return androidInterstitialAdsId; }
    const std::string& IosInterstitialAdsId() const { return iosInterstitialAdsId; }
    const std::string& AndroidRewardAdsId() const { return androidRewardAdsId; }
    const std::string& IosRewardAdsId() const { return iosRewardAdsId; }
    const std::string& AndroidAppOpenAdsId() const { return androidAppOpenAdsId; }
    const std::string& IosAppOpenAdsId() const { return iosAppOpenAdsId; }
};
