/*
 * Links a movement component to the pawn that owns the component it moves. The pawn stores the
 * input, not this class: adding, reading and consuming are forwarded to PawnOwner. That pointer is
 * refreshed when the updated component changes, and without a pawn, input is dropped and reads
 * give zero.
 */
#include "gameframework/PawnMovementComponent.h"

#include "framework/SceneComponent.h"
#include "gameframework/Pawn.h"

UPawnMovementComponent::UPawnMovementComponent(const FObjectInitializer& Initializer) : Super(Initializer) {}

void UPawnMovementComponent::SetUpdatedComponent(USceneComponent* NewUpdatedComponent)
{
    Super::SetUpdatedComponent(NewUpdatedComponent);
    // The base call comes first because the owner is taken from UpdatedComponent, not from the
    // argument. Clearing the updated component, or moving one whose owner is not a pawn, leaves
    // PawnOwner null.
    PawnOwner = UpdatedComponent ? Cast<APawn>(UpdatedComponent->GetOwner()) : nullptr;
}

void UPawnMovementComponent::AddInputVector(FVector WorldVector, bool bForce)
{
    if (PawnOwner)
    {
        // Calls the internal adder, since the pawn's AddMovementInput would route back to this
        // component and recurse without end.
        PawnOwner->Internal_AddMovementInput(WorldVector, bForce);
    }
}

FVector UPawnMovementComponent::GetPendingInputVector() const
{
    return PawnOwner ? PawnOwner->GetPendingMovementInputVector() : FVector::ZeroVector;
}

FVector UPawnMovementComponent::GetLastInputVector() const
{
    return PawnOwner ? PawnOwner->GetLastMovementInputVector() : FVector::ZeroVector;
}

FVector UPawnMovementComponent::ConsumeInputVector()
{
    // Consuming also changes the pawn's last input, so a second consumer in the same update would
    // get zero.
    return PawnOwner ? PawnOwner->ConsumeMovementInputVector() : FVector::ZeroVector;
}

IMPLEMENT_CLASS(UPawnMovementComponent, "/Script/Engine", nullptr, CLASS_Abstract)
{
    Builder.Property<&UPawnMovementComponent::PawnOwner>("PawnOwner", CPF_None)
        .Function<&UPawnMovementComponent::AddInputVector>("AddInputVector", FUNC_BlueprintCallable | FUNC_Public,
                                                           {"WorldVector", "bForce"})
        .Function<&UPawnMovementComponent::GetPendingInputVector>(
            "GetPendingInputVector", FUNC_BlueprintCallable | FUNC_BlueprintPure | FUNC_Const | FUNC_Public, {})
        .Function<&UPawnMovementComponent::GetLastInputVector>(
            "GetLastInputVector", FUNC_BlueprintCallable | FUNC_BlueprintPure | FUNC_Const | FUNC_Public, {})
        .Function<&UPawnMovementComponent::ConsumeInputVector>("ConsumeInputVector",
                                                               FUNC_BlueprintCallable | FUNC_Public, {})
        .Function<&UPawnMovementComponent::GetPawnOwner>(
            "GetPawnOwner", FUNC_BlueprintCallable | FUNC_BlueprintPure | FUNC_Const | FUNC_Public, {});
}
