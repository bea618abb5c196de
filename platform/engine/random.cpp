/*
 * Every result is derived from 32-bit outputs of one 64-bit state that moves a step per output.
 * Integer ranges and disc points may reject and redraw, so the steps they use vary.
 */
#include "random.h"

namespace Kelvane {

void Random::Seed(uint64_t seed, uint64_t sequence) {
    state_ = 0;
    // The increment must be odd for the state to run through its full period; the shift drops the
    // sequence's top bit.
    increment_ = (sequence << 1u) | 1u;
    NextUInt();
    state_ += seed;
    NextUInt();
}

uint32_t Random::NextUInt() {
    const uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + increment_;
    const uint32_t xorShifted = uint32_t(((old >> 18u) ^ old) >> 27u);
    const uint32_t rotation = uint32_t(old >> 59u);
    // The mask turns a left shift of 32, undefined for this type, into 0 when rotation is 0.
    return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

float Random::Value() {
    // 24 random bits are exactly representable; dividing by 2^24 - 1 reaches 1.0 itself.
    return float(NextUInt() >> 8) / float((1u << 24) - 1u);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

int32_t Random::Range(int32_t minInclusive, int32_t maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint32_t span = uint32_t(int64_t(maxExclusive) - int64_t(minInclusive));
    // Lemire's multiply-and-reject: unbiased without a division in the common case.
    uint64_t product = uint64_t(NextUInt()) * span;
    uint32_t low = uint32_t(product);
    if (low < span) {
        // This is 2^32 mod span: for a span of 6 it is 4, so a low word below 4 is redrawn.
        const uint32_t threshold = uint32_t(-span) % span;
        while (low < threshold) {
            product = uint64_t(NextUInt()) * span;
            low = uint32_t(product);
        }
    }
    return int32_t(int64_t(minInclusive) + int64_t(product >> 32));
}

Vec2 Random::InsideUnitCircle() {
    for (;;) {
        const Vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.x * p.x + p.y * p.y <= 1.0f) return p;
    }
}

}  // namespace Kelvane
