#pragma once
// The ads settings asset: what the ads manager decides by, and the per-network records
// (SDK keys, ad-unit ids) that the provider handlers read.
#include <cstdint>
#include <memory>
#include <vector>

namespace Kelvane {

// Base of a network's own settings record; the game's handlers derive their records from it.
class AdsProviderSettings {
public:
    virtual ~AdsProviderSettings() = default;
};

struct AdsSettings {
    // Log module start-up and rewarded-video results.
    bool systemLogs = false;
    // Show the banner once the provider handler is initialised.
    bool showBannerOnStart = true;

    // Interstitials are kept away from new players and spaced out in real time.
    int32_t interstitialFirstLevel = 4;      // level number (1 = the first level)
    float interstitialMinInterval = 60.0f;   // seconds of unscaled time between two

    std::vector<std::shared_ptr<const AdsProviderSettings>> providerSettings;

    // The first record of type T, or nullptr.
    template <class T>
    const T* FindProviderSettings() const {
        for (const auto& record : providerSettings)
            if (auto* typed = dynamic_cast<const T*>(record.get())) return typed;
        return nullptr;
    }
};

}  // namespace Kelvane
