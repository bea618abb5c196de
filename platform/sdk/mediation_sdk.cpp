/*
 * Turns mediation error codes and error records into readable text.
 */
#include "platform/sdk/mediation_sdk.h"

namespace Kelvane {

std::string_view MediationErrorCodeName(MediationErrorCode code) {
    switch (code) {
        case MediationErrorCode::Unspecified: return "Unspecified";
        case MediationErrorCode::NoFill: return "NoFill";
        case MediationErrorCode::AdLoadFailed: return "AdLoadFailed";
        case MediationErrorCode::NetworkError: return "NetworkError";
        case MediationErrorCode::NetworkTimeout: return "NetworkTimeout";
        case MediationErrorCode::NoNetwork: return "NoNetwork";
        case MediationErrorCode::FullscreenAdAlreadyShowing: return "FullscreenAdAlreadyShowing";
        case MediationErrorCode::FullscreenAdNotReady: return "FullscreenAdNotReady";
    }
    // Reached by a number cast to the enum that matches no member. With no default in the switch,
    // compilers can warn when a new member is left out.
    return "Unknown";
}

std::string MediationErrorInfo::ToString() const {
    // NoFill with the message "No ad to serve" gives "NoFill (204): No ad to serve".
    std::string text = std::string(MediationErrorCodeName(code)) + " (" + std::to_string(int32_t(code)) + ")";
    if (!message.empty()) text += ": " + message;
    return text;
}

}  // namespace Kelvane
