// Feeds arbitrary text to the level file reader. It accepts a well-formed level or refuses with
// a LevelFileError naming the field; anything else (another exception, a crash, a hang) is a bug.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "level/level_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        Kelvane::Dunmoor::ParseLevel(text, "fuzz.json");
    } catch (const Kelvane::Dunmoor::LevelFileError&) {
        return 0;  // refused cleanly
    }
    return 0;
}
