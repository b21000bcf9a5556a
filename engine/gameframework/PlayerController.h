#pragma once

#include "framework/InputComponent.h"
#include "framework/PlayerInputReceiver.h"
#include "gameframework/Controller.h"

class APlayerCameraManager;
class ULocalPlayer;
class UPlayerInput;

// The controller of a local player. Each frame's input step turns the player's key events and axis values into
// calls of the bound handlers (its pawn's input component and any pushed ones), then applies the frame's rotation
// input to the control rotation and faces the pawn and its camera to it. It registers with its world's input step
// once its components are made.
class APlayerController : public AController, public IPlayerInputReceiver
{
    DECLARE_CLASS(APlayerController, AController)
  public:
    explicit APlayerController(const FObjectInitializer& Initializer);

    // Made when the controller is spawned.
    APlayerCameraManager* PlayerCameraManager = nullptr;
    TSubclassOf<APlayerCameraManager> PlayerCameraManagerClass;
    UPlayerInput* PlayerInput = nullptr;
    // The local player this controller serves; null for one spawned without a player.
    ULocalPlayer* Player = nullptr;

    // The rotation input gathered since the last input step, degrees.
    FRotator RotationInput;
    // Scales of the look input: degrees of rotation per unit of input.
    float InputYawScale = 2.5f;
    float InputPitchScale = -2.5f;
    float InputRollScale = 1.f;

    // --- the player's input, for the host (runner, tests)

    // A key press or release (IE_Pressed, IE_Released), handled at the next input step. False, logged, for an
    // unknown key.
    bool InputKey(FName Key, EInputEvent Event);
    // An axis key's value ("MouseX", "Gamepad_LeftY"), held until set again. False, logged, for a non-axis key.
    bool InputAxis(FName Key, float Value);
    bool IsInputKeyDown(FName Key) const;
    void FlushPressedKeys();

    // --- look input (from the pawn's AddController...Input)

    virtual void AddPitchInput(float Val) { RotationInput.Pitch += Val * InputPitchScale; }
    virtual void AddYawInput(float Val) { RotationInput.Yaw += Val * InputYawScale; }
    virtual void AddRollInput(float Val) { RotationInput.Roll += Val * InputRollScale; }

    // --- the input stack: the pawn's input component at the bottom, pushed components above it, last on top

    void PushInputComponent(UInputComponent* Component);
    bool PopInputComponent(UInputComponent* Component);

    // The frame's input step: ProcessPlayerInput, then UpdateRotation.
    void TickPlayerInput(float DeltaSeconds, bool bGamePaused) override;
    virtual void ProcessPlayerInput(float DeltaSeconds, bool bGamePaused);
    // Adds the rotation input to the control rotation (pitch kept within the camera manager's limits), faces the
    // pawn and its cameras to it, and clears the rotation input.
    virtual void UpdateRotation(float DeltaSeconds);

    // The actor the player looks through: the pawn after possession, unless set otherwise.
    AActor* GetViewTarget() const;
    void SetViewTarget(AActor* NewViewTarget);

    void SetPlayer(ULocalPlayer* InPlayer) { Player = InPlayer; }
    ULocalPlayer* GetLocalPlayer() const { return Player; }
    bool IsLocalController() const override { return true; }

    void PostInitializeComponents() override;
    void Destroyed() override;

  protected:
    // Also makes the pawn's input component, runs its input set-up, and looks through the pawn.
    void OnPossess(APawn* InPawn) override;
    void OnUnPossess() override;

  private:
    void SpawnPlayerCameraManager();

    TArray<TWeakObjectPtr<UInputComponent>> CurrentInputStack;
    TArray<UInputComponent*> InputStackScratch; // this frame's stack; reused, so a frame allocates nothing
};
