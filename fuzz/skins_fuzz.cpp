// Feeds arbitrary text to the skin catalogue reader. It accepts a catalogue or refuses with a
// SkinCatalogueError naming the field; anything else (another exception, a crash, a hang) is a bug.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "scene/environment_skins.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        // What the catalogue promises its readers.
        for (const Kelvane::Dunmoor::SkinLook& look : Kelvane::Dunmoor::ParseSkinCatalogue(text, "fuzz.json"))
            if (look.scenery.empty()) std::abort();
    } catch (const Kelvane::Dunmoor::SkinCatalogueError&) {
        return 0;  // refused cleanly
    }
    return 0;
}
