/*
 * Keeps a primitive's collision settings and exposes them to reflection. Setters write into
 * BodyInstance or the component's own flags, then call OnCollisionSettingsChanged so that the body
 * and the overlaps follow. The profile name records where the settings came from: OnRegister
 * applies a named profile again, while "Custom" protects settings that were changed one by one.
 */
#include "framework/PrimitiveComponent.h"

#include "framework/Actor.h"
#include "physics/CollisionProfile.h"

const FName UPrimitiveComponent::CustomCollisionProfileName("Custom");

UPrimitiveComponent::UPrimitiveComponent(const FObjectInitializer& Initializer) : Super(Initializer)
{
    // Calls the helper directly instead of SetCollisionProfileName: no body exists yet, and a
    // virtual call made from a constructor would not reach a derived class's override.
    ApplyCollisionProfile(FName("BlockAllDynamic"));
}

void UPrimitiveComponent::OnRegister()
{
    Super::OnRegister();
    // The name may have been set without its settings, so they are fetched again here. "Custom"
    // and an empty name are skipped, which leaves the individual settings as they stand.
    if (!BodyInstance.CollisionProfileName.IsNone() && BodyInstance.CollisionProfileName != CustomCollisionProfileName)
    {
        ApplyCollisionProfile(BodyInstance.CollisionProfileName);
    }
    // Has to follow the profile, so that the body is made from the final settings.
    CreatePhysicsState();
}

bool UPrimitiveComponent::ApplyCollisionProfile(FName ProfileName)
{
    // Stored before the lookup, so an unknown name is kept even though the function returns false
    // and the three settings below keep their earlier values.
    BodyInstance.CollisionProfileName = ProfileName;
    const FCollisionProfile* Profile = FCollisionProfileTable::Get().FindProfile(ProfileName);
    if (!Profile)
    {
        return false;
    }
    // A profile covers these three settings only; physics simulation and hit notification keep
    // their values.
    BodyInstance.CollisionEnabled = Profile->Settings.CollisionEnabled;
    BodyInstance.ObjectType = Profile->Settings.ObjectType;
    BodyInstance.CollisionResponses = Profile->Settings.Responses;
    return true;
}

void UPrimitiveComponent::SetCollisionProfileName(FName InCollisionProfileName)
{
    // The result is not needed: the change is announced for an unknown name too, since the name
    // itself has changed.
    ApplyCollisionProfile(InCollisionProfileName);
    OnCollisionSettingsChanged();
}

void UPrimitiveComponent::SetCollisionEnabled(ECollisionEnabled::Type NewType)
{
    BodyInstance.CollisionEnabled = NewType;
    // Without this, the next OnRegister would apply the old profile over the new value. For
    // example, a component made with "BlockAllDynamic" and then changed here is "Custom" when it
    // registers, so the change survives. The object type and response setters do the same.
    BodyInstance.CollisionProfileName = CustomCollisionProfileName;
    OnCollisionSettingsChanged();
}

void UPrimitiveComponent::SetCollisionObjectType(ECollisionChannel Channel)
{
    BodyInstance.ObjectType = Channel;
    BodyInstance.CollisionProfileName = CustomCollisionProfileName;
    OnCollisionSettingsChanged();
}

void UPrimitiveComponent::SetCollisionResponseToAllChannels(ECollisionResponse NewResponse)
{
    // Overwrites every channel's response, so calls to SetCollisionResponseToChannel that make
    // exceptions have to come after this one.
    BodyInstance.CollisionResponses.SetAllChannels(NewResponse);
    BodyInstance.CollisionProfileName = CustomCollisionProfileName;
    OnCollisionSettingsChanged();
}

void UPrimitiveComponent::SetCollisionResponseToChannel(ECollisionChannel Channel, ECollisionResponse NewResponse)
{
    BodyInstance.CollisionResponses.SetResponse(Channel, NewResponse);
    BodyInstance.CollisionProfileName = CustomCollisionProfileName;
    OnCollisionSettingsChanged();
}

void UPrimitiveComponent::SetGenerateOverlapEvents(bool bInGenerateOverlapEvents)
{
    // Not part of a profile, so the profile name stays and a later OnRegister does not undo it.
    // The simulation and hit notification flags below work the same way.
    bGenerateOverlapEvents = bInGenerateOverlapEvents;
    OnCollisionSettingsChanged();
}

void UPrimitiveComponent::SetSimulatePhysics(bool bSimulate)
{
    BodyInstance.bSimulatePhysics = bSimulate;
    OnCollisionSettingsChanged();
}

void UPrimitiveComponent::SetNotifyRigidBodyCollision(bool bNewNotifyRigidBodyCollision)
{
    BodyInstance.bNotifyRigidBodyCollision = bNewNotifyRigidBodyCollision;
    OnCollisionSettingsChanged();
}

void UPrimitiveComponent::SetWalkableSlopeOverride(const FWalkableSlopeOverride& NewOverride)
{
    // Stored without a notification, because the slope setting is not part of what the body
    // collides with.
    WalkableSlopeOverride = NewOverride;
}

IMPLEMENT_DYNAMIC_DELEGATE(FComponentBeginOverlapSignature, "/Script/Engine")
IMPLEMENT_DYNAMIC_DELEGATE(FComponentEndOverlapSignature, "/Script/Engine")
IMPLEMENT_DYNAMIC_DELEGATE(FComponentHitSignature, "/Script/Engine")

IMPLEMENT_ENUM(EWalkableSlopeBehavior, "/Script/Engine")
IMPLEMENT_ENUM(ECanBeCharacterBase, "/Script/Engine")
IMPLEMENT_STRUCT(FWalkableSlopeOverride, "/Script/Engine", nullptr, nullptr)

IMPLEMENT_CLASS(UPrimitiveComponent, "/Script/Engine", nullptr, CLASS_None)
{
    const EFunctionFlags Callable = FUNC_BlueprintCallable | FUNC_Public;
    // Parameter names are given in the order of the C++ parameters and have to follow any change
    // to a signature. SetCollisionEnabled and the object type and response setters are not
    // registered here, so reflected callers change those settings through SetCollisionProfileName.
    Builder.Property<&UPrimitiveComponent::OnComponentBeginOverlap>("OnComponentBeginOverlap", CPF_BlueprintAssignable)
        .Property<&UPrimitiveComponent::OnComponentEndOverlap>("OnComponentEndOverlap", CPF_BlueprintAssignable)
        .Property<&UPrimitiveComponent::OnComponentHit>("OnComponentHit", CPF_BlueprintAssignable)
        .Property<&UPrimitiveComponent::bGenerateOverlapEvents>("bGenerateOverlapEvents", CPF_Edit)
        .Property<&UPrimitiveComponent::bOnlyOwnerSee>("bOnlyOwnerSee", CPF_Edit | CPF_BlueprintVisible)
        .Property<&UPrimitiveComponent::bOwnerNoSee>("bOwnerNoSee", CPF_Edit | CPF_BlueprintVisible)
        .Property<&UPrimitiveComponent::CastShadow>("CastShadow", CPF_Edit | CPF_BlueprintVisible)
        .Property<&UPrimitiveComponent::bCastDynamicShadow>("bCastDynamicShadow", CPF_Edit | CPF_BlueprintVisible)
        .Property<&UPrimitiveComponent::CanCharacterStepUpOn>("CanCharacterStepUpOn", CPF_Edit | CPF_BlueprintVisible)
        .Property<&UPrimitiveComponent::WalkableSlopeOverride>("WalkableSlopeOverride", CPF_Edit)
        .Function<&UPrimitiveComponent::SetCollisionProfileName>("SetCollisionProfileName", Callable,
                                                                 {"InCollisionProfileName"})
        .Function<&UPrimitiveComponent::GetCollisionProfileName>(
            "GetCollisionProfileName", FUNC_BlueprintCallable | FUNC_BlueprintPure | FUNC_Public | FUNC_Const)
        .Function<&UPrimitiveComponent::SetGenerateOverlapEvents>("SetGenerateOverlapEvents", Callable,
                                                                  {"bInGenerateOverlapEvents"})
        .Function<&UPrimitiveComponent::SetSimulatePhysics>("SetSimulatePhysics", Callable, {"bSimulate"})
        .Function<&UPrimitiveComponent::IsSimulatingPhysics>(
            "IsSimulatingPhysics", FUNC_BlueprintCallable | FUNC_BlueprintPure | FUNC_Public | FUNC_Const, {"BoneName"})
        .Function<&UPrimitiveComponent::SetNotifyRigidBodyCollision>("SetNotifyRigidBodyCollision", Callable,
                                                                     {"bNewNotifyRigidBodyCollision"})
        .Function<&UPrimitiveComponent::AddImpulseAtLocation>("AddImpulseAtLocation", Callable,
                                                              {"Impulse", "Location", "BoneName"})
        .Function<&UPrimitiveComponent::SetOnlyOwnerSee>("SetOnlyOwnerSee", Callable, {"bNewOnlyOwnerSee"})
        .Function<&UPrimitiveComponent::SetOwnerNoSee>("SetOwnerNoSee", Callable, {"bNewOwnerNoSee"})
        .Function<&UPrimitiveComponent::SetCastShadow>("SetCastShadow", Callable, {"NewCastShadow"});
}
