#include "core/Quat.h"

#include <cstdio>

FQuat::FQuat(const FVector& Axis, double AngleRad)
{
    const double HalfAngle = 0.5 * AngleRad;
    const double S = std::sin(HalfAngle);
    X = Axis.X * S;
    Y = Axis.Y * S;
    Z = Axis.Z * S;
    W = std::cos(HalfAngle);
}

FQuat::FQuat(const FRotator& R) : FQuat(R.Quaternion()) {}

FQuat FQuat::operator*(const FQuat& Q) const
{
    return FQuat(W * Q.X + X * Q.W + Y * Q.Z - Z * Q.Y, W * Q.Y - X * Q.Z + Y * Q.W + Z * Q.X,
                 W * Q.Z + X * Q.Y - Y * Q.X + Z * Q.W, W * Q.W - X * Q.X - Y * Q.Y - Z * Q.Z);
}

bool FQuat::Equals(const FQuat& Q, double Tolerance) const
{
    const bool bSame = FMath::Abs(X - Q.X) <= Tolerance && FMath::Abs(Y - Q.Y) <= Tolerance &&
                       FMath::Abs(Z - Q.Z) <= Tolerance && FMath::Abs(W - Q.W) <= Tolerance;
    const bool bNegated = FMath::Abs(X + Q.X) <= Tolerance && FMath::Abs(Y + Q.Y) <= Tolerance &&
                          FMath::Abs(Z + Q.Z) <= Tolerance && FMath::Abs(W + Q.W) <= Tolerance;
    return bSame || bNegated;
}

bool FQuat::ContainsNaN() const
{
    return !FMath::IsFinite(X) || !FMath::IsFinite(Y) || !FMath::IsFinite(Z) || !FMath::IsFinite(W);
}

FRotator FQuat::Rotator() const
{
    // Twice this is the sine of the pitch; near +-0.5 yaw and roll share one axis and only their combination is
    // defined, so the yaw is kept and the roll takes the rest.
    const double SingularityTest = Z * X - W * Y;
    const double YawY = 2.0 * (W * Z + X * Y);
    const double YawX = 1.0 - 2.0 * (Y * Y + Z * Z);
    constexpr double SingularityThreshold = 0.4999995;

    const double Yaw = FMath::RadiansToDegrees(std::atan2(YawY, YawX));
    if (SingularityTest < -SingularityThreshold)
    {
        const double Roll = FRotator::NormalizeAxis(-Yaw - 2.0 * FMath::RadiansToDegrees(std::atan2(X, W)));
        return FRotator(-90.0, Yaw, Roll);
    }
    if (SingularityTest > SingularityThreshold)
    {
        const double Roll = FRotator::NormalizeAxis(Yaw - 2.0 * FMath::RadiansToDegrees(std::atan2(X, W)));
        return FRotator(90.0, Yaw, Roll);
    }
    const double Pitch = FMath::RadiansToDegrees(std::asin(2.0 * SingularityTest));
    const double Roll = FMath::RadiansToDegrees(std::atan2(-2.0 * (W * X + Y * Z), 1.0 - 2.0 * (X * X + Y * Y)));
    return FRotator(Pitch, Yaw, Roll);
}

FVector FQuat::RotateVector(const FVector& V) const
{
    // v' = v + 2w(q x v) + q x (2 (q x v)), for unit q.
    const FVector Q(X, Y, Z);
    const FVector T = (Q ^ V) * 2.0;
    return V + T * W + (Q ^ T);
}

FVector FQuat::UnrotateVector(const FVector& V) const
{
    return Inverse().RotateVector(V);
}

void FQuat::Normalize(double Tolerance)
{
    *this = GetNormalized(Tolerance);
}

FQuat FQuat::GetNormalized(double Tolerance) const
{
    const double SquareSum = SizeSquared();
    if (!FMath::IsFinite(SquareSum) || SquareSum < Tolerance)
    {
        return Identity;
    }
    return *this * (1.0 / FMath::Sqrt(SquareSum));
}

FQuat FQuat::Slerp(const FQuat& A, const FQuat& B, double Alpha)
{
    // Take the short way round: flip B onto A's hemisphere.
    const double RawCos = A | B;
    const double Sign = RawCos >= 0.0 ? 1.0 : -1.0;
    const double Cos = RawCos * Sign;

    double ScaleA = 1.0 - Alpha;
    double ScaleB = Alpha;
    // Nearly parallel: the sine below vanishes, and a straight blend is as good.
    if (Cos < 0.9999)
    {
        const double Omega = std::acos(Cos);
        const double InvSin = 1.0 / std::sin(Omega);
        ScaleA = std::sin((1.0 - Alpha) * Omega) * InvSin;
        ScaleB = std::sin(Alpha * Omega) * InvSin;
    }
    return (A * ScaleA + B * (ScaleB * Sign)).GetNormalized();
}

FQuat FQuat::FindBetweenNormals(const FVector& A, const FVector& B)
{
    const double W = 1.0 + (A | B);
    if (W >= 1.e-6)
    {
        const FVector Axis = A ^ B;
        return FQuat(Axis.X, Axis.Y, Axis.Z, W).GetNormalized();
    }
    // Opposite vectors: a half turn about any axis perpendicular to A.
    const FQuat HalfTurn = FMath::Abs(A.X) > FMath::Abs(A.Y) ? FQuat(-A.Z, 0.0, A.X, 0.0) : FQuat(0.0, -A.Z, A.Y, 0.0);
    return HalfTurn.GetNormalized();
}

std::string FQuat::ToString() const
{
    char Buffer[160];
    std::snprintf(Buffer, sizeof(Buffer), "X=%.9f Y=%.9f Z=%.9f W=%.9f", X, Y, Z, W);
    return Buffer;
}
