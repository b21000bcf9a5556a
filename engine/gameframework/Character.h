#pragma once

#include "gameframework/CharacterMovementComponent.h"
#include "gameframework/Pawn.h"

class UCapsuleComponent;
class USkeletalMeshComponent;

// A walking pawn: a capsule as its root ("CollisionCylinder"), a skeletal mesh on it ("CharacterMesh0") and a
// character movement component ("CharMoveComp", whose class a derived constructor may replace through
// SetDefaultSubobjectClass). It keeps the jump state that its movement acts on.
class ACharacter : public APawn
{
    DECLARE_CLASS(ACharacter, APawn)
  public:
    explicit ACharacter(const FObjectInitializer& Initializer);

    static const FName CapsuleComponentName;
    static const FName MeshComponentName;
    static const FName CharacterMovementComponentName;

    USkeletalMeshComponent* GetMesh() const { return Mesh; }
    UCapsuleComponent* GetCapsuleComponent() const { return CapsuleComponent; }
    UCharacterMovementComponent* GetCharacterMovement() const { return CharacterMovement; }
    template <typename T> T* GetCharacterMovement() const { return Cast<T>(CharacterMovement); }
    UPawnMovementComponent* GetMovementComponent() const override;

    // --- jumping: the request is recorded here and carried out by the movement

    // Records a jump request: bPressedJump set, JumpKeyHoldTime 0. The jump count is the movement's to change.
    virtual void Jump();
    // Ends the request and resets the jump state.
    virtual void StopJumping();
    // Clears the request and the hold time; the jump count returns to 0 unless the character is falling.
    void ResetJumpState();
    // After the movement changed mode: resets the jump state unless a pressed jump is carrying it into a fall.
    virtual void OnMovementModeChanged(EMovementMode PrevMovementMode, uint8 PreviousCustomMode = 0);

    bool bPressedJump = false;
    // How long the jump key has been held for the current jump, seconds.
    float JumpKeyHoldTime = 0.f;
    // How long holding the key keeps a jump going, seconds; 0: a jump is one impulse.
    float JumpMaxHoldTime = 0.f;
    // Jumps allowed before landing.
    int32 JumpMaxCount = 1;
    // Jumps made since the character last stood on the ground.
    int32 JumpCurrentCount = 0;
    bool bWasJumping = false;

    // The next movement update gives the character LaunchVelocity (cm/s) and leaves it falling; the horizontal and
    // the vertical part each add to the current velocity unless their override is set.
    virtual void LaunchCharacter(FVector LaunchVelocity, bool bXYOverride, bool bZOverride);

    // Content event raised by the movement's custom-mode step with its time step (seconds).
    void K2_UpdateCustomMovement(float DeltaTime);

  private:
    USkeletalMeshComponent* Mesh = nullptr;
    UCharacterMovementComponent* CharacterMovement = nullptr;
    UCapsuleComponent* CapsuleComponent = nullptr;
};
