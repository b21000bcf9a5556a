/*
 * Holds the vector operations that need square roots, angles or tolerance checks. Functions that
 * divide by a length test the squared length first, so a near-zero vector does not end in a
 * division by zero. Rotation turns a direction into yaw and pitch, and ToOrientationQuat builds on
 * it.
 */
#include "core/Vector.h"

#include "core/Quat.h"
#include "core/Rotator.h"

#include <cstdio>

bool FVector::Equals(const FVector& V, double Tolerance) const
{
    return FMath::Abs(X - V.X) <= Tolerance && FMath::Abs(Y - V.Y) <= Tolerance && FMath::Abs(Z - V.Z) <= Tolerance;
}

FVector FVector::GetSafeNormal(double Tolerance) const
{
    const double SquareSum = SizeSquared();
    // An exactly unit vector is returned as it is, which spares the square root and any rounding.
    if (SquareSum == 1.0)
    {
        return *this;
    }
    // A non-finite sum means NaN or infinite components: no direction worth returning.
    if (!FMath::IsFinite(SquareSum) || SquareSum < Tolerance)
    {
        return ZeroVector;
    }
    return *this * (1.0 / FMath::Sqrt(SquareSum));
}

FVector FVector::GetSafeNormal2D(double Tolerance) const
{
    return FVector(X, Y, 0.0).GetSafeNormal(Tolerance);
}

bool FVector::Normalize(double Tolerance)
{
    const double SquareSum = SizeSquared();
    if (!FMath::IsFinite(SquareSum) || SquareSum <= Tolerance)
    {
        return false;
    }
    *this *= 1.0 / FMath::Sqrt(SquareSum);
    return true;
}

bool FVector::IsNearlyZero(double Tolerance) const
{
    return FMath::Abs(X) <= Tolerance && FMath::Abs(Y) <= Tolerance && FMath::Abs(Z) <= Tolerance;
}

bool FVector::ContainsNaN() const
{
    return !FMath::IsFinite(X) || !FMath::IsFinite(Y) || !FMath::IsFinite(Z);
}

FRotator FVector::Rotation() const
{
    const double Yaw = FMath::RadiansToDegrees(std::atan2(Y, X));
    // Measured against the horizontal length, pitch stays within -90 to 90 degrees; (0, 0, 5)
    // gives pitch 90 and yaw 0.
    const double Pitch = FMath::RadiansToDegrees(std::atan2(Z, Size2D()));
    return FRotator(Pitch, Yaw, 0.0);
}

FQuat FVector::ToOrientationQuat() const
{
    return FQuat(Rotation());
}

FVector FVector::ProjectOnTo(const FVector& A) const
{
    const double SquareSum = A.SizeSquared();
    if (SquareSum < UE_SMALL_NUMBER)
    {
        return ZeroVector;
    }
    // Dividing by the squared length makes up for A not being unit length: (3, 4, 0) onto (2, 0,
    // 0) is 6 / 4 = 1.5 times A, so (3, 0, 0).
    return A * ((*this | A) / SquareSum);
}

FVector FVector::VectorPlaneProject(const FVector& V, const FVector& PlaneNormal)
{
    return V - V.ProjectOnTo(PlaneNormal);
}

FVector FVector::GetClampedToMaxSize(double MaxSize) const
{
    if (MaxSize < UE_KINDA_SMALL_NUMBER)
    {
        return ZeroVector;
    }
    const double SquareSum = SizeSquared();
    if (SquareSum > MaxSize * MaxSize)
    {
        // (6, 8, 0) with MaxSize 5 has 100 > 25 and is scaled by 5 / 10 to (3, 4, 0).
        return *this * (MaxSize / FMath::Sqrt(SquareSum));
    }
    return *this;
}

std::string FVector::ToString() const
{
    char Buffer[128];
    std::snprintf(Buffer, sizeof(Buffer), "X=%.3f Y=%.3f Z=%.3f", X, Y, Z);
    return Buffer;
}
