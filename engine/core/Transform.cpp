/*
 * Applies, composes and undoes transforms made of scale, rotation and translation. The forward
 * functions scale first, then rotate, then translate, and the inverse ones take these steps back
 * in the opposite order, so the two sides have to change together. Undoing scale goes through
 * GetSafeScaleReciprocal, which keeps a flattened axis from producing infinities in inverse and
 * relative transforms.
 */
#include "core/Transform.h"

#include <cstdio>

FVector FTransform::TransformPosition(const FVector& V) const
{
    return Rotation.RotateVector(Scale3D * V) + Translation;
}

FVector FTransform::TransformPositionNoScale(const FVector& V) const
{
    return Rotation.RotateVector(V) + Translation;
}

FVector FTransform::TransformVector(const FVector& V) const
{
    return Rotation.RotateVector(Scale3D * V);
}

FVector FTransform::TransformVectorNoScale(const FVector& V) const
{
    return Rotation.RotateVector(V);
}

FVector FTransform::InverseTransformPosition(const FVector& V) const
{
    // Translation comes off first because it was added last. With scale 2, no rotation and
    // translation (10, 0, 0), the point (12, 0, 0) becomes (2, 0, 0) and then (1, 0, 0).
    return Rotation.UnrotateVector(V - Translation) * GetSafeScaleReciprocal(Scale3D);
}

FVector FTransform::InverseTransformPositionNoScale(const FVector& V) const
{
    return Rotation.UnrotateVector(V - Translation);
}

FVector FTransform::InverseTransformVector(const FVector& V) const
{
    return Rotation.UnrotateVector(V) * GetSafeScaleReciprocal(Scale3D);
}

FVector FTransform::InverseTransformVectorNoScale(const FVector& V) const
{
    return Rotation.UnrotateVector(V);
}

FQuat FTransform::TransformRotation(const FQuat& Q) const
{
    return Rotation * Q;
}

FQuat FTransform::InverseTransformRotation(const FQuat& Q) const
{
    return Rotation.Inverse() * Q;
}

FTransform FTransform::operator*(const FTransform& Other) const
{
    FTransform Result;
    // A quaternion product applies its right operand first, so Other stands on the left although
    // it acts second.
    Result.Rotation = Other.Rotation * Rotation;
    Result.Scale3D = Scale3D * Other.Scale3D;
    // Other acts on this translation as on a point: (1, 0, 0) under scale 2 and offset (10, 0, 0)
    // lands at (12, 0, 0).
    Result.Translation = Other.TransformPosition(Translation);
    return Result;
}

FTransform FTransform::GetRelativeTransform(const FTransform& Other) const
{
    const FVector InvScale = GetSafeScaleReciprocal(Other.Scale3D);
    const FQuat InvRotation = Other.Rotation.Inverse();
    FTransform Result;
    Result.Rotation = InvRotation * Rotation;
    Result.Scale3D = Scale3D * InvScale;
    Result.Translation = InvRotation.RotateVector(Translation - Other.Translation) * InvScale;
    return Result;
}

FTransform FTransform::Inverse() const
{
    // For scale 2 and translation (10, 0, 0) without rotation the result has scale 0.5 and
    // translation (-5, 0, 0), so 12 maps back to 1.
    const FVector InvScale = GetSafeScaleReciprocal(Scale3D);
    const FQuat InvRotation = Rotation.Inverse();
    // Chosen so that the inverse maps this transform's origin exactly back to zero.
    return FTransform(InvRotation, InvRotation.RotateVector(InvScale * -Translation), InvScale);
}

bool FTransform::Equals(const FTransform& Other, double Tolerance) const
{
    return Rotation.Equals(Other.Rotation, Tolerance) && Translation.Equals(Other.Translation, Tolerance) &&
           Scale3D.Equals(Other.Scale3D, Tolerance);
}

FVector FTransform::GetUnitAxis(EAxis Axis) const
{
    switch (Axis)
    {
    case EAxis::X: return Rotation.GetForwardVector();
    case EAxis::Y: return Rotation.GetRightVector();
    case EAxis::Z: return Rotation.GetUpVector();
    case EAxis::None: break;
    }
    return FVector::ZeroVector;
}

bool FTransform::ContainsNaN() const
{
    return Rotation.ContainsNaN() || Translation.ContainsNaN() || Scale3D.ContainsNaN();
}

FVector FTransform::GetSafeScaleReciprocal(const FVector& Scale, double Tolerance)
{
    // The test is inclusive and uses the magnitude, so negative scales keep their sign: (2, 0, -4)
    // gives (0.5, 0, -0.25).
    const auto Reciprocal = [Tolerance](double S) { return FMath::Abs(S) <= Tolerance ? 0.0 : 1.0 / S; };
    return FVector(Reciprocal(Scale.X), Reciprocal(Scale.Y), Reciprocal(Scale.Z));
}

std::string FTransform::ToString() const
{
    const FRotator R = Rotator();
    // Adding zero below turns -0 into 0.
    char Buffer[256];
    std::snprintf(Buffer, sizeof(Buffer), "%f,%f,%f|%f,%f,%f|%f,%f,%f", Translation.X, Translation.Y, Translation.Z,
                  R.Pitch + 0.0, R.Yaw + 0.0, R.Roll + 0.0, Scale3D.X, Scale3D.Y, Scale3D.Z);
    return Buffer;
}
