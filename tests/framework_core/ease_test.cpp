/*
 * Checks the named ease curves at their start, middle and end, and keyed curves at chosen times.
 * One parameterised test runs over a table of curves with their expected midpoints and also sends
 * each name through the text lookup and back. Separate tests cover unknown names, times outside
 * the keys and unsorted keys.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/framework/tween/ease.h"

namespace Kelvane {
namespace {

struct EaseCase {
    Ease ease;
    float middle;  // the curve at 0.5
};

class EaseTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTest, StartsAtZeroEndsAtOneAndPassesItsMidpoint) {
    const EaseCase c = GetParam();
    EXPECT_NEAR(EvaluateEase(c.ease, 0.0f), 0.0f, 1e-6f) << EaseName(c.ease);
    EXPECT_NEAR(EvaluateEase(c.ease, 1.0f), 1.0f, 1e-6f) << EaseName(c.ease);
    EXPECT_NEAR(EvaluateEase(c.ease, 0.5f), c.middle, 1e-5f) << EaseName(c.ease);
    // Catches a curve whose name is missing from the lookup or shared with another curve.
    EXPECT_EQ(EaseFromName(EaseName(c.ease)), c.ease);
}

// Midpoints follow from the formulas: InQuad gives 0.5 * 0.5 = 0.25 and OutQuad mirrors it as 1 -
// 0.25 = 0.75. Each In and Out pair adds up to 1, and the InOut curves cross at 0.5. Back and
// Elastic leave the 0 to 1 range, so results must not be clamped.
INSTANTIATE_TEST_SUITE_P(
    Curves, EaseTest,
    ::testing::Values(EaseCase{Ease::Linear, 0.5f}, EaseCase{Ease::InSine, 0.29289322f},
                      EaseCase{Ease::OutSine, 0.70710678f}, EaseCase{Ease::InOutSine, 0.5f},
                      EaseCase{Ease::InQuad, 0.25f}, EaseCase{Ease::OutQuad, 0.75f}, EaseCase{Ease::InOutQuad, 0.5f},
                      EaseCase{Ease::InCubic, 0.125f}, EaseCase{Ease::OutCubic, 0.875f},
                      EaseCase{Ease::InOutCubic, 0.5f}, EaseCase{Ease::InQuart, 0.0625f},
                      EaseCase{Ease::OutQuart, 0.9375f}, EaseCase{Ease::InOutQuart, 0.5f},
                      EaseCase{Ease::InQuint, 0.03125f}, EaseCase{Ease::OutQuint, 0.96875f},
                      EaseCase{Ease::InOutQuint, 0.5f}, EaseCase{Ease::InExpo, 0.03125f},
                      EaseCase{Ease::OutExpo, 0.96875f}, EaseCase{Ease::InOutExpo, 0.5f},
                      EaseCase{Ease::InCirc, 0.13397460f}, EaseCase{Ease::OutCirc, 0.86602540f},
                      EaseCase{Ease::InOutCirc, 0.5f}, EaseCase{Ease::InBack, -0.0876975f},
                      EaseCase{Ease::OutBack, 1.0876975f}, EaseCase{Ease::InOutBack, 0.5f},
                      EaseCase{Ease::InElastic, -0.015625f}, EaseCase{Ease::OutElastic, 1.015625f},
                      EaseCase{Ease::InOutElastic, 0.5f}, EaseCase{Ease::InBounce, 0.234375f},
                      EaseCase{Ease::OutBounce, 0.765625f}, EaseCase{Ease::InOutBounce, 0.5f}),
    [](const auto& info) { return std::string(EaseName(info.param.ease)); });

// Lookup is case-sensitive, and a miss is an empty optional rather than a fallback curve.
TEST(EaseNames, UnknownNamesGiveNothing) {
    EXPECT_EQ(EaseFromName("OutCubic"), Ease::OutCubic);
    EXPECT_FALSE(EaseFromName("outcubic").has_value());
    EXPECT_FALSE(EaseFromName("").has_value());
}

TEST(EaseCurveTest, HermiteKeysGiveSmoothAndStraightCurves) {
    const EaseCurve line = EaseCurve::Linear();
    const EaseCurve smooth = EaseCurve::EaseInOut();
    EXPECT_FLOAT_EQ(line.Evaluate(0.25f), 0.25f);
    EXPECT_FLOAT_EQ(smooth.Evaluate(0.5f), 0.5f);
    EXPECT_LT(smooth.Evaluate(0.1f), 0.1f);  // slow start
    // Times outside the keys hold the nearest end value: -1 reads as the start, 2 as the end.
    EXPECT_FLOAT_EQ(smooth.Evaluate(-1.0f), 0.0f);
    EXPECT_FLOAT_EQ(smooth.Evaluate(2.0f), 1.0f);
    EXPECT_FLOAT_EQ(EaseCurve().Evaluate(0.5f), 0.0f);  // no keys
}

TEST(EaseCurveTest, KeysAreSortedByTime) {
    // The later key comes first, so these results depend on the constructor sorting. Halfway
    // between 2 and 4 with flat ends is (2 + 4) / 2 = 3.
    const EaseCurve curve({{1.0f, 4.0f, 0, 0}, {0.0f, 2.0f, 0, 0}});
    EXPECT_FLOAT_EQ(curve.Evaluate(0.0f), 2.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 4.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 3.0f);
}

}  // namespace
}  // namespace Kelvane
