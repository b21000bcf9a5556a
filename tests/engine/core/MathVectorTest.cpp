/*
 * Pins down the behaviour of FVector and FVector2D: operators, lengths, normalizing, conversion to
 * rotations, projection and text. Operators on small whole numbers are compared exactly, while
 * results that go through roots or trigonometry mostly use VectorsNear and RotatorsNear.
 * Normalizing and rotation are table driven, and their test bodies also check that related methods
 * agree with each other. Degenerate input such as zero, tiny, NaN or infinite vectors is expected
 * to give a zero result instead of spreading NaN.
 */
#include "engine/core/MathTestHelpers.h"

#include <gtest/gtest.h>
#include <limits>

namespace
{
// Used both in the case table for normalizing and in the plain tests further down.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();
} // namespace

TEST(MathVector, ArithmeticIsComponentWise)
{
    const FVector A(1, 2, 3);
    const FVector B(4, -5, 6);
    EXPECT_EQ(A + B, FVector(5, -3, 9));
    EXPECT_EQ(A - B, FVector(-3, 7, -3));
    EXPECT_EQ(A * B, FVector(4, -10, 18));
    EXPECT_EQ(B / FVector(2, -5, 3), FVector(2, 1, 2));
    EXPECT_EQ(A * 2.0, FVector(2, 4, 6));
    EXPECT_EQ(2.0 * A, FVector(2, 4, 6));
    EXPECT_EQ(A / 2.0, FVector(0.5, 1, 1.5));
    EXPECT_EQ(A + 1.0, FVector(2, 3, 4));
    EXPECT_EQ(-A, FVector(-1, -2, -3));
    EXPECT_EQ(FVector(), FVector::ZeroVector);
    EXPECT_EQ(FVector(7.0), FVector(7, 7, 7));

    // Runs the compound operators in a chain: (5, -3, 9) after the addition, (4, -4, 8) after the
    // subtraction, (8, -8, 16) doubled and (4, -4, 8) halved. All these values are exact in
    // binary, so exact comparison holds.
    FVector C = A;
    C += B;
    C -= FVector(1, 1, 1);
    C *= 2.0;
    C /= FVector(2, 2, 2);
    EXPECT_EQ(C, FVector(4, -4, 8));
    // Comparison with == has no tolerance, so a difference of 1e-6 counts, while Equals accepts
    // 1e-5 by default.
    EXPECT_NE(C, FVector(4, -4, 8.000001));
    EXPECT_TRUE(C.Equals(FVector(4, -4, 8.00001)));
}

TEST(MathVector, DotCrossAndDistances)
{
    EXPECT_EQ(FVector(1, 2, 3) | FVector(4, -5, 6), 12.0);
    EXPECT_EQ(FVector::DotProduct(FVector(1, 2, 3), FVector(4, -5, 6)), 12.0);
    // Forward x Right = Up: the cross product keeps the engine's axis order.
    EXPECT_EQ(FVector::ForwardVector ^ FVector::RightVector, FVector::UpVector);
    EXPECT_EQ(FVector::CrossProduct(FVector::RightVector, FVector::UpVector), FVector::ForwardVector);
    EXPECT_EQ(FVector(1, 2, 3) ^ FVector(4, 5, 6), FVector(-3, 6, -3));

    // The difference is (3, 4, 12): 9 + 16 + 144 = 169, whose root is 13. The 2D forms drop Z and
    // leave 9 + 16 = 25, so 5.
    const FVector A(1, 2, 3);
    const FVector B(4, 6, 15);
    EXPECT_DOUBLE_EQ(FVector::Dist(A, B), 13.0);
    EXPECT_DOUBLE_EQ(FVector::DistSquared(A, B), 169.0);
    EXPECT_DOUBLE_EQ(FVector::Dist2D(A, B), 5.0);
    EXPECT_DOUBLE_EQ(FVector(3, 4, 12).Size(), 13.0);
    EXPECT_DOUBLE_EQ(FVector(3, 4, 12).SizeSquared(), 169.0);
    EXPECT_DOUBLE_EQ(FVector(3, 4, 12).Size2D(), 5.0);
    EXPECT_DOUBLE_EQ(FVector(3, 4, 12).SizeSquared2D(), 25.0);
}

// One input with its expected unit vector in 3D and in the XY plane. A zero Expected also means
// that Normalize must return false, so a row needs no separate flag for it.
struct FSafeNormalCase
{
    const char* Name;
    FVector Input;
    FVector Expected;
    FVector Expected2D;
};

void PrintTo(const FSafeNormalCase& C, std::ostream* Out)
{
    *Out << C.Name;
}

class SafeNormalTest : public testing::TestWithParam<FSafeNormalCase>
{
};

TEST_P(SafeNormalTest, UnitOrZero)
{
    const FSafeNormalCase& C = GetParam();
    EXPECT_TRUE(VectorsNear(C.Input.GetSafeNormal(), C.Expected)) << C.Name;
    EXPECT_TRUE(VectorsNear(C.Input.GetSafeNormal2D(), C.Expected2D)) << C.Name;

    // Normalize agrees with GetSafeNormal and leaves the vector alone when it reports failure.
    FVector InPlace = C.Input;
    const bool bNormalized = InPlace.Normalize();
    // The expected return value is derived from the table: a zero Expected stands for failure.
    EXPECT_EQ(bNormalized, !C.Expected.IsZero()) << C.Name;
    if (bNormalized)
    {
        EXPECT_TRUE(VectorsNear(InPlace, C.Expected)) << C.Name;
    }
    else
    {
        // NaN never equals itself, so an unchanged vector holding NaN would fail ==. Such inputs
        // are only checked for still being reported by ContainsNaN, which covers infinity too; the
        // rest must match exactly.
        EXPECT_EQ(InPlace.ContainsNaN(), C.Input.ContainsNaN()) << C.Name;
        if (!C.Input.ContainsNaN())
        {
            EXPECT_EQ(InPlace, C.Input) << C.Name;
        }
    }
}

// The 2D result ignores Z altogether: (0, 3, 4) becomes (0, 1, 0), a purely vertical vector
// becomes zero, and a NaN in Z does no harm. In the huge row the squared length is 2e300, still
// within the range of a double, so normalizing must work there.
INSTANTIATE_TEST_SUITE_P(
    MathVector, SafeNormalTest,
    testing::Values(FSafeNormalCase{"regular", {3, 4, 0}, {0.6, 0.8, 0}, {0.6, 0.8, 0}},
                    FSafeNormalCase{"with z", {0, 3, 4}, {0, 0.6, 0.8}, {0, 1, 0}},
                    FSafeNormalCase{"already unit", {0, 0, 1}, {0, 0, 1}, {0, 0, 0}},
                    FSafeNormalCase{"zero", {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
                    // squared length 1e-10 is below the 1e-8 default tolerance
                    FSafeNormalCase{"tiny", {1e-5, 0, 0}, {0, 0, 0}, {0, 0, 0}},
                    FSafeNormalCase{"small but above tolerance", {-1e-3, 0, 0}, {-1, 0, 0}, {-1, 0, 0}},
                    FSafeNormalCase{"huge", {1e150, 1e150, 0}, {M_SQRT1_2, M_SQRT1_2, 0}, {M_SQRT1_2, M_SQRT1_2, 0}},
                    FSafeNormalCase{"nan", {NaN, 1, 0}, {0, 0, 0}, {0, 0, 0}},
                    FSafeNormalCase{"infinite", {Inf, 0, 0}, {0, 0, 0}, {0, 0, 0}},
                    FSafeNormalCase{"nan only in z", {1, 0, NaN}, {0, 0, 0}, {1, 0, 0}}));

TEST(MathVector, SafeNormalToleranceIsOnSquaredLength)
{
    EXPECT_TRUE(FVector(0.1, 0, 0).GetSafeNormal(0.02).IsZero());         // 0.01 < 0.02
    EXPECT_EQ(FVector(0.1, 0, 0).GetSafeNormal(0.005), FVector(1, 0, 0)); // 0.01 > 0.005
}

TEST(MathVector, ZeroAndNaNQueries)
{
    EXPECT_TRUE(FVector(1e-5, -1e-5, 0).IsNearlyZero());
    EXPECT_FALSE(FVector(1e-3, 0, 0).IsNearlyZero());
    EXPECT_TRUE(FVector(0.05, 0, 0).IsNearlyZero(0.1));
    // IsZero is exact, so even 1e-300 is not zero, but negative zero is, because it compares equal
    // to 0.
    EXPECT_FALSE(FVector(1e-300, 0, 0).IsZero());
    EXPECT_TRUE(FVector(-0.0, 0, 0).IsZero());
    EXPECT_FALSE(FVector(1, 2, 3).ContainsNaN());
    EXPECT_TRUE(FVector(1, NaN, 3).ContainsNaN());
    // Despite its name, ContainsNaN reports infinite components as well.
    EXPECT_TRUE(FVector(1, 2, -Inf).ContainsNaN());
}

// Expected lists pitch, yaw and roll in that order, in degrees: +Y is yaw 90 and straight up is
// pitch 90.
struct FDirectionCase
{
    FVector Direction;
    FRotator Expected;
};

void PrintTo(const FDirectionCase& C, std::ostream* Out)
{
    *Out << C.Direction.ToString();
}

class VectorRotationTest : public testing::TestWithParam<FDirectionCase>
{
};

TEST_P(VectorRotationTest, RotationPointsAlongVector)
{
    const FDirectionCase& C = GetParam();
    const FRotator R = C.Direction.Rotation();
    EXPECT_TRUE(RotatorsNear(R, C.Expected));
    EXPECT_EQ(R.Roll, 0.0);
    // Goes back from the rotation to a direction. Length is lost on the way, so the result is
    // compared with the normalized input, and the quaternion route must point the same way.
    EXPECT_TRUE(VectorsNear(R.Vector(), C.Direction.GetSafeNormal()));
    EXPECT_TRUE(VectorsNear(C.Direction.ToOrientationQuat().GetForwardVector(), C.Direction.GetSafeNormal()));
}

// In the last row the horizontal length is sqrt(1 + 1) = sqrt(2), equal to the drop in Z, hence
// pitch -45; X and Y both negative give yaw -135. For the two vertical rows yaw is undetermined
// and expected to be 0.
INSTANTIATE_TEST_SUITE_P(MathVector, VectorRotationTest,
                         testing::Values(FDirectionCase{{5, 0, 0}, {0, 0, 0}}, FDirectionCase{{0, 2, 0}, {0, 90, 0}},
                                         FDirectionCase{{0, -2, 0}, {0, -90, 0}},
                                         FDirectionCase{{-1, 0, 0}, {0, 180, 0}}, FDirectionCase{{0, 0, 3}, {90, 0, 0}},
                                         FDirectionCase{{0, 0, -3}, {-90, 0, 0}}, FDirectionCase{{1, 1, 0}, {0, 45, 0}},
                                         FDirectionCase{{1, 0, 1}, {45, 0, 0}},
                                         FDirectionCase{{-1, -1, -M_SQRT2}, {-45, -135, 0}}));

TEST(MathVector, ZeroVectorHasZeroRotation)
{
    EXPECT_EQ(FVector::ZeroVector.Rotation(), FRotator::ZeroRotator);
}

TEST(MathVector, Projections)
{
    const FVector V(3, 4, 5);
    EXPECT_TRUE(VectorsNear(V.ProjectOnTo(FVector(0, 0, 10)), FVector(0, 0, 5)));
    // The dot product is 7 and the target's squared length 2, so the result is 3.5 * (1, 1, 0).
    // The target need not be a unit vector.
    EXPECT_TRUE(VectorsNear(V.ProjectOnTo(FVector(1, 1, 0)), FVector(3.5, 3.5, 0)));
    // Onto nothing: no direction, so nothing rather than NaN.
    EXPECT_EQ(V.ProjectOnTo(FVector::ZeroVector), FVector::ZeroVector);

    EXPECT_TRUE(VectorsNear(FVector::VectorPlaneProject(V, FVector::UpVector), FVector(3, 4, 0)));
    // The plane normal may have any length and either sign: (0, 0, -7) gives the same result as
    // the up vector.
    EXPECT_TRUE(VectorsNear(FVector::VectorPlaneProject(V, FVector(0, 0, -7)), FVector(3, 4, 0)));
    const FVector Slope = FVector(1, 0, 1).GetSafeNormal();
    // The part of V along the slope normal is (3 + 5) / 2 * (1, 0, 1) = (4, 0, 4). Taking it away
    // leaves (-1, 4, 1), which is perpendicular to the normal.
    const FVector OnSlope = FVector::VectorPlaneProject(V, Slope);
    EXPECT_NEAR(OnSlope | Slope, 0.0, 1e-12);
    EXPECT_TRUE(VectorsNear(OnSlope, FVector(-1, 4, 1)));
}

TEST(MathVector, ClampedToMaxSize)
{
    // Length 50 cut to 10 scales the vector by 0.2. A vector already within the limit must come
    // back exactly as it was, and a limit of 0 gives the zero vector.
    EXPECT_TRUE(VectorsNear(FVector(30, 40, 0).GetClampedToMaxSize(10), FVector(6, 8, 0)));
    EXPECT_EQ(FVector(3, 4, 0).GetClampedToMaxSize(10), FVector(3, 4, 0));
    EXPECT_EQ(FVector(3, 4, 0).GetClampedToMaxSize(0), FVector::ZeroVector);
}

TEST(MathVector, ConstantsAndText)
{
    EXPECT_EQ(FVector::OneVector, FVector(1, 1, 1));
    EXPECT_EQ(FVector::ForwardVector, FVector(1, 0, 0));
    EXPECT_EQ(FVector::RightVector, FVector(0, 1, 0));
    EXPECT_EQ(FVector::UpVector, FVector(0, 0, 1));
    EXPECT_EQ(FVector(1, -2.5, 1000).ToString(), "X=1.000 Y=-2.500 Z=1000.000");
}

TEST(MathVector2D, ArithmeticAndSize)
{
    const FVector2D A(3, 4);
    const FVector2D B(1, -2);
    EXPECT_EQ(A + B, FVector2D(4, 2));
    EXPECT_EQ(A - B, FVector2D(2, 6));
    EXPECT_EQ(A * B, FVector2D(3, -8));
    EXPECT_EQ(A * 2.0, FVector2D(6, 8));
    EXPECT_EQ(0.5 * A, FVector2D(1.5, 2));
    EXPECT_EQ(A / 2.0, FVector2D(1.5, 2));
    EXPECT_EQ(-B, FVector2D(-1, 2));
    EXPECT_NE(A, B);
    EXPECT_EQ(A | B, -5.0);
    EXPECT_DOUBLE_EQ(A.Size(), 5.0);
    EXPECT_DOUBLE_EQ(A.SizeSquared(), 25.0);
    EXPECT_EQ(FVector2D(), FVector2D::ZeroVector);

    // Goes through (4, 2) and (3, 1) before the multiplication gives (9, 3).
    FVector2D C = A;
    C += B;
    C -= FVector2D(1, 1);
    C *= 3.0;
    EXPECT_EQ(C, FVector2D(9, 3));
    EXPECT_TRUE(C.Equals(FVector2D(9.00001, 3)));
}

TEST(MathVector2D, SafeNormal)
{
    EXPECT_TRUE(FVector2D(3, 4).GetSafeNormal().Equals(FVector2D(0.6, 0.8), 1e-12));
    EXPECT_EQ(FVector2D(0, 0).GetSafeNormal(), FVector2D::ZeroVector);
    // As in 3D, the squared length of 1e-10 is too small to give a direction, and NaN input yields
    // zero.
    EXPECT_EQ(FVector2D(1e-5, 0).GetSafeNormal(), FVector2D::ZeroVector);
    EXPECT_EQ(FVector2D(NaN, 1).GetSafeNormal(), FVector2D::ZeroVector);
    EXPECT_TRUE(FVector2D(1e-5, 0).IsNearlyZero());
    EXPECT_FALSE(FVector2D(1e-3, 0).IsNearlyZero());
}
