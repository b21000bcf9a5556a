/*
 * Checks the scalar FMath helpers against known results, from clamping and tolerance comparisons
 * to angle conversion and interpolation. The one-off checks sit in plain tests, while the
 * FInterpTo checks are table driven: a row of the case table becomes the parameter of one test
 * run. Helpers whose results may round are compared with EXPECT_DOUBLE_EQ, the others exactly.
 */
#include "core/MathUtility.h"

#include <gtest/gtest.h>
#include <limits>

TEST(MathUtility, ScalarHelpers)
{
    EXPECT_EQ(FMath::Abs(-2.5), 2.5);
    EXPECT_EQ(FMath::Min(3, -4), -4);
    EXPECT_EQ(FMath::Max(3.0, -4.0), 3.0);
    EXPECT_EQ(FMath::Clamp(12.0, 0.0, 10.0), 10.0);
    EXPECT_EQ(FMath::Clamp(-1.0, 0.0, 10.0), 0.0);
    EXPECT_EQ(FMath::Clamp(5, 0, 10), 5);
    EXPECT_EQ(FMath::Square(-3.0), 9.0);
    EXPECT_EQ(FMath::Sqrt(16.0), 4.0);
    // With no tolerance given, the limit lies somewhere between 5e-9 and 2e-8.
    EXPECT_TRUE(FMath::IsNearlyZero(5e-9));
    EXPECT_FALSE(FMath::IsNearlyZero(2e-8));
    EXPECT_TRUE(FMath::IsNearlyEqual(1.0, 1.05, 0.1));
    EXPECT_FALSE(FMath::IsNearlyEqual(1.0, 1.2, 0.1));
    EXPECT_DOUBLE_EQ(FMath::DegreesToRadians(180.0), UE_PI);
    EXPECT_DOUBLE_EQ(FMath::RadiansToDegrees(UE_HALF_PI), 90.0);
    EXPECT_DOUBLE_EQ(FMath::Lerp(10.0, 20.0, 0.25), 12.5);
    EXPECT_DOUBLE_EQ(FMath::Lerp(10.0, 20.0, 1.5), 25.0); // not clamped
}

TEST(MathUtility, FiniteAndNaN)
{
    const double NaN = std::numeric_limits<double>::quiet_NaN();
    const double Inf = std::numeric_limits<double>::infinity();
    EXPECT_TRUE(FMath::IsFinite(1.0));
    EXPECT_FALSE(FMath::IsFinite(NaN));
    EXPECT_FALSE(FMath::IsFinite(-Inf));
    EXPECT_TRUE(FMath::IsNaN(NaN));
    // Infinity is not finite, yet it is not NaN either, so the two queries are not opposites.
    EXPECT_FALSE(FMath::IsNaN(Inf));
}

struct FInterpCase
{
    double Current, Target, DeltaTime, Speed, Expected;
};

void PrintTo(const FInterpCase& C, std::ostream* Out)
{
    *Out << C.Current << " to " << C.Target << " dt " << C.DeltaTime << " speed " << C.Speed;
}

class FInterpToTest : public testing::TestWithParam<FInterpCase>
{
};

TEST_P(FInterpToTest, MovesTowardTargetWithoutOvershoot)
{
    const FInterpCase& C = GetParam();
    EXPECT_DOUBLE_EQ(FMath::FInterpTo(C.Current, C.Target, C.DeltaTime, C.Speed), C.Expected);
}

// The step is the gap times DeltaTime * Speed, with that factor held to 1: 100 * 0.1 * 5 = 50 in
// the first row, 100 - 100 * 0.2 = 80 in the second. The last row would reach just 1 + 1e-6 by
// that formula, so expecting the full target shows the snap.
INSTANTIATE_TEST_SUITE_P(MathUtility, FInterpToTest,
                         testing::Values(FInterpCase{0, 100, 0.1, 5, 50},  // half the gap
                                         FInterpCase{100, 0, 0.1, 2, 80},  // downward
                                         FInterpCase{0, 100, 1.0, 5, 100}, // step larger than the gap: clamped
                                         FInterpCase{0, 100, 0.1, 0, 100}, // no speed snaps
                                         FInterpCase{0, 100, 0.0, 5, 0},   // no time, no motion
                                         FInterpCase{1, 1 + 1e-5, 0.1, 1, 1 + 1e-5})); // within reach snaps
