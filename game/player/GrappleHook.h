#pragma once

#include "framework/Actor.h"

class UProjectileMovementComponent;
class UStaticMeshComponent;

// The grapple's hook, spawned for each shot. Content's hook class settles its mesh, collision, root and projectile
// settings; the grapple sets Velocity before the spawn finishes.
class AGrappleHook : public AActor
{
    DECLARE_CLASS(AGrappleHook, AActor)
  public:
    explicit AGrappleHook(const FObjectInitializer& Initializer);

    // Hands Velocity to the projectile movement.
    void BeginPlay() override;
    void Tick(float DeltaSeconds) override;

  protected:
    UStaticMeshComponent* Sphere = nullptr;
    UProjectileMovementComponent* ProjectileMovement = nullptr;

  public:
    // World-space velocity the hook starts with, cm/s.
    FVector Velocity;
};
