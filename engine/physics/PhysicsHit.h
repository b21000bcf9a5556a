#pragma once

#include "core/Vector.h"
#include "physics/CollisionTypes.h"
#include "physics/PhysicsBodyHandle.h"

// The result of a trace or a sweep.
struct FPhysicsHit
{
    bool bBlockingHit = false;
    // The swept shape already overlapped the body at the start; Time is 0 and Normal points out of the body.
    bool bStartPenetrating = false;
    // Fraction of the way from TraceStart to TraceEnd at which the trace or the shape stopped: 1 when nothing was
    // hit.
    double Time = 1.0;
    // Centimetres from TraceStart to Location.
    double Distance = 0.0;
    // Where the trace stopped: the hit point of a line trace, the shape's centre at the stop of a sweep.
    FVector Location;
    // The point of contact on the body that was hit.
    FVector ImpactPoint;
    // For a line trace the surface normal. For a sweep the direction to move the shape away along (from the
    // contact toward the shape's centre): the normal to slide along.
    FVector Normal;
    // The surface normal of the hit body at ImpactPoint.
    FVector ImpactNormal;
    FVector TraceStart;
    FVector TraceEnd;
    // How far (cm) the shape must move along Normal to leave the body, when bStartPenetrating.
    double PenetrationDepth = 0.0;
    FPhysicsBodyHandle Body;
    void* UserData = nullptr; // the hit body's UserData
};

// A body found by an overlap query, with the response between it and the querying shape.
struct FPhysicsOverlap
{
    FPhysicsBodyHandle Body;
    void* UserData = nullptr;
    ECollisionResponse Response = ECR_Overlap; // ECR_Overlap or ECR_Block
    bool bGenerateOverlapEvents = false;       // as the overlapping body was added or last set
};
