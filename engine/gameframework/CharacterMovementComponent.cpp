/*
 * Moves a character from its input, forces, launches and jumps. The tick turns input into an
 * acceleration, and PerformMovement brings the velocity up to date and starts the physics of the
 * current mode. Walking and falling cut the time into steps and hand unused time, with the shared
 * iteration count, to each other when the mode changes in mid-update. Walking relies on
 * CurrentFloor, found again on entering the mode and after a move. Moves and mode changes can run
 * handlers that end the character, so its validity is asked again after them.
 */
#include "gameframework/CharacterMovementComponent.h"

#include "core/Log.h"
#include "core/LogOnce.h"
#include "framework/CapsuleComponent.h"
#include "framework/PrimitiveComponent.h"
#include "framework/World.h"
#include "gameframework/Character.h"
#include "physics/PhysicsScene.h"

DEFINE_LOG_CATEGORY_STATIC(LogCharacterMovement);

namespace
{
// A floor contact closer than this (cm) to the rim of the capsule is an edge, not a floor under the capsule.
constexpr float SWEEP_EDGE_REJECT_DISTANCE = 0.15f;
// Braking below this speed (cm/s) stops at once.
constexpr float BRAKE_TO_STOP_VELOCITY = 10.f;
// Braking is integrated in steps of about this many seconds.
constexpr float BRAKING_SUB_STEP_TIME = 1.f / 33.f;
// The fastest a character falls, cm/s.
constexpr float TERMINAL_VELOCITY = 4000.f;
// Slow falling characters get more air control: below this lateral speed (cm/s), this many times as much.
constexpr float AIR_CONTROL_BOOST_VELOCITY_THRESHOLD = 25.f;
constexpr float AIR_CONTROL_BOOST_MULTIPLIER = 2.f;
// A surface's walkable floor Z for WalkableSlope_Unwalkable: above any normal's Z.
constexpr float UNWALKABLE_FLOOR_Z = 2.f;

// Works on the Z of the surface normal, where a smaller value allows a steeper slope. From a limit
// of 0.71, Increase with 60 degrees (cosine 0.5) gives 0.5, and Decrease with 30 degrees (0.866)
// gives 0.866. Taking the minimum or maximum means Increase never tightens the limit and Decrease
// never loosens it.
float ModifyWalkableFloorZ(const FWalkableSlopeOverride& Override, float InWalkableFloorZ)
{
    const float AngleZ = float(std::cos(FMath::DegreesToRadians(double(Override.WalkableSlopeAngle))));
    switch (Override.WalkableSlopeBehavior)
    {
    case WalkableSlope_Default: return InWalkableFloorZ;
    case WalkableSlope_Increase: return FMath::Min(InWalkableFloorZ, AngleZ);
    case WalkableSlope_Decrease: return FMath::Max(InWalkableFloorZ, AngleZ);
    case WalkableSlope_Unwalkable: return UNWALKABLE_FLOOR_Z;
    }
    return InWalkableFloorZ;
}

// Defers the updated primitive's overlap updates over one movement update: the steps move it several times, and
// its overlaps need only be brought up to date once, at the end.
class FScopedOverlapDeferral
{
  public:
    // Begin and end must pair up. The destructor sees to that on every way out of the movement
    // update, early returns included.
    explicit FScopedOverlapDeferral(UPrimitiveComponent* InPrimitive) : Primitive(InPrimitive)
    {
        if (Primitive)
        {
            Primitive->BeginDeferOverlaps();
        }
    }
    ~FScopedOverlapDeferral()
    {
        // The primitive may have been destroyed by a handler during the update; then there is
        // nothing left to end.
        if (IsValid(Primitive.Get()))
        {
            Primitive->EndDeferOverlaps();
        }
    }
    // A copy would end the same deferral twice.
    FScopedOverlapDeferral(const FScopedOverlapDeferral&) = delete;
    FScopedOverlapDeferral& operator=(const FScopedOverlapDeferral&) = delete;

  private:
    // Weak, because this object does not keep the primitive alive and must notice when it is gone.
    TWeakObjectPtr<UPrimitiveComponent> Primitive;
};
} // namespace

UCharacterMovementComponent::UCharacterMovementComponent(const FObjectInitializer& Initializer) : Super(Initializer)
{
    // Asks for InitializeComponent to be called, which is where the starting mode is set.
    bWantsInitializeComponent = true;
}

void UCharacterMovementComponent::SetUpdatedComponent(USceneComponent* NewUpdatedComponent)
{
    Super::SetUpdatedComponent(NewUpdatedComponent);
    // Runs after the base class, so that it reads the PawnOwner belonging to the new component. A
    // pawn that is not a character leaves this null, and HasValidData then stops the movement.
    CharacterOwner = Cast<ACharacter>(PawnOwner);
}

void UCharacterMovementComponent::SetMovementMode(EMovementMode NewMovementMode, uint8 NewCustomMode)
{
    if (NewMovementMode != MOVE_Custom)
    {
        // The sub-mode has meaning only in custom mode. Zeroing it keeps the comparison below from
        // seeing a change where there is none.
        NewCustomMode = 0;
    }
    // Setting the mode it already has does nothing: no new floor search and no notification.
    if (MovementMode == NewMovementMode && CustomMovementMode == NewCustomMode)
    {
        return;
    }
    const EMovementMode PreviousMovementMode = MovementMode;
    const uint8 PreviousCustomMode = CustomMovementMode;
    // Both fields are written before the notification, because OnMovementModeChanged works out
    // what to do from the new mode.
    MovementMode = NewMovementMode;
    CustomMovementMode = NewCustomMode;
    if (HasValidData())
    {
        OnMovementModeChanged(PreviousMovementMode, PreviousCustomMode);
    }
}

// Asked again after moves, impacts and mode changes, since the handlers they run may destroy the
// character.
bool UCharacterMovementComponent::HasValidData() const
{
    return UpdatedComponent && IsValid(CharacterOwner);
}

// The walking speed also limits sideways speed in a fall. Other modes get 0, so CalcVelocity would
// brake them to a stop.
float UCharacterMovementComponent::GetMaxSpeed() const
{
    return IsMovingOnGround() || IsFalling() ? MaxWalkSpeed : 0.f;
}

float UCharacterMovementComponent::GetMaxBrakingDeceleration() const
{
    switch (MovementMode)
    {
    case MOVE_Walking:
    case MOVE_NavWalking: return BrakingDecelerationWalking;
    case MOVE_Falling: return BrakingDecelerationFalling;
    default: return 0.f;
    }
}

float UCharacterMovementComponent::GetGravityZ() const
{
    // Uses the default gravity of the physics settings, not a value read from the world's scene.
    // Negative is downward.
    return float(FPhysicsSceneSettings().GravityZ) * GravityScale;
}

void UCharacterMovementComponent::InitializeComponent()
{
    Super::InitializeComponent();
    // A mode chosen before initialization is kept. Going through SetMovementMode also finds the
    // first floor when the mode is a ground mode.
    if (MovementMode == MOVE_None && HasValidData())
    {
        SetMovementMode(DefaultLandMovementMode);
    }
}

// --- forces, launches and jumps

void UCharacterMovementComponent::AddForce(FVector Force)
{
    if (Force.ContainsNaN())
    {
        static FLogOnce Once;
        if (Once.First())
        {
            UE_LOG(LogCharacterMovement, Warning, "%s: AddForce with a NaN or infinite force refused (%s)",
                   GetName().c_str(), Force.ToString().c_str());
        }
        return;
    }
    // Refused before anything is stored, so no push waits for a character that is not set up yet.
    if (Force.IsZero() || !HasValidData())
    {
        return;
    }
    if (Mass > UE_SMALL_NUMBER)
    {
        // Stored as an acceleration, and several calls add up: a force of 1000 on a mass of 100 kg
        // adds 10 cm/s². ApplyAccumulatedForces multiplies by the time step, so a lasting push has
        // to be added again for each update.
        PendingForceToApply += Force / double(Mass);
    }
    else
    {
        static FLogOnce Once;
        if (Once.First())
        {
            UE_LOG(LogCharacterMovement, Warning, "%s: AddForce with a mass of %g kg refused", GetName().c_str(),
                   double(Mass));
        }
    }
}

// Collects a change of velocity for the next update. An impulse of 20000 kg cm/s on 100 kg adds
// 200 cm/s; with bVelocityChange the value is taken as cm/s and the mass plays no part. Without
// that flag, a mass near zero drops the impulse.
void UCharacterMovementComponent::AddImpulse(FVector Impulse, bool bVelocityChange)
{
    if (Impulse.ContainsNaN() || Impulse.IsZero() || !HasValidData())
    {
        return;
    }
    if (bVelocityChange)
    {
        PendingImpulseToApply += Impulse;
    }
    else if (Mass > UE_SMALL_NUMBER)
    {
        PendingImpulseToApply += Impulse / double(Mass);
    }
}

// Only the latest launch is kept. A zero velocity reads as no launch in HandlePendingLaunch, so
// this cannot be used to stop a character.
void UCharacterMovementComponent::Launch(const FVector& LaunchVelocity)
{
    if (MovementMode != MOVE_None && HasValidData() && !LaunchVelocity.ContainsNaN())
    {
        PendingLaunchVelocity = LaunchVelocity;
    }
}

bool UCharacterMovementComponent::CanAttemptJump() const
{
    // Falling is allowed for the sake of held jumps and jumps in the air; CheckJumpInput limits
    // their number.
    return IsMovingOnGround() || IsFalling();
}

bool UCharacterMovementComponent::DoJump()
{
    if (!CharacterOwner || !CanAttemptJump())
    {
        return false;
    }
    // Raises the upward speed but never lowers it. With a JumpZVelocity of 420, a fall at -300
    // becomes 420 and a rise at 600 stays 600.
    Velocity.Z = FMath::Max(Velocity.Z, double(JumpZVelocity));
    // Switching to falling keeps Velocity.Z; only entering a ground mode clears it.
    SetMovementMode(MOVE_Falling);
    return true;
}

void UCharacterMovementComponent::ApplyAccumulatedForces(float DeltaSeconds)
{
    if (PendingImpulseToApply.Z != 0.0 || PendingForceToApply.Z != 0.0)
    {
        // Enough upward push to overcome gravity lifts a walking character off its floor.
        const double UpwardSpeed =
            PendingImpulseToApply.Z + (PendingForceToApply.Z + double(GetGravityZ())) * DeltaSeconds;
        // With gravity at -980 and a step of 0.1 s, a pending acceleration of 1200 gives (1200 -
        // 980) * 0.1 = 22 cm/s and lifts the character. At 500 the sum is negative: it stays
        // walking, and the walking step discards the vertical part.
        if (IsMovingOnGround() && UpwardSpeed > UE_SMALL_NUMBER)
        {
            SetMovementMode(MOVE_Falling);
        }
    }
    // An impulse counts in full, a force only for the length of the step.
    Velocity += PendingImpulseToApply + PendingForceToApply * double(DeltaSeconds);
    // Cleared once used, or the same push would be applied again in the next update.
    PendingImpulseToApply = FVector::ZeroVector;
    PendingForceToApply = FVector::ZeroVector;
}

// Replaces the whole velocity, including forces applied just before. LaunchCharacter has already
// mixed in the current velocity where that was wanted.
void UCharacterMovementComponent::HandlePendingLaunch()
{
    if (PendingLaunchVelocity.IsZero() || !HasValidData())
    {
        return;
    }
    Velocity = PendingLaunchVelocity;
    // Cleared before the mode changes, so that a launch requested by a handler of that change is
    // kept for the next update.
    PendingLaunchVelocity = FVector::ZeroVector;
    SetMovementMode(MOVE_Falling);
}

// Decides whether a pressed jump starts, goes on or is refused. With JumpMaxHoldTime 0.25 and
// updates of 0.1 s, the hold time is 0, 0.1 and 0.2 at three checks, so DoJump runs three times
// and keeps the upward speed at JumpZVelocity or more. ClearJumpInput then reaches 0.3 and ends
// the request.
void UCharacterMovementComponent::CheckJumpInput(float)
{
    ACharacter* Character = CharacterOwner;
    if (!Character || !Character->bPressedJump)
    {
        return;
    }
    // A held jump goes on for JumpMaxHoldTime without counting again; a new one needs a jump left.
    const bool bHolding = Character->bWasJumping && Character->JumpMaxHoldTime > 0.f;
    // Continuing a hold is limited by time alone; the count is already used up for a single jump
    // and would refuse it.
    const bool bAllowed = bHolding ? Character->JumpKeyHoldTime < Character->JumpMaxHoldTime
                                   : Character->JumpCurrentCount < Character->JumpMaxCount;
    const bool bDidJump = bAllowed && DoJump();
    // Counts the update that starts the jump, not those that hold it. This has to come before
    // bWasJumping is overwritten below.
    if (bDidJump && !Character->bWasJumping)
    {
        ++Character->JumpCurrentCount;
    }
    Character->bWasJumping = bDidJump;
}

// Runs after the movement, so each press gets at least one update to act in.
void UCharacterMovementComponent::ClearJumpInput(float DeltaSeconds)
{
    ACharacter* Character = CharacterOwner;
    if (!IsValid(Character))
    {
        return;
    }
    if (Character->bPressedJump)
    {
        Character->JumpKeyHoldTime += DeltaSeconds;
        // With JumpMaxHoldTime 0 this is true at once, so a press lasts for a single update.
        if (Character->JumpKeyHoldTime >= Character->JumpMaxHoldTime)
        {
            Character->bPressedJump = false;
        }
    }
    else
    {
        // An update without a press ends the jump, and the next press then counts as a new one.
        Character->bWasJumping = false;
    }
}

// --- the update

void UCharacterMovementComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                                FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    if (!IsValidTimeStep(DeltaTime) || !HasValidData() || UpdatedComponent->IsBeingDestroyed())
    {
        return;
    }
    if (UpdatedPrimitive && UpdatedPrimitive->IsSimulatingPhysics())
    {
        return; // the simulation moves it
    }
    // Consumed only after the checks above: while the body is simulated, the pending input is not
    // taken here.
    FVector Input = ConsumeInputVector();
    if (Input.ContainsNaN())
    {
        Input = FVector::ZeroVector;
    }
    if (Input.Z != 0.0 && (IsMovingOnGround() || IsFalling()))
    {
        Input.Z = 0.0; // walking and falling characters take no vertical input
    }
    // Input longer than 1 is shortened, so that a diagonal (1, 1), of length 1.41, is no faster
    // than straight ahead. Shorter input keeps its size: 0.5 with a MaxAcceleration of 2000 gives
    // 1000.
    Acceleration = Input.GetClampedToMaxSize(1.0) * double(MaxAcceleration);
    // How far the stick is pushed: the share of the walking speed aimed for, also while falling.
    const double AccelSize = Acceleration.Size();
    // For that half push the share is 1000 / 2000 = 0.5. The tests avoid a division by zero and
    // leave 0 when there is no input.
    AnalogInputModifier = MaxAcceleration > 0.f && AccelSize > 0.0
                              ? FMath::Clamp(float(AccelSize / double(MaxAcceleration)), 0.f, 1.f)
                              : 0.f;
    PerformMovement(DeltaTime);
}

void UCharacterMovementComponent::PerformMovement(float DeltaTime)
{
    // Declared first, so it is destroyed last and the overlaps catch up after everything else, on
    // early returns too.
    FScopedOverlapDeferral DeferOverlaps(UpdatedPrimitive);
    bJustTeleported = false;
    // The order decides who wins: forces change the velocity, a launch then replaces it, and a
    // jump raises what is left to at least JumpZVelocity. All of this must be done before the
    // physics, which may only now find the character falling.
    ApplyAccumulatedForces(DeltaTime);
    UpdateCharacterStateBeforeMovement(DeltaTime);
    HandlePendingLaunch();
    CheckJumpInput(DeltaTime);
    // The launch or the jump may have changed the mode and run handlers that destroyed the
    // character.
    if (!HasValidData())
    {
        return;
    }
    StartNewPhysics(DeltaTime, 0);
    if (!HasValidData())
    {
        return;
    }
    UpdateComponentVelocity();
    ClearJumpInput(DeltaTime);
}

// Starts the physics of the current mode, and is called again by those functions when the mode
// changes with time left over. Iterations is passed on rather than reset, which bounds the calls
// that walking and falling make to each other. In MOVE_None nothing moves.
void UCharacterMovementComponent::StartNewPhysics(float DeltaTime, int32 Iterations)
{
    if (DeltaTime < MIN_TICK_TIME || Iterations >= MaxSimulationIterations || !HasValidData())
    {
        return;
    }
    if (UpdatedPrimitive && UpdatedPrimitive->IsSimulatingPhysics())
    {
        return;
    }
    switch (MovementMode)
    {
    case MOVE_Walking: PhysWalking(DeltaTime, Iterations); break;
    case MOVE_NavWalking: PhysNavWalking(DeltaTime, Iterations); break;
    case MOVE_Falling: PhysFalling(DeltaTime, Iterations); break;
    case MOVE_Custom: PhysCustom(DeltaTime, Iterations); break;
    default: break;
    }
}

// Callers have already counted the step. Once Iterations reaches the maximum, all remaining time
// goes into one long last step, so none is lost.
float UCharacterMovementComponent::GetSimulationTimeStep(float RemainingTime, int32 Iterations) const
{
    if (RemainingTime > MaxSimulationTimeStep && Iterations < MaxSimulationIterations)
    {
        // Halving avoids a tiny last step. With a limit of 0.05 s, 0.06 s is done as 0.03 and 0.03
        // rather than 0.05 and 0.01.
        RemainingTime = FMath::Min(MaxSimulationTimeStep, RemainingTime * 0.5f);
    }
    return FMath::Max(MIN_TICK_TIME, RemainingTime);
}

// Does nothing here. PerformMovement calls it when forces are already in the velocity, but before
// launches and jumps.
void UCharacterMovementComponent::UpdateCharacterStateBeforeMovement(float) {}

void UCharacterMovementComponent::PhysCustom(float DeltaTime, int32)
{
    if (CharacterOwner)
    {
        // Custom mode moves nothing by itself: the event's handler gets the whole time step at
        // once, with no sub-steps.
        CharacterOwner->K2_UpdateCustomMovement(DeltaTime);
    }
}

void UCharacterMovementComponent::OnMovementModeChanged(EMovementMode PreviousMovementMode, uint8 PreviousCustomMode)
{
    if (!HasValidData())
    {
        return;
    }
    // Entering a ground mode needs a floor straight away, because MoveAlongFloor refuses to move
    // without a walkable CurrentFloor.
    if (IsMovingOnGround())
    {
        // Walking moves only in the floor's plane, on a floor.
        Velocity.Z = 0.0;
        FindFloor(UpdatedComponent->GetComponentLocation(), CurrentFloor);
        AdjustFloorHeight();
    }
    else
    {
        // In the air no old floor may remain, since slides and floor moves would still act on it.
        CurrentFloor.Clear();
        if (MovementMode == MOVE_None)
        {
            Velocity = FVector::ZeroVector;
            // Pushes waiting for a character that has been switched off are dropped, so they do
            // not go off when it moves again.
            PendingForceToApply = PendingImpulseToApply = PendingLaunchVelocity = FVector::ZeroVector;
        }
    }
    if (CharacterOwner)
    {
        // The character hears of it last, when velocity and floor already fit the new mode. The
        // test is repeated because the floor adjustment above may have moved it.
        CharacterOwner->OnMovementModeChanged(PreviousMovementMode, PreviousCustomMode);
    }
}

// --- velocity

bool UCharacterMovementComponent::IsExceedingMaxSpeed(float MaxSpeed) const
{
    // The 1.01 below applies to squared speed, which is about half a percent of speed: a limit of
    // 600 is exceeded from about 603 cm/s.
    MaxSpeed = FMath::Max(0.f, MaxSpeed);
    // A little over is not over: speeds computed from moves wobble.
    return Velocity.SizeSquared() > double(MaxSpeed) * double(MaxSpeed) * 1.01;
}

// Works out the velocity for one step from input, friction and braking, and leaves the moving to
// the caller. It reads the Acceleration and AnalogInputModifier members, which is why falling
// swaps Acceleration before calling it.
void UCharacterMovementComponent::CalcVelocity(float DeltaTime, float Friction, bool, float BrakingDeceleration)
{
    if (!HasValidData() || DeltaTime < MIN_TICK_TIME)
    {
        return;
    }
    Friction = FMath::Max(0.f, Friction);
    // A half-pushed stick aims for half the speed: 300 for a maximum of 600. Without input the
    // limit is 0.
    const float MaxInputSpeed = GetMaxSpeed() * AnalogInputModifier;
    const float MaxSpeed = MaxInputSpeed;

    const bool bZeroAcceleration = Acceleration.IsZero();
    const bool bVelocityOverMax = IsExceedingMaxSpeed(MaxSpeed);
    // Braking applies without input and above the limit; otherwise friction only steers.
    if (bZeroAcceleration || bVelocityOverMax)
    {
        const FVector OldVelocity = Velocity;
        ApplyVelocityBraking(DeltaTime, bUseSeparateBrakingFriction ? BrakingFriction : Friction, BrakingDeceleration);
        // Braking does not take a character that was over the limit below it while it accelerates the same way.
        if (bVelocityOverMax && Velocity.SizeSquared() < double(MaxSpeed) * double(MaxSpeed) &&
            (Acceleration | OldVelocity) > 0.0)
        {
            // Example: at 700 with a limit of 600, braking to 550 is put back to 600 along the old
            // direction, so the character settles on the limit rather than dipping below it.
            Velocity = OldVelocity.GetSafeNormal() * double(MaxSpeed);
        }
    }
    else
    {
        // Friction turns the velocity toward the acceleration.
        const FVector AccelDir = Acceleration.GetSafeNormal();
        const double VelSize = Velocity.Size();
        // Blends toward the same speed in the new direction. With a step of 0.05 and friction 8
        // the share is 0.4: a velocity of (400, 0) with input along Y becomes (240, 160). The cap
        // at 1 stops a long step from swinging past the target.
        Velocity = Velocity - (Velocity - AccelDir * VelSize) * double(FMath::Min(DeltaTime * Friction, 1.f));
    }
    if (!bZeroAcceleration)
    {
        // A character already over the limit may keep its speed while it accelerates, but not gain
        // more. Clamping to the plain limit would cut a launch short at once.
        const double NewMaxInputSpeed = IsExceedingMaxSpeed(MaxInputSpeed) ? Velocity.Size() : double(MaxInputSpeed);
        Velocity += Acceleration * double(DeltaTime);
        Velocity = Velocity.GetClampedToMaxSize(NewMaxInputSpeed);
    }
}

void UCharacterMovementComponent::ApplyVelocityBraking(float DeltaTime, float Friction, float BrakingDeceleration)
{
    if (Velocity.IsZero() || DeltaTime < MIN_TICK_TIME)
    {
        return;
    }
    // Negative settings count as 0, since negative friction or braking would speed the character
    // up.
    Friction = FMath::Max(0.f, Friction * FMath::Max(0.f, BrakingFrictionFactor));
    BrakingDeceleration = FMath::Max(0.f, BrakingDeceleration);
    const bool bZeroFriction = Friction == 0.f;
    const bool bZeroBraking = BrakingDeceleration == 0.f;
    if (bZeroFriction && bZeroBraking)
    {
        return;
    }
    const FVector OldVelocity = Velocity;
    // The deceleration is fixed against the direction at the start of the step, while the friction
    // below follows the shrinking velocity.
    const FVector RevAccel =
        bZeroBraking ? FVector::ZeroVector : Velocity.GetSafeNormal() * -double(BrakingDeceleration);
    // Friction is integrated in sub-steps, for results that change little with the frame rate.
    float RemainingTime = DeltaTime;
    // 1/33 lies between the two bounds, so it is used as it is; they matter only if the constant
    // is changed.
    const float MaxTimeStep = FMath::Clamp(BRAKING_SUB_STEP_TIME, 1.f / 75.f, 1.f / 20.f);
    while (RemainingTime >= MIN_TICK_TIME)
    {
        // Without friction the slowdown is linear and one step is exact. With friction, 0.05 s is
        // done as 0.025 and 0.025, because half the rest is less than 1/33.
        const float Step = RemainingTime > MaxTimeStep && !bZeroFriction ? FMath::Min(MaxTimeStep, RemainingTime * 0.5f)
                                                                         : RemainingTime;
        RemainingTime -= Step;
        // At 600 cm/s with friction 4, braking 1000 and a step of 0.025 s, the change is (-2400 -
        // 1000) * 0.025 = -85, leaving 515.
        Velocity = Velocity + (Velocity * -double(Friction) + RevAccel) * double(Step);
        // A product of zero or less with the starting velocity means that the step has stopped or
        // turned the character.
        if ((Velocity | OldVelocity) <= 0.0)
        {
            Velocity = FVector::ZeroVector; // braking never reverses
            return;
        }
    }
    const double SpeedSquared = Velocity.SizeSquared();
    if (SpeedSquared <= UE_KINDA_SMALL_NUMBER ||
        (!bZeroBraking && SpeedSquared <= double(BRAKE_TO_STOP_VELOCITY) * double(BRAKE_TO_STOP_VELOCITY)))
    {
        // Ends the long tail of small speeds. The 10 cm/s limit needs a braking deceleration;
        // friction alone has to bring the speed almost to zero first.
        Velocity = FVector::ZeroVector;
    }
}

// Scales the input's horizontal part by the air control. During root motion the boost is left out,
// and with AirControl 0 the result is zero.
FVector UCharacterMovementComponent::GetFallingLateralAcceleration(float) const
{
    FVector FallAcceleration(Acceleration.X, Acceleration.Y, 0.0);
    if (HasAnimRootMotion() || FallAcceleration.SizeSquared2D() <= 0.0 || AirControl == 0.f)
    {
        return AirControl == 0.f ? FVector::ZeroVector : FallAcceleration * double(AirControl);
    }
    float TickAirControl = AirControl;
    if (Velocity.SizeSquared2D() < double(AIR_CONTROL_BOOST_VELOCITY_THRESHOLD) * AIR_CONTROL_BOOST_VELOCITY_THRESHOLD)
    {
        // An AirControl of 0.05 becomes 0.1 below the threshold, which helps a character that
        // jumped from a standstill to get going. The boosted value stops at 1, the full
        // acceleration.
        TickAirControl = FMath::Min(1.f, AIR_CONTROL_BOOST_MULTIPLIER * TickAirControl);
    }
    return FallAcceleration * double(TickAirControl);
}

FVector UCharacterMovementComponent::NewFallVelocity(const FVector& InitialVelocity, const FVector& Gravity,
                                                     float DeltaTime) const
{
    FVector Result = InitialVelocity;
    if (DeltaTime <= 0.f)
    {
        return Result;
    }
    Result += Gravity * double(DeltaTime);
    // Zero when there is no gravity; the test below then never holds, and the speed is not capped.
    const FVector GravityDir = Gravity.GetSafeNormal();
    if (Result.SizeSquared() > double(TERMINAL_VELOCITY) * TERMINAL_VELOCITY &&
        (Result | GravityDir) > TERMINAL_VELOCITY)
    {
        // Caps only the part along gravity and keeps the sideways part. Falling at 3950 with
        // gravity 980 for 0.1 s would give 4048 and is set to 4000.
        Result = FVector::VectorPlaneProject(Result, GravityDir) + GravityDir * double(TERMINAL_VELOCITY);
    }
    return Result;
}

// --- floors

void UCharacterMovementComponent::GetCapsuleSize(float& OutRadius, float& OutHalfHeight) const
{
    if (const auto* Capsule = Cast<UCapsuleComponent>(UpdatedComponent))
    {
        OutRadius = Capsule->GetScaledCapsuleRadius();
        OutHalfHeight = Capsule->GetScaledCapsuleHalfHeight();
        return;
    }
    // Anything but a capsule gives size 0, which ComputeFloorDist takes as having no floor.
    OutRadius = 0.f;
    OutHalfHeight = 0.f;
}

// Judges the surface by its ImpactNormal, the normal of the surface itself, rather than by the
// normal of the capsule's contact. With a WalkableFloorZ of 0.71, slopes up to about 44.8 degrees
// can be walked on.
bool UCharacterMovementComponent::IsWalkable(const FHitResult& Hit) const
{
    if (!Hit.IsValidBlockingHit() || Hit.ImpactNormal.Z < UE_KINDA_SMALL_NUMBER)
    {
        return false; // never up vertical surfaces
    }
    float TestWalkableZ = WalkableFloorZ;
    if (const UPrimitiveComponent* HitComponent = Hit.GetComponent())
    {
        // The component that was hit can loosen or tighten the limit for its own surfaces.
        TestWalkableZ = ModifyWalkableFloorZ(HitComponent->GetWalkableSlopeOverride(), TestWalkableZ);
    }
    return Hit.ImpactNormal.Z >= double(TestWalkableZ);
}

bool UCharacterMovementComponent::IsWithinEdgeTolerance(const FVector& CapsuleLocation, const FVector& TestImpactPoint,
                                                        float CapsuleRadius) const
{
    // Only the horizontal distance counts, so the height of the contact makes no difference.
    const double DistFromCenterSq = (TestImpactPoint - CapsuleLocation).SizeSquared2D();
    // A radius of 34 is reduced to 33.85. The lower bound keeps the result positive for a capsule
    // thinner than the margin.
    const double ReducedRadius = FMath::Max(double(SWEEP_EDGE_REJECT_DISTANCE) + UE_KINDA_SMALL_NUMBER,
                                            double(CapsuleRadius) - SWEEP_EDGE_REJECT_DISTANCE);
    return DistFromCenterSq < ReducedRadius * ReducedRadius;
}

void UCharacterMovementComponent::FindFloor(const FVector& CapsuleLocation, FFindFloorResult& OutFloorResult) const
{
    OutFloorResult.Clear();
    // ComputeFloorDist uses UpdatedPrimitive without testing it, so this check has to come first.
    if (!HasValidData() || !UpdatedPrimitive)
    {
        return;
    }
    // A walking character looks a little further, so that its floor adjustment does not lose the floor again.
    const float HeightCheckAdjust =
        IsMovingOnGround() ? MAX_FLOOR_DIST + float(UE_KINDA_SMALL_NUMBER) : -MAX_FLOOR_DIST;
    // With a MaxStepHeight of 45 and a MAX_FLOOR_DIST of 2.4, for example, a walking character
    // looks about 47.4 cm down and a falling one 42.6.
    const float TraceDist = FMath::Max(MAX_FLOOR_DIST, MaxStepHeight + HeightCheckAdjust);
    ComputeFloorDist(CapsuleLocation, TraceDist, TraceDist, OutFloorResult);
}

// Measures the gap between the capsule's bottom and the floor; a negative distance means the
// capsule is sunk into it. A downward sweep comes first, then a thinner one if the contact was at
// the side, and last a line from the centre. The result counts as walkable only if one of them
// finds a surface fit to stand on.
void UCharacterMovementComponent::ComputeFloorDist(const FVector& CapsuleLocation, float LineDistance,
                                                   float SweepDistance, FFindFloorResult& OutFloorResult) const
{
    OutFloorResult.Clear();
    UWorld* World = GetWorld();
    float PawnRadius = 0.f;
    float PawnHalfHeight = 0.f;
    GetCapsuleSize(PawnRadius, PawnHalfHeight);
    if (!World || PawnRadius <= 0.f)
    {
        return;
    }
    // The character's own bodies are ignored, or the search would hit its capsule or mesh.
    const FCollisionQueryParams QueryParams(NAME_None, false, CharacterOwner);
    const FCollisionSettings Settings = UpdatedPrimitive->GetCollisionSettings();
    const FCollisionResponseParams ResponseParam(Settings.Responses);
    const ECollisionChannel Channel = Settings.ObjectType;
    // Limits how deep a reported penetration can be, which in turn limits how far
    // AdjustFloorHeight lifts the character at once.
    const float MaxPenetrationAdjust = FMath::Max(MAX_FLOOR_DIST, PawnRadius);

    // The sweep uses a shorter capsule, so that it starts clear of a floor the capsule touches and can measure how
    // far the capsule is sunk into one.
    float ShrinkHeight = (PawnHalfHeight - PawnRadius) * 0.1f;
    float SweepRadius = PawnRadius;
    // For a half height of 88 and a radius of 34 the shrink is 5.4. The centre stays put, so the
    // sweep's bottom starts 5.4 higher and has to travel that much further to reach the same
    // depth.
    float SweepTraceDist = SweepDistance + ShrinkHeight;
    FHitResult Hit(1.f);
    bool bBlockingHit = World->SweepSingleByChannel(
        Hit, CapsuleLocation, CapsuleLocation - FVector(0, 0, SweepTraceDist), FQuat::Identity, Channel,
        FCollisionShape::MakeCapsule(SweepRadius, PawnHalfHeight - ShrinkHeight), QueryParams, ResponseParam);
    if (bBlockingHit &&
        (Hit.bStartPenetrating || !IsWithinEdgeTolerance(CapsuleLocation, Hit.ImpactPoint, SweepRadius)))
    {
        // Something beside the capsule, or only its rim on an edge: look again with a thinner, shorter capsule.
        SweepRadius = FMath::Max(0.f, PawnRadius - SWEEP_EDGE_REJECT_DISTANCE - float(UE_KINDA_SMALL_NUMBER));
        // Here the shrink is 48.6 and leaves a half height of 39.4, only a little more than the
        // radius, so walls beside the upper body are no longer touched.
        ShrinkHeight = (PawnHalfHeight - PawnRadius) * 0.9f;
        SweepTraceDist = SweepDistance + ShrinkHeight;
        Hit = FHitResult(1.f);
        bBlockingHit =
            SweepRadius > 0.f &&
            World->SweepSingleByChannel(
                Hit, CapsuleLocation, CapsuleLocation - FVector(0, 0, SweepTraceDist), FQuat::Identity, Channel,
                FCollisionShape::MakeCapsule(SweepRadius, FMath::Max(PawnHalfHeight - ShrinkHeight, SweepRadius)),
                QueryParams, ResponseParam);
    }
    if (bBlockingHit)
    {
        // The distance travelled less the head start. With a reach of 50 the sweep covers 55.4: a
        // hit at time 0.1 gives 5.54 - 5.4 = 0.14 cm above the floor, and one at 0.05 gives 2.77 -
        // 5.4 = -2.63, sunk in.
        const float SweepResult = FMath::Max(-MaxPenetrationAdjust, Hit.Time * SweepTraceDist - ShrinkHeight);
        // Recorded as not walkable at first; the flag is set only when the checks below pass. Even
        // an unwalkable hit is kept for the callers.
        OutFloorResult.SetFromSweep(Hit, SweepResult, false);
        // A contact on the rim over an edge is not a floor under the capsule: the line trace below decides.
        if (Hit.IsValidBlockingHit() && IsWalkable(Hit) && SweepResult <= SweepDistance &&
            IsWithinEdgeTolerance(CapsuleLocation, Hit.ImpactPoint, SweepRadius))
        {
            OutFloorResult.bWalkableFloor = true;
            return;
        }
    }
    if (!OutFloorResult.bBlockingHit && !OutFloorResult.HitResult.bStartPenetrating)
    {
        // Nothing within reach: the distance is the full search depth and the floor stays
        // unwalkable.
        OutFloorResult.FloorDist = SweepDistance;
        return;
    }

    // The line from the capsule's centre: stands on an edge as long as the centre is over the floor.
    const float LineTraceDist = LineDistance + PawnHalfHeight;
    // The line starts at the centre, so the half height is added to its length and taken off the
    // result: a hit 90 below the centre of a capsule with half height 88 is a floor 2 cm away.
    FHitResult LineHit(1.f);
    if (World->LineTraceSingleByChannel(LineHit, CapsuleLocation, CapsuleLocation - FVector(0, 0, LineTraceDist),
                                        Channel, QueryParams, ResponseParam) &&
        LineHit.Time > 0.f)
    {
        const float LineResult = FMath::Max(-MaxPenetrationAdjust, LineHit.Time * LineTraceDist - PawnHalfHeight);
        OutFloorResult.bBlockingHit = true;
        if (LineResult <= LineDistance && IsWalkable(LineHit))
        {
            // Keeps the sweep's distance in FloorDist and stores the line's separately.
            // AdjustFloorHeight needs both to handle a capsule on an edge.
            OutFloorResult.SetFromLineTrace(LineHit, OutFloorResult.FloorDist, LineResult, true);
            return;
        }
    }
    // Something is there but cannot be stood on. The hit stays in the result, so PhysWalking can
    // tell a blocked start from a ledge.
    OutFloorResult.bWalkableFloor = false;
}

// Keeps the capsule hovering a little above the floor, between MIN_FLOOR_DIST and MAX_FLOOR_DIST,
// so that later sweeps do not start in contact. It also carries the character down small drops and
// down slopes.
void UCharacterMovementComponent::AdjustFloorHeight()
{
    if (!CurrentFloor.IsWalkableFloor() || !IsValid(UpdatedComponent))
    {
        return;
    }
    float OldFloorDist = CurrentFloor.FloorDist;
    if (CurrentFloor.bLineTrace)
    {
        // Standing on an edge: only the line's distance counts, and a capsule already close does not climb.
        if (OldFloorDist < MIN_FLOOR_DIST && CurrentFloor.LineDist >= MIN_FLOOR_DIST)
        {
            return;
        }
        // From here on the line's distance is the one to correct.
        OldFloorDist = CurrentFloor.LineDist;
    }
    if (OldFloorDist >= MIN_FLOOR_DIST && OldFloorDist <= MAX_FLOOR_DIST)
    {
        return;
    }
    const double InitialZ = UpdatedComponent->GetComponentLocation().Z;
    const float AvgFloorDist = (MIN_FLOOR_DIST + MAX_FLOOR_DIST) * 0.5f;
    // Aims for the middle of the band. If that were 1.9 to 2.4, the target would be 2.15: a gap of
    // 0.5 moves the capsule up 1.65, and a gap of 10 moves it down 7.85.
    const float MoveDist = AvgFloorDist - OldFloorDist;
    FHitResult AdjustHit(1.f);
    SafeMoveUpdatedComponent(FVector(0, 0, MoveDist), UpdatedComponent->GetComponentQuat(), true, AdjustHit);
    if (!AdjustHit.IsValidBlockingHit())
    {
        // The move went through in full, so the distance can be updated without another floor
        // search.
        CurrentFloor.FloorDist += MoveDist;
    }
    else if (MoveDist > 0.f)
    {
        // Blocked on the way up, by a ceiling for instance: only the height really gained is
        // added.
        CurrentFloor.FloorDist += float(UpdatedComponent->GetComponentLocation().Z - InitialZ);
    }
    else
    {
        // Blocked on the way down: the distance is measured to where the sweep touched, and a
        // walkable surface there becomes the new floor.
        CurrentFloor.FloorDist = float(UpdatedComponent->GetComponentLocation().Z - AdjustHit.Location.Z);
        if (IsWalkable(AdjustHit))
        {
            CurrentFloor.SetFromSweep(AdjustHit, CurrentFloor.FloorDist, true);
        }
    }
}

// --- the steps

bool UCharacterMovementComponent::ResolvePenetration(const FVector& Adjustment, const FHitResult& Hit,
                                                     const FQuat& NewRotation)
{
    const bool bMoved = Super::ResolvePenetration(Adjustment, Hit, NewRotation);
    // Remembers that a step included a push out of something. PhysWalking and PhysFalling then do
    // not work out the velocity from that move, which would turn the push into speed. The flag
    // lasts until the next step clears it.
    bJustTeleported = bJustTeleported || bMoved;
    return bMoved;
}

// Adjusts the normal for a walking character and leaves the slide itself to the base class.
float UCharacterMovementComponent::SlideAlongSurface(const FVector& Delta, float Time, const FVector& InNormal,
                                                     FHitResult& Hit, bool bHandleImpact)
{
    if (!Hit.bBlockingHit)
    {
        return 0.f;
    }
    FVector Normal = InNormal;
    if (IsMovingOnGround())
    {
        if (Normal.Z > 0.0)
        {
            if (!IsWalkable(Hit))
            {
                Normal = Normal.GetSafeNormal2D(); // never pushed up an unwalkable surface
            }
        }
        else if (Normal.Z < -UE_KINDA_SMALL_NUMBER && CurrentFloor.FloorDist < MIN_FLOOR_DIST &&
                 CurrentFloor.bBlockingHit)
        {
            // A hit on the top of the capsule does not push it down into its floor.
            const FVector FloorNormal = CurrentFloor.HitResult.Normal;
            // True when the move runs against a sloped floor; a level floor is left out. The slide
            // then follows the floor's normal instead of that of the overhead hit.
            const bool bFloorOpposedToMovement = (Delta | FloorNormal) < 0.0 && FloorNormal.Z < 1.0 - 1e-5;
            if (bFloorOpposedToMovement)
            {
                Normal = FloorNormal;
            }
            Normal = Normal.GetSafeNormal2D();
        }
    }
    return Super::SlideAlongSurface(Delta, Time, Normal, Hit, bHandleImpact);
}

FVector UCharacterMovementComponent::ComputeSlideVector(const FVector& Delta, float Time, const FVector& Normal,
                                                        const FHitResult& Hit) const
{
    FVector Result = Super::ComputeSlideVector(Delta, Time, Normal, Hit);
    if (!IsFalling() || Result.Z <= 0.0)
    {
        return Result;
    }
    // A falling character does not slide up higher than it was moving.
    const double ZLimit = Delta.Z * double(Time);
    if (Result.Z - ZLimit > UE_KINDA_SMALL_NUMBER)
    {
        const FVector SlideResult = Result;
        // Take a height limit of 10 and a slide of (60, 0, 40). It is scaled by 10 / 40 to (15, 0,
        // 10), and the lost (45, 0, 0) is slid once more, along the wall seen as vertical. If the
        // rest was not rising, nothing but that horizontal part remains.
        Result = ZLimit > 0.0 ? Result * (ZLimit / Result.Z) : FVector::ZeroVector;
        const FVector RemainderXY = (SlideResult - Result) * FVector(1.0, 1.0, 0.0);
        Result += Super::ComputeSlideVector(RemainderXY, 1.f, Normal.GetSafeNormal2D(), Hit);
    }
    return Result;
}

void UCharacterMovementComponent::HandleImpact(const FHitResult& Hit, float TimeSlice, const FVector&)
{
    UPrimitiveComponent* Other = Hit.GetComponent();
    // Only simulated bodies can be pushed.
    if (!bEnablePhysicsInteraction || !Hit.bBlockingHit || !Other || !Other->IsSimulatingPhysics())
    {
        return;
    }
    // Pushes what it runs into away from the contact: a kick for a body at rest, a force over the step otherwise.
    const FVector Push = -Hit.ImpactNormal;
    const bool bResting = Other->GetPhysicsLinearVelocity().IsNearlyZero(1.0);
    // Both strengths end up as an impulse. The force is multiplied by the time slice, so leaning
    // on a moving body pushes about equally at any frame rate; the first kick does not depend on
    // time.
    const double Strength = bResting ? double(InitialPushForceFactor) : double(PushForceFactor) * double(TimeSlice);
    // Applied at the contact point, so a push off the body's centre also turns it.
    Other->AddImpulseAtLocation(Push * Strength, Hit.ImpactPoint);
}

void UCharacterMovementComponent::PhysNavWalking(float DeltaTime, int32 Iterations)
{
    // Navigation walking follows the floor as walking does.
    PhysWalking(DeltaTime, Iterations);
}

// Tilts a horizontal move onto a walkable ramp. Level floors need no change, and a floor found by
// the line trace is left out, as the capsule then rests on an edge and not on that surface.
FVector UCharacterMovementComponent::ComputeGroundMovementDelta(const FVector& Delta, const FHitResult& RampHit,
                                                                bool bHitFromLineTrace) const
{
    const FVector FloorNormal = RampHit.ImpactNormal;
    const FVector ContactNormal = RampHit.Normal;
    if (FloorNormal.Z < 1.0 - UE_KINDA_SMALL_NUMBER && FloorNormal.Z > UE_KINDA_SMALL_NUMBER &&
        ContactNormal.Z > UE_KINDA_SMALL_NUMBER && !bHitFromLineTrace && IsWalkable(RampHit))
    {
        // Up or down a ramp: the horizontal move lifted onto the ramp's plane, keeping its horizontal speed.
        const double FloorDotDelta = FloorNormal | Delta;
        // Solves for the Z that makes the move perpendicular to the normal. Moving (10, 0, 0) up a
        // ramp with normal (-0.6, 0, 0.8), the product is -6 and Z is 6 / 0.8 = 7.5.
        return FVector(Delta.X, Delta.Y, -FloorDotDelta / FloorNormal.Z);
    }
    return Delta;
}

// Makes one walking step: along the floor, then up a ramp it runs into, then along a wall. It does
// not look for a new floor; PhysWalking does that afterwards.
void UCharacterMovementComponent::MoveAlongFloor(const FVector& InVelocity, float DeltaSeconds)
{
    if (!CurrentFloor.IsWalkableFloor())
    {
        return;
    }
    const FVector Delta = FVector(InVelocity.X, InVelocity.Y, 0.0) * double(DeltaSeconds);
    FHitResult Hit(1.f);
    FVector RampVector = ComputeGroundMovementDelta(Delta, CurrentFloor.HitResult, CurrentFloor.bLineTrace);
    SafeMoveUpdatedComponent(RampVector, UpdatedComponent->GetComponentQuat(), true, Hit);
    float LastMoveTimeSlice = DeltaSeconds;
    // The sweep may have run handlers that destroyed the component.
    if (!IsValid(UpdatedComponent))
    {
        return;
    }
    if (Hit.bStartPenetrating)
    {
        // Still stuck: deflect off what holds it rather than stand still for the rest of the update.
        HandleImpact(Hit);
        SlideAlongSurface(Delta, 1.f, Hit.Normal, Hit, true);
        return;
    }
    if (!Hit.IsValidBlockingHit())
    {
        return;
    }
    float PercentTimeApplied = Hit.Time;
    if (Hit.Time > 0.f && Hit.Normal.Z > UE_KINDA_SMALL_NUMBER && IsWalkable(Hit))
    {
        // Onto another walkable ramp.
        const float InitialPercentRemaining = 1.f - PercentTimeApplied;
        // The rest of the move starts again from the horizontal Delta, not from the first ramp's
        // vector, so the tilt comes from the new surface alone.
        RampVector = ComputeGroundMovementDelta(Delta * double(InitialPercentRemaining), Hit, false);
        LastMoveTimeSlice = InitialPercentRemaining * LastMoveTimeSlice;
        SafeMoveUpdatedComponent(RampVector, UpdatedComponent->GetComponentQuat(), true, Hit);
        // Adds up the share of the step used so far: a first hit at 0.4 and a second halfway
        // through the remaining 0.6 give 0.7, which leaves 0.3 for the slide below.
        PercentTimeApplied = FMath::Clamp(PercentTimeApplied + Hit.Time * InitialPercentRemaining, 0.f, 1.f);
    }
    if (Hit.IsValidBlockingHit() && IsValid(UpdatedComponent))
    {
        // A wall: no stepping up, the rest of the move slides along it.
        HandleImpact(Hit, LastMoveTimeSlice, RampVector);
        SlideAlongSurface(Delta, 1.f - PercentTimeApplied, Hit.Normal, Hit, true);
    }
}

// Changes from walking to falling in mid-step and gives back the time the move did not use. If 4
// of 10 cm were covered in a step of 0.05 s, 0.03 s goes to the fall. With no move to measure by,
// no time is left and the fall begins in the next update.
void UCharacterMovementComponent::StartFalling(int32 Iterations, float RemainingTime, float TimeTick,
                                               const FVector& Delta, const FVector& SubLocation)
{
    const double DesiredDist = Delta.Size();
    const double ActualDist = (UpdatedComponent->GetComponentLocation() - SubLocation).Size2D();
    RemainingTime = DesiredDist < UE_KINDA_SMALL_NUMBER
                        ? 0.f
                        : RemainingTime + TimeTick * (1.f - float(FMath::Min(1.0, ActualDist / DesiredDist)));
    // A handler may already have chosen another mode, which is then left as it is.
    if (IsMovingOnGround())
    {
        SetMovementMode(MOVE_Falling);
    }
    StartNewPhysics(RemainingTime, Iterations);
}

// Repeats a fixed order per step: velocity, move, floor search, height adjustment, then the
// velocity really achieved. It leaves the loop when the floor is lost, the mode changes or the
// character stops getting anywhere.
void UCharacterMovementComponent::PhysWalking(float DeltaTime, int32 Iterations)
{
    if (DeltaTime < MIN_TICK_TIME)
    {
        return;
    }
    if (!CharacterOwner || !UpdatedComponent)
    {
        Acceleration = FVector::ZeroVector;
        Velocity = FVector::ZeroVector;
        return;
    }
    bJustTeleported = false;
    float RemainingTime = DeltaTime;
    while (RemainingTime >= MIN_TICK_TIME && Iterations < MaxSimulationIterations && HasValidData() &&
           IsMovingOnGround())
    {
        // Counted before the step length is chosen, because GetSimulationTimeStep recognizes the
        // last step by this count.
        ++Iterations;
        bJustTeleported = false;
        const float TimeTick = GetSimulationTimeStep(RemainingTime, Iterations);
        RemainingTime -= TimeTick;
        const FVector OldLocation = UpdatedComponent->GetComponentLocation();

        RestorePreAdditiveRootMotionVelocity();
        Velocity.Z = 0.0;
        Acceleration.Z = 0.0;
        // Input, friction and braking are left out when root motion sets the velocity.
        if (!HasAnimRootMotion() && !CurrentRootMotion.HasOverrideVelocity())
        {
            CalcVelocity(TimeTick, GroundFriction, false, GetMaxBrakingDeceleration());
        }
        ApplyRootMotionToVelocity(TimeTick);

        const FVector MoveVelocity = Velocity;
        const FVector Delta = MoveVelocity * double(TimeTick);
        const bool bZeroDelta = Delta.IsNearlyZero();
        if (bZeroDelta)
        {
            // Standing still needs only one pass, but the floor is still searched below, so a
            // character whose floor has gone starts to fall.
            RemainingTime = 0.f;
        }
        else
        {
            MoveAlongFloor(MoveVelocity, TimeTick);
            if (!HasValidData())
            {
                return;
            }
            if (IsFalling())
            {
                // Something launched it off the floor during the move.
                const double DesiredDist = Delta.Size();
                if (DesiredDist > UE_KINDA_SMALL_NUMBER)
                {
                    const double ActualDist = (UpdatedComponent->GetComponentLocation() - OldLocation).Size2D();
                    // Gives back the share of the step not covered, worked out as in StartFalling,
                    // for the new mode to use.
                    RemainingTime += TimeTick * (1.f - float(FMath::Min(1.0, ActualDist / DesiredDist)));
                }
                StartNewPhysics(RemainingTime, Iterations);
                return;
            }
        }

        // The move may have ended on another surface or past a ledge, so the old floor no longer
        // counts.
        FindFloor(UpdatedComponent->GetComponentLocation(), CurrentFloor);
        if (CurrentFloor.IsWalkableFloor())
        {
            AdjustFloorHeight();
        }
        else if (CurrentFloor.HitResult.bStartPenetrating && RemainingTime <= 0.f)
        {
            // The floor check started inside something: pop out upward rather than sweep down.
            FHitResult Hit(CurrentFloor.HitResult);
            Hit.TraceEnd = Hit.TraceStart + FVector(0, 0, MAX_FLOOR_DIST);
            // Setting bJustTeleported here keeps this push out of the velocity below.
            ResolvePenetration(GetPenetrationAdjustment(Hit), Hit, UpdatedComponent->GetComponentQuat());
        }
        else
        {
            // Off a ledge, or onto something too steep: fall.
            StartFalling(Iterations, RemainingTime, TimeTick, Delta, OldLocation);
            return;
        }

        if (!bJustTeleported && !HasAnimRootMotion() && !CurrentRootMotion.HasOverrideVelocity() &&
            TimeTick >= MIN_TICK_TIME)
        {
            // The velocity is what the move achieved.
            Velocity = (UpdatedComponent->GetComponentLocation() - OldLocation) / double(TimeTick);
            // The height won on a ramp is not speed: the next step starts from horizontal velocity
            // again.
            Velocity.Z = 0.0;
        }
        if (UpdatedComponent->GetComponentLocation() == OldLocation)
        {
            break; // stuck: later steps would be too
        }
    }
    if (IsMovingOnGround())
    {
        Velocity.Z = 0.0;
    }
}

// Tells a floor to land on from a wall or a ceiling brushed in the fall. The cheap checks on the
// hit come first; the floor search at the end has the last word, also for a hit that started in
// penetration.
bool UCharacterMovementComponent::IsValidLandingSpot(const FVector& CapsuleLocation, const FHitResult& Hit) const
{
    if (!Hit.bBlockingHit)
    {
        return false;
    }
    float PawnRadius = 0.f;
    float PawnHalfHeight = 0.f;
    GetCapsuleSize(PawnRadius, PawnHalfHeight);
    if (!Hit.bStartPenetrating)
    {
        if (!IsWalkable(Hit))
        {
            return false;
        }
        // Not a hit above the lower hemisphere (sliding down a wall), nor one on the very rim of the capsule.
        const double LowerHemisphereZ = Hit.Location.Z - PawnHalfHeight + PawnRadius;
        // For a capsule centred at Z 100 with half height 88 and radius 34, the lower hemisphere
        // ends at 46, and contacts at or above that are on its side.
        if (Hit.ImpactPoint.Z >= LowerHemisphereZ || !IsWithinEdgeTolerance(Hit.Location, Hit.ImpactPoint, PawnRadius))
        {
            return false;
        }
    }
    else if (Hit.Normal.Z < UE_KINDA_SMALL_NUMBER)
    {
        return false; // out of a wall sideways: no floor there
    }
    FFindFloorResult FloorResult;
    // Searched with a local result, so CurrentFloor stays clear while the character is still
    // falling.
    FindFloor(CapsuleLocation, FloorResult);
    return FloorResult.IsWalkableFloor();
}

void UCharacterMovementComponent::ProcessLanded(const FHitResult&, float RemainingTime, int32 Iterations)
{
    if (IsFalling())
    {
        // Changing the mode clears the vertical speed, finds the floor and lets the character
        // reset its jump count. A landing mode other than navigation walking means plain walking
        // here.
        SetMovementMode(DefaultLandMovementMode == MOVE_NavWalking ? MOVE_NavWalking : MOVE_Walking);
    }
    // Walking gets the time left from the fall. With none left, this returns at once.
    StartNewPhysics(RemainingTime, Iterations);
}

void UCharacterMovementComponent::PhysFalling(float DeltaTime, int32 Iterations)
{
    if (DeltaTime < MIN_TICK_TIME)
    {
        return;
    }
    // Worked out once for the whole call, so the low-speed boost does not switch on or off between
    // its steps.
    FVector FallAcceleration = GetFallingLateralAcceleration(DeltaTime);
    FallAcceleration.Z = 0.0;
    float RemainingTime = DeltaTime;
    while (RemainingTime >= MIN_TICK_TIME && Iterations < MaxSimulationIterations && HasValidData())
    {
        ++Iterations;
        const float TimeTick = GetSimulationTimeStep(RemainingTime, Iterations);
        RemainingTime -= TimeTick;
        const FQuat PawnRotation = UpdatedComponent->GetComponentQuat();
        bJustTeleported = false;

        RestorePreAdditiveRootMotionVelocity();
        // Kept for the average below. From rest under gravity -980, a step of 0.1 s ends at -98;
        // the average of -49 moves 4.9 cm, the exact distance, where the final speed alone would
        // give 9.8.
        const FVector OldVelocity = Velocity;
        if (!HasAnimRootMotion() && !CurrentRootMotion.HasOverrideVelocity())
        {
            // Lateral: the air-controlled acceleration, with the falling friction and braking.
            const FVector InputAcceleration = Acceleration;
            // CalcVelocity reads the member, so the air-controlled value is swapped in for the
            // call and the input put back afterwards.
            Acceleration = FallAcceleration;
            // With Z at 0, the speed limit and the braking act on the sideways motion alone and do
            // not slow the fall.
            Velocity.Z = 0.0;
            CalcVelocity(TimeTick, FallingLateralFriction, false, GetMaxBrakingDeceleration());
            Velocity.Z = OldVelocity.Z;
            Acceleration = InputAcceleration;
        }
        Velocity = NewFallVelocity(Velocity, FVector(0, 0, GetGravityZ()), TimeTick);
        ApplyRootMotionToVelocity(TimeTick);

        // Midpoint integration of the move.
        FVector Adjusted = (OldVelocity + Velocity) * (0.5 * double(TimeTick));
        FHitResult Hit(1.f);
        SafeMoveUpdatedComponent(Adjusted, PawnRotation, true, Hit);
        if (!HasValidData())
        {
            return;
        }
        float LastMoveTimeSlice = TimeTick;
        // The time after the hit. Without a hit Time is 1 and nothing remains.
        float SubTimeTickRemaining = TimeTick * (1.f - Hit.Time);
        if (Hit.bBlockingHit)
        {
            if (IsValidLandingSpot(UpdatedComponent->GetComponentLocation(), Hit))
            {
                // A landing part-way through the step returns its unused time, which walking then
                // spends.
                RemainingTime += SubTimeTickRemaining;
                ProcessLanded(Hit, RemainingTime, Iterations);
                return;
            }
            // The deflection follows the step's final velocity, so that gravity's whole effect is in the slide.
            Adjusted = Velocity * double(TimeTick);
            HandleImpact(Hit, LastMoveTimeSlice, Adjusted);
            // Pushing the other body may have run handlers that destroyed the character or
            // launched it into another mode.
            if (!HasValidData() || !IsFalling())
            {
                return;
            }
            // Saved now, because the next move overwrites Hit and both surfaces are needed to get
            // out of a corner.
            const FVector OldHitNormal = Hit.Normal;
            const FVector OldHitImpactNormal = Hit.ImpactNormal;
            FVector Delta = ComputeSlideVector(Adjusted, 1.f - Hit.Time, OldHitNormal, Hit);
            if (SubTimeTickRemaining > UE_KINDA_SMALL_NUMBER && !bJustTeleported)
            {
                // The velocity takes the deflected direction, at the speed that covers Delta in
                // the time left. After a push out of a penetration it stays as it was.
                Velocity = Delta / double(SubTimeTickRemaining);
            }
            // Slides only if that still leads forward; a slide against the intended move could
            // make the character jitter.
            if (SubTimeTickRemaining > UE_KINDA_SMALL_NUMBER && (Delta | Adjusted) > 0.0)
            {
                SafeMoveUpdatedComponent(Delta, PawnRotation, true, Hit);
                if (!HasValidData())
                {
                    return;
                }
                if (Hit.bBlockingHit)
                {
                    // A second surface.
                    LastMoveTimeSlice = SubTimeTickRemaining;
                    // Less of the step remains after the second hit: with 0.04 s left and a hit
                    // halfway, 0.02 s.
                    SubTimeTickRemaining *= 1.f - Hit.Time;
                    if (IsValidLandingSpot(UpdatedComponent->GetComponentLocation(), Hit))
                    {
                        RemainingTime += SubTimeTickRemaining;
                        ProcessLanded(Hit, RemainingTime, Iterations);
                        return;
                    }
                    HandleImpact(Hit, LastMoveTimeSlice, Delta);
                    if (!HasValidData() || !IsFalling())
                    {
                        return;
                    }
                    // Changes Delta in place to a direction that suits both surfaces; the speed is
                    // then taken from it.
                    TwoWallAdjust(Delta, Hit, OldHitNormal);
                    if (SubTimeTickRemaining > UE_KINDA_SMALL_NUMBER && !bJustTeleported)
                    {
                        Velocity = Delta / double(SubTimeTickRemaining);
                    }
                    // Wedged between two slopes it cannot stand on.
                    const bool bDitch = OldHitImpactNormal.Z > 0.0 && Hit.ImpactNormal.Z > 0.0 &&
                                        FMath::Abs(Delta.Z) <= UE_KINDA_SMALL_NUMBER &&
                                        (Hit.ImpactNormal | OldHitImpactNormal) < 0.0;
                    SafeMoveUpdatedComponent(Delta, PawnRotation, true, Hit);
                    if (!HasValidData())
                    {
                        return;
                    }
                    if (Hit.Time == 0.f)
                    {
                        // Stuck: try a small step sideways.
                        FVector SideDelta = (OldHitNormal + Hit.ImpactNormal).GetSafeNormal2D();
                        if (SideDelta.IsNearlyZero())
                        {
                            // Opposite walls cancel each other out: normals of (1, 0, 0) and (-1,
                            // 0, 0) add up to zero. The step then goes along the gap, here (0, -1,
                            // 0).
                            SideDelta = FVector(OldHitNormal.Y, -OldHitNormal.X, 0.0).GetSafeNormal();
                        }
                        // SideDelta has length 1, so this tries to move 1 cm.
                        SafeMoveUpdatedComponent(SideDelta, PawnRotation, true, Hit);
                    }
                    // A wedged or still stuck character counts as landed. Otherwise it would go on
                    // falling in place, gaining speed without moving.
                    if (bDitch || IsValidLandingSpot(UpdatedComponent->GetComponentLocation(), Hit) || Hit.Time == 0.f)
                    {
                        // No time is passed on, so walking does not start until the next update,
                        // which checks the floor again after its first step.
                        ProcessLanded(Hit, 0.f, Iterations);
                        return;
                    }
                }
            }
        }
        // Compares squared speed, so the limit is about 0.03 cm/s. Drift that small is cleared
        // rather than carried on through the fall.
        if (Velocity.SizeSquared2D() <= UE_KINDA_SMALL_NUMBER * 10.0)
        {
            Velocity.X = 0.0;
            Velocity.Y = 0.0;
        }
    }
}

IMPLEMENT_ENUM(EMovementMode, "/Script/Engine")

IMPLEMENT_CLASS(UCharacterMovementComponent, "/Script/Engine", nullptr, CLASS_None)
{
    // Makes the listed members known by name to content and tools. The tuning values can be
    // edited, while Acceleration, bJustTeleported and CharacterOwner are registered without any
    // flags. The parameter names follow the order of each function's arguments.
    Builder.Property<&UCharacterMovementComponent::MovementMode>("MovementMode", CPF_BlueprintVisible)
        .Property<&UCharacterMovementComponent::CustomMovementMode>("CustomMovementMode", CPF_BlueprintVisible)
        .Property<&UCharacterMovementComponent::DefaultLandMovementMode>("DefaultLandMovementMode", CPF_Edit)
        .Property<&UCharacterMovementComponent::GravityScale>("GravityScale", CPF_Edit | CPF_BlueprintVisible)
        .Property<&UCharacterMovementComponent::MaxWalkSpeed>("MaxWalkSpeed", CPF_Edit | CPF_BlueprintVisible)
        .Property<&UCharacterMovementComponent::JumpZVelocity>("JumpZVelocity", CPF_Edit | CPF_BlueprintVisible)
        .Property<&UCharacterMovementComponent::AirControl>("AirControl", CPF_Edit | CPF_BlueprintVisible)
        .Property<&UCharacterMovementComponent::GroundFriction>("GroundFriction", CPF_Edit | CPF_BlueprintVisible)
        .Property<&UCharacterMovementComponent::Mass>("Mass", CPF_Edit | CPF_BlueprintVisible)
        .Property<&UCharacterMovementComponent::Acceleration>("Acceleration", CPF_None)
        .Property<&UCharacterMovementComponent::bJustTeleported>("bJustTeleported", CPF_None)
        .Property<&UCharacterMovementComponent::CharacterOwner>("CharacterOwner", CPF_None)
        .Function<&UCharacterMovementComponent::SetMovementMode>(
            "SetMovementMode", FUNC_BlueprintCallable | FUNC_Public, {"NewMovementMode", "NewCustomMode"})
        .Function<&UCharacterMovementComponent::IsFalling>(
            "IsFalling", FUNC_BlueprintCallable | FUNC_BlueprintPure | FUNC_Const | FUNC_Public, {})
        .Function<&UCharacterMovementComponent::IsMovingOnGround>(
            "IsMovingOnGround", FUNC_BlueprintCallable | FUNC_BlueprintPure | FUNC_Const | FUNC_Public, {});
}
