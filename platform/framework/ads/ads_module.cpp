/*
 * Maps a module to its fixed name, and values outside the enum to "Unknown".
 */
#include "platform/framework/ads/ads_module.h"

namespace Kelvane {

std::string_view AdsModuleName(AdsModule module) {
    switch (module) {
        case AdsModule::None: return "None";
        case AdsModule::Mediation: return "Mediation";
    }
    return "Unknown";
}

}  // namespace Kelvane
