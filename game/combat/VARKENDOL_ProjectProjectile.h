#pragma once

#include "framework/Actor.h"

class UPrimitiveComponent;
class UProjectileMovementComponent;
class USphereComponent;
struct FHitResult;

// The weapon's projectile: a sphere of radius 5 cm launched at 3000 cm/s that bounces off what it hits and lives
// 3 s. A hit on a physics-simulating component of another actor pushes that component and removes the projectile.
class AVARKENDOL_ProjectProjectile : public AActor
{
    DECLARE_CLASS(AVARKENDOL_ProjectProjectile, AActor)
  public:
    explicit AVARKENDOL_ProjectProjectile(const FObjectInitializer& Initializer);
    ~AVARKENDOL_ProjectProjectile() override;

    // Bound by name to the sphere's OnComponentHit: pushes a simulating component of another actor with an impulse
    // of 100 times the projectile's velocity at the projectile's location, then removes the projectile. Any other
    // hit does nothing (the movement bounces).
    void OnHit(UPrimitiveComponent* HitComp, AActor* OtherActor, UPrimitiveComponent* OtherComp, FVector NormalImpulse,
               const FHitResult& Hit);

    USphereComponent* GetCollisionComp() const { return CollisionComp; }
    UProjectileMovementComponent* GetProjectileMovement() const { return ProjectileMovement; }

  private:
    // Root component, made in the constructor.
    USphereComponent* CollisionComp = nullptr;
    UProjectileMovementComponent* ProjectileMovement = nullptr;
};
