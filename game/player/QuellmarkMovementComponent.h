#pragma once

#include "gameframework/CharacterMovementComponent.h"

class AVARKENDOL_ProjectCharacter;
class UFMODEvent;

// The game's own movement modes, held in CustomMovementMode while the mode is MOVE_Custom.
DECLARE_ENUM(ECustomMovementMode, uint8, CMOVE_None = 0, CMOVE_Dashing = 1, CMOVE_Sliding = 2, CMOVE_MAX = 3)

// The player character's movement: the engine's character movement with a dash mode. A dash carries the player
// for DashDurationSeconds at DashImpulse along the horizontal input direction (or the facing without input) with
// gravity, air control and ground friction off, then gives back the velocity and jump count it had before. The
// component also keeps the three movement values as they were at initialisation, for the grapple to restore.
class UQuellmarkMovementComponent : public UCharacterMovementComponent
{
    DECLARE_CLASS(UQuellmarkMovementComponent, UCharacterMovementComponent)
  public:
    explicit UQuellmarkMovementComponent(const FObjectInitializer& Initializer);
    ~UQuellmarkMovementComponent() override;

    // Caches the owning player character and saves the three movement values.
    void InitializeComponent() override;
    // Counts the seconds since the last dash started.
    void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

    // Starts a dash unless a custom mode is active or the cool-down has not run.
    void Dash();
    // GravityScale, AirControl and GroundFriction back to the values saved at initialisation; nothing else.
    void RestoreSavedMovementValues();

  protected:
    void OnMovementModeChanged(EMovementMode PrevMovementMode, uint8 PrevCustomMode) override;
    void UpdateCharacterStateBeforeMovement(float DeltaSeconds) override;
    void PhysCustom(float DeltaTime, int32 Iterations) override;

    // One step of the dash: a sweep at the dash velocity, sliding along what it hits. Steps below 1e-6 s (or NaN)
    // do nothing.
    virtual void PhysDash(float DeltaTime, int32 Iterations);
    // The sliding mode does not move the character.
    virtual void PhysSlide(float DeltaTime, int32 Iterations);

    // Falls (or walks, when the dash began on the ground) with the velocity and jump count from before the dash.
    void EndDash();
    // Bound by name to the grapple's hit event: ends a dash, or lets the next one start 0.1 s from now.
    void OnGrappleHit();

  private:
    float SavedGravityScale = 0.f;
    float SavedAirControl = 0.f;
    float SavedGroundFriction = 0.f;
    FVector DashDirection;
    // The velocity at the dash start, without its vertical part.
    FVector SavedVelocity;
    uint8 bDashStartedOnGround : 1 = 0;
    // Whether the dash went along the input (otherwise along the facing).
    uint8 bDashDirectionFromInput : 1 = 0;
    float SavedJumpCount = 0.f;
    // Seconds of ticks since the last dash started (or since the grapple set it); unbounded.
    float DashCooldownTimer = 0.f;
    // Seconds of dash steps since the current dash started.
    float DashElapsed = 0.f;

  protected:
    // The owning player character; null for any other owner.
    AVARKENDOL_ProjectCharacter* Character = nullptr;
    // Dash speed, cm/s.
    float DashImpulse = 0.f;
    // Seconds.
    float DashDurationSeconds = 0.f;
    // Seconds from one dash start until the next may start.
    float DashCooldownSeconds = 0.f;

  public:
    // Played at each dash start; none: silent.
    UFMODEvent* DashEvent = nullptr;
};

// The dash movement component that moves Owner, a pawn (the player character's, for the player); null when Owner
// is no pawn or moves otherwise.
UQuellmarkMovementComponent* QuellmarkMovementOf(const AActor* Owner);
