#pragma once
// The 32-bit key hash under which save objects are stored (and currency clouds registered).
// It must give the same value on every device and build, because the save file keeps only
// the hash of each key.
#include <cstdint>
#include <string_view>

namespace Kelvane {

// Hash of the key's UTF-16 code units. Each byte at which no well-formed UTF-8 sequence
// starts counts as one U+FFFD (keys are plain ASCII in practice).
int32_t StringToHash(std::string_view utf8);

}  // namespace Kelvane
