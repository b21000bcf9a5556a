/*
 * Converts angles in degrees to a quaternion, to a forward vector or to three unit axes, and wraps
 * angles into a standard range. Vector rotation and the axis getters build a fresh FRotationMatrix
 * on each call, so a caller turning many vectors by one rotator can build the matrix once and
 * reuse it. Comparison and normalisation both rest on NormalizeAxis, which itself rests on
 * ClampAxis.
 */
#include "core/Rotator.h"

#include "core/Quat.h"

#include <cstdio>

FRotator::FRotator(const FQuat& Q) : FRotator(Q.Rotator()) {}

bool FRotator::Equals(const FRotator& R, double Tolerance) const
{
    // The difference is wrapped, not the angles: 350 and -10 differ by 360, which wraps to 0 and
    // counts as equal. A NaN or infinite angle makes the comparison false.
    return FMath::Abs(NormalizeAxis(Pitch - R.Pitch)) <= Tolerance &&
           FMath::Abs(NormalizeAxis(Yaw - R.Yaw)) <= Tolerance && FMath::Abs(NormalizeAxis(Roll - R.Roll)) <= Tolerance;
}

bool FRotator::IsNearlyZero(double Tolerance) const
{
    return Equals(ZeroRotator, Tolerance);
}

bool FRotator::ContainsNaN() const
{
    return !FMath::IsFinite(Pitch) || !FMath::IsFinite(Yaw) || !FMath::IsFinite(Roll);
}

FVector FRotator::Vector() const
{
    const double P = FMath::DegreesToRadians(Pitch);
    const double Y = FMath::DegreesToRadians(Yaw);
    return FVector(std::cos(P) * std::cos(Y), std::cos(P) * std::sin(Y), std::sin(P));
}

FQuat FRotator::Quaternion() const
{
    // A quaternion holds the sine and cosine of half the angle: a yaw of 90 alone gives Z and W of
    // about 0.7071, with X and Y zero.
    const double HalfP = FMath::DegreesToRadians(Pitch) * 0.5;
    const double HalfY = FMath::DegreesToRadians(Yaw) * 0.5;
    const double HalfR = FMath::DegreesToRadians(Roll) * 0.5;
    const double SP = std::sin(HalfP), CP = std::cos(HalfP);
    const double SY = std::sin(HalfY), CY = std::cos(HalfY);
    const double SR = std::sin(HalfR), CR = std::cos(HalfR);
    // Yaw(Z) * Pitch(about Y, negative angle: positive pitch raises X) * Roll(about X, negative angle).
    return FQuat(CR * SP * SY - SR * CP * CY, -CR * SP * CY - SR * CP * SY, CR * CP * SY - SR * SP * CY,
                 CR * CP * CY + SR * SP * SY);
}

FVector FRotator::RotateVector(const FVector& V) const
{
    return FRotationMatrix(*this).TransformVector(V);
}

FVector FRotator::UnrotateVector(const FVector& V) const
{
    // The axes are perpendicular unit vectors, so the inverse is the transpose: one dot product
    // per axis, with no division.
    return FRotationMatrix(*this).InverseTransformVector(V);
}

FVector FRotator::GetForwardVector() const
{
    return FRotationMatrix(*this).AxisX;
}

FVector FRotator::GetRightVector() const
{
    return FRotationMatrix(*this).AxisY;
}

FVector FRotator::GetUpVector() const
{
    return FRotationMatrix(*this).AxisZ;
}

FRotator FRotator::GetNormalized() const
{
    return FRotator(NormalizeAxis(Pitch), NormalizeAxis(Yaw), NormalizeAxis(Roll));
}

FRotator FRotator::Clamp() const
{
    return FRotator(ClampAxis(Pitch), ClampAxis(Yaw), ClampAxis(Roll));
}

double FRotator::ClampAxis(double Angle)
{
    // fmod keeps the sign of its input, so the result lies between -360 and 360 and negatives need
    // one more turn: -450 becomes -90, then 270.
    Angle = std::fmod(Angle, 360.0);
    if (Angle < 0.0)
    {
        Angle += 360.0;
    }
    // A tiny negative angle rounds up to exactly 360 above.
    if (Angle >= 360.0)
    {
        Angle -= 360.0;
    }
    return Angle;
}

double FRotator::NormalizeAxis(double Angle)
{
    Angle = ClampAxis(Angle);
    // The strict comparison keeps 180 as it is, and -180 also comes out as 180; 270 becomes -90.
    if (Angle > 180.0)
    {
        Angle -= 360.0;
    }
    return Angle;
}

std::string FRotator::ToString() const
{
    char Buffer[128];
    // Adding zero turns -0 into 0, so an unrolled rotation does not print as "R=-0.000000".
    std::snprintf(Buffer, sizeof(Buffer), "P=%f Y=%f R=%f", Pitch + 0.0, Yaw + 0.0, Roll + 0.0);
    return Buffer;
}

FRotationMatrix::FRotationMatrix(const FRotator& Rot)
{
    const double P = FMath::DegreesToRadians(Rot.Pitch);
    const double Y = FMath::DegreesToRadians(Rot.Yaw);
    const double R = FMath::DegreesToRadians(Rot.Roll);
    const double SP = std::sin(P), CP = std::cos(P);
    const double SY = std::sin(Y), CY = std::cos(Y);
    const double SR = std::sin(R), CR = std::cos(R);
    // The images of the unit X, Y and Z vectors under roll, then pitch, then yaw. With a yaw of 90
    // alone, AxisX is (0, 1, 0) and AxisY is (-1, 0, 0), up to rounding. AxisX matches what Vector
    // computes.
    AxisX = FVector(CP * CY, CP * SY, SP);
    AxisY = FVector(SR * SP * CY - CR * SY, SR * SP * SY + CR * CY, -SR * CP);
    AxisZ = FVector(-(CR * SP * CY + SR * SY), CY * SR - CR * SP * SY, CR * CP);
}

FVector FRotationMatrix::GetUnitAxis(EAxis Axis) const
{
    switch (Axis)
    {
    case EAxis::X: return AxisX;
    case EAxis::Y: return AxisY;
    case EAxis::Z: return AxisZ;
    case EAxis::None: break;
    }
    return FVector::ZeroVector;
}
