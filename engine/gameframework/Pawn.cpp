/*
 * A pawn sits between its controller and its movement. Movement input adds up in a pending vector
 * until a movement update consumes it, while look input goes straight to the controller and
 * returns later as a control rotation through FaceRotation. Controller is set by PossessedBy and
 * cleared by UnPossessed, and many getters have a fallback for when it is null. The input
 * component follows possession by a player: it is created and bound on possession and destroyed
 * when the controller lets go.
 */
#include "gameframework/Pawn.h"

#include "framework/InputComponent.h"
#include "gameframework/PawnMovementComponent.h"
#include "gameframework/PlayerController.h"

APawn::APawn(const FObjectInitializer& Initializer) : Super(Initializer)
{
    PrimaryActorTick.bCanEverTick = true;
}

void APawn::AddMovementInput(FVector WorldDirection, float ScaleValue, bool bForce)
{
    // With a movement component the input takes a detour through AddInputVector, which lets a
    // derived component change it, and the base version brings it back to
    // Internal_AddMovementInput. Direction (1, 0, 0) with scale 0.5 adds (0.5, 0, 0) on either
    // path.
    if (UPawnMovementComponent* Movement = GetMovementComponent())
    {
        Movement->AddInputVector(WorldDirection * ScaleValue, bForce);
    }
    else
    {
        Internal_AddMovementInput(WorldDirection * ScaleValue, bForce);
    }
}

FVector APawn::ConsumeMovementInputVector()
{
    // The pending vector is kept as the last input before it is cleared. A second call without new
    // input therefore returns zero and also sets the last input to zero.
    LastControlInputVector = ControlInputVector;
    ControlInputVector = FVector::ZeroVector;
    return LastControlInputVector;
}

void APawn::Internal_AddMovementInput(FVector WorldAccel, bool)
{
    // Calls between two consumes add up without a limit on length: opposite inputs cancel out, and
    // two equal ones double.
    ControlInputVector += WorldAccel;
}

void APawn::AddControllerPitchInput(float Val)
{
    APlayerController* PC = GetController<APlayerController>();
    // Zero input, a missing or non-player controller and a player controller that is not local are
    // all dropped here, so input bindings can call this without checking for possession.
    if (Val != 0.f && PC && PC->IsLocalPlayerController())
    {
        PC->AddPitchInput(Val);
    }
}

void APawn::AddControllerYawInput(float Val)
{
    APlayerController* PC = GetController<APlayerController>();
    if (Val != 0.f && PC && PC->IsLocalPlayerController())
    {
        PC->AddYawInput(Val);
    }
}

void APawn::AddControllerRollInput(float Val)
{
    APlayerController* PC = GetController<APlayerController>();
    if (Val != 0.f && PC && PC->IsLocalPlayerController())
    {
        PC->AddRollInput(Val);
    }
}

UPawnMovementComponent* APawn::GetMovementComponent() const
{
    return GetComponentByClass<UPawnMovementComponent>();
}

FRotator APawn::GetControlRotation() const
{
    return Controller ? Controller->GetControlRotation() : FRotator();
}

FVector APawn::GetPawnViewLocation() const
{
    return GetActorLocation() + FVector(0.0, 0.0, BaseEyeHeight);
}

FRotator APawn::GetViewRotation() const
{
    // Falls back to the actor's own rotation, unlike GetControlRotation, which gives the zero
    // rotator when there is no controller.
    return Controller ? Controller->GetControlRotation() : GetActorRotation();
}

bool APawn::IsLocallyControlled() const
{
    return Controller && Controller->IsLocalController();
}

bool APawn::IsPlayerControlled() const
{
    return Cast<APlayerController>(Controller) != nullptr;
}

void APawn::SetupPlayerInputComponent(UInputComponent*) {}

void APawn::PossessedBy(AController* NewController)
{
    Controller = NewController;
}

void APawn::UnPossessed()
{
    Controller = nullptr;
    // A pawn being destroyed takes its components with it.
    if (!IsActorBeingDestroyed())
    {
        // While the pawn stays alive the component must go now, or the bindings of the former
        // player would remain on it.
        DestroyPlayerInputComponent();
    }
}

void APawn::FaceRotation(FRotator NewControlRotation, float)
{
    // With no axis in use the pawn's rotation is left entirely to other code.
    if (!bUseControllerRotationPitch && !bUseControllerRotationYaw && !bUseControllerRotationRoll)
    {
        return;
    }
    const FRotator Current = GetActorRotation();
    // Each axis is chosen on its own. With the default flags, control rotation pitch -20, yaw 90
    // and a pawn at pitch 0, yaw 45 give pitch 0, yaw 90: the pawn turns but does not tilt.
    const FRotator Faced(bUseControllerRotationPitch ? NewControlRotation.Pitch : Current.Pitch,
                         bUseControllerRotationYaw ? NewControlRotation.Yaw : Current.Yaw,
                         bUseControllerRotationRoll ? NewControlRotation.Roll : Current.Roll);
    // This runs on every rotation update of the controller, so an unchanged rotation skips the
    // actor update.
    if (!Faced.Equals(Current))
    {
        SetActorRotation(Faced);
    }
}

void APawn::CreatePlayerInputComponent()
{
    // Removing the old component first keeps one input component per pawn and starts the bindings
    // afresh.
    DestroyPlayerInputComponent();
    InputComponent = NewObject<UInputComponent>(this, UInputComponent::StaticClass(), FName("PawnInputComponent0"));
    if (!InputComponent)
    {
        return;
    }
    // The component is registered before the virtual set-up call, so overrides bind to a
    // registered component.
    InputComponent->RegisterComponent();
    SetupPlayerInputComponent(InputComponent);
}

void APawn::DestroyPlayerInputComponent()
{
    if (InputComponent)
    {
        InputComponent->DestroyComponent();
        // Clearing the pointer makes a repeated call harmless and tells the controller's input
        // processing that the pawn has no bindings.
        InputComponent = nullptr;
    }
}

void APawn::EndPlay(EEndPlayReason::Type EndPlayReason)
{
    // Only real destruction releases the controller; for other end reasons the possession stays as
    // it is. The release comes before the base class ends play.
    if (Controller && EndPlayReason == EEndPlayReason::Destroyed)
    {
        Controller->UnPossess();
    }
    Super::EndPlay(EndPlayReason);
}

IMPLEMENT_CLASS(APawn, "/Script/Engine", nullptr, CLASS_None)
{
    // GetController also has a template overload, so its entry needs the cast to pick the plain
    // const one.
    Builder
        .Property<&APawn::bUseControllerRotationPitch>("bUseControllerRotationPitch", CPF_Edit | CPF_BlueprintVisible)
        .Property<&APawn::bUseControllerRotationYaw>("bUseControllerRotationYaw", CPF_Edit | CPF_BlueprintVisible)
        .Property<&APawn::bUseControllerRotationRoll>("bUseControllerRotationRoll", CPF_Edit | CPF_BlueprintVisible)
        .Property<&APawn::BaseEyeHeight>("BaseEyeHeight", CPF_Edit | CPF_BlueprintVisible)
        .Property<&APawn::Controller>("Controller", CPF_None)
        .Property<&APawn::InputComponent>("InputComponent", CPF_None)
        .Function<&APawn::AddMovementInput>("AddMovementInput", FUNC_BlueprintCallable | FUNC_Public,
                                            {"WorldDirection", "ScaleValue", "bForce"})
        .Function<&APawn::GetPendingMovementInputVector>(
            "GetPendingMovementInputVector", FUNC_BlueprintCallable | FUNC_BlueprintPure | FUNC_Const | FUNC_Public, {})
        .Function<&APawn::GetLastMovementInputVector>(
            "GetLastMovementInputVector", FUNC_BlueprintCallable | FUNC_BlueprintPure | FUNC_Const | FUNC_Public, {})
        .Function<&APawn::ConsumeMovementInputVector>("ConsumeMovementInputVector",
                                                      FUNC_BlueprintCallable | FUNC_Public, {})
        .Function<&APawn::AddControllerPitchInput>("AddControllerPitchInput", FUNC_BlueprintCallable | FUNC_Public,
                                                   {"Val"})
        .Function<&APawn::AddControllerYawInput>("AddControllerYawInput", FUNC_BlueprintCallable | FUNC_Public, {"Val"})
        .Function<&APawn::AddControllerRollInput>("AddControllerRollInput", FUNC_BlueprintCallable | FUNC_Public,
                                                  {"Val"})
        .Function<&APawn::GetMovementComponent>(
            "GetMovementComponent", FUNC_BlueprintCallable | FUNC_BlueprintPure | FUNC_Const | FUNC_Public, {})
        .Function<static_cast<AController* (APawn::*)() const>(&APawn::GetController)>(
            "GetController", FUNC_BlueprintCallable | FUNC_BlueprintPure | FUNC_Const | FUNC_Public, {})
        .Function<&APawn::GetControlRotation>(
            "GetControlRotation", FUNC_BlueprintCallable | FUNC_BlueprintPure | FUNC_Const | FUNC_Public, {})
        .Function<&APawn::IsLocallyControlled>(
            "IsLocallyControlled", FUNC_BlueprintCallable | FUNC_BlueprintPure | FUNC_Const | FUNC_Public, {})
        .Function<&APawn::IsPlayerControlled>(
            "IsPlayerControlled", FUNC_BlueprintCallable | FUNC_BlueprintPure | FUNC_Const | FUNC_Public, {});
}
