#pragma once
// The game's ads content (content/ads.json): the ads manager's settings with the mediation SDK's
// ids, the SDK key, and how the simulated SDK behaves by default in builds without a phone SDK.
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/framework/ads/ads_settings.h"
#include "platform/sdk/simulated_mediation_sdk.h"

namespace Kelvane::Dunmoor {

inline constexpr std::string_view kAdsContentFileName = "content/ads.json";

class AdsContentError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

struct AdsContent {
    Kelvane::AdsSettings settings;             // providerSettings holds one MediationAdsContainer
    std::string mediationSdkKey;               // 86 ASCII letters and digits
    Kelvane::SimulatedSdkBehaviour simulated;  // the test SDK's default behaviour
};

// Throws AdsContentError whose message starts with fileName and names the field; the key's
// value never appears in a message.
AdsContent ParseAdsContent(std::string_view json, std::string_view fileName);
std::string_view ShippedAdsContentText();  // content/ads.json embedded at build time
AdsContent ShippedAdsContent();

}  // namespace Kelvane::Dunmoor
