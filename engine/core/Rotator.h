#pragma once

#include "core/MathUtility.h"
#include "core/Vector.h"

#include <string>

struct FQuat;

// An orientation as three angles in degrees. Yaw turns about Z (positive turns X toward Y), pitch about Y
// (positive raises X toward Z), roll about X. A vector is rolled first, then pitched, then yawed.
struct FRotator
{
    double Pitch = 0.0;
    double Yaw = 0.0;
    double Roll = 0.0;

    constexpr FRotator() = default;
    constexpr FRotator(double InPitch, double InYaw, double InRoll) : Pitch(InPitch), Yaw(InYaw), Roll(InRoll) {}
    explicit FRotator(const FQuat& Q);

    static const FRotator ZeroRotator;

    constexpr FRotator operator+(const FRotator& R) const { return {Pitch + R.Pitch, Yaw + R.Yaw, Roll + R.Roll}; }
    constexpr FRotator operator-(const FRotator& R) const { return {Pitch - R.Pitch, Yaw - R.Yaw, Roll - R.Roll}; }
    constexpr FRotator operator*(double F) const { return {Pitch * F, Yaw * F, Roll * F}; }
    friend constexpr FRotator operator*(double F, const FRotator& R) { return R * F; }
    constexpr FRotator& operator+=(const FRotator& R) { return *this = *this + R; }
    constexpr FRotator& operator-=(const FRotator& R) { return *this = *this - R; }

    // Exact comparison of the stored angles (0 and 360 differ); use Equals for the same orientation per axis.
    constexpr bool operator==(const FRotator& R) const { return Pitch == R.Pitch && Yaw == R.Yaw && Roll == R.Roll; }
    constexpr bool operator!=(const FRotator& R) const { return !(*this == R); }
    // True when each axis differs by at most Tolerance degrees, modulo 360.
    bool Equals(const FRotator& R, double Tolerance = UE_KINDA_SMALL_NUMBER) const;
    // True when each axis is within Tolerance degrees of zero, modulo 360.
    bool IsNearlyZero(double Tolerance = UE_KINDA_SMALL_NUMBER) const;
    // True when any angle is NaN or infinite.
    bool ContainsNaN() const;

    // Forward vector: (cos P cos Y, cos P sin Y, sin P).
    FVector Vector() const;
    FQuat Quaternion() const;
    FVector RotateVector(const FVector& V) const;
    // Inverse of RotateVector.
    FVector UnrotateVector(const FVector& V) const;
    // Unit X, Y and Z axes of the rotated frame.
    FVector GetForwardVector() const;
    FVector GetRightVector() const;
    FVector GetUpVector() const;

    // Each axis in (-180, 180].
    FRotator GetNormalized() const;
    void Normalize() { *this = GetNormalized(); }
    // Each axis in [0, 360).
    FRotator Clamp() const;

    // Angle in [0, 360).
    static double ClampAxis(double Angle);
    // Angle in (-180, 180].
    static double NormalizeAxis(double Angle);

    // "P=0.000000 Y=90.000000 R=0.000000"
    std::string ToString() const;
};

inline constexpr FRotator FRotator::ZeroRotator{0.0, 0.0, 0.0};

// The rotation of a rotator as its three unit axes.
struct FRotationMatrix
{
    explicit FRotationMatrix(const FRotator& Rot);

    // Unit axis of the rotated frame; the zero vector for EAxis::None.
    FVector GetUnitAxis(EAxis Axis) const;
    FVector TransformVector(const FVector& V) const { return AxisX * V.X + AxisY * V.Y + AxisZ * V.Z; }
    FVector InverseTransformVector(const FVector& V) const { return {AxisX | V, AxisY | V, AxisZ | V}; }

    FVector AxisX;
    FVector AxisY;
    FVector AxisZ;
};
