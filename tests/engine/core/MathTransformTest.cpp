/*
 * Checks transforms that scale, then rotate, then translate, and their composition, where the left
 * operand is applied first. A table of child and parent pairs feeds the composition, relative and
 * inverse tests, which compare each combined transform with applying its parts in turn.
 * Hand-worked cases fix the actual numbers, so a convention that is wrong but self-consistent
 * would still fail. The remaining tests cover zero scale, unit axes, accessors and the text form.
 */
#include "engine/core/MathTestHelpers.h"

#include <gtest/gtest.h>
#include <limits>

namespace
{
// The origin isolates the translation, since scale and rotation leave it in place; the uneven
// points expose mixed-up axes.
const FVector Points[] = {{0, 0, 0}, {10, 0, 0}, {1, -2, 3}, {-50, 25, 100}};

// Scales that composition keeps exact: uniform, or non-uniform with rotations about the one axis that keeps
// the scaled axes aligned.
struct FChainCase
{
    const char* Name;
    FTransform Child;
    FTransform Parent;
};

// In the yaw-only pair the parent scales X and Y alike, so its scale commutes with the child's yaw
// and the combined scale is exactly (2, 4, 1.5). A new pair must keep this property, or a single
// rotation and per-axis scale cannot represent the product and the exact comparisons fail.
const FChainCase Chains[] = {
    {"translations", FTransform(FVector(1, 2, 3)), FTransform(FVector(-10, 5, 0))},
    {"rotated parent", FTransform(FRotator(0, 0, 0), {10, 0, 0}), FTransform(FRotator(0, 90, 0), {100, 0, 0})},
    {"uniform scales", FTransform(FRotator(20, -30, 40), {5, 6, 7}, FVector(0.5)),
     FTransform(FRotator(-10, 80, 15), {100, -200, 300}, FVector(3))},
    {"non-uniform, yaw only", FTransform(FRotator(0, 30, 0), {5, 0, 2}, {1, 2, 3}),
     FTransform(FRotator(0, -60, 0), {0, 10, 0}, {2, 2, 0.5})},
    {"unit scale, full rotations", FTransform(FRotator(45, 45, 45), {1, 1, 1}),
     FTransform(FRotator(-70, 170, -100), {3, 2, 1})},
};
} // namespace

TEST(MathTransform, DefaultIsIdentity)
{
    const FTransform T;
    EXPECT_TRUE(T.Equals(FTransform::Identity));
    EXPECT_TRUE(T.GetRotation().IsIdentity());
    EXPECT_EQ(T.GetLocation(), FVector::ZeroVector);
    EXPECT_EQ(T.GetScale3D(), FVector::OneVector);
    EXPECT_EQ(T.TransformPosition(FVector(1, 2, 3)), FVector(1, 2, 3));
    // A transform built from a location alone must get unit scale; zero scale would collapse every
    // point onto that location.
    EXPECT_EQ(FTransform(FVector(1, 2, 3)).GetScale3D(), FVector::OneVector);
}

TEST(MathTransform, AccessorsKeepWhatIsSet)
{
    FTransform T;
    T.SetLocation(FVector(1, 2, 3));
    EXPECT_EQ(T.GetTranslation(), FVector(1, 2, 3));
    T.SetTranslation(FVector(4, 5, 6));
    EXPECT_EQ(T.GetLocation(), FVector(4, 5, 6));
    T.SetRotation(FQuat(FRotator(10, 20, 30)));
    EXPECT_TRUE(RotatorsNear(T.Rotator(), FRotator(10, 20, 30)));
    T.SetScale3D(FVector(1, 2, 3));
    EXPECT_EQ(T.GetScale3D(), FVector(1, 2, 3));
    // The constructor takes rotation, location, scale, which is not the order in which they are
    // applied to a point.
    EXPECT_TRUE(FTransform(FRotator(10, 20, 30), FVector(4, 5, 6), FVector(1, 2, 3)).Equals(T));
    // With the scale left out it defaults to one, so the two transforms differ in scale alone.
    EXPECT_FALSE(FTransform(FRotator(10, 20, 30), FVector(4, 5, 6)).Equals(T));
}

TEST(MathTransform, PositionsAndVectors)
{
    // Scaled by 2, yawed 90, moved to (100, 0, 0).
    const FTransform T(FRotator(0, 90, 0), FVector(100, 0, 0), FVector(2));
    // 10 is scaled to 20, yaw turns it to (0, 20, 0), and the translation adds 100 in X.
    EXPECT_TRUE(VectorsNear(T.TransformPosition(FVector(10, 0, 0)), FVector(100, 20, 0)));
    EXPECT_TRUE(VectorsNear(T.TransformPositionNoScale(FVector(10, 0, 0)), FVector(100, 10, 0)));
    // Vectors are directions with a length, so the translation is left out while scale and
    // rotation still apply.
    EXPECT_TRUE(VectorsNear(T.TransformVector(FVector(10, 0, 0)), FVector(0, 20, 0)));
    EXPECT_TRUE(VectorsNear(T.TransformVectorNoScale(FVector(10, 0, 0)), FVector(0, 10, 0)));
    EXPECT_TRUE(VectorsNear(T.InverseTransformPosition(FVector(100, 20, 0)), FVector(10, 0, 0)));
    // Removing the translation leaves (0, 20, 0), which unrotates to (20, 0, 0); the factor of 2
    // stays because scale is ignored.
    EXPECT_TRUE(VectorsNear(T.InverseTransformPositionNoScale(FVector(100, 20, 0)), FVector(20, 0, 0)));
    EXPECT_TRUE(VectorsNear(T.InverseTransformVector(FVector(0, 20, 0)), FVector(10, 0, 0)));
    EXPECT_TRUE(VectorsNear(T.InverseTransformVectorNoScale(FVector(0, 20, 0)), FVector(20, 0, 0)));
}

TEST(MathTransform, InverseTransformsUndoNonUniformScale)
{
    // Scale differs on each axis, so the inverse must unrotate before dividing; the other order
    // would divide the wrong components.
    const FTransform T(FRotator(20, 30, 40), FVector(7, -8, 9), FVector(1, 2, 4));
    for (const FVector& P : Points)
    {
        EXPECT_TRUE(VectorsNear(T.InverseTransformPosition(T.TransformPosition(P)), P));
        EXPECT_TRUE(VectorsNear(T.InverseTransformVector(T.TransformVector(P)), P));
        EXPECT_TRUE(VectorsNear(T.InverseTransformPositionNoScale(T.TransformPositionNoScale(P)), P));
        EXPECT_TRUE(VectorsNear(T.InverseTransformVectorNoScale(T.TransformVectorNoScale(P)), P));
    }
}

TEST(MathTransform, ZeroScaleInvertsToZeroNotInfinity)
{
    const FTransform Flat(FQuat::Identity, FVector(1, 0, 0), FVector(1, 1, 0));
    const FVector Local = Flat.InverseTransformPosition(FVector(2, 3, 4));
    EXPECT_FALSE(Local.ContainsNaN());
    // Removing the translation gives (1, 3, 4). X and Y are divided by 1, while the zero scale on
    // Z maps 4 to 0 because the lost depth cannot be recovered.
    EXPECT_EQ(Local, FVector(1, 3, 0));
    EXPECT_FALSE(Flat.Inverse().ContainsNaN());
    // A relative transform also has to invert the other's scale, so it needs the same guard
    // against dividing by zero.
    EXPECT_FALSE(FTransform::Identity.GetRelativeTransform(Flat).ContainsNaN());
}

TEST(MathTransform, CompositionAppliesLeftFirst)
{
    for (const FChainCase& C : Chains)
    {
        const FTransform World = C.Child * C.Parent;
        for (const FVector& P : Points)
        {
            // The combined transform must match going through child space and then parent space
            // one step at a time.
            EXPECT_TRUE(
                VectorsNear(World.TransformPosition(P), C.Parent.TransformPosition(C.Child.TransformPosition(P)), 1e-9))
                << C.Name;
        }
        const FQuat Local(FRotator(5, 10, 15));
        EXPECT_TRUE(
            QuatsNear(World.TransformRotation(Local), C.Parent.TransformRotation(C.Child.TransformRotation(Local))))
            << C.Name;
        FTransform InPlace = C.Child;
        // The in-place form keeps the operand order of the binary one: the parent is still applied
        // second.
        InPlace *= C.Parent;
        EXPECT_TRUE(InPlace.Equals(World, 1e-12)) << C.Name;
    }
}

TEST(MathTransform, HandWorkedChildOfRotatedScaledParent)
{
    const FTransform Parent(FRotator(0, 90, 0), FVector(100, 0, 0), FVector(2));
    const FTransform Child(FRotator(0, 90, 0), FVector(10, 0, 0), FVector(1.5));
    const FTransform World = Child * Parent;
    // The child's offset of 10 is doubled by the parent's scale, yawed to (0, 20, 0) and moved by
    // 100 in X. The yaws add up to 180 and the scales multiply to 1.5 * 2 = 3.
    EXPECT_TRUE(VectorsNear(World.GetLocation(), FVector(100, 20, 0)));
    EXPECT_TRUE(RotatorsNear(World.Rotator(), FRotator(0, 180, 0)));
    EXPECT_TRUE(VectorsNear(World.GetScale3D(), FVector(3)));
}

TEST(MathTransform, RelativeTransformRecomposes)
{
    for (const FChainCase& C : Chains)
    {
        const FTransform World = C.Child * C.Parent;
        // Undoes the composition from the parent's side: what remains of World once Parent is
        // taken off is the child.
        const FTransform Relative = World.GetRelativeTransform(C.Parent);
        EXPECT_TRUE(Relative.Equals(C.Child, 1e-9)) << C.Name << ": " << Relative.ToString();
        EXPECT_TRUE((Relative * C.Parent).Equals(World, 1e-9)) << C.Name;
    }
    EXPECT_TRUE(FTransform::Identity.GetRelativeTransform(FTransform::Identity).Equals(FTransform::Identity));
}

TEST(MathTransform, InverseUndoesTransform)
{
    for (const FChainCase& C : Chains)
    {
        // Inverse is exact for uniform scale; the non-uniform case goes through InverseTransformPosition instead.
        if (C.Parent.GetScale3D().X != C.Parent.GetScale3D().Z)
        {
            continue;
        }
        const FTransform Inv = C.Parent.Inverse();
        // The product is checked in both orders, since composition does not commute in general.
        EXPECT_TRUE((C.Parent * Inv).Equals(FTransform::Identity, 1e-9)) << C.Name;
        EXPECT_TRUE((Inv * C.Parent).Equals(FTransform::Identity, 1e-9)) << C.Name;
        for (const FVector& P : Points)
        {
            EXPECT_TRUE(VectorsNear(Inv.TransformPosition(C.Parent.TransformPosition(P)), P)) << C.Name;
            // The inverse transform and the direct inverse function are separate routes to the
            // same point and must agree.
            EXPECT_TRUE(VectorsNear(Inv.TransformPosition(P), C.Parent.InverseTransformPosition(P))) << C.Name;
        }
    }
}

TEST(MathTransform, RotationsAndAxes)
{
    const FTransform T(FRotator(0, 90, 0), FVector(1, 2, 3), FVector(5));
    const FQuat Local(FRotator(30, 0, 0));
    // The local pitch is applied first and the transform's yaw second. That is also the order
    // within a rotator, so the result is simply pitch 30 with yaw 90.
    EXPECT_TRUE(QuatsNear(T.TransformRotation(Local), FQuat(FRotator(30, 90, 0))));
    EXPECT_TRUE(QuatsNear(T.InverseTransformRotation(T.TransformRotation(Local)), Local));
    // Axes are unit length whatever the scale.
    EXPECT_TRUE(VectorsNear(T.GetUnitAxis(EAxis::X), FVector(0, 1, 0)));
    EXPECT_TRUE(VectorsNear(T.GetUnitAxis(EAxis::Y), FVector(-1, 0, 0)));
    EXPECT_TRUE(VectorsNear(T.GetUnitAxis(EAxis::Z), FVector(0, 0, 1)));
    // As with the rotation matrix, None gives the zero vector.
    EXPECT_EQ(T.GetUnitAxis(EAxis::None), FVector::ZeroVector);
}

TEST(MathTransform, NaNAndText)
{
    EXPECT_FALSE(FTransform::Identity.ContainsNaN());
    EXPECT_TRUE(FTransform(FVector(std::numeric_limits<double>::quiet_NaN(), 0, 0)).ContainsNaN());
    const FTransform T(FRotator(0, 90, 0), FVector(1, 2, 3), FVector(2));
    // The groups are location, rotation as pitch, yaw and roll in degrees, and scale. The yaw has
    // been through a quaternion and must still print as 90.000000.
    EXPECT_EQ(T.ToString(), "1.000000,2.000000,3.000000|0.000000,90.000000,0.000000|2.000000,2.000000,2.000000");
}
