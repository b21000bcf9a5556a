#pragma once

#include "core/MathUtility.h"
#include "core/Quat.h"
#include "core/Rotator.h"
#include "core/Vector.h"

#include <string>

// Scale, then rotation, then translation (centimetres). A * B applies A first, then B, so a child's world
// transform is ChildRelative * ParentWorld. Scale composes component-wise, which is exact for uniform scale and
// for non-uniform scale along axes the rotations keep aligned; shear is not represented.
struct FTransform
{
    // Identity.
    constexpr FTransform() = default;
    FTransform(const FQuat& InRotation, const FVector& InTranslation, const FVector& InScale3D = FVector::OneVector)
        : Rotation(InRotation), Translation(InTranslation), Scale3D(InScale3D)
    {
    }
    FTransform(const FRotator& InRotation, const FVector& InTranslation, const FVector& InScale3D = FVector::OneVector)
        : Rotation(InRotation), Translation(InTranslation), Scale3D(InScale3D)
    {
    }
    constexpr explicit FTransform(const FVector& InTranslation) : Translation(InTranslation) {}

    static const FTransform Identity;

    FVector GetLocation() const { return Translation; }
    void SetLocation(const FVector& V) { Translation = V; }
    FVector GetTranslation() const { return Translation; }
    void SetTranslation(const FVector& V) { Translation = V; }
    FQuat GetRotation() const { return Rotation; }
    void SetRotation(const FQuat& Q) { Rotation = Q; }
    FRotator Rotator() const { return Rotation.Rotator(); }
    FVector GetScale3D() const { return Scale3D; }
    void SetScale3D(const FVector& S) { Scale3D = S; }

    // Local point to world: scaled, rotated, translated.
    FVector TransformPosition(const FVector& V) const;
    FVector TransformPositionNoScale(const FVector& V) const;
    // Local direction to world: scaled and rotated, not translated.
    FVector TransformVector(const FVector& V) const;
    FVector TransformVectorNoScale(const FVector& V) const;
    // World to local. A zero scale component maps to zero on that axis.
    FVector InverseTransformPosition(const FVector& V) const;
    FVector InverseTransformPositionNoScale(const FVector& V) const;
    FVector InverseTransformVector(const FVector& V) const;
    FVector InverseTransformVectorNoScale(const FVector& V) const;
    // Local rotation to world, and back.
    FQuat TransformRotation(const FQuat& Q) const;
    FQuat InverseTransformRotation(const FQuat& Q) const;

    // This transform applied first, then Other.
    FTransform operator*(const FTransform& Other) const;
    FTransform& operator*=(const FTransform& Other) { return *this = *this * Other; }
    // This transform expressed relative to Other, so that *this == Result * Other.
    FTransform GetRelativeTransform(const FTransform& Other) const;
    // The transform that undoes this one (exact for uniform scale; a zero scale component inverts to zero).
    FTransform Inverse() const;

    bool Equals(const FTransform& Other, double Tolerance = UE_KINDA_SMALL_NUMBER) const;
    // Unit axis of the rotation, ignoring scale; the zero vector for EAxis::None.
    FVector GetUnitAxis(EAxis Axis) const;
    bool ContainsNaN() const;

    // Reciprocal of each component, 0 where the component is within Tolerance of zero.
    static FVector GetSafeScaleReciprocal(const FVector& Scale, double Tolerance = UE_SMALL_NUMBER);

    // "X,Y,Z|P,Y,R|SX,SY,SZ": translation, rotation in degrees, scale.
    std::string ToString() const;

  private:
    FQuat Rotation;
    FVector Translation;
    FVector Scale3D = FVector::OneVector;
};

inline constexpr FTransform FTransform::Identity{};
