#pragma once

#include "framework/SceneComponent.h"
#include "object/Delegate.h"
#include "object/WeakObjectPtr.h"
#include "physics/CollisionShape.h"
#include "physics/CollisionTypes.h"
#include "physics/PhysicsBodyHandle.h"

class AActor;
class FPhysicsScene;
class UPrimitiveComponent;
class UWorld;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_SixParams(FComponentBeginOverlapSignature, UPrimitiveComponent*, OverlappedComponent,
                                             AActor*, OtherActor, UPrimitiveComponent*, OtherComp, int32,
                                             OtherBodyIndex, bool, bFromSweep, const FHitResult&, SweepResult);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_FourParams(FComponentEndOverlapSignature, UPrimitiveComponent*, OverlappedComponent,
                                              AActor*, OtherActor, UPrimitiveComponent*, OtherComp, int32,
                                              OtherBodyIndex);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_FiveParams(FComponentHitSignature, UPrimitiveComponent*, HitComponent, AActor*,
                                              OtherActor, UPrimitiveComponent*, OtherComp, FVector, NormalImpulse,
                                              const FHitResult&, Hit);

// How a surface changes the walkable floor angle of characters standing on it.
DECLARE_ENUM(EWalkableSlopeBehavior, uint8,
             WalkableSlope_Default,  // the character's own walkable angle
             WalkableSlope_Increase, // walkable up to WalkableSlopeAngle when that is steeper
             WalkableSlope_Decrease, // walkable only up to WalkableSlopeAngle when that is flatter
             WalkableSlope_Unwalkable)

struct FWalkableSlopeOverride
{
    EWalkableSlopeBehavior WalkableSlopeBehavior = WalkableSlope_Default;
    float WalkableSlopeAngle = 0.f; // degrees

    FWalkableSlopeOverride() = default;
    FWalkableSlopeOverride(EWalkableSlopeBehavior InBehavior, float InAngle)
        : WalkableSlopeBehavior(InBehavior), WalkableSlopeAngle(InAngle)
    {
    }
    bool operator==(const FWalkableSlopeOverride&) const = default;
};
DECLARE_STRUCT(FWalkableSlopeOverride)

// Whether a character may step up onto a component.
DECLARE_ENUM(ECanBeCharacterBase, uint8, ECB_No, ECB_Yes,
             ECB_Owner // as its owner decides (the owner's root component's setting)
)

// A primitive's body settings: its collision, chosen by a named profile or set one by one ("Custom").
struct FBodyInstance
{
    // The profile the collision settings came from; "Custom" once a setting was changed by itself.
    FName CollisionProfileName;
    ECollisionEnabled::Type CollisionEnabled = ECollisionEnabled::QueryAndPhysics;
    ECollisionChannel ObjectType = ECC_WorldDynamic;
    FCollisionResponseContainer CollisionResponses;
    bool bSimulatePhysics = false;
    // Whether blocking contacts of the simulated body raise hit notifications.
    bool bNotifyRigidBodyCollision = false;
};

// A component that a primitive overlaps, held weakly.
struct FOverlapInfo
{
    TWeakObjectPtr<UPrimitiveComponent> OverlapComponent;
    int32 BodyIndex = 0;
};

// A scene component with a shape: its collision settings and the notifications raised when it overlaps or hits
// something. Once registered in a world, a primitive with collision geometry has one body in the world's physics
// scene, kept at its world transform (framework/PrimitiveComponentCollision.cpp): moves with a sweep stop at the first
// blocking hit, overlaps are brought up to date after every move, and a simulated body moves the component.
//
// Overlaps: two components overlap when neither ignores the other, not both block, both generate overlap events
// and both owners have begun play. Each new overlap raises OnComponentBeginOverlap on both components (and the
// actors' begin-overlap notifications when it is the first between the two actors); each one that ends raises the
// end notifications, also when a component loses its body or is destroyed.
class UPrimitiveComponent : public USceneComponent
{
    DECLARE_CLASS(UPrimitiveComponent, USceneComponent)
  public:
    // The initializer defaults to the one NewObject is running, so derived classes need no constructor.
    explicit UPrimitiveComponent(const FObjectInitializer& Initializer = *FObjectInitializer::Get());
    ~UPrimitiveComponent() override;

    FComponentBeginOverlapSignature OnComponentBeginOverlap;
    FComponentEndOverlapSignature OnComponentEndOverlap;
    FComponentHitSignature OnComponentHit;

    FBodyInstance BodyInstance;
    bool bGenerateOverlapEvents = true;
    bool bOnlyOwnerSee = false;
    bool bOwnerNoSee = false;
    bool CastShadow = true;
    bool bCastDynamicShadow = true;
    TEnumAsByte<ECanBeCharacterBase> CanCharacterStepUpOn = ECB_Yes;
    FWalkableSlopeOverride WalkableSlopeOverride;

    // Takes the named profile's collision settings. An unknown name (logged once by the profile table) is kept as
    // the name, and the settings stay as they are. The world's physics applies the settings (once it exists).
    void SetCollisionProfileName(FName InCollisionProfileName);
    FName GetCollisionProfileName() const { return BodyInstance.CollisionProfileName; }
    // Each of these makes the profile "Custom".
    void SetCollisionEnabled(ECollisionEnabled::Type NewType);
    ECollisionEnabled::Type GetCollisionEnabled() const { return BodyInstance.CollisionEnabled; }
    void SetCollisionObjectType(ECollisionChannel Channel);
    ECollisionChannel GetCollisionObjectType() const { return BodyInstance.ObjectType; }
    void SetCollisionResponseToAllChannels(ECollisionResponse NewResponse);
    void SetCollisionResponseToChannel(ECollisionChannel Channel, ECollisionResponse NewResponse);
    ECollisionResponse GetCollisionResponseToChannel(ECollisionChannel Channel) const
    {
        return BodyInstance.CollisionResponses.GetResponse(Channel);
    }
    const FCollisionResponseContainer& GetCollisionResponseToChannels() const
    {
        return BodyInstance.CollisionResponses;
    }
    void SetGenerateOverlapEvents(bool bInGenerateOverlapEvents);
    bool GetGenerateOverlapEvents() const { return bGenerateOverlapEvents; }
    // The settings the body collides with; no collision at all while the owner's collision is disabled.
    FCollisionSettings GetCollisionSettings() const;
    // The world-space shape of the body (scale applied), grown by Inflation (cm); no shape for a primitive without
    // collision geometry.
    virtual FCollisionShape GetCollisionShape(float Inflation = 0.f) const;
    // The body in the world's physics scene; unset while the component has none.
    FPhysicsBodyHandle GetBodyHandle() const { return BodyHandle; }

    // --- simulated bodies. Without a body, nothing happens and the readers give zero.

    // A component that starts simulating leaves its attach parent, keeping its world transform. One attached with
    // bWeldSimulatedBodies stops simulating on its own and follows its parent until it is detached.
    void SetSimulatePhysics(bool bSimulate);
    virtual bool IsSimulatingPhysics(FName BoneName = NAME_None) const;
    void SetNotifyRigidBodyCollision(bool bNewNotifyRigidBodyCollision);
    // Applies an impulse (kg cm/s; with bVelChange a velocity change in cm/s) at the centre of mass of the
    // simulated body. NaN or infinite values are refused (logged once).
    void AddImpulse(FVector Impulse, FName BoneName = NAME_None, bool bVelChange = false);
    // Applies an impulse (kg cm/s) at a world location to the simulated body; nothing without one.
    virtual void AddImpulseAtLocation(FVector Impulse, FVector Location, FName BoneName = NAME_None);
    // cm/s.
    FVector GetPhysicsLinearVelocity(FName BoneName = NAME_None) const;
    void SetPhysicsLinearVelocity(FVector NewVel, bool bAddToCurrent = false, FName BoneName = NAME_None);
    // Kilograms: derived from the shape's volume.
    float GetMass() const;
    // The simulated body's velocity while it simulates.
    FVector GetComponentVelocity() const override;

    // --- overlaps

    const TArray<FOverlapInfo>& GetOverlapInfos() const { return OverlappingComponents; }
    void GetOverlappingComponents(TArray<UPrimitiveComponent*>& OutComponents) const;
    void GetOverlappingActors(TArray<AActor*>& OutActors) const;
    bool IsOverlappingComponent(const UPrimitiveComponent* Other) const;
    bool IsOverlappingActor(const AActor* Other) const;
    void UpdateOverlaps() override;
    // This component's overlaps only (not its children's), bFromSweep telling the handlers how it moved.
    void UpdateComponentOverlaps(bool bFromSweep);
    // Between the two calls moves leave the overlaps alone; the last end brings them up to date once. Movement
    // components wrap a step of several moves in them.
    void BeginDeferOverlaps();
    void EndDeferOverlaps();

    // --- the physics integration's entries

    bool MoveComponentImpl(const FVector& Delta, const FQuat& NewRotation, bool bSweep, FHitResult* OutHit,
                           ETeleportType Teleport) override;
    // Places the component where the simulation moved its body (the world's physics step).
    void ApplySimulatedTransform(const FTransform& Transform);
    // After the owner's collision was enabled or disabled.
    void OnActorEnableCollisionChanged() { OnCollisionSettingsChanged(); }

    void SetWalkableSlopeOverride(const FWalkableSlopeOverride& NewOverride);
    const FWalkableSlopeOverride& GetWalkableSlopeOverride() const { return WalkableSlopeOverride; }
    void SetOnlyOwnerSee(bool bNewOnlyOwnerSee) { bOnlyOwnerSee = bNewOnlyOwnerSee; }
    void SetOwnerNoSee(bool bNewOwnerNoSee) { bOwnerNoSee = bNewOwnerNoSee; }
    void SetCastShadow(bool bNewCastShadow) { CastShadow = bNewCastShadow; }

    // Raises a blocking hit: this component's OnComponentHit, then the owner's NotifyHit and OnActorHit. Hit's
    // actor and component are the other side. Then the component that was hit hears of it the same way, with the
    // hit reversed (the mover as the other side, bSelfMoved false), if the handlers left it valid.
    void DispatchBlockingHit(AActor& Owner, const FHitResult& BlockingHit);

    static const FName CustomCollisionProfileName; // "Custom"

  protected:
    // After any collision setting changed (profile, enabled, object type, responses, overlap events, simulation):
    // the body takes the settings and the overlaps follow.
    virtual void OnCollisionSettingsChanged();
    // Applies the profile named by BodyInstance (content may have set the name as a default), then makes the body.
    void OnRegister() override;
    void OnUnregister() override;
    void BeginPlay() override;
    void OnUpdateTransform(ETeleportType Teleport) override;
    void OnAttachmentChanged(const FAttachmentTransformRules* Rules) override;
    // After the collision geometry changed (a size or a mesh): the body takes the new shape, or goes when there is
    // none, and the overlaps follow.
    void UpdateBodyShape();

  private:
    // True when the profile table knows the name; the settings are then the profile's.
    bool ApplyCollisionProfile(FName ProfileName);
    void CreatePhysicsState();
    void DestroyPhysicsState();
    FPhysicsScene* GetBodyScene() const;
    bool CanTrackOverlaps() const;
    void BeginComponentOverlap(UPrimitiveComponent& Other, bool bFromSweep);
    void EndComponentOverlap(UPrimitiveComponent& Other);
    void ClearComponentOverlaps();

    FPhysicsBodyHandle BodyHandle;
    TWeakObjectPtr<UWorld> BodyWorld; // the world whose scene holds the body (GetWorld is null once destroyed)
    FVector BodyScale;                // the component scale the body's shape was made for
    TArray<FOverlapInfo> OverlappingComponents;
    int32 OverlapDeferDepth = 0;
    bool bOverlapUpdatePending = false;
    bool bPendingUpdateFromSweep = false;
    bool bMovingBySweep = false;
    bool bApplyingSimulatedTransform = false;
    bool bWeldedToParent = false; // a simulating component attached with welding: its body follows the parent
};
