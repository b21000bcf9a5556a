#pragma once

#include "core/Math.h"
#include "core/Name.h"
#include "object/CoreStructs.h"
#include "object/WeakObjectPtr.h"

class AActor;
class UPrimitiveComponent;

// What a trace or a sweep found. Reflected as the structure "HitResult" (the weak references are not).
struct FHitResult
{
    FHitResult() = default;
    // No hit, at Time along the way.
    explicit FHitResult(float InTime) : Time(InTime) {}
    // No hit along Start to End.
    FHitResult(const FVector& Start, const FVector& End) : Location(End), TraceStart(Start), TraceEnd(End) {}

    // Index of the face that was hit, for complex collision; -1 otherwise.
    int32 FaceIndex = -1;
    // Fraction of the way from TraceStart to TraceEnd at which the hit happened: 1 when nothing was hit.
    float Time = 1.f;
    // Centimetres from TraceStart to Location.
    float Distance = 0.f;
    // Where the trace stopped: the hit point of a line trace, the shape's centre at the stop of a sweep.
    FVector Location;
    // The point of contact on what was hit.
    FVector ImpactPoint;
    // For a line trace the surface normal; for a sweep the direction to move the shape away along.
    FVector Normal;
    // The surface normal of what was hit, at ImpactPoint.
    FVector ImpactNormal;
    FVector TraceStart;
    FVector TraceEnd;
    // Centimetres to move along Normal to leave what was hit, when bStartPenetrating.
    float PenetrationDepth = 0.f;
    // Body index of what was hit, for components with several bodies.
    int32 Item = -1;
    FName BoneName;
    bool bBlockingHit = false;
    // The swept shape already overlapped what it hit at the start.
    bool bStartPenetrating = false;

    // The actor and the component that were hit, held weakly.
    TWeakObjectPtr<AActor> HitObjectHandle;
    TWeakObjectPtr<UPrimitiveComponent> Component;

    // Null once the actor or the component is gone.
    AActor* GetActor() const;
    UPrimitiveComponent* GetComponent() const;
    // Whether the hit is blocking and did not start in penetration.
    bool IsValidBlockingHit() const { return bBlockingHit && !bStartPenetrating; }
    // Back to no hit, keeping nothing but Time.
    void Reset(float InTime = 1.f) { *this = FHitResult(InTime); }
};
DECLARE_STRUCT(FHitResult)
