/*
 * Announces that a handler's module is ready, first to the log and then to the manager's
 * listeners; a null settings or manager pointer skips only its own step.
 */
#include "platform/framework/ads/ad_provider_handler.h"

#include <string>

#include "platform/engine/debug_log.h"
#include "platform/framework/ads/ads_manager.h"

namespace Kelvane {

void AdProviderHandler::ReportModuleInitialized() {
    if (adsSettings && adsSettings->systemLogs)
        Debug::Log("[AdsManager]: Module " + std::string(AdsModuleName(moduleType_)) + " has initialized!");
    if (manager_) manager_->OnModuleInitialized.Invoke(moduleType_);
}

}  // namespace Kelvane
