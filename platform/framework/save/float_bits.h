#pragma once
// A float's bit pattern and back (the web build's standard library has no std::bit_cast).
#include <cstdint>
#include <cstring>

namespace Kelvane {

inline uint32_t FloatBits(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

inline float FloatFromBits(uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

}  // namespace Kelvane
