#pragma once

#include "framework/ActorComponent.h"
#include "framework/Timeline.h"
#include "object/Delegate.h"
#include "object/SubclassOf.h"

class AActor;
class AGrappleCable;
class AGrappleHook;
class UCurveFloat;
class UFMODEvent;
struct FHitResult;

// The states of the grapple.
DECLARE_ENUM_CLASS(EGrappleState, uint8, Ready = 0, Firing = 1, Attached = 2)

// Raised when the hook hits, before the grapple attaches.
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnGrappleHit);
// Raised once a hook is gone and the grapple is Ready again.
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnGrappleDestroyed);

// The player character's grappling hook. Firing spawns a hook flying toward a target and a cable from the player
// to it; a hit attaches the grapple, launching the player toward the hook and pulling every tick until the player
// is within 250 cm of it or has passed it; the hook's destruction, however it comes, returns the grapple to Ready
// with the player's movement values restored. A timeline widens the camera's field of view while attached.
class UGrappleComponent : public UActorComponent
{
    DECLARE_CLASS(UGrappleComponent, UActorComponent)
  public:
    explicit UGrappleComponent(const FObjectInitializer& Initializer);
    // Releases the delegates' bindings and the timeline's tracks.
    ~UGrappleComponent() override;

    // Gives the timeline its field-of-view track, with the curve CurveFOV holds now.
    void BeginPlay() override;
    // Moves the timeline; destroys a hook that flew its range; pulls while attached.
    void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

    // Enters Firing and shoots a hook from the owner's point LocalOffset (in the owner's frame) toward Target.
    // Callers fire only in Ready. When no hook can be spawned the grapple is Ready again when this returns.
    void FireGrapple(const FVector& Target, const FVector& LocalOffset);
    // Destroys the hook, if any; the grapple is Ready, without cable and with the movement values restored when
    // this returns.
    void ReleaseGrapple();
    // The pull of one tick while attached, and its release test.
    void PullOwner();
    // Unit direction from the owner to the hook; zero without both.
    FVector GetDirectionToHook();
    // The owner's location plus LocalOffset turned by the owner's rotation (no scale); zero without an owner.
    FVector ComputeHookStart(const FVector& LocalOffset);

    EGrappleState GetState() const { return State; }

  protected:
    // Where the current hook was spawned; the range is measured from here.
    FVector StartLocation = FVector::ZeroVector;
    // Hook speed, cm/s.
    float Speed = 5000.f;
    // Range of a hook in flight, cm.
    float MaxDistance = 1000.f;
    EGrappleState State = EGrappleState::Ready;
    TSubclassOf<AGrappleHook> GrappleHookDefault;
    // The hook of the last shot; tested for validity at each use.
    AGrappleHook* GrappleHook = nullptr;
    TSubclassOf<AGrappleCable> GrappleCableDefault;
    AGrappleCable* GrappleCable = nullptr;
    // Speed given to the player toward the hook at attachment, cm/s.
    float GrappleForce = 1200.f;
    // Horizontal direction from the player to the hook at attachment: unit length or zero.
    FVector2D InitialHookDirection2D = FVector2D::ZeroVector;
    // Field of view at curve value 0 and 1, degrees.
    float DefaultFieldOfView = 90.f;
    float GrappleFieldOfView = 120.f;
    UCurveFloat* CurveFOV = nullptr;

  public:
    FOnGrappleHit OnGrappleHitEvent;
    FOnGrappleDestroyed OnGrappleDestroyedEvent;

  protected:
    FTimeline FOVTimeline;
    float CurrentFOV = 0.f;
    float TimelineValue = 0.f;

  public:
    // Played at the owner when a hook is fired, and each time it hits; none: silent.
    UFMODEvent* ChainSoundEvent = nullptr;
    UFMODEvent* ImpactSoundEvent = nullptr;

  protected:
    // Callback of the timeline's track: sets the camera's field of view from the curve at the timeline's position.
    void ChangeFOV();
    // Bound by name to the hook's OnDestroyed.
    void OnGrappleDestroyed(AActor* DestroyedActor);
    // Bound by name to the hook's OnActorHit: any hit attaches.
    void OnGrappleHit(AActor* SelfActor, AActor* OtherActor, FVector NormalImpulse, const FHitResult& Hit);

  private:
    // The destroyed reaction's effects: the view narrows again, Ready, no cable, movement values restored, then
    // OnGrappleDestroyedEvent.
    void ReturnToReady();
};
