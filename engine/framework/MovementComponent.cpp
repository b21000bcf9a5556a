/*
 * Chooses the component that a movement component moves and keeps the primitive view of it in
 * step. OnRegister settles the choice, and SetUpdatedComponent is where both pointers are written
 * together.
 */
#include "framework/MovementComponent.h"

#include "framework/Actor.h"
#include "framework/PrimitiveComponent.h"

UMovementComponent::UMovementComponent(const FObjectInitializer& Initializer) : Super(Initializer)
{
    PrimaryComponentTick.bCanEverTick = true;
}

void UMovementComponent::SetUpdatedComponent(USceneComponent* NewUpdatedComponent)
{
    // A component that is not valid is stored as null, so the cast below yields null too.
    UpdatedComponent = IsValid(NewUpdatedComponent) ? NewUpdatedComponent : nullptr;
    UpdatedPrimitive = Cast<UPrimitiveComponent>(UpdatedComponent);
}

void UMovementComponent::OnRegister()
{
    Super::OnRegister();
    // A component chosen before registration wins over the owner's root.
    USceneComponent* NewUpdated = UpdatedComponent;
    if (!NewUpdated && bAutoRegisterUpdatedComponent)
    {
        if (AActor* Owner = GetOwner())
        {
            NewUpdated = Owner->GetRootComponent();
        }
    }
    // Runs even when the choice is unchanged, because UpdatedPrimitive may not have been derived
    // from it yet.
    SetUpdatedComponent(NewUpdated);
}

IMPLEMENT_CLASS(UMovementComponent, "/Script/Engine", nullptr, CLASS_Abstract | CLASS_DefaultToInstanced)
{
    Builder.Property<&UMovementComponent::UpdatedComponent>("UpdatedComponent", CPF_BlueprintVisible)
        .Property<&UMovementComponent::UpdatedPrimitive>("UpdatedPrimitive", CPF_BlueprintVisible)
        .Property<&UMovementComponent::Velocity>("Velocity", CPF_Edit | CPF_BlueprintVisible)
        .Property<&UMovementComponent::bAutoRegisterUpdatedComponent>("bAutoRegisterUpdatedComponent", CPF_Edit);
}
