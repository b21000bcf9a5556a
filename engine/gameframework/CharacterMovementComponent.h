#pragma once

#include "gameframework/FindFloorResult.h"
#include "gameframework/PawnMovementComponent.h"
#include "gameframework/RootMotionSource.h"

class ACharacter;

// How a character is moving.
DECLARE_ENUM(EMovementMode, uint8, MOVE_None, MOVE_Walking, MOVE_NavWalking, MOVE_Falling, MOVE_Swimming, MOVE_Flying,
             MOVE_Custom, // one of the game's own modes, named by CustomMovementMode
             MOVE_MAX)

// The movement of a character: walking on a floor kept a small distance below its capsule (friction and braking,
// sliding along walls, walking off ledges into a fall), falling under gravity with air control until it lands on a
// walkable floor, jumps, launches, forces and custom modes. It runs in TickComponent: the acceleration is the
// pawn's pending movement input times MaxAcceleration, then one movement update of the frame time.
//
// Units: centimetres, seconds, kilograms. A time step that is NaN, infinite or below zero is refused (logged once).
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

    // cm/s² reached at full input.
    float MaxAcceleration = 2048.f;
    // cm/s² of slowing down without input, walking and falling.
    float BrakingDecelerationWalking = 2048.f;
    float BrakingDecelerationFalling = 0.f;
    // Friction used while braking is GroundFriction (or BrakingFriction when bUseSeparateBrakingFriction) times this.
    float BrakingFrictionFactor = 2.f;
    float BrakingFriction = 0.f;
    bool bUseSeparateBrakingFriction = false;
    // Lateral friction while falling.
    float FallingLateralFriction = 0.f;
    // Steepest floor a character stands on, degrees (WalkableFloorZ is its cosine).
    float WalkableFloorAngle = 44.765f;
    float WalkableFloorZ = 0.71f;
    // How far below its capsule (cm) a walking character still finds its floor, stepping down onto it.
    float MaxStepHeight = 45.f;
    // Blocking hits push simulated bodies.
    bool bEnablePhysicsInteraction = true;
    // Impulse (kg cm/s) given to a resting simulated body the character runs into; force (N, as kg cm/s²) while it
    // moves.
    float InitialPushForceFactor = 500.f;
    float PushForceFactor = 750000.f;
    // A movement update is cut into steps of at most this many seconds, and at most this many steps.
    float MaxSimulationTimeStep = 0.05f;
    int32 MaxSimulationIterations = 8;

    // The floor below the character, kept while walking.
    FFindFloorResult CurrentFloor;
    // The root-motion sources acting on the character (always none).
    FRootMotionSourceGroup CurrentRootMotion;

    // The floor is kept between these distances (cm) below the capsule.
    static constexpr float MIN_FLOOR_DIST = 1.9f;
    static constexpr float MAX_FLOOR_DIST = 2.4f;
    // Updates shorter than this (seconds) do nothing.
    static constexpr float MIN_TICK_TIME = 1e-6f;

    ACharacter* GetCharacterOwner() const { return CharacterOwner; }
    void SetUpdatedComponent(USceneComponent* NewUpdatedComponent) override;

    // Does nothing when neither the mode nor (for MOVE_Custom) the custom mode changes; otherwise stores both and,
    // when HasValidData, calls OnMovementModeChanged with the previous ones before returning. A custom mode given
    // with another mode is ignored.
    virtual void SetMovementMode(EMovementMode NewMovementMode, uint8 NewCustomMode = 0);
    // The validity test: an updated component and a valid character owner.
    bool HasValidData() const;

    bool IsFalling() const { return MovementMode == MOVE_Falling; }
    bool IsMovingOnGround() const
    {
        return (MovementMode == MOVE_Walking || MovementMode == MOVE_NavWalking) && UpdatedComponent;
    }
    bool IsCustomMovementMode(uint8 CustomMode) const
    {
        return MovementMode == MOVE_Custom && CustomMovementMode == CustomMode;
    }
    float GetMaxSpeed() const override;
    // The deceleration (cm/s²) of braking in the current mode.
    virtual float GetMaxBrakingDeceleration() const;
    // World gravity (cm/s², negative) times GravityScale.
    float GetGravityZ() const;

    // --- forces, launches and jumps, each taking effect in the next movement update

    // Adds Force / Mass as an acceleration for the next update. A zero force is ignored; a NaN or infinite one is
    // refused (logged once).
    void AddForce(FVector Force);
    // Adds Impulse / Mass (or Impulse itself with bVelocityChange) to the velocity in the next update.
    void AddImpulse(FVector Impulse, bool bVelocityChange = false);
    // The next update sets the velocity to LaunchVelocity and leaves the character falling. ACharacter's
    // LaunchCharacter computes it.
    void Launch(const FVector& LaunchVelocity);
    // Whether a jump may start in the current mode (on the ground or falling).
    virtual bool CanAttemptJump() const;
    // Makes the jump: the upward velocity at least JumpZVelocity, and falling. True when it jumped.
    virtual bool DoJump();

    // --- floors

    // Whether the hit's surface is one to stand on: not steeper than the walkable angle (as the surface's walkable
    // slope override changes it).
    bool IsWalkable(const FHitResult& Hit) const;
    // Finds the floor below a capsule at CapsuleLocation.
    void FindFloor(const FVector& CapsuleLocation, FFindFloorResult& OutFloorResult) const;
    // Moves the capsule up or down to keep the floor between MIN_FLOOR_DIST and MAX_FLOOR_DIST below it.
    void AdjustFloorHeight();

    // --- the steps that movement code builds on

    // Moves the character out of what it started the move in; also marks the move as a teleport.
    bool ResolvePenetration(const FVector& Adjustment, const FHitResult& Hit, const FQuat& NewRotation) override;
    // The slide of the base, except that a walking character is not pushed up unwalkable surfaces or down into its
    // floor.
    float SlideAlongSurface(const FVector& Delta, float Time, const FVector& Normal, FHitResult& Hit,
                            bool bHandleImpact = false) override;
    // While falling, a slide never lifts the character higher than the move meant to.
    FVector ComputeSlideVector(const FVector& Delta, float Time, const FVector& Normal,
                               const FHitResult& Hit) const override;
    // Pushes a simulated body that was hit (bEnablePhysicsInteraction).
    void HandleImpact(const FHitResult& Hit, float TimeSlice = 0.f,
                      const FVector& MoveDelta = FVector::ZeroVector) override;

    // Root motion: this engine plays none, so these report none and change nothing.
    bool HasAnimRootMotion() const { return false; }
    void RestorePreAdditiveRootMotionVelocity() {}
    void ApplyRootMotionToVelocity(float) {}

    void InitializeComponent() override;
    void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

  protected:
    // After a mode change: entering walking finds the floor and drops the vertical velocity; leaving it forgets
    // the floor. Then tells the character (which resets its jump state unless it is jumping into a fall).
    virtual void OnMovementModeChanged(EMovementMode PreviousMovementMode, uint8 PreviousCustomMode);
    // The step of a custom mode: raises the character's content event "K2_UpdateCustomMovement".
    virtual void PhysCustom(float DeltaTime, int32 Iterations);
    // Before each movement update.
    virtual void UpdateCharacterStateBeforeMovement(float DeltaSeconds);

    // One movement update: forces, launch, jump, then the mode's step.
    virtual void PerformMovement(float DeltaTime);
    // Runs the current mode's step for DeltaTime.
    void StartNewPhysics(float DeltaTime, int32 Iterations);
    virtual void PhysWalking(float DeltaTime, int32 Iterations);
    virtual void PhysNavWalking(float DeltaTime, int32 Iterations);
    virtual void PhysFalling(float DeltaTime, int32 Iterations);
    // Updates Velocity for DeltaTime of Acceleration, with Friction turning it toward the acceleration and, without
    // acceleration (or above the speed limit), braking.
    virtual void CalcVelocity(float DeltaTime, float Friction, bool bFluid, float BrakingDeceleration);
    void ApplyVelocityBraking(float DeltaTime, float Friction, float BrakingDeceleration);
    // The lateral acceleration while falling: the input acceleration scaled by AirControl.
    FVector GetFallingLateralAcceleration(float DeltaTime) const;
    FVector NewFallVelocity(const FVector& InitialVelocity, const FVector& Gravity, float DeltaTime) const;
    // Whether the capsule at CapsuleLocation may land on what Hit found.
    bool IsValidLandingSpot(const FVector& CapsuleLocation, const FHitResult& Hit) const;
    void ProcessLanded(const FHitResult& Hit, float RemainingTime, int32 Iterations);

    ACharacter* CharacterOwner = nullptr;

  private:
    float GetSimulationTimeStep(float RemainingTime, int32 Iterations) const;
    void MoveAlongFloor(const FVector& InVelocity, float DeltaSeconds);
    FVector ComputeGroundMovementDelta(const FVector& Delta, const FHitResult& RampHit, bool bHitFromLineTrace) const;
    void StartFalling(int32 Iterations, float RemainingTime, float TimeTick, const FVector& Delta,
                      const FVector& SubLocation);
    void ComputeFloorDist(const FVector& CapsuleLocation, float LineDistance, float SweepDistance,
                          FFindFloorResult& OutFloorResult) const;
    bool IsWithinEdgeTolerance(const FVector& CapsuleLocation, const FVector& TestImpactPoint,
                               float CapsuleRadius) const;
    void GetCapsuleSize(float& OutRadius, float& OutHalfHeight) const;
    void ApplyAccumulatedForces(float DeltaSeconds);
    void HandlePendingLaunch();
    void CheckJumpInput(float DeltaSeconds);
    void ClearJumpInput(float DeltaSeconds);
    bool IsExceedingMaxSpeed(float MaxSpeed) const;

    FVector PendingForceToApply;
    FVector PendingImpulseToApply;
    // The input's share of full input (0 to 1) in the current update.
    float AnalogInputModifier = 0.f;
    FVector PendingLaunchVelocity;
};
