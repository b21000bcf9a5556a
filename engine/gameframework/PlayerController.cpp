/*
 * Turns a player's key and axis input into bindings, control rotation and view. Each input tick
 * first runs the input components of the pawn and of the pushed stack, then applies the rotation
 * input to the control rotation, the pawn and its cameras. The player input object and the camera
 * manager are made in PostInitializeComponents, and the methods that use them check for null.
 * Possession ties it together by moving the view to the pawn, creating its input component and
 * aligning it with the control rotation.
 */
#include "gameframework/PlayerController.h"

#include "framework/CameraComponent.h"
#include "framework/World.h"
#include "gameframework/GameInstance.h"
#include "gameframework/LocalPlayer.h"
#include "gameframework/Pawn.h"
#include "gameframework/PlayerCameraManager.h"
#include "gameframework/PlayerInput.h"

APlayerController::APlayerController(const FObjectInitializer& Initializer) : Super(Initializer)
{
    PlayerCameraManagerClass = APlayerCameraManager::StaticClass();
}

bool APlayerController::InputKey(FName Key, EInputEvent Event)
{
    // False also when the player input object does not exist yet.
    return PlayerInput && PlayerInput->InputKey(Key, Event);
}

bool APlayerController::InputAxis(FName Key, float Value)
{
    return PlayerInput && PlayerInput->InputAxis(Key, Value);
}

bool APlayerController::IsInputKeyDown(FName Key) const
{
    return PlayerInput && PlayerInput->IsPressed(Key);
}

void APlayerController::FlushPressedKeys()
{
    if (PlayerInput)
    {
        PlayerInput->FlushPressedKeys();
    }
}

void APlayerController::PushInputComponent(UInputComponent* Component)
{
    if (!IsValid(Component))
    {
        return;
    }
    // Removing an earlier entry first keeps the component in the stack once; pushing it again
    // moves it to the end.
    PopInputComponent(Component);
    CurrentInputStack.Add(Component);
}

bool APlayerController::PopInputComponent(UInputComponent* Component)
{
    return CurrentInputStack.Remove(TWeakObjectPtr<UInputComponent>(Component)) > 0;
}

void APlayerController::TickPlayerInput(float DeltaSeconds, bool bGamePaused)
{
    // Input runs before rotation so that look input added by a binding turns the view in the same
    // tick.
    ProcessPlayerInput(DeltaSeconds, bGamePaused);
    UpdateRotation(DeltaSeconds);
}

void APlayerController::ProcessPlayerInput(float, bool bGamePaused)
{
    if (!PlayerInput)
    {
        return;
    }
    InputStackScratch.clear();
    // The pawn's component goes in first, followed by the pushed ones from oldest to newest.
    if (Pawn && IsValid(Pawn->InputComponent))
    {
        InputStackScratch.Add(Pawn->InputComponent);
    }
    for (const TWeakObjectPtr<UInputComponent>& Pushed : CurrentInputStack)
    {
        // The stack holds weak pointers, so a component destroyed without being popped is skipped
        // here; its entry stays in the stack.
        if (UInputComponent* Component = Pushed.Get())
        {
            InputStackScratch.Add(Component);
        }
    }
    const UWorld* World = GetWorld();
    const UGameInstance* GameInstance = World ? World->GetGameInstance() : nullptr;
    // Without a world or game instance the input is still processed, with null settings.
    PlayerInput->ProcessInputStack(GameInstance ? GameInstance->GetInputSettings() : nullptr, InputStackScratch,
                                   bGamePaused);
    // The scratch list is a member reused between ticks; emptying it leaves no component pointers
    // behind.
    InputStackScratch.clear();
}

void APlayerController::UpdateRotation(float DeltaSeconds)
{
    FRotator ViewRotation = GetControlRotation();
    // The input is taken and reset before use, so each amount is applied once, even if this tick
    // has no camera manager.
    const FRotator DeltaRotation = RotationInput;
    RotationInput = FRotator();
    // A tolerance of 0.0 lets even the smallest turn through.
    if (!DeltaRotation.IsNearlyZero(0.0))
    {
        if (PlayerCameraManager)
        {
            PlayerCameraManager->ProcessViewRotation(DeltaSeconds, ViewRotation, DeltaRotation);
        }
        else
        {
            ViewRotation += DeltaRotation;
        }
        SetControlRotation(ViewRotation);
    }
    // This runs without new input as well, so the pawn also follows a control rotation set
    // elsewhere.
    if (Pawn)
    {
        Pawn->FaceRotation(ViewRotation, DeltaSeconds);
    }
    // Cameras come after the pawn: turning the pawn carries attached cameras along, and this sets
    // them back to the full view rotation, including a pitch the pawn may not take.
    if (PlayerCameraManager)
    {
        PlayerCameraManager->UpdateViewTargetCameras();
    }
}

AActor* APlayerController::GetViewTarget() const
{
    return PlayerCameraManager ? PlayerCameraManager->GetViewTarget() : nullptr;
}

void APlayerController::SetViewTarget(AActor* NewViewTarget)
{
    if (PlayerCameraManager)
    {
        PlayerCameraManager->SetViewTarget(NewViewTarget);
    }
}

void APlayerController::PostInitializeComponents()
{
    Super::PostInitializeComponents();
    // An input object that is already set is kept.
    if (!PlayerInput)
    {
        PlayerInput = NewObject<UPlayerInput>(this, UPlayerInput::StaticClass(), FName("PlayerInput"));
    }
    SpawnPlayerCameraManager();
    // The world learns of this receiver last, once its input object and camera manager have been
    // set up.
    if (UWorld* World = GetWorld())
    {
        World->AddPlayerInputReceiver(this);
    }
}

void APlayerController::SpawnPlayerCameraManager()
{
    UWorld* World = GetWorld();
    if (PlayerCameraManager || !World)
    {
        return;
    }
    FActorSpawnParameters Parameters;
    Parameters.Owner = this;
    // An unset class falls back to the standard manager.
    UClass* ManagerClass =
        PlayerCameraManagerClass.Get() ? PlayerCameraManagerClass.Get() : APlayerCameraManager::StaticClass();
    PlayerCameraManager = Cast<APlayerCameraManager>(
        World->SpawnActor(ManagerClass, static_cast<const FTransform*>(nullptr), Parameters));
    // If the spawn fails the controller goes on without a manager: GetViewTarget returns null and
    // UpdateRotation adds turns without the pitch limits.
    if (PlayerCameraManager)
    {
        PlayerCameraManager->InitializeFor(this);
    }
}

void APlayerController::Destroyed()
{
    if (PlayerCameraManager)
    {
        // The manager is an actor of its own, so it has to be destroyed explicitly along with its
        // controller.
        PlayerCameraManager->Destroy();
        PlayerCameraManager = nullptr;
    }
    Super::Destroyed();
}

void APlayerController::OnPossess(APawn* InPawn)
{
    // Possessing the same pawn again changes nothing, which keeps its input component and
    // bindings.
    if (Pawn == InPawn)
    {
        return;
    }
    Super::OnPossess(InPawn);
    // The base class sets Pawn; if it did not take this one, the view and the input stay
    // untouched.
    if (Pawn != InPawn)
    {
        return;
    }
    // The view target comes before the rotation update below, which turns only the cameras of the
    // current view target.
    SetViewTarget(Pawn);
    Pawn->CreatePlayerInputComponent();
    // The pawn looks along the control rotation from the start.
    UpdateRotation(0.f);
}

void APlayerController::OnUnPossess()
{
    // The pawn is remembered before the base call releases it, for the comparison afterwards.
    APawn* Former = Pawn;
    Super::OnUnPossess();
    // The view returns to the controller only if it was still on that pawn; a target chosen
    // elsewhere is kept.
    if (Former && GetViewTarget() == Former)
    {
        SetViewTarget(this);
    }
}

IMPLEMENT_CLASS(APlayerController, "/Script/Engine", "Game", CLASS_Config | CLASS_NotPlaceable)
{
    Builder.Property<&APlayerController::PlayerCameraManager>("PlayerCameraManager", CPF_BlueprintVisible)
        .Property<&APlayerController::PlayerCameraManagerClass>("PlayerCameraManagerClass", CPF_Edit)
        .Property<&APlayerController::PlayerInput>("PlayerInput", CPF_Transient)
        .Property<&APlayerController::Player>("Player", CPF_Transient)
        .Property<&APlayerController::RotationInput>("RotationInput", CPF_Transient)
        .Property<&APlayerController::InputYawScale>("InputYawScale", CPF_Config)
        .Property<&APlayerController::InputPitchScale>("InputPitchScale", CPF_Config)
        .Property<&APlayerController::InputRollScale>("InputRollScale", CPF_Config)
        .Function<&APlayerController::AddPitchInput>("AddPitchInput", FUNC_BlueprintCallable | FUNC_Public, {"Val"})
        .Function<&APlayerController::AddYawInput>("AddYawInput", FUNC_BlueprintCallable | FUNC_Public, {"Val"})
        .Function<&APlayerController::AddRollInput>("AddRollInput", FUNC_BlueprintCallable | FUNC_Public, {"Val"})
        .Function<&APlayerController::IsInputKeyDown>(
            "IsInputKeyDown", FUNC_BlueprintCallable | FUNC_BlueprintPure | FUNC_Const | FUNC_Public, {"Key"})
        .Function<&APlayerController::FlushPressedKeys>("FlushPressedKeys", FUNC_BlueprintCallable | FUNC_Public, {})
        .Function<&APlayerController::GetViewTarget>(
            "GetViewTarget", FUNC_BlueprintCallable | FUNC_BlueprintPure | FUNC_Const | FUNC_Public, {})
        .Function<&APlayerController::SetViewTarget>("SetViewTarget", FUNC_BlueprintCallable | FUNC_Public,
                                                     {"NewViewTarget"});
}
