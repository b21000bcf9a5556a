#pragma once

#include "physics/CollisionQueryParams.h"
#include "physics/PhysicsScene.h"

#include <deque>
#include <vector>

class AActor;
class UPrimitiveComponent;
struct FHitResult;

// One world's collision: its physics scene, whose bodies carry their primitive components as user data, and the
// scratch that queries and overlap updates reuse, so that neither allocates once play is under way.
class FWorldCollision
{
  public:
    FPhysicsScene Scene;

    // The bodies a query must not see: those of the ignored components and of every primitive component of the
    // ignored actors. Reuses one buffer: valid until the next call.
    std::vector<void*>& GatherIgnoredBodies(const FCollisionQueryParams& Params);
    // Adds the primitive components of Actor to Out.
    static void AddActorBodies(const AActor& Actor, std::vector<void*>& Out);

    // A buffer for one overlap update. Updates nest (a handler may move another component), so each level gets its
    // own; release in reverse order.
    std::vector<FPhysicsOverlap>& AcquireOverlapBuffer();
    void ReleaseOverlapBuffer();

  private:
    std::vector<void*> IgnoredBodies;
    std::deque<std::vector<FPhysicsOverlap>> OverlapBuffers; // a deque: buffers in use stay in place as it grows
    size_t OverlapDepth = 0;
};

// Copies a physics hit into a world hit result, naming the hit component (the body's user data) and its owner.
void CopyPhysicsHit(const FPhysicsHit& In, FHitResult& Out);
