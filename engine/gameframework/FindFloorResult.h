#pragma once

#include "framework/HitResult.h"

// What a floor check under a character found.
struct FFindFloorResult
{
    // Something blocking was found below, walkable or not.
    bool bBlockingHit = false;
    // The floor is one a character can stand on.
    bool bWalkableFloor = false;
    // The floor was found by the line trace from the capsule's centre, not by the capsule sweep.
    bool bLineTrace = false;
    // Centimetres from the bottom of the capsule down to the floor; negative when the capsule is sunk into it.
    float FloorDist = 0.f;
    // As FloorDist, measured by the line trace, when bLineTrace.
    float LineDist = 0.f;
    FHitResult HitResult;

    bool IsWalkableFloor() const { return bBlockingHit && bWalkableFloor; }
    void Clear() { *this = FFindFloorResult(); }
    void SetFromSweep(const FHitResult& InHit, float InSweepFloorDist, bool bIsWalkableFloor)
    {
        bBlockingHit = InHit.IsValidBlockingHit();
        bWalkableFloor = bIsWalkableFloor;
        bLineTrace = false;
        FloorDist = InSweepFloorDist;
        LineDist = 0.f;
        HitResult = InHit;
    }
    void SetFromLineTrace(const FHitResult& InHit, float InSweepFloorDist, float InLineDist, bool bIsWalkableFloor)
    {
        // The sweep's hit describes the contact; the trace's place and normal replace its own.
        const FHitResult SweepHit = HitResult;
        SetFromSweep(InHit, InSweepFloorDist, bIsWalkableFloor);
        bLineTrace = true;
        FloorDist = InSweepFloorDist;
        LineDist = InLineDist;
        HitResult.TraceStart = SweepHit.TraceStart;
        HitResult.TraceEnd = SweepHit.TraceEnd;
    }
};
