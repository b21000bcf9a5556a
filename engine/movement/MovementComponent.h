#pragma once

#include "framework/ActorComponent.h"
#include "framework/EngineTypes.h"
#include "object/CoreStructs.h"

class UPrimitiveComponent;
class USceneComponent;

// Moves one scene component of its owner, the updated component (by default the owner's root): sweeps that stop at
// what blocks it, getting out of what it starts stuck in, and sliding along what it hits.
class UMovementComponent : public UActorComponent
{
    DECLARE_CLASS(UMovementComponent, UActorComponent)
  public:
    explicit UMovementComponent(const FObjectInitializer& Initializer);

    // The component this moves; when null at registration and bAutoRegisterUpdatedComponent, the owner's root.
    USceneComponent* UpdatedComponent = nullptr;
    // UpdatedComponent when it is a primitive, else null.
    UPrimitiveComponent* UpdatedPrimitive = nullptr;
    // Current velocity of the updated component, cm/s.
    FVector Velocity;
    bool bAutoRegisterUpdatedComponent = true;

    virtual void SetUpdatedComponent(USceneComponent* NewUpdatedComponent);
    // Setting a velocity of zero.
    virtual void StopMovementImmediately() { Velocity = FVector::ZeroVector; }
    // The largest speed this component moves at, cm/s; 0 in the base.
    virtual float GetMaxSpeed() const { return 0.f; }

    // --- moves of the updated component

    // Moves UpdatedComponent by Delta and turns it to NewRotation; with bSweep it stops at the first blocking hit,
    // which OutHit describes (and whose notifications are raised). False without an updated component or when it
    // did not move the whole way.
    bool MoveUpdatedComponent(const FVector& Delta, const FQuat& NewRotation, bool bSweep, FHitResult* OutHit = nullptr,
                              ETeleportType Teleport = ETeleportType::None);
    // As MoveUpdatedComponent, but a move that starts stuck in something first gets out of it and tries again.
    bool SafeMoveUpdatedComponent(const FVector& Delta, const FQuat& NewRotation, bool bSweep, FHitResult& OutHit,
                                  ETeleportType Teleport = ETeleportType::None);
    bool SafeMoveUpdatedComponent(const FVector& Delta, const FRotator& NewRotation, bool bSweep, FHitResult& OutHit,
                                  ETeleportType Teleport = ETeleportType::None);
    // The move out of the penetration that Hit reports: along its normal, a little past its depth.
    virtual FVector GetPenetrationAdjustment(const FHitResult& Hit) const;
    // Moves the updated component by Adjustment out of what Hit started in, without sweeping when that place is
    // free, else as far as sweeps allow. True when it moved.
    virtual bool ResolvePenetration(const FVector& Adjustment, const FHitResult& Hit, const FQuat& NewRotation);
    // Moves along the surface hit with the part of Delta that is left (Time, 0 to 1), again along a second surface
    // if it meets one. Returns the share of Delta that was moved. bHandleImpact calls HandleImpact for each hit.
    virtual float SlideAlongSurface(const FVector& Delta, float Time, const FVector& Normal, FHitResult& Hit,
                                    bool bHandleImpact = false);
    // Delta projected onto the plane of Normal, times Time.
    virtual FVector ComputeSlideVector(const FVector& Delta, float Time, const FVector& Normal,
                                       const FHitResult& Hit) const;
    // Turns Delta to slide along two surfaces: along their crease when they meet at 90 degrees or less.
    virtual void TwoWallAdjust(FVector& Delta, const FHitResult& Hit, const FVector& OldHitNormal) const;
    // After a blocking hit of a move (TimeSlice seconds of MoveDelta); nothing in the base.
    virtual void HandleImpact(const FHitResult& Hit, float TimeSlice = 0.f,
                              const FVector& MoveDelta = FVector::ZeroVector);
    // Gives the updated component this velocity (its GetComponentVelocity).
    virtual void UpdateComponentVelocity();

    // False, logged once for NaN or infinite steps and steps below zero, when a movement update of DeltaTime
    // seconds must not run; a step of 0 is refused silently.
    static bool IsValidTimeStep(float DeltaTime);

    // Beyond its depth, how far (cm) a penetration adjustment moves out.
    static constexpr float PenetrationPullbackDistance = 0.125f;

  protected:
    void OnRegister() override;
};
