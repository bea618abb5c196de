#pragma once
// The ad network modules the ads manager can drive, and where a banner sits.
#include <cstdint>
#include <string_view>

namespace Kelvane {

enum class AdsModule : int32_t {
    None = 0,       // no network: every request answers "no ad"
    Mediation = 1,  // the ad-mediation SDK
};

enum class BannerPosition : int32_t { Bottom = 0, Top = 1 };

// The member's name, as the start-up log prints it ("Mediation").
std::string_view AdsModuleName(AdsModule module);

}  // namespace Kelvane
