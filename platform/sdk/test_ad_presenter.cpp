/*
 * Returns views of string literals, so a caller may keep one for as long as the program runs.
 */
#include "platform/sdk/test_ad_presenter.h"

namespace Kelvane {

std::string_view TestAdTypeName(TestAdType type) {
    switch (type) {
        case TestAdType::Banner: return "banner";
        case TestAdType::Interstitial: return "interstitial";
        case TestAdType::Rewarded: return "rewarded";
        case TestAdType::AppOpen: return "appOpen";
    }
    return "unknown";
}

}  // namespace Kelvane
