/*
 * Answers where a player looks from by working it out anew on each call. FindViewCamera picks a
 * camera on the view target; when there is none, location and rotation fall back to the target's
 * own. The view target itself falls back to the owning controller, so InitializeFor must run
 * before the other calls give a useful view. In the other direction, the controller passes its
 * look input through ProcessViewRotation and then has the cameras turned to the result.
 */
#include "gameframework/PlayerCameraManager.h"

#include "framework/CameraComponent.h"
#include "gameframework/Pawn.h"
#include "gameframework/PlayerController.h"

APlayerCameraManager::APlayerCameraManager(const FObjectInitializer& Initializer) : Super(Initializer) {}

void APlayerCameraManager::InitializeFor(APlayerController* PC)
{
    PCOwner = PC;
    SetOwner(PC);
    ViewTarget = PC;
}

AActor* APlayerCameraManager::GetViewTarget() const
{
    // A target destroyed since it was set is passed over here; the stored pointer is left as it
    // is.
    return IsValid(ViewTarget) ? ViewTarget : PCOwner;
}

void APlayerCameraManager::SetViewTarget(AActor* NewViewTarget)
{
    ViewTarget = IsValid(NewViewTarget) ? NewViewTarget : PCOwner;
    // Turns the new target's cameras at once, so the view is right before the next rotation
    // update.
    UpdateViewTargetCameras();
}

UCameraComponent* APlayerCameraManager::FindViewCamera() const
{
    const AActor* Target = GetViewTarget();
    if (!Target)
    {
        return nullptr;
    }
    for (UActorComponent* Component : Target->GetComponents())
    {
        auto* Camera = Cast<UCameraComponent>(Component);
        // The first match in component order wins, so with several active cameras that order
        // decides the view.
        if (Camera && Camera->IsActive() && IsValid(Camera))
        {
            return Camera;
        }
    }
    return nullptr;
}

FVector APlayerCameraManager::GetCameraLocation() const
{
    if (const UCameraComponent* Camera = FindViewCamera())
    {
        return Camera->GetComponentLocation();
    }
    const AActor* Target = GetViewTarget();
    if (const auto* Pawn = Cast<APawn>(Target))
    {
        return Pawn->GetPawnViewLocation();
    }
    return Target ? Target->GetActorLocation() : FVector::ZeroVector;
}

FRotator APlayerCameraManager::GetCameraRotation() const
{
    if (const UCameraComponent* Camera = FindViewCamera())
    {
        return Camera->GetComponentRotation();
    }
    const AActor* Target = GetViewTarget();
    if (const auto* Pawn = Cast<APawn>(Target))
    {
        return Pawn->GetViewRotation();
    }
    // A controller seen as its own target looks along its control rotation, not its actor
    // rotation.
    if (Target == PCOwner && PCOwner)
    {
        return PCOwner->GetControlRotation();
    }
    return Target ? Target->GetActorRotation() : FRotator();
}

float APlayerCameraManager::GetFOVAngle() const
{
    const UCameraComponent* Camera = FindViewCamera();
    return Camera ? Camera->FieldOfView : DefaultFOV;
}

void APlayerCameraManager::ProcessViewRotation(float, FRotator& OutViewRotation, const FRotator& DeltaRotation)
{
    OutViewRotation += DeltaRotation;
    // Pitch is normalized before the clamp: 350 becomes -10 and is kept, where clamping first
    // would give 89.9. With the default limits, 80 plus 20 ends at 89.9. Yaw only wraps, so 170
    // plus 20 becomes -170.
    OutViewRotation.Pitch =
        FMath::Clamp(FRotator::NormalizeAxis(OutViewRotation.Pitch), double(ViewPitchMin), double(ViewPitchMax));
    OutViewRotation.Yaw = FRotator::NormalizeAxis(OutViewRotation.Yaw);
    OutViewRotation.Roll = FRotator::NormalizeAxis(OutViewRotation.Roll);
}

void APlayerCameraManager::UpdateViewTargetCameras()
{
    auto* Pawn = Cast<APawn>(GetViewTarget());
    // Only a pawn possessed by the owning controller is handled; when watching another pawn, its
    // cameras are left alone.
    if (!Pawn || !PCOwner || Pawn->GetController() != PCOwner)
    {
        return;
    }
    const FRotator ViewRotation = Pawn->GetViewRotation();
    for (UActorComponent* Component : Pawn->GetComponents())
    {
        auto* Camera = Cast<UCameraComponent>(Component);
        // Inactive cameras are turned too, so one activated later already faces the right way. The
        // comparison skips those already in place.
        if (Camera && Camera->bUsePawnControlRotation && !Camera->GetComponentRotation().Equals(ViewRotation))
        {
            Camera->SetWorldRotation(ViewRotation);
        }
    }
}

IMPLEMENT_CLASS(APlayerCameraManager, "/Script/Engine", nullptr, CLASS_NotPlaceable | CLASS_Transient)
{
    Builder.Property<&APlayerCameraManager::ViewPitchMin>("ViewPitchMin", CPF_Edit | CPF_BlueprintVisible)
        .Property<&APlayerCameraManager::ViewPitchMax>("ViewPitchMax", CPF_Edit | CPF_BlueprintVisible)
        .Property<&APlayerCameraManager::DefaultFOV>("DefaultFOV", CPF_Edit)
        .Property<&APlayerCameraManager::PCOwner>("PCOwner", CPF_Transient)
        .Property<&APlayerCameraManager::ViewTarget>("ViewTarget", CPF_Transient)
        .Function<&APlayerCameraManager::GetCameraLocation>(
            "GetCameraLocation", FUNC_BlueprintCallable | FUNC_BlueprintPure | FUNC_Const | FUNC_Public, {})
        .Function<&APlayerCameraManager::GetCameraRotation>(
            "GetCameraRotation", FUNC_BlueprintCallable | FUNC_BlueprintPure | FUNC_Const | FUNC_Public, {})
        .Function<&APlayerCameraManager::GetFOVAngle>(
            "GetFOVAngle", FUNC_BlueprintCallable | FUNC_BlueprintPure | FUNC_Const | FUNC_Public, {});
}
