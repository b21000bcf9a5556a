#pragma once

#include "framework/SceneComponent.h"
#include "object/Delegate.h"
#include "physics/CollisionTypes.h"

class AActor;
class UPrimitiveComponent;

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
enum EWalkableSlopeBehavior : uint8
{
    WalkableSlope_Default,  // the character's own walkable angle
    WalkableSlope_Increase, // walkable up to WalkableSlopeAngle when that is steeper
    WalkableSlope_Decrease, // walkable only up to WalkableSlopeAngle when that is flatter
    WalkableSlope_Unwalkable,
};
DECLARE_ENUM(EWalkableSlopeBehavior)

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
enum ECanBeCharacterBase : uint8
{
    ECB_No,
    ECB_Yes,
    ECB_Owner, // as its owner decides (the owner's root component's setting)
};
DECLARE_ENUM(ECanBeCharacterBase)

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

// A scene component with a shape: its collision settings and the notifications raised when it overlaps or hits
// something. The settings are stored here; the collision behind them is the physics integration's.
class UPrimitiveComponent : public USceneComponent
{
    DECLARE_CLASS(UPrimitiveComponent, USceneComponent)
  public:
    // The initializer defaults to the one NewObject is running, so derived classes need no constructor.
    explicit UPrimitiveComponent(const FObjectInitializer& Initializer = *FObjectInitializer::Get());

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

    void SetSimulatePhysics(bool bSimulate);
    virtual bool IsSimulatingPhysics(FName BoneName = NAME_None) const;
    void SetNotifyRigidBodyCollision(bool bNewNotifyRigidBodyCollision);
    // Applies an impulse (kg cm/s) at a world location to the simulated body; nothing without one.
    virtual void AddImpulseAtLocation(FVector Impulse, FVector Location, FName BoneName = NAME_None);

    void SetWalkableSlopeOverride(const FWalkableSlopeOverride& NewOverride);
    const FWalkableSlopeOverride& GetWalkableSlopeOverride() const { return WalkableSlopeOverride; }
    void SetOnlyOwnerSee(bool bNewOnlyOwnerSee) { bOnlyOwnerSee = bNewOnlyOwnerSee; }
    void SetOwnerNoSee(bool bNewOwnerNoSee) { bOwnerNoSee = bNewOwnerNoSee; }
    void SetCastShadow(bool bNewCastShadow) { CastShadow = bNewCastShadow; }

    // Raises a blocking hit: this component's OnComponentHit, then the owner's NotifyHit and OnActorHit. Hit's
    // actor and component are the other side.
    void DispatchBlockingHit(AActor& Owner, const FHitResult& BlockingHit);

    static const FName CustomCollisionProfileName; // "Custom"

  protected:
    // After any collision setting changed (profile, enabled, object type, responses, overlap events, simulation).
    // The physics integration updates the body here.
    virtual void OnCollisionSettingsChanged() {}
    // Applies the profile named by BodyInstance (content may have set the name as a default).
    void OnRegister() override;

  private:
    // True when the profile table knows the name; the settings are then the profile's.
    bool ApplyCollisionProfile(FName ProfileName);
};
