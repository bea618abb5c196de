// Feeds arbitrary text to the store asset reader. It accepts an asset or refuses with a
// StoreAssetError naming the field; anything else (another exception, a crash, a hang) is a bug.
// The templates the shipped asset names resolve, so that inputs get past the lookups.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/engine/object_template.h"
#include "store/store_asset.h"

namespace {

const Kelvane::ObjectTemplate* FindTemplate(std::string_view name) {
    static const Kelvane::ObjectTemplate known{"Known", {}};
    const bool shippedLike = name == "StorePreviewRig" || name.ends_with("Skin") || name.ends_with("SkinPreview");
    return shippedLike ? &known : nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        Kelvane::Store::ParseStoreAsset(text, "fuzz.json", FindTemplate);
    } catch (const Kelvane::Store::StoreAssetError&) {
        return 0;  // refused cleanly
    }
    return 0;
}
