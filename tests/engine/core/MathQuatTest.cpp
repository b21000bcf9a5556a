/*
 * Checks quaternions mainly against rotators: a rotator is turned into a quaternion and back, or
 * both turn the same points and the results are compared. Comparisons go through the shared
 * near-predicates, where a quaternion and its negation count as the same rotation, so exact sign
 * is tested separately with the equality operator. The later tests cover normalising,
 * interpolation and the turn between two directions, where nearly equal or opposite input must
 * still give a unit quaternion.
 */
#include "engine/core/MathTestHelpers.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

TEST(MathQuat, RotatorRoundTrip)
{
    for (const FRotator& R : SampleRotators)
    {
        const FQuat Q(R);
        EXPECT_NEAR(Q.Size(), 1.0, 1e-12) << R.ToString();
        const FRotator Back = Q.Rotator();
        // The comparison is modulo full turns, which the samples need: yaw 359 and roll 720 go in,
        // while the range check below only lets them come back as -1 and 0.
        EXPECT_TRUE(RotatorsNear(Back, R)) << R.ToString();
        // Angles come back normalised.
        for (const double Angle : {Back.Pitch, Back.Yaw, Back.Roll})
        {
            EXPECT_GT(Angle, -180.0) << R.ToString();
            EXPECT_LE(Angle, 180.0) << R.ToString();
        }
        // The converting constructor must agree with Rotator(), as callers may use either.
        EXPECT_TRUE(RotatorsNear(FRotator(Q), R)) << R.ToString();
    }
}

TEST(MathQuat, RotatorRoundTripAtGimbalLock)
{
    // At pitch +-90 yaw and roll turn about the same axis: the angles may come back split differently, but the
    // orientation must be the same and the pitch exact.
    const FRotator Cases[] = {{90, 0, 0},  {90, 30, 0},    {90, 0, 30},     {90, 45, -60},
                              {-90, 0, 0}, {-90, 120, 10}, {-90, -30, 170}, {89.99999, 10, 20}};
    for (const FRotator& R : Cases)
    {
        const FQuat Q(R);
        const FRotator Back = Q.Rotator();
        EXPECT_FALSE(Back.ContainsNaN()) << R.ToString();
        // The tolerance is wider than the 1e-5 by which the 89.99999 case misses the pole, so a
        // pitch snapped to exactly 90 passes.
        EXPECT_NEAR(Back.Pitch, R.Pitch, 1e-4) << R.ToString();
        EXPECT_TRUE(QuatsNear(FQuat(Back), Q, 1e-6)) << R.ToString() << " came back as " << Back.ToString();
        // Turning a vector by both rotators checks the split angles without going through
        // quaternions again.
        EXPECT_TRUE(VectorsNear(Back.RotateVector(FVector(1, 2, 3)), R.RotateVector(FVector(1, 2, 3)), 1e-4))
            << R.ToString();
    }
}

TEST(MathQuat, RotatesAsTheRotatorMatrix)
{
    const FVector Points[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {3, -4, 5}};
    for (const FRotator& R : SampleRotators)
    {
        const FQuat Q(R);
        for (const FVector& V : Points)
        {
            EXPECT_TRUE(VectorsNear(Q.RotateVector(V), R.RotateVector(V))) << R.ToString();
            EXPECT_TRUE(VectorsNear(Q.UnrotateVector(Q.RotateVector(V)), V)) << R.ToString();
            // The inverse quaternion is held to the rotator's own inverse, not just to undoing the
            // forward turn, so a matching error in both quaternion directions would still show.
            EXPECT_TRUE(VectorsNear(Q.Inverse().RotateVector(V), R.UnrotateVector(V))) << R.ToString();
        }
    }
}

TEST(MathQuat, RotatorIsRollThenPitchThenYaw)
{
    const FRotator R(30, 45, 60);
    const FQuat Yaw(FRotator(0, R.Yaw, 0));
    const FQuat Pitch(FRotator(R.Pitch, 0, 0));
    const FQuat Roll(FRotator(0, 0, R.Roll));
    // The right operand acts first, so the product reads backwards from the order in which the
    // turns happen. Three different nonzero angles make a swapped order visible.
    EXPECT_TRUE(QuatsNear(Yaw * Pitch * Roll, FQuat(R)));
}

TEST(MathQuat, AxisAngle)
{
    // About Z, positive angle turns X toward Y: the same sense as yaw.
    const FQuat Yaw90(FVector::UpVector, UE_HALF_PI);
    EXPECT_TRUE(VectorsNear(Yaw90.RotateVector(FVector(1, 0, 0)), FVector(0, 1, 0)));
    EXPECT_TRUE(QuatsNear(Yaw90, FQuat(FRotator(0, 90, 0))));
    // Positive pitch is a negative turn about Y.
    EXPECT_TRUE(QuatsNear(FQuat(FVector::RightVector, -UE_HALF_PI), FQuat(FRotator(90, 0, 0))));
    // Positive roll is a negative turn about X as well: roll 90 takes +Y to -Z, whereas a positive
    // turn about X would take it to +Z.
    EXPECT_TRUE(QuatsNear(FQuat(FVector::ForwardVector, -UE_HALF_PI), FQuat(FRotator(0, 0, 90))));
    EXPECT_TRUE(QuatsNear(FQuat(FVector::UpVector, 0.0), FQuat::Identity));
}

TEST(MathQuat, CompositionAppliesRightOperandFirst)
{
    const FQuat Yaw90(FRotator(0, 90, 0));
    const FQuat Pitch90(FRotator(90, 0, 0));
    // Pitch first raises X to Z, which yaw leaves alone.
    EXPECT_TRUE(VectorsNear((Yaw90 * Pitch90).RotateVector(FVector::ForwardVector), FVector::UpVector));
    // Yaw first turns X to Y, which pitch leaves alone.
    EXPECT_TRUE(VectorsNear((Pitch90 * Yaw90).RotateVector(FVector::ForwardVector), FVector::RightVector));

    // Uneven angles on all three axes check the order where no axis is left unmoved by one of the
    // turns.
    const FQuat A(FRotator(10, 20, 30));
    const FQuat B(FRotator(-40, 50, 60));
    const FVector V(1, 2, 3);
    EXPECT_TRUE(VectorsNear((A * B).RotateVector(V), A.RotateVector(B.RotateVector(V))));
    EXPECT_TRUE(QuatsNear(A * A.Inverse(), FQuat::Identity));
    FQuat C = A;
    // Compound assignment multiplies on the right, so B is applied before the rotation C already
    // held.
    C *= B;
    EXPECT_TRUE(QuatsNear(C, A * B));
}

TEST(MathQuat, EqualityAndIdentity)
{
    const FQuat Q(FRotator(10, 20, 30));
    EXPECT_TRUE(Q.Equals(-Q)); // same rotation
    EXPECT_FALSE(Q == -Q);
    // One degree of roll moves the quaternion by about 0.009, far above the tolerance of 1e-4.
    EXPECT_FALSE(Q.Equals(FQuat(FRotator(10, 20, 31)), 1e-4));
    EXPECT_TRUE(FQuat::Identity.IsIdentity());
    EXPECT_TRUE(FQuat().IsIdentity());
    // W is -1 here, so a test that only compared W with 1 would miss this identity.
    EXPECT_TRUE((-FQuat::Identity).IsIdentity());
    EXPECT_FALSE(Q.IsIdentity());
    EXPECT_FALSE(Q.ContainsNaN());
    EXPECT_TRUE(FQuat(0, std::numeric_limits<double>::quiet_NaN(), 0, 1).ContainsNaN());
    EXPECT_EQ(FQuat::Identity.ToString(), "X=0.000000000 Y=0.000000000 Z=0.000000000 W=1.000000000");
}

TEST(MathQuat, Normalize)
{
    // The length is the square root of 8, so 2 becomes 2 / 2.828 = 0.7071.
    EXPECT_TRUE(QuatsNear(FQuat(0, 0, 2, 2).GetNormalized(), FQuat(0, 0, M_SQRT1_2, M_SQRT1_2)));
    // Degenerate input has no rotation to keep: identity, not NaN.
    EXPECT_EQ(FQuat(0, 0, 0, 0).GetNormalized(), FQuat::Identity);
    EXPECT_EQ(FQuat(std::numeric_limits<double>::quiet_NaN(), 0, 0, 1).GetNormalized(), FQuat::Identity);
    FQuat Q(1, 1, 1, 1);
    Q.Normalize();
    EXPECT_TRUE(QuatsNear(Q, FQuat(0.5, 0.5, 0.5, 0.5)));
}

TEST(MathQuat, Slerp)
{
    const FQuat A(FRotator(0, 0, 0));
    const FQuat B(FRotator(0, 90, 0));
    EXPECT_TRUE(QuatsNear(FQuat::Slerp(A, B, 0.0), A));
    EXPECT_TRUE(QuatsNear(FQuat::Slerp(A, B, 1.0), B));
    EXPECT_TRUE(QuatsNear(FQuat::Slerp(A, B, 0.5), FQuat(FRotator(0, 45, 0))));
    // A quarter of the way tells spherical from linear blending: a normalised linear blend would
    // give about 21.6 degrees of yaw, not 22.5. The midpoint above cannot show this, since both
    // methods give 45 there.
    EXPECT_TRUE(QuatsNear(FQuat::Slerp(A, B, 0.25), FQuat(FRotator(0, 22.5, 0))));
    // -B is the same rotation: still the short way round.
    EXPECT_TRUE(QuatsNear(FQuat::Slerp(A, -B, 0.5), FQuat(FRotator(0, 45, 0))));
    // Nearly equal inputs take the linear path without dividing by a vanishing sine.
    const FQuat Near(FRotator(0, 1e-6, 0));
    // The inputs are a millionth of a degree apart. The length check that follows makes sure the
    // linear path still returns a unit quaternion.
    EXPECT_FALSE(FQuat::Slerp(A, Near, 0.5).ContainsNaN());
    EXPECT_NEAR(FQuat::Slerp(A, Near, 0.5).Size(), 1.0, 1e-12);
}

// From and To give directions only and may have any nonzero length, because the test normalises
// them before use.
struct FBetweenCase
{
    const char* Name;
    FVector From;
    FVector To;
};

// GoogleTest finds this by argument lookup and prints the case name in place of the raw bytes of
// the struct.
void PrintTo(const FBetweenCase& C, std::ostream* Out)
{
    *Out << C.Name;
}

class FindBetweenTest : public testing::TestWithParam<FBetweenCase>
{
};

TEST_P(FindBetweenTest, TurnsFromOntoTo)
{
    const FBetweenCase& C = GetParam();
    const FVector From = C.From.GetSafeNormal();
    const FVector To = C.To.GetSafeNormal();
    const FQuat Q = FQuat::FindBetweenNormals(From, To);
    EXPECT_NEAR(Q.Size(), 1.0, 1e-12) << C.Name;
    // Only the effect on From is checked, not the quaternion itself: for opposite vectors every
    // perpendicular axis gives a valid half turn.
    EXPECT_TRUE(VectorsNear(Q.RotateVector(From), To)) << C.Name;
}

// Opposite vectors have a zero cross product, so it gives no axis and another must be chosen.
// Trying several directions catches a fixed choice that happens to be parallel to one of them. The
// case names may hold spaces because they appear only in messages, not in the generated test
// names.
INSTANTIATE_TEST_SUITE_P(MathQuat, FindBetweenTest,
                         testing::Values(FBetweenCase{"quarter", {1, 0, 0}, {0, 1, 0}},
                                         FBetweenCase{"same", {0, 0, 1}, {0, 0, 1}},
                                         FBetweenCase{"oblique", {1, 2, 3}, {-3, 1, 0.5}},
                                         FBetweenCase{"opposite x", {1, 0, 0}, {-1, 0, 0}},
                                         FBetweenCase{"opposite z", {0, 0, 1}, {0, 0, -1}},
                                         FBetweenCase{"opposite oblique", {1, -2, 2}, {-1, 2, -2}}));
