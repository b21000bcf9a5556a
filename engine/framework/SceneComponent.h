#pragma once

#include "framework/ActorComponent.h"
#include "object/CoreStructs.h"

// A component with a place in the world: a transform relative to its attach parent (or to the world without
// one) and children attached to it. The world transform is derived, child world = relative * parent socket world,
// and is brought up to date at once, for the component and all its children, whenever either moves.
class USceneComponent : public UActorComponent
{
    DECLARE_CLASS(USceneComponent, UActorComponent)
  public:
    // The initializer defaults to the one NewObject is running, so derived classes need no constructor.
    explicit USceneComponent(const FObjectInitializer& Initializer = *FObjectInitializer::Get());

    // Relative to the attach parent's socket (or the world without a parent); centimetres, degrees.
    FVector RelativeLocation;
    FRotator RelativeRotation;
    FVector RelativeScale3D = FVector::OneVector;
    bool bVisible = true;
    bool bHiddenInGame = false;

    // --- attachment

    // In a constructor: sets the parent (and socket) this component is attached to when its owner is spawned,
    // keeping the relative transform.
    void SetupAttachment(USceneComponent* InParent, FName InSocketName = NAME_None);
    // Attaches to Parent at a socket (a socket Parent lacks attaches to Parent itself, logged). Refuses, logged,
    // a null parent, itself, or one of its own descendants. Returns whether it is attached.
    bool AttachToComponent(USceneComponent* Parent, const FAttachmentTransformRules& AttachmentRules,
                           FName InSocketName = NAME_None);
    void DetachFromComponent(const FDetachmentTransformRules& DetachmentRules);
    USceneComponent* GetAttachParent() const { return AttachParent; }
    FName GetAttachSocketName() const { return AttachSocketName; }
    // Directly attached children, in attachment order.
    const TArray<USceneComponent*>& GetAttachChildren() const { return AttachChildren; }
    bool IsAttachedTo(const USceneComponent* Other) const;

    // --- sockets

    // A socket's transform in the given space. The base has no sockets: any name gives the component's own
    // transform in that space.
    virtual FTransform GetSocketTransform(FName InSocketName, ERelativeTransformSpace TransformSpace = RTS_World) const;
    virtual bool DoesSocketExist(FName InSocketName) const;
    FVector GetSocketLocation(FName InSocketName) const;
    FRotator GetSocketRotation(FName InSocketName) const;

    // --- world transform

    const FTransform& GetComponentTransform() const { return ComponentToWorld; }
    FVector GetComponentLocation() const { return ComponentToWorld.GetLocation(); }
    FRotator GetComponentRotation() const { return ComponentToWorld.Rotator(); }
    FQuat GetComponentQuat() const { return ComponentToWorld.GetRotation(); }
    FVector GetComponentScale() const { return ComponentToWorld.GetScale3D(); }
    FVector GetForwardVector() const { return ComponentToWorld.GetUnitAxis(EAxis::X); }
    FVector GetRightVector() const { return ComponentToWorld.GetUnitAxis(EAxis::Y); }
    FVector GetUpVector() const { return ComponentToWorld.GetUnitAxis(EAxis::Z); }
    FTransform GetRelativeTransform() const;
    // Velocity in cm/s; movement components set it.
    virtual FVector GetComponentVelocity() const { return ComponentVelocity; }
    FVector ComponentVelocity;

    // --- moves. A sweep is not done yet: bSweep moves as a teleport would, and OutSweepHitResult, when given,
    // reads "no hit". Children follow.

    void SetRelativeLocation(const FVector& NewLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                             ETeleportType Teleport = ETeleportType::None);
    void SetRelativeRotation(const FRotator& NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                             ETeleportType Teleport = ETeleportType::None);
    void SetRelativeLocationAndRotation(const FVector& NewLocation, const FRotator& NewRotation, bool bSweep = false,
                                        FHitResult* OutSweepHitResult = nullptr,
                                        ETeleportType Teleport = ETeleportType::None);
    void SetRelativeTransform(const FTransform& NewTransform, bool bSweep = false,
                              FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
    void SetRelativeScale3D(const FVector& NewScale3D);
    void SetWorldLocation(const FVector& NewLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                          ETeleportType Teleport = ETeleportType::None);
    void SetWorldRotation(const FRotator& NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                          ETeleportType Teleport = ETeleportType::None);
    void SetWorldRotation(const FQuat& NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                          ETeleportType Teleport = ETeleportType::None);
    void SetWorldLocationAndRotation(const FVector& NewLocation, const FRotator& NewRotation, bool bSweep = false,
                                     FHitResult* OutSweepHitResult = nullptr,
                                     ETeleportType Teleport = ETeleportType::None);
    void SetWorldTransform(const FTransform& NewTransform, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                           ETeleportType Teleport = ETeleportType::None);
    void SetWorldScale3D(const FVector& NewScale);
    void AddWorldOffset(const FVector& DeltaLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                        ETeleportType Teleport = ETeleportType::None);
    void AddRelativeLocation(const FVector& DeltaLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                             ETeleportType Teleport = ETeleportType::None);
    void AddWorldRotation(const FRotator& DeltaRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                          ETeleportType Teleport = ETeleportType::None);

    // Moves by Delta (world) and turns to NewRotation (world); with bSweep a primitive stops at the first blocking
    // hit, which OutHit then describes. A NaN or infinite delta or rotation is refused (false, logged once).
    // Returns whether the component moved the whole way.
    bool MoveComponent(const FVector& Delta, const FQuat& NewRotation, bool bSweep, FHitResult* OutHit = nullptr,
                       ETeleportType Teleport = ETeleportType::None);
    bool MoveComponent(const FVector& Delta, const FRotator& NewRotation, bool bSweep, FHitResult* OutHit = nullptr,
                       ETeleportType Teleport = ETeleportType::None);
    // The one place every move with a sweep goes through; primitives override it to sweep their body.
    virtual bool MoveComponentImpl(const FVector& Delta, const FQuat& NewRotation, bool bSweep, FHitResult* OutHit,
                                   ETeleportType Teleport);

    // --- visibility

    void SetVisibility(bool bNewVisibility, bool bPropagateToChildren = false);
    bool IsVisible() const { return bVisible; }
    void SetHiddenInGame(bool bNewHidden, bool bPropagateToChildren = false);

    // Recomputes the world transform from the parent, then the children's, calling OnUpdateTransform on each; then
    // brings their overlaps up to date.
    void UpdateComponentToWorld(ETeleportType Teleport = ETeleportType::None);
    // Brings the overlaps of this component and of its children up to date, raising begin and end overlap
    // notifications; primitives override it. Runs after every move, once the whole hierarchy is in place.
    virtual void UpdateOverlaps();

  protected:
    // After the world transform changed (also for a parent's move). The physics integration moves bodies here.
    virtual void OnUpdateTransform(ETeleportType Teleport);
    // After the component was attached or detached; Rules is null for a detachment. The physics integration welds
    // simulated bodies here.
    virtual void OnAttachmentChanged(const FAttachmentTransformRules* Rules);
    void OnRegister() override;
    void OnComponentDestroyed(bool bDestroyingHierarchy) override;

  private:
    // The parent's socket transform in world space, or the identity without a parent.
    FTransform GetParentSocketWorldTransform() const;
    void PropagateTransformUpdate(ETeleportType Teleport);
    // The move of every setter: exact relative values without a sweep, MoveComponentImpl with one.
    bool MoveToRelative(const FVector& NewLocation, const FRotator& NewRotation, bool bSweep, FHitResult* OutHit,
                        ETeleportType Teleport);
    bool MoveToWorld(const FVector& NewLocation, const FQuat& NewRotation, bool bSweep, FHitResult* OutHit,
                     ETeleportType Teleport);
    void RemoveFromParent();

    USceneComponent* AttachParent = nullptr;
    FName AttachSocketName;
    TArray<USceneComponent*> AttachChildren;
    FTransform ComponentToWorld;
};
