#pragma once
// What a phone's ad-mediation SDK offers the game: initialisation with the game's SDK key,
// interstitial, rewarded and app-open ads loaded and shown by ad-unit id, and one banner per
// ad-unit id. Its events may arrive on any thread; whoever subscribes takes its work to the
// main thread.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/sdk/sdk_event.h"

namespace Kelvane {

enum class MediationErrorCode : int32_t {
    Unspecified = -1,
    NoFill = 204,
    AdLoadFailed = -5001,
    NetworkError = -1000,
    NetworkTimeout = -1001,
    NoNetwork = -1009,
    FullscreenAdAlreadyShowing = -23,
    FullscreenAdNotReady = -24,
};

// The member's name ("NoFill", "AdLoadFailed", ...); "Unknown" for a value outside the list.
std::string_view MediationErrorCodeName(MediationErrorCode code);

struct MediationErrorInfo {
    MediationErrorCode code = MediationErrorCode::Unspecified;
    std::string message;
    // "<CodeName> (<number>): <message>", or without ": <message>" when there is none.
    std::string ToString() const;
};

struct MediationAdInfo {
    std::string adUnitId;
    std::string networkName;
    double revenue = 0.0;
};

struct MediationReward {
    std::string label;
    int32_t amount = 0;
};

enum class MediationBannerPosition : int32_t { TopCenter = 0, BottomCenter = 1 };

struct MediationColor {
    float r = 0, g = 0, b = 0, a = 0;
};

// Interstitial, rewarded and app-open ads. Every event carries the ad-unit id first.
struct MediationFullScreenEvents {
    SdkEvent<std::string, MediationAdInfo> loaded;
    SdkEvent<std::string, MediationErrorInfo> loadFailed;
    SdkEvent<std::string, MediationErrorInfo, MediationAdInfo> displayFailed;
    SdkEvent<std::string, MediationAdInfo> displayed;
    SdkEvent<std::string, MediationAdInfo> clicked;
    SdkEvent<std::string, MediationAdInfo> hidden;
    SdkEvent<std::string, MediationAdInfo> revenuePaid;
};

struct MediationRewardedEvents : MediationFullScreenEvents {
    SdkEvent<std::string, MediationReward, MediationAdInfo> rewardReceived;
};

struct MediationBannerEvents {
    SdkEvent<std::string, MediationAdInfo> loaded;
    SdkEvent<std::string, MediationErrorInfo> loadFailed;
    SdkEvent<std::string, MediationAdInfo> clicked;
    SdkEvent<std::string, MediationAdInfo> revenuePaid;
};

class MediationSdk {
public:
    MediationSdk() = default;
    virtual ~MediationSdk() = default;
    MediationSdk(const MediationSdk&) = delete;
    MediationSdk& operator=(const MediationSdk&) = delete;

    virtual void SetSdkKey(std::string key) = 0;
    virtual void InitializeSdk() = 0;
    virtual bool IsInitialized() const = 0;

    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
    virtual void ShowInterstitial(const std::string& adUnitId) = 0;

    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId) = 0;

    virtual void LoadAppOpenAd(const std::string& adUnitId) = 0;
    virtual bool IsAppOpenAdReady(const std::string& adUnitId) const = 0;
    virtual void ShowAppOpenAd(const std::string& adUnitId) = 0;

    virtual void CreateBanner(const std::string& adUnitId, MediationBannerPosition position) = 0;
    virtual void SetBannerBackgroundColor(const std::string& adUnitId, MediationColor color) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;

    SdkEvent<> onSdkInitialized;
    MediationFullScreenEvents interstitial;
    MediationRewardedEvents rewarded;
    MediationFullScreenEvents appOpen;
    MediationBannerEvents banner;
};

}  // namespace Kelvane
