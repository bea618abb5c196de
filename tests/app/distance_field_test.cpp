#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "app/render/distance_field.h"

namespace Kelvane::App {
namespace {

constexpr int kSide = 32;
constexpr float kSpread = 4.0f;

// Coverage of a shape given as "is this point inside", sampled 16 x 16 times per texel.
std::vector<unsigned char> Coverage(const std::function<bool(float, float)>& inside) {
    std::vector<unsigned char> coverage(kSide * kSide);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            int hits = 0;
            for (int sy = 0; sy < 16; ++sy)
                for (int sx = 0; sx < 16; ++sx)
                    hits += inside(float(x) + (float(sx) + 0.5f) / 16.0f, float(y) + (float(sy) + 0.5f) / 16.0f);
            coverage[std::size_t(y * kSide + x)] =
                static_cast<unsigned char>(std::lround(float(hits) * 255.0f / 256.0f));
        }
    }
    return coverage;
}

// The signed distance (positive outside) a texel of the field stands for.
float DistanceAt(const std::vector<unsigned char>& field, int x, int y) {
    return (128.0f - float(field[std::size_t(y * kSide + x)])) * kSpread / 128.0f;
}

TEST(DistanceField, MeasuresToAnEdgeBetweenTexelCentres) {
    // Covered left of x = 10.7: the edge runs through column 10, 0.2 texels right of its centre.
    const auto field =
        DistanceFieldFromCoverage(Coverage([](float x, float) { return x < 10.7f; }), kSide, kSide, kSpread);
    ASSERT_EQ(field.size(), std::size_t(kSide * kSide));
    for (const int column : {7, 8, 9, 10, 11, 12, 13}) {
        const float expected = float(column) + 0.5f - 10.7f;
        EXPECT_NEAR(DistanceAt(field, column, 16), expected, 0.08f) << "column " << column;
    }
    EXPECT_EQ(field[16 * kSide + 0], 255);  // deep inside: as inside as it stores
    EXPECT_EQ(field[16 * kSide + 31], 0);   // far outside
}

TEST(DistanceField, FollowsACurvedOutlineInsideAndOut) {
    const float cx = 15.3f, cy = 16.6f, radius = 7.0f;
    const auto field = DistanceFieldFromCoverage(
        Coverage([&](float x, float y) { return std::hypot(x - cx, y - cy) < radius; }), kSide, kSide, kSpread);
    // Where the edge is drawn the field must be close; further out it only shapes the soft shadow.
    float worstNear = 0.0f, worstFar = 0.0f;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const float exact = std::hypot(float(x) + 0.5f - cx, float(y) + 0.5f - cy) - radius;
            if (std::abs(exact) >= kSpread * 0.9f) continue;  // beyond the spread the field saturates
            float& worst = std::abs(exact) < 1.5f ? worstNear : worstFar;
            worst = std::max(worst, std::abs(DistanceAt(field, x, y) - exact));
        }
    }
    EXPECT_LT(worstNear, 0.1f);
    EXPECT_LT(worstFar, 0.35f);
}

TEST(DistanceField, RefusesWhatItCannotRead) {
    const std::vector<unsigned char> empty(kSide * kSide, 0);
    const auto nothing = DistanceFieldFromCoverage(empty, kSide, kSide, kSpread);
    ASSERT_EQ(nothing.size(), empty.size());
    EXPECT_EQ(*std::max_element(nothing.begin(), nothing.end()), 0);  // nothing drawn: all outside
    EXPECT_TRUE(DistanceFieldFromCoverage(empty, kSide + 1, kSide, kSpread).empty());
    EXPECT_TRUE(DistanceFieldFromCoverage(empty, kSide, kSide, 0.0f).empty());
}

}  // namespace
}  // namespace Kelvane::App
