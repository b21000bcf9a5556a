#pragma once

#include "core/MathUtility.h"
#include "core/Rotator.h"
#include "core/Vector.h"

#include <string>

// A rotation as a unit quaternion. A * B applies B first, then A.
struct FQuat
{
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;
    double W = 1.0;

    // Identity.
    constexpr FQuat() = default;
    constexpr FQuat(double InX, double InY, double InZ, double InW) : X(InX), Y(InY), Z(InZ), W(InW) {}
    // Rotation of AngleRad radians about Axis (unit length), counter-clockwise seen from the tip in right-handed
    // terms: about Z, positive turns X toward Y.
    FQuat(const FVector& Axis, double AngleRad);
    explicit FQuat(const FRotator& R);

    static const FQuat Identity;

    // Composition: the result applies Q first, then this.
    FQuat operator*(const FQuat& Q) const;
    FQuat& operator*=(const FQuat& Q) { return *this = *this * Q; }
    constexpr FQuat operator*(double F) const { return {X * F, Y * F, Z * F, W * F}; }
    constexpr FQuat operator+(const FQuat& Q) const { return {X + Q.X, Y + Q.Y, Z + Q.Z, W + Q.W}; }
    constexpr FQuat operator-(const FQuat& Q) const { return {X - Q.X, Y - Q.Y, Z - Q.Z, W - Q.W}; }
    constexpr FQuat operator-() const { return {-X, -Y, -Z, -W}; }
    // 4D dot product.
    constexpr double operator|(const FQuat& Q) const { return X * Q.X + Y * Q.Y + Z * Q.Z + W * Q.W; }
    constexpr bool operator==(const FQuat& Q) const { return X == Q.X && Y == Q.Y && Z == Q.Z && W == Q.W; }
    constexpr bool operator!=(const FQuat& Q) const { return !(*this == Q); }

    // True when the two describe the same rotation within Tolerance per component (Q and -Q are equal).
    bool Equals(const FQuat& Q, double Tolerance = UE_KINDA_SMALL_NUMBER) const;
    bool IsIdentity(double Tolerance = UE_SMALL_NUMBER) const { return Equals(Identity, Tolerance); }
    // True when any component is NaN or infinite.
    bool ContainsNaN() const;

    FRotator Rotator() const;
    FVector RotateVector(const FVector& V) const;
    FVector UnrotateVector(const FVector& V) const;
    // Inverse rotation (the conjugate; the quaternion is assumed unit length).
    constexpr FQuat Inverse() const { return {-X, -Y, -Z, W}; }

    constexpr double SizeSquared() const { return X * X + Y * Y + Z * Z + W * W; }
    double Size() const { return FMath::Sqrt(SizeSquared()); }
    // Unit length; becomes the identity when the squared size is below Tolerance or not finite.
    void Normalize(double Tolerance = UE_SMALL_NUMBER);
    FQuat GetNormalized(double Tolerance = UE_SMALL_NUMBER) const;

    // Unit X, Y and Z axes of the rotated frame.
    FVector GetForwardVector() const { return RotateVector(FVector::ForwardVector); }
    FVector GetRightVector() const { return RotateVector(FVector::RightVector); }
    FVector GetUpVector() const { return RotateVector(FVector::UpVector); }

    // Shortest-path spherical interpolation, normalised; Alpha 0 gives A, 1 gives B.
    static FQuat Slerp(const FQuat& A, const FQuat& B, double Alpha);
    // Smallest rotation that turns unit vector A onto unit vector B (an arbitrary perpendicular axis when opposite).
    static FQuat FindBetweenNormals(const FVector& A, const FVector& B);

    // "X=0.000000000 Y=0.000000000 Z=0.000000000 W=1.000000000"
    std::string ToString() const;
};

inline constexpr FQuat FQuat::Identity{0.0, 0.0, 0.0, 1.0};
