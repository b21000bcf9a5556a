#pragma once

#include "movement/MovementComponent.h"
#include "object/Delegate.h"

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnProjectileBounceDelegate, const FHitResult&, ImpactResult,
                                             const FVector&, ImpactVelocity);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnProjectileStopDelegate, const FHitResult&, ImpactResult);

// Moves its updated component as a projectile: a launch at InitialSpeed, gravity times ProjectileGravityScale, a
// speed limit, bounces or a stop at what it hits. It moves by sweeps, so its hits raise the components' and actors'
// hit notifications before it bounces or stops.
//
// The launch happens when the component is initialised (before its owner's BeginPlay): a velocity already set
// (before a deferred spawn finished) keeps its direction at InitialSpeed (or its own speed when InitialSpeed is 0);
// without one the projectile flies along the updated component's forward at InitialSpeed. A velocity set later, in
// the owner's BeginPlay, is the one it moves with.
class UProjectileMovementComponent : public UMovementComponent
{
    DECLARE_CLASS(UProjectileMovementComponent, UMovementComponent)
  public:
    explicit UProjectileMovementComponent(const FObjectInitializer& Initializer);

    // Launch speed, cm/s.
    float InitialSpeed = 0.f;
    // Speed limit, cm/s; 0: none.
    float MaxSpeed = 0.f;
    // Turns the updated component to face along the velocity at each move.
    bool bRotationFollowsVelocity = false;
    // Bounces off what blocks it; otherwise it stops at the first blocking hit.
    bool bShouldBounce = false;
    // Share of the speed into the surface kept, turned away from it, at a bounce.
    float Bounciness = 0.6f;
    // Share of the speed along the surface lost at a bounce.
    float Friction = 0.2f;
    // A bounce that leaves less speed than this (cm/s) stops the projectile.
    float BounceVelocityStopSimulatingThreshold = 5.f;
    float ProjectileGravityScale = 1.f;
    // A movement update is cut into steps of at most this many seconds, and at most this many steps.
    float MaxSimulationTimeStep = 0.05f;
    int32 MaxSimulationIterations = 8;

    // After each bounce, with the velocity before it.
    FOnProjectileBounceDelegate OnProjectileBounce;
    // When it stops: the velocity is zero and UpdatedComponent null from then on.
    FOnProjectileStopDelegate OnProjectileStop;

    float GetMaxSpeed() const override { return MaxSpeed; }
    // cm/s², negative: world gravity times ProjectileGravityScale.
    float GetGravityZ() const;
    // Clamps to MaxSpeed (when set).
    FVector LimitVelocity(FVector NewVelocity) const;
    // The velocity after DeltaTime of gravity.
    FVector ComputeVelocity(const FVector& InitialVelocity, float DeltaTime) const;
    // The move over DeltaTime: the mean of the velocities at its start and end times DeltaTime.
    FVector ComputeMoveDelta(const FVector& InVelocity, float DeltaTime) const;
    // The velocity after a bounce off Hit.
    FVector ComputeBounceDelta(const FHitResult& Hit, float TimeSlice, const FVector& MoveDelta) const;
    // Stops: zero velocity, no updated component, OnProjectileStop raised.
    void StopSimulating(const FHitResult& HitResult);
    bool HasStoppedSimulation() const { return UpdatedComponent == nullptr; }

    // Bounces, or stops when it does not bounce.
    void HandleImpact(const FHitResult& Hit, float TimeSlice = 0.f,
                      const FVector& MoveDelta = FVector::ZeroVector) override;

    void InitializeComponent() override;
    void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

  private:
    float GetSimulationTimeStep(float RemainingTime, int32 Iterations) const;
    // After a bounce: slides along the surface when the velocity still runs into it.
    void HandleDeflection(const FHitResult& Hit, const FVector& OldVelocity);
    bool IsVelocityUnderSimulationThreshold() const;

    float PreviousHitTime = 1.f;
    FVector PreviousHitNormal = FVector::UpVector;
};
