/*
 * Provides a small 2D vector of doubles with component-wise arithmetic, a dot product, tolerance
 * tests and normalisation, defined wholly in the header. The compound operators are built on the
 * binary ones, so a change to the latter carries over.
 */
#pragma once

#include "core/MathUtility.h"

// A 2D point or direction (screen space, or the XY plane of the world).
struct FVector2D
{
    double X = 0.0;
    double Y = 0.0;

    constexpr FVector2D() = default;
    constexpr FVector2D(double InX, double InY) : X(InX), Y(InY) {}
    // Explicit, so that a plain number does not turn into a vector unnoticed.
    constexpr explicit FVector2D(double InF) : X(InF), Y(InF) {}

    // Only declared here, because the type is still incomplete inside its own body; the values
    // follow the struct.
    static const FVector2D ZeroVector;
    static const FVector2D UnitVector; // (1, 1)

    constexpr FVector2D operator+(const FVector2D& V) const { return {X + V.X, Y + V.Y}; }
    constexpr FVector2D operator-(const FVector2D& V) const { return {X - V.X, Y - V.Y}; }
    // Component-wise, unlike the dot product in operator|.
    constexpr FVector2D operator*(const FVector2D& V) const { return {X * V.X, Y * V.Y}; }
    constexpr FVector2D operator/(const FVector2D& V) const { return {X / V.X, Y / V.Y}; }
    constexpr FVector2D operator*(double F) const { return {X * F, Y * F}; }
    constexpr FVector2D operator/(double F) const { return {X / F, Y / F}; }
    constexpr FVector2D operator-() const { return {-X, -Y}; }
    friend constexpr FVector2D operator*(double F, const FVector2D& V) { return V * F; }

    constexpr FVector2D& operator+=(const FVector2D& V) { return *this = *this + V; }
    constexpr FVector2D& operator-=(const FVector2D& V) { return *this = *this - V; }
    constexpr FVector2D& operator*=(double F) { return *this = *this * F; }
    constexpr FVector2D& operator/=(double F) { return *this = *this / F; }

    // Exact comparison; use Equals for a tolerance.
    constexpr bool operator==(const FVector2D& V) const { return X == V.X && Y == V.Y; }
    constexpr bool operator!=(const FVector2D& V) const { return !(*this == V); }
    bool Equals(const FVector2D& V, double Tolerance = UE_KINDA_SMALL_NUMBER) const
    {
        // Compares per axis, not by distance: with Tolerance 1, (1, 1) equals (0, 0) although they
        // are about 1.41 apart.
        return FMath::Abs(X - V.X) <= Tolerance && FMath::Abs(Y - V.Y) <= Tolerance;
    }

    // Dot product.
    constexpr double operator|(const FVector2D& V) const { return X * V.X + Y * V.Y; }
    double Size() const { return FMath::Sqrt(SizeSquared()); }
    constexpr double SizeSquared() const { return X * X + Y * Y; }
    bool IsNearlyZero(double Tolerance = UE_KINDA_SMALL_NUMBER) const
    {
        return FMath::Abs(X) <= Tolerance && FMath::Abs(Y) <= Tolerance;
    }
    // Unit vector in this direction, or zero when the squared length is below Tolerance or not finite.
    FVector2D GetSafeNormal(double Tolerance = UE_SMALL_NUMBER) const
    {
        const double SquareSum = SizeSquared();
        // NaN < Tolerance is false, so without the finite check a NaN sum would go on to the
        // division.
        if (!FMath::IsFinite(SquareSum) || SquareSum < Tolerance)
        {
            return ZeroVector;
        }
        // (3, 4) has squared length 25, so it is scaled by 0.2 to (0.6, 0.8).
        return *this * (1.0 / FMath::Sqrt(SquareSum));
    }
};

inline constexpr FVector2D FVector2D::ZeroVector{0.0, 0.0};
inline constexpr FVector2D FVector2D::UnitVector{1.0, 1.0};
