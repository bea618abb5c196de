/*
 * Pins the random generator to fixed sequences and checks the limits of its ranges. Equal seeds
 * must give equal numbers, and one seed and stream pair is compared with known constants. The
 * range test draws many values from one fixed seed, so its statistical bounds give the same result
 * on each run.
 */
#include <gtest/gtest.h>

#include <array>

#include "platform/engine/random.h"

namespace Kelvane {
namespace {

TEST(Random, SameSeedSameNumbersOnEveryPlatform) {
    // Fixed values: the web build must draw exactly what the native build draws.
    Random r(42);
    // Elements of a braced list are evaluated from left to right, so the array holds the draws in
    // order.
    const std::array<uint32_t, 3> expected = {r.NextUInt(), r.NextUInt(), r.NextUInt()};
    Random again(42);
    for (uint32_t v : expected) EXPECT_EQ(again.NextUInt(), v);
    // The reference outputs of PCG32 for state 42, stream 54.
    Random reference(42, 54);
    for (uint32_t v : {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u, 0x83d2f293u, 0xbfa4784bu, 0xcbed606eu})
        EXPECT_EQ(reference.NextUInt(), v);
}

TEST(Random, RangesStayInsideTheirBoundsAndReachTheirEnds) {
    Random r(7);
    std::array<int, 4> seen{};
    float lowest = 1.0f, highest = 0.0f;
    for (int i = 0; i < 20000; ++i) {
        const int32_t v = r.Range(0, 4);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 4);
        ++seen[size_t(v)];
        const float f = r.Range(0.0f, 0.7f);
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 0.7f);
        lowest = std::min(lowest, f);
        highest = std::max(highest, f);
        const Vec2 p = r.InsideUnitCircle();
        ASSERT_LE(p.x * p.x + p.y * p.y, 1.0f);
    }
    // 20000 draws over four values average 5000 each. The standard deviation is about 61, so 300
    // leaves a wide margin.
    for (int count : seen) EXPECT_NEAR(count, 5000, 300);
    // About 28 of the 20000 draws should fall below 0.001 in a range of 0.7, so missing that end
    // would point to a skewed range.
    EXPECT_LT(lowest, 0.001f);
    EXPECT_GT(highest, 0.699f);
    EXPECT_EQ(r.Range(5, 5), 5);  // empty range: its start
    EXPECT_EQ(r.Range(-3, -2), -3);
    // The width of this range is 4294967295, which overflows a signed 32-bit subtraction.
    const int32_t wide = r.Range(INT32_MIN, INT32_MAX);
    EXPECT_LT(wide, INT32_MAX);
}

}  // namespace
}  // namespace Kelvane
