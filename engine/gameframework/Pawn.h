#pragma once

#include "framework/Actor.h"

class AController;
class UInputComponent;
class UPawnMovementComponent;

// An actor a controller can possess. It collects movement input (a world-space vector its movement component
// consumes each update) and passes look input on to its controller.
class APawn : public AActor
{
    DECLARE_CLASS(APawn, AActor)
  public:
    explicit APawn(const FObjectInitializer& Initializer);

    // Which parts of the controller's rotation the pawn takes as its own rotation when the controller turns.
    bool bUseControllerRotationPitch = false;
    bool bUseControllerRotationYaw = true;
    bool bUseControllerRotationRoll = false;
    // Height of the eyes above the pawn's origin, cm.
    float BaseEyeHeight = 64.f;

    // The controller possessing this pawn; null when none.
    AController* Controller = nullptr;
    // Made by a player controller when it possesses the pawn; null otherwise.
    UInputComponent* InputComponent = nullptr;

    // --- movement input

    // Adds WorldDirection * ScaleValue to the pending movement input, through the movement component when there
    // is one. bForce is accepted for callers; input is never ignored here.
    virtual void AddMovementInput(FVector WorldDirection, float ScaleValue = 1.f, bool bForce = false);
    FVector GetPendingMovementInputVector() const { return ControlInputVector; }
    // The input consumed by the last ConsumeMovementInputVector.
    FVector GetLastMovementInputVector() const { return LastControlInputVector; }
    // Returns the pending input and clears it.
    virtual FVector ConsumeMovementInputVector();
    void Internal_AddMovementInput(FVector WorldAccel, bool bForce = false);

    // --- look input, passed to a local player controller's rotation input (degrees before its scales)

    virtual void AddControllerPitchInput(float Val);
    virtual void AddControllerYawInput(float Val);
    virtual void AddControllerRollInput(float Val);

    // The first pawn movement component among its components; null when none.
    virtual UPawnMovementComponent* GetMovementComponent() const;

    // --- control

    AController* GetController() const { return Controller; }
    template <typename T> T* GetController() const { return Cast<T>(Controller); }
    // The controller's rotation, or the zero rotator without a controller.
    FRotator GetControlRotation() const;
    // Where the pawn looks from: its location raised by BaseEyeHeight.
    virtual FVector GetPawnViewLocation() const;
    // The controller's rotation, or the pawn's own without a controller.
    virtual FRotator GetViewRotation() const;
    bool IsLocallyControlled() const;
    bool IsPlayerControlled() const;

    // Binds the player's input: called by a player controller with the input component it made for this pawn,
    // when it possesses the pawn (before play begins for pawns the game mode spawns). The base binds nothing.
    virtual void SetupPlayerInputComponent(UInputComponent* PlayerInputComponent);
    // Called by the controller that takes it, before the controller's pawn is set.
    virtual void PossessedBy(AController* NewController);
    virtual void UnPossessed();
    // Turns the pawn to the parts of the control rotation it uses (bUseControllerRotation...).
    virtual void FaceRotation(FRotator NewControlRotation, float DeltaTime = 0.f);

    // Made and bound by a possessing player controller; replaces any input component the pawn had.
    void CreatePlayerInputComponent();
    void DestroyPlayerInputComponent();

    void EndPlay(EEndPlayReason::Type EndPlayReason) override;

  private:
    FVector ControlInputVector;
    FVector LastControlInputVector;
};
