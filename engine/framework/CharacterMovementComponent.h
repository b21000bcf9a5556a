#pragma once

#include "framework/PawnMovementComponent.h"

class ACharacter;

// How a character is moving.
enum EMovementMode : uint8
{
    MOVE_None,
    MOVE_Walking,
    MOVE_NavWalking,
    MOVE_Falling,
    MOVE_Swimming,
    MOVE_Flying,
    MOVE_Custom, // one of the game's own modes, named by CustomMovementMode
    MOVE_MAX,
};
DECLARE_ENUM(EMovementMode)

// The movement of a character: its mode, velocity and movement settings, and the hooks a derived movement
// overrides. The base keeps the state and the mode rule; the walking and falling physics build on it.
class UCharacterMovementComponent : public UPawnMovementComponent
{
    DECLARE_CLASS(UCharacterMovementComponent, UPawnMovementComponent)
  public:
    explicit UCharacterMovementComponent(const FObjectInitializer& Initializer);

    TEnumAsByte<EMovementMode> MovementMode = MOVE_None;
    // The game's own mode while MovementMode is MOVE_Custom; 0 otherwise.
    uint8 CustomMovementMode = 0;
    // The mode entered when the character lands or starts on the ground.
    TEnumAsByte<EMovementMode> DefaultLandMovementMode = MOVE_Walking;

    float GravityScale = 1.f;
    float MaxWalkSpeed = 600.f;   // cm/s
    float JumpZVelocity = 420.f;  // cm/s
    float AirControl = 0.05f;     // share of lateral control while falling
    float GroundFriction = 8.f;   // how quickly walking speed changes
    float Mass = 100.f;           // kg; forces are divided by it
    FVector Acceleration;         // from the movement input, cm/s²
    bool bJustTeleported = false; // the last move was a teleport, so its velocity is not derived from it

    ACharacter* GetCharacterOwner() const { return CharacterOwner; }
    void SetUpdatedComponent(USceneComponent* NewUpdatedComponent) override;

    // Does nothing when neither the mode nor (for MOVE_Custom) the custom mode changes; otherwise stores both and,
    // when HasValidData, calls OnMovementModeChanged with the previous ones before returning. A custom mode given
    // with another mode is ignored.
    virtual void SetMovementMode(EMovementMode NewMovementMode, uint8 NewCustomMode = 0);
    // The validity test: an updated component and a valid character owner.
    bool HasValidData() const;

    bool IsFalling() const { return MovementMode == MOVE_Falling; }
    bool IsMovingOnGround() const { return MovementMode == MOVE_Walking || MovementMode == MOVE_NavWalking; }
    bool IsCustomMovementMode(uint8 CustomMode) const
    {
        return MovementMode == MOVE_Custom && CustomMovementMode == CustomMode;
    }
    float GetMaxSpeed() const override;

    void InitializeComponent() override;
    void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;
    // Before each movement update.
    virtual void UpdateCharacterStateBeforeMovement(float DeltaSeconds);

  protected:
    // After a mode change; tells the character (which resets its jump state unless it is jumping into a fall).
    virtual void OnMovementModeChanged(EMovementMode PreviousMovementMode, uint8 PreviousCustomMode);
    // The step of a custom mode: raises the character's content event "K2_UpdateCustomMovement".
    virtual void PhysCustom(float DeltaTime, int32 Iterations);

    ACharacter* CharacterOwner = nullptr;
};
