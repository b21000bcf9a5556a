#pragma once

#include <cmath>

inline constexpr double UE_SMALL_NUMBER = 1.e-8;
inline constexpr double UE_KINDA_SMALL_NUMBER = 1.e-4;
inline constexpr double UE_PI = 3.14159265358979323846;
inline constexpr double UE_TWO_PI = 2.0 * UE_PI;
inline constexpr double UE_HALF_PI = 0.5 * UE_PI;

// Unit axes of a frame; None selects nothing (its axis is the zero vector).
enum class EAxis : unsigned char
{
    None,
    X,
    Y,
    Z,
};

// Scalar helpers. Angles are degrees unless the name says radians.
struct FMath
{
    template <typename T> static constexpr T Abs(T A) { return A < T(0) ? -A : A; }
    template <typename T> static constexpr T Min(T A, T B) { return A < B ? A : B; }
    template <typename T> static constexpr T Max(T A, T B) { return A > B ? A : B; }
    template <typename T> static constexpr T Clamp(T X, T Lo, T Hi) { return X < Lo ? Lo : (X > Hi ? Hi : X); }
    template <typename T> static constexpr T Square(T A) { return A * A; }
    static double Sqrt(double A) { return std::sqrt(A); }

    static constexpr bool IsNearlyZero(double Value, double Tolerance = UE_SMALL_NUMBER)
    {
        return Abs(Value) <= Tolerance;
    }
    static constexpr bool IsNearlyEqual(double A, double B, double Tolerance = UE_SMALL_NUMBER)
    {
        return Abs(A - B) <= Tolerance;
    }

    static constexpr double DegreesToRadians(double Degrees) { return Degrees * (UE_PI / 180.0); }
    static constexpr double RadiansToDegrees(double Radians) { return Radians * (180.0 / UE_PI); }

    // False for NaN and for both infinities.
    static bool IsFinite(double A) { return std::isfinite(A); }
    static bool IsNaN(double A) { return std::isnan(A); }

    // Moves Current toward Target by a fraction DeltaTime * InterpSpeed (seconds, 1/s) of the remaining gap,
    // never overshooting. A speed of zero or less snaps to Target.
    static double FInterpTo(double Current, double Target, double DeltaTime, double InterpSpeed)
    {
        if (InterpSpeed <= 0.0)
        {
            return Target;
        }
        const double Dist = Target - Current;
        if (Square(Dist) < UE_SMALL_NUMBER)
        {
            return Target;
        }
        return Current + Dist * Clamp(DeltaTime * InterpSpeed, 0.0, 1.0);
    }

    // A at Alpha 0, B at Alpha 1; Alpha is not clamped.
    template <typename T, typename U> static constexpr T Lerp(const T& A, const T& B, const U& Alpha)
    {
        return A + (B - A) * Alpha;
    }
};
