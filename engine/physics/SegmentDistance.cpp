#include "physics/SegmentDistance.h"

#include "core/MathUtility.h"

double SegmentSegmentDistance(const FVector& A0, const FVector& A1, const FVector& B0, const FVector& B1)
{
    const FVector DA = A1 - A0;
    const FVector DB = B1 - B0;
    const FVector R = A0 - B0;
    const double AA = DA | DA;
    const double BB = DB | DB;
    const double F = DB | R;
    double S = 0.0;
    double T = 0.0;
    if (AA <= 0.0 && BB <= 0.0)
    {
        return R.Size();
    }
    if (AA <= 0.0)
    {
        T = FMath::Clamp(F / BB, 0.0, 1.0);
    }
    else
    {
        const double C = DA | R;
        if (BB <= 0.0)
        {
            S = FMath::Clamp(-C / AA, 0.0, 1.0);
        }
        else
        {
            // The closest points of the two lines, clamped onto the segments; each end clamped is refitted to the
            // other. Nearly parallel, S is ill-conditioned but the distance barely depends on it.
            const double AB = DA | DB;
            const double Denominator = AA * BB - AB * AB;
            S = Denominator > 0.0 ? FMath::Clamp((AB * F - C * BB) / Denominator, 0.0, 1.0) : 0.0;
            T = (AB * S + F) / BB;
            if (T < 0.0)
            {
                T = 0.0;
                S = FMath::Clamp(-C / AA, 0.0, 1.0);
            }
            else if (T > 1.0)
            {
                T = 1.0;
                S = FMath::Clamp((AB - C) / AA, 0.0, 1.0);
            }
        }
    }
    return ((A0 + DA * S) - (B0 + DB * T)).Size();
}

double SegmentParallelogramDistance(const FVector& A0, const FVector& A1, const FVector& Corner, const FVector& EdgeU,
                                    const FVector& EdgeV)
{
    // Apart, a segment and a flat convex piece are nearest at an end of the segment or at the piece's border: two
    // inner points at the least distance would let the segment slide, parallel to the plane, to one of them.
    const FVector FarCorner = Corner + EdgeU + EdgeV;
    const double ToBorder = FMath::Min(FMath::Min(SegmentSegmentDistance(A0, A1, Corner, Corner + EdgeU),
                                                  SegmentSegmentDistance(A0, A1, Corner, Corner + EdgeV)),
                                       FMath::Min(SegmentSegmentDistance(A0, A1, Corner + EdgeU, FarCorner),
                                                  SegmentSegmentDistance(A0, A1, Corner + EdgeV, FarCorner)));
    const double UU = EdgeU | EdgeU;
    const double VV = EdgeV | EdgeV;
    const double UV = EdgeU | EdgeV;
    const double Determinant = UU * VV - UV * UV; // the area squared
    // Flat (the edges within 1e-4 rad of parallel, or either none): every point of it lies within half its smaller
    // height of the border, so the border less that is a lower bound, and the plane would be ill-conditioned.
    if (Determinant <= 1e-8 * UU * VV)
    {
        const double Longer = FMath::Max(UU, VV);
        const double HalfHeight = Longer > 0.0 ? 0.5 * FMath::Sqrt(FMath::Max(Determinant, 0.0) / Longer) : 0.0;
        return FMath::Max(0.0, ToBorder - HalfHeight);
    }
    const auto IsOver = [&](const FVector& Point)
    {
        const FVector W = Point - Corner;
        const double WU = W | EdgeU;
        const double WV = W | EdgeV;
        const double S = (VV * WU - UV * WV) / Determinant;
        const double T = (UU * WV - UV * WU) / Determinant;
        return S >= 0.0 && S <= 1.0 && T >= 0.0 && T <= 1.0;
    };
    const FVector Normal = EdgeU ^ EdgeV;
    const double NormalSize = Normal.Size();
    const double Height0 = Normal | (A0 - Corner);
    const double Height1 = Normal | (A1 - Corner);
    if (Height0 != Height1 && ((Height0 <= 0.0 && Height1 >= 0.0) || (Height0 >= 0.0 && Height1 <= 0.0)))
    {
        if (IsOver(A0 + (A1 - A0) * (Height0 / (Height0 - Height1))))
        {
            return 0.0; // crosses it
        }
    }
    double Distance = ToBorder;
    if (IsOver(A0))
    {
        Distance = FMath::Min(Distance, FMath::Abs(Height0) / NormalSize);
    }
    if (IsOver(A1))
    {
        Distance = FMath::Min(Distance, FMath::Abs(Height1) / NormalSize);
    }
    return Distance;
}
