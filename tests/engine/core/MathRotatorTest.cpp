/*
 * Pins down the rotator conventions with hand-worked axes, then checks angle wrapping, comparison
 * and arithmetic. Each axes case is put through the rotator, its rotation matrix and its
 * quaternion, so the three forms cannot drift apart unnoticed. Other tests use the shared sample
 * rotators to compare the forward vector with its trigonometric formula and to check that rotating
 * and unrotating cancel out. Exact equality and wrapped equality are different operations here,
 * and the tests choose between them deliberately.
 */
#include "engine/core/MathTestHelpers.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

// Forward, Right and Up are where the unit X, Y and Z axes end up after the rotation, in world
// coordinates.
struct FAxesCase
{
    const char* Name;
    FRotator Rotation;
    FVector Forward;
    FVector Right;
    FVector Up;
};

// Must stay in the same namespace as the struct, or GoogleTest will not find it and will print raw
// bytes.
void PrintTo(const FAxesCase& C, std::ostream* Out)
{
    *Out << C.Name;
}

class RotatorAxesTest : public testing::TestWithParam<FAxesCase>
{
};

TEST_P(RotatorAxesTest, UnitAxesOfTheRotatedFrame)
{
    const FAxesCase& C = GetParam();
    const FRotator& R = C.Rotation;
    EXPECT_TRUE(VectorsNear(R.Vector(), C.Forward)) << C.Name;
    EXPECT_TRUE(VectorsNear(R.GetForwardVector(), C.Forward)) << C.Name;
    EXPECT_TRUE(VectorsNear(R.GetRightVector(), C.Right)) << C.Name;
    EXPECT_TRUE(VectorsNear(R.GetUpVector(), C.Up)) << C.Name;

    const FRotationMatrix M(R);
    EXPECT_TRUE(VectorsNear(M.GetUnitAxis(EAxis::X), C.Forward)) << C.Name;
    EXPECT_TRUE(VectorsNear(M.GetUnitAxis(EAxis::Y), C.Right)) << C.Name;
    EXPECT_TRUE(VectorsNear(M.GetUnitAxis(EAxis::Z), C.Up)) << C.Name;

    // The components 2, 3 and 4 differ so that swapped axes show. For yaw 90 the sum is (0, 2, 0)
    // + (-3, 0, 0) + (0, 0, 4) = (-3, 2, 4).
    EXPECT_TRUE(VectorsNear(R.RotateVector(FVector(2, 3, 4)), C.Forward * 2 + C.Right * 3 + C.Up * 4)) << C.Name;
    // The quaternion turns the frame the same way.
    const FQuat Q = R.Quaternion();
    EXPECT_TRUE(VectorsNear(Q.GetForwardVector(), C.Forward)) << C.Name;
    EXPECT_TRUE(VectorsNear(Q.GetRightVector(), C.Right)) << C.Name;
    EXPECT_TRUE(VectorsNear(Q.GetUpVector(), C.Up)) << C.Name;
}

// Sine and cosine of 45 degrees, the components of an axis tilted halfway between two others.
const double H = M_SQRT1_2;
// The combined cases can be followed one turn at a time. For pitch 90 roll 90, roll sends right
// from +Y to -Z; pitch sends up to -X and therefore -Z to +X, which gives right = (1, 0, 0).
INSTANTIATE_TEST_SUITE_P(MathRotator, RotatorAxesTest,
                         testing::Values(FAxesCase{"zero", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
                                         // positive yaw turns forward toward +Y, and right toward -X
                                         FAxesCase{"yaw 90", {0, 90, 0}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}},
                                         FAxesCase{"yaw -90", {0, -90, 0}, {0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                                         FAxesCase{"yaw 180", {0, 180, 0}, {-1, 0, 0}, {0, -1, 0}, {0, 0, 1}},
                                         // positive pitch raises the nose; up then points backward
                                         FAxesCase{"pitch 90", {90, 0, 0}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}},
                                         FAxesCase{"pitch -90", {-90, 0, 0}, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
                                         FAxesCase{"pitch 45", {45, 0, 0}, {H, 0, H}, {0, 1, 0}, {-H, 0, H}},
                                         // positive roll lowers the right side
                                         FAxesCase{"roll 90", {0, 0, 90}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
                                         FAxesCase{"roll -90", {0, 0, -90}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
                                         // roll is applied first, then pitch, then yaw
                                         FAxesCase{"pitch 90 roll 90", {90, 0, 90}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
                                         FAxesCase{"yaw 90 pitch 90", {90, 90, 0}, {0, 0, 1}, {-1, 0, 0}, {0, -1, 0}},
                                         FAxesCase{"yaw 90 roll 90", {0, 90, 90}, {0, 1, 0}, {0, 0, -1}, {-1, 0, 0}}));

TEST(MathRotator, ForwardMatchesClosedForm)
{
    for (const FRotator& R : SampleRotators)
    {
        const double P = FMath::DegreesToRadians(R.Pitch);
        const double Y = FMath::DegreesToRadians(R.Yaw);
        // Roll is absent from the formula because it turns about the forward axis itself. For
        // pitch 30 and yaw 45 the result is about (0.612, 0.612, 0.5), whatever the roll.
        EXPECT_TRUE(VectorsNear(R.Vector(), FVector(std::cos(P) * std::cos(Y), std::cos(P) * std::sin(Y), std::sin(P))))
            << R.ToString();
        EXPECT_TRUE(VectorsNear(R.RotateVector(FVector::ForwardVector), R.Vector())) << R.ToString();
    }
}

TEST(MathRotator, UnrotateUndoesRotate)
{
    const FVector V(10, -20, 30);
    for (const FRotator& R : SampleRotators)
    {
        EXPECT_TRUE(VectorsNear(R.UnrotateVector(R.RotateVector(V)), V)) << R.ToString();
        // Both orders are checked, so each function must be a true inverse of the other.
        EXPECT_TRUE(VectorsNear(R.RotateVector(R.UnrotateVector(V)), V)) << R.ToString();
        // A rotation keeps length; this would catch a scale error that the round trips cancel out.
        EXPECT_NEAR(R.RotateVector(V).Size(), V.Size(), 1e-9) << R.ToString();
    }
}

// One angle with its expected value in both ranges. The ranges are half open at opposite ends: 360
// becomes 0 in the first, and -180 becomes 180 in the second.
struct FAxisAngleCase
{
    double Angle;
    double Clamped;    // [0, 360)
    double Normalized; // (-180, 180]
};

void PrintTo(const FAxisAngleCase& C, std::ostream* Out)
{
    *Out << C.Angle;
}

class RotatorAxisTest : public testing::TestWithParam<FAxisAngleCase>
{
};

TEST_P(RotatorAxisTest, WrapsIntoRange)
{
    const FAxisAngleCase& C = GetParam();
    EXPECT_NEAR(FRotator::ClampAxis(C.Angle), C.Clamped, 1e-9);
    EXPECT_NEAR(FRotator::NormalizeAxis(C.Angle), C.Normalized, 1e-9);
    // The bounds are checked apart from the values because the tolerance could hide a breach:
    // -1e-14 returned unchanged would be near 0 yet below the range.
    EXPECT_GE(FRotator::ClampAxis(C.Angle), 0.0);
    EXPECT_LT(FRotator::ClampAxis(C.Angle), 360.0);
    EXPECT_GT(FRotator::NormalizeAxis(C.Angle), -180.0);
    EXPECT_LE(FRotator::NormalizeAxis(C.Angle), 180.0);
}

// Angles beyond one turn show that whole turns are removed: -725 + 720 = -5, which clamps to 355.
// For -1e-14, adding 360 gives exactly 360, since doubles near there are about 5.7e-14 apart.
INSTANTIATE_TEST_SUITE_P(MathRotator, RotatorAxisTest,
                         testing::Values(FAxisAngleCase{0, 0, 0}, FAxisAngleCase{90, 90, 90},
                                         FAxisAngleCase{180, 180, 180}, FAxisAngleCase{-180, 180, 180},
                                         FAxisAngleCase{190, 190, -170}, FAxisAngleCase{-90, 270, -90},
                                         FAxisAngleCase{360, 0, 0}, FAxisAngleCase{540, 180, 180},
                                         FAxisAngleCase{725, 5, 5}, FAxisAngleCase{-725, 355, -5},
                                         // rounds to 360 after the fold: must come out as 0
                                         FAxisAngleCase{-1e-14, 0, 0}));

TEST(MathRotator, NormalizedAndClampedApplyToEveryAxis)
{
    // Each axis needs different handling: -90 is already normalised but clamps to 270, 450 loses a
    // turn in both ranges, and 190 is already clamped but normalises to -170.
    const FRotator R(-90, 450, 190);
    EXPECT_TRUE(RotatorsNear(R.GetNormalized(), FRotator(-90, 90, -170), 0.0));
    EXPECT_EQ(R.GetNormalized(), FRotator(-90, 90, -170));
    EXPECT_EQ(R.Clamp(), FRotator(270, 90, 190));
    FRotator InPlace = R;
    InPlace.Normalize();
    EXPECT_EQ(InPlace, FRotator(-90, 90, -170));
}

TEST(MathRotator, EqualityAndQueries)
{
    EXPECT_NE(FRotator(0, 360, 0), FRotator(0, 0, 0)); // exact
    EXPECT_TRUE(FRotator(0, 360, 0).Equals(FRotator(0, 0, 0)));
    // The raw yaws are almost 360 apart, but the short way across the wrap is only 1e-5 degrees,
    // within the default tolerance.
    EXPECT_TRUE(FRotator(0, 179.99999, 0).Equals(FRotator(0, -180, 0)));
    EXPECT_FALSE(FRotator(1, 0, 0).Equals(FRotator(0, 0, 0), 0.5));
    // Whole turns count as zero, so this asks about the orientation, not the stored numbers.
    EXPECT_TRUE(FRotator(0, 720, -360).IsNearlyZero());
    EXPECT_FALSE(FRotator(0, 0, 0.1).IsNearlyZero());
    EXPECT_TRUE(FRotator::ZeroRotator.IsNearlyZero());
    EXPECT_FALSE(FRotator(1, 2, 3).ContainsNaN());
    EXPECT_TRUE(FRotator(0, std::numeric_limits<double>::quiet_NaN(), 0).ContainsNaN());
    // Despite the name, infinity is reported too, so a false result means that all three angles
    // are finite.
    EXPECT_TRUE(FRotator(std::numeric_limits<double>::infinity(), 0, 0).ContainsNaN());

    // Every value here is exactly representable in a double, so exact comparison is sound.
    EXPECT_EQ(FRotator(1, 2, 3) + FRotator(10, 20, 30), FRotator(11, 22, 33));
    EXPECT_EQ(FRotator(10, 20, 30) - FRotator(1, 2, 3), FRotator(9, 18, 27));
    EXPECT_EQ(FRotator(1, 2, 3) * 2.0, FRotator(2, 4, 6));
    // The text order is pitch, yaw, roll, the same as the constructor's, with six decimals.
    EXPECT_EQ(FRotator(0, 90, -45.5).ToString(), "P=0.000000 Y=90.000000 R=-45.500000");
}

TEST(MathRotationMatrix, NoneAxisIsZero)
{
    // None selects no axis and yields the zero vector, so callers must not treat the result as a
    // unit direction.
    EXPECT_EQ(FRotationMatrix(FRotator(10, 20, 30)).GetUnitAxis(EAxis::None), FVector::ZeroVector);
}
