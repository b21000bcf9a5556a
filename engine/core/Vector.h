#pragma once

#include "core/MathUtility.h"

#include <string>

struct FRotator;
struct FQuat;

// A point or direction in centimetres: X forward, Y right, Z up (left-handed).
struct FVector
{
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;

    constexpr FVector() = default;
    constexpr FVector(double InX, double InY, double InZ) : X(InX), Y(InY), Z(InZ) {}
    constexpr explicit FVector(double InF) : X(InF), Y(InF), Z(InF) {}

    static const FVector ZeroVector;
    static const FVector OneVector;
    static const FVector UpVector;      // (0, 0, 1)
    static const FVector ForwardVector; // (1, 0, 0)
    static const FVector RightVector;   // (0, 1, 0)

    constexpr FVector operator+(const FVector& V) const { return {X + V.X, Y + V.Y, Z + V.Z}; }
    constexpr FVector operator-(const FVector& V) const { return {X - V.X, Y - V.Y, Z - V.Z}; }
    constexpr FVector operator*(const FVector& V) const { return {X * V.X, Y * V.Y, Z * V.Z}; }
    constexpr FVector operator/(const FVector& V) const { return {X / V.X, Y / V.Y, Z / V.Z}; }
    constexpr FVector operator+(double F) const { return {X + F, Y + F, Z + F}; }
    constexpr FVector operator-(double F) const { return {X - F, Y - F, Z - F}; }
    constexpr FVector operator*(double F) const { return {X * F, Y * F, Z * F}; }
    constexpr FVector operator/(double F) const { return {X / F, Y / F, Z / F}; }
    constexpr FVector operator-() const { return {-X, -Y, -Z}; }
    friend constexpr FVector operator*(double F, const FVector& V) { return V * F; }

    constexpr FVector& operator+=(const FVector& V) { return *this = *this + V; }
    constexpr FVector& operator-=(const FVector& V) { return *this = *this - V; }
    constexpr FVector& operator*=(const FVector& V) { return *this = *this * V; }
    constexpr FVector& operator/=(const FVector& V) { return *this = *this / V; }
    constexpr FVector& operator*=(double F) { return *this = *this * F; }
    constexpr FVector& operator/=(double F) { return *this = *this / F; }

    // Exact comparison; use Equals for a tolerance.
    constexpr bool operator==(const FVector& V) const { return X == V.X && Y == V.Y && Z == V.Z; }
    constexpr bool operator!=(const FVector& V) const { return !(*this == V); }
    // True when every component differs by at most Tolerance.
    bool Equals(const FVector& V, double Tolerance = UE_KINDA_SMALL_NUMBER) const;

    // Dot product.
    constexpr double operator|(const FVector& V) const { return X * V.X + Y * V.Y + Z * V.Z; }
    // Cross product.
    constexpr FVector operator^(const FVector& V) const
    {
        return {Y * V.Z - Z * V.Y, Z * V.X - X * V.Z, X * V.Y - Y * V.X};
    }
    static constexpr double DotProduct(const FVector& A, const FVector& B) { return A | B; }
    static constexpr FVector CrossProduct(const FVector& A, const FVector& B) { return A ^ B; }
    static double Dist(const FVector& A, const FVector& B) { return (B - A).Size(); }
    static constexpr double DistSquared(const FVector& A, const FVector& B) { return (B - A).SizeSquared(); }
    // Distance in the XY plane, ignoring Z.
    static double Dist2D(const FVector& A, const FVector& B) { return (B - A).Size2D(); }

    double Size() const { return FMath::Sqrt(SizeSquared()); }
    constexpr double SizeSquared() const { return X * X + Y * Y + Z * Z; }
    double Size2D() const { return FMath::Sqrt(SizeSquared2D()); }
    constexpr double SizeSquared2D() const { return X * X + Y * Y; }

    // Unit vector in this direction, or the zero vector when the squared length is below Tolerance or the
    // vector is not finite (NaN or infinite components).
    FVector GetSafeNormal(double Tolerance = UE_SMALL_NUMBER) const;
    // As GetSafeNormal on (X, Y, 0).
    FVector GetSafeNormal2D(double Tolerance = UE_SMALL_NUMBER) const;
    // Normalises in place when the squared length exceeds Tolerance and the vector is finite; otherwise leaves
    // it unchanged and returns false.
    bool Normalize(double Tolerance = UE_SMALL_NUMBER);

    // True when every component is within Tolerance of zero.
    bool IsNearlyZero(double Tolerance = UE_KINDA_SMALL_NUMBER) const;
    constexpr bool IsZero() const { return X == 0.0 && Y == 0.0 && Z == 0.0; }
    // True when any component is NaN or infinite.
    bool ContainsNaN() const;

    // Rotation whose forward vector points along this direction (degrees, roll 0). Zero for the zero vector.
    FRotator Rotation() const;
    // As Rotation(), as a quaternion.
    FQuat ToOrientationQuat() const;

    // Component of this vector along A; zero when A is (nearly) the zero vector.
    FVector ProjectOnTo(const FVector& A) const;
    // V with its component along PlaneNormal removed (PlaneNormal need not be unit length).
    static FVector VectorPlaneProject(const FVector& V, const FVector& PlaneNormal);
    // This vector shortened to MaxSize when longer; the zero vector when MaxSize is below UE_KINDA_SMALL_NUMBER.
    FVector GetClampedToMaxSize(double MaxSize) const;

    // "X=1.000 Y=2.000 Z=3.000"
    std::string ToString() const;
};

inline constexpr FVector FVector::ZeroVector{0.0, 0.0, 0.0};
inline constexpr FVector FVector::OneVector{1.0, 1.0, 1.0};
inline constexpr FVector FVector::UpVector{0.0, 0.0, 1.0};
inline constexpr FVector FVector::ForwardVector{1.0, 0.0, 0.0};
inline constexpr FVector FVector::RightVector{0.0, 1.0, 0.0};
