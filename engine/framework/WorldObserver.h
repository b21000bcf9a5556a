#pragma once

#include "core/Math.h"

class AActor;
class UPrimitiveComponent;

// Sees actors appear in any world, for tools that record a run (the runner's trace). A destruction is seen
// through the actor's OnDestroyed broadcast (object/ObjectObserver.h).
class IWorldObserver
{
  public:
    virtual ~IWorldObserver() = default;
    // The actor was just made and placed at its spawn transform; its construction and begin play follow (for a
    // deferred spawn, once the spawner finishes it).
    virtual void OnActorSpawned(AActor* /*Actor*/) {}
    // A simulated body was given an impulse (kg cm/s) at a world location, before the next physics step.
    virtual void OnImpulseAtLocation(UPrimitiveComponent* /*Component*/, const FVector& /*Impulse*/,
                                     const FVector& /*Location*/)
    {
    }
};

namespace WorldObservers
{
// Observers are not owned: remove one before it is destroyed. Observers are not added or removed from inside a
// notification.
void Add(IWorldObserver* Observer);
void Remove(IWorldObserver* Observer);

inline bool GAnyObserver = false;
void NotifyActorSpawned(AActor* Actor);
void NotifyImpulseAtLocation(UPrimitiveComponent* Component, const FVector& Impulse, const FVector& Location);
} // namespace WorldObservers
