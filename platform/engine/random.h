#pragma once
// The engine's one random generator: PCG32 (XSH RR) with our own mapping to ranges, so a
// seed gives the same numbers natively and in the browser (standard distributions differ
// between standard libraries).
#include <cstdint>

#include "math.h"

namespace Kelvane {

class Random {
public:
    explicit Random(uint64_t seed = 0x853c49e6748fea9bULL, uint64_t sequence = 0xda3e39cb94b95bdbULL) {
        Seed(seed, sequence);
    }

    // `sequence` picks one of 2^63 independent streams.
    void Seed(uint64_t seed, uint64_t sequence = 0xda3e39cb94b95bdbULL);

    uint32_t NextUInt();
    // Uniform in [0, 1], both ends included.
    float Value();
    // Uniform in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    // Uniform in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    int32_t Range(int32_t minInclusive, int32_t maxExclusive);
    // Uniform point in the disc of radius 1 around the origin.
    Vec2 InsideUnitCircle();

private:
    uint64_t state_ = 0;
    uint64_t increment_ = 0;
};

}  // namespace Kelvane
