/*
 * Links a controller to at most one pawn and keeps both sides of the link in step. Possess checks
 * its argument and hands over to OnPossess, which first breaks the old links through UnPossess and
 * then makes the new one. Destruction takes the same release path, so the pawn is told before the
 * controller goes.
 */
#include "gameframework/Controller.h"

#include "gameframework/Pawn.h"
#include "gameframework/PlayerController.h"

AController::AController(const FObjectInitializer& Initializer) : Super(Initializer) {}

void AController::Possess(APawn* InPawn)
{
    if (!IsValid(InPawn) || IsActorBeingDestroyed())
    {
        return;
    }
    OnPossess(InPawn);
}

void AController::UnPossess()
{
    if (Pawn)
    {
        OnUnPossess();
    }
}

void AController::SetControlRotation(const FRotator& NewRotation)
{
    ControlRotation = NewRotation;
}

bool AController::IsLocalPlayerController() const
{
    return IsLocalController() && IsA<APlayerController>();
}

void AController::Destroyed()
{
    UnPossess();
    Super::Destroyed();
}

void AController::OnPossess(APawn* InPawn)
{
    // Possessing the same pawn again leaves the control rotation as it is.
    if (Pawn == InPawn)
    {
        return;
    }
    UnPossess();
    // The former controller lets go first, so the pawn gets UnPossessed before PossessedBy.
    if (AController* Former = InPawn->GetController())
    {
        Former->UnPossess();
    }
    InPawn->PossessedBy(this);
    Pawn = InPawn;
    SetControlRotation(Pawn->GetActorRotation());
}

void AController::OnUnPossess()
{
    APawn* Former = Pawn;
    // Cleared before the pawn is told, so a nested UnPossess finds nothing to release.
    Pawn = nullptr;
    if (Former)
    {
        Former->UnPossessed();
    }
}

IMPLEMENT_CLASS(AController, "/Script/Engine", nullptr, CLASS_NotPlaceable)
{
    Builder.Property<&AController::ControlRotation>("ControlRotation", CPF_None)
        .Property<&AController::Pawn>("Pawn", CPF_None)
        .Function<&AController::Possess>("Possess", FUNC_BlueprintCallable | FUNC_Final | FUNC_Public, {"InPawn"})
        .Function<&AController::UnPossess>("UnPossess", FUNC_BlueprintCallable | FUNC_Final | FUNC_Public, {})
        .Function<&AController::GetControlRotation>(
            "GetControlRotation", FUNC_BlueprintCallable | FUNC_BlueprintPure | FUNC_Const | FUNC_Public, {})
        .Function<&AController::SetControlRotation>("SetControlRotation", FUNC_BlueprintCallable | FUNC_Public,
                                                    {"NewRotation"})
        .Function<static_cast<APawn* (AController::*)() const>(&AController::GetPawn)>(
            "K2_GetPawn", FUNC_BlueprintCallable | FUNC_BlueprintPure | FUNC_Const | FUNC_Public, {});
}
