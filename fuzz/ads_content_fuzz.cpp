// Feeds arbitrary text to the ads content reader. It accepts settings or refuses with an
// AdsContentError naming the field; anything else (another exception, a crash, a hang) is a bug.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "ads/ads_content.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const Kelvane::Dunmoor::AdsContent content = Kelvane::Dunmoor::ParseAdsContent(text, "fuzz.json");
        // One mediation container, as the header says.
        if (content.settings.providerSettings.size() != 1) std::abort();
    } catch (const Kelvane::Dunmoor::AdsContentError&) {
        return 0;  // refused cleanly
    }
    return 0;
}
