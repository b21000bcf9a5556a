/*
 * Works out a cable's two world-space end points and keeps a copy of them. SetAttachEndTo stores
 * the end's target as an actor, a property name and a socket name; GetAttachedComponent resolves
 * the first two afresh on each call, and GetEndPositions turns the result into points.
 * UpdateEndPoints caches these on attaching, on registration and on each tick.
 */
#include "plugins/cable/CableComponent.h"

#include "core/Log.h"
#include "framework/Actor.h"

DEFINE_LOG_CATEGORY_STATIC(LogCable);

UCableComponent::UCableComponent(const FObjectInitializer& Initializer) : Super(Initializer)
{
    // Without ticking, the cached points would go stale once either end moved.
    PrimaryComponentTick.bCanEverTick = true;
    SetCollisionProfileName(FName("NoCollision"));
    SetGenerateOverlapEvents(false);
}

void UCableComponent::SetAttachEndTo(AActor* Actor, FName ComponentProperty, FName SocketName)
{
    AttachEndToActor = IsValid(Actor) ? Actor : nullptr;
    AttachEndToComponent = ComponentProperty;
    AttachEndToSocketName = SocketName;
    // The fields are stored before this check because GetAttachedComponent reads them. The names
    // are kept even when the warning fires, so the end attaches at a later update if the property
    // has been filled by then.
    if (AttachEndToActor && !ComponentProperty.IsNone() && !GetAttachedComponent())
    {
        UE_LOG(LogCable, Warning, "%s: %s has no scene component in a property \"%s\"", GetName().c_str(),
               Actor->GetName().c_str(), ComponentProperty.c_str());
    }
    UpdateEndPoints();
}

AActor* UCableComponent::GetAttachedActor() const
{
    // Checked on each call, as the actor can be destroyed after it was attached; the end then
    // falls back to this component.
    return IsValid(AttachEndToActor) ? AttachEndToActor : nullptr;
}

USceneComponent* UCableComponent::GetAttachedComponent() const
{
    AActor* Actor = GetAttachedActor();
    if (!Actor)
    {
        return nullptr;
    }
    if (AttachEndToComponent.IsNone())
    {
        return Actor->GetRootComponent();
    }
    const auto* Property = CastField<FObjectProperty>(Actor->GetClass()->FindPropertyByName(AttachEndToComponent));
    if (!Property)
    {
        return nullptr;
    }
    auto* Component = Cast<USceneComponent>(Property->GetObjectPropertyValue(Property->ContainerPtrToValuePtr(Actor)));
    return IsValid(Component) ? Component : nullptr;
}

void UCableComponent::GetEndPositions(FVector& OutStartPosition, FVector& OutEndPosition) const
{
    OutStartPosition = GetComponentLocation();
    if (!bAttachEnd)
    {
        OutEndPosition = OutStartPosition;
        return;
    }
    const USceneComponent* EndComponent = GetAttachedComponent();
    if (!EndComponent)
    {
        EndComponent = this;
    }
    // The socket name is meant for the attached component, so the fallback ignores it. With
    // nothing attached and this component unrotated and unscaled at (0, 0, 50), the default
    // EndLocation (100, 0, 0) gives an end at (100, 0, 50).
    const FTransform EndFrame = AttachEndToSocketName.IsNone() || EndComponent == this
                                    ? EndComponent->GetComponentTransform()
                                    : EndComponent->GetSocketTransform(AttachEndToSocketName);
    OutEndPosition = EndFrame.TransformPosition(EndLocation);
}

void UCableComponent::UpdateEndPoints()
{
    GetEndPositions(CableStart, CableEnd);
}

void UCableComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    UpdateEndPoints();
}

void UCableComponent::OnRegister()
{
    Super::OnRegister();
    UpdateEndPoints();
}

IMPLEMENT_CLASS(UCableComponent, "/Script/CableComponent", nullptr, CLASS_None)
{
    // AttachEndToActor is reflected without flags and the two names not at all: Blueprint sets the
    // three together through SetAttachEndTo.
    Builder.Property<&UCableComponent::bAttachEnd>("bAttachEnd", CPF_Edit | CPF_BlueprintVisible)
        .Property<&UCableComponent::EndLocation>("EndLocation", CPF_Edit | CPF_BlueprintVisible)
        .Property<&UCableComponent::CableLength>("CableLength", CPF_Edit | CPF_BlueprintVisible)
        .Property<&UCableComponent::NumSegments>("NumSegments", CPF_Edit | CPF_BlueprintVisible)
        .Property<&UCableComponent::CableWidth>("CableWidth", CPF_Edit | CPF_BlueprintVisible)
        .Property<&UCableComponent::NumSides>("NumSides", CPF_Edit | CPF_BlueprintVisible)
        .Property<&UCableComponent::TileMaterial>("TileMaterial", CPF_Edit | CPF_BlueprintVisible)
        .Property<&UCableComponent::AttachEndToActor>("AttachEndToActor", CPF_None)
        .Function<&UCableComponent::SetAttachEndTo>("SetAttachEndTo", FUNC_BlueprintCallable | FUNC_Public,
                                                    {"Actor", "ComponentProperty", "SocketName"})
        .Function<&UCableComponent::GetAttachedActor>(
            "GetAttachedActor", FUNC_BlueprintCallable | FUNC_BlueprintPure | FUNC_Const | FUNC_Public, {})
        .Function<&UCableComponent::GetAttachedComponent>(
            "GetAttachedComponent", FUNC_BlueprintCallable | FUNC_BlueprintPure | FUNC_Const | FUNC_Public, {});
}
