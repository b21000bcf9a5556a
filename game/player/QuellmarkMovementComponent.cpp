/*
 * Adds a dash to character movement as a custom movement mode. Dash checks the cooldown, stores
 * direction and former velocity and switches the mode; PhysCustom then steps the dash until
 * EndDash hands over to falling or walking. OnMovementModeChanged zeroes air control, gravity and
 * friction on entry and restores them on exit. The grapple changes the same three values, and both
 * go back to the set saved in InitializeComponent. A grapple hit cuts a running dash short.
 */
#include "player/QuellmarkMovementComponent.h"

#include "framework/SceneComponent.h"
#include "framework/World.h"
#include "module/VARKENDOL_Project.h"
#include "player/GrappleComponent.h"
#include "player/VARKENDOL_ProjectCharacter.h"
#include "plugins/fmod/FMODBlueprintStatics.h"
#include "plugins/fmod/FMODEvent.h"

#include <cmath>

UQuellmarkMovementComponent::UQuellmarkMovementComponent(const FObjectInitializer& Initializer) : Super(Initializer)
{
    // Despite the name this is used as the dash's speed in cm/s; mass plays no part.
    DashImpulse = 4000.f;
    DashDurationSeconds = 0.1f;
    DashCooldownSeconds = 0.5f;
    SavedJumpCount = 0.f;
}

UQuellmarkMovementComponent::~UQuellmarkMovementComponent() = default;

void UQuellmarkMovementComponent::InitializeComponent()
{
    Super::InitializeComponent();
    Character = Cast<AVARKENDOL_ProjectCharacter>(GetOwner());
    // The only place the three values are saved: every later restore returns to these.
    SavedAirControl = AirControl;
    SavedGravityScale = GravityScale;
    SavedGroundFriction = GroundFriction;
    // Another owner, or a player without its grapple, has no grapple hit to answer.
    if (Character && IsValid(Character->GrappleComponent))
    {
        Character->GrappleComponent->OnGrappleHitEvent.AddDynamic(this, &UQuellmarkMovementComponent::OnGrappleHit);
    }
}

void UQuellmarkMovementComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                                FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    // Keeps running during a dash, so the cooldown counts from the dash's start: with the defaults
    // the next one is possible 0.5 s after the start, 0.4 s after a full dash ends.
    DashCooldownTimer += DeltaTime;
}

void UQuellmarkMovementComponent::Dash()
{
    // Refused in every custom mode, so a dash cannot restart itself.
    if (MovementMode == MOVE_Custom)
    {
        return;
    }
    if (DashCooldownSeconds > DashCooldownTimer)
    {
        return;
    }
    // Kept so that EndDash can put the count back, whatever the mode changes in between do to it.
    SavedJumpCount = Character ? float(Character->JumpCurrentCount) : 0.f;
    // Releasing is synchronous: the grapple's values are restored before the dash sets its own.
    if (Character && IsValid(Character->GrappleComponent) &&
        Character->GrappleComponent->GetState() == EGrappleState::Attached)
    {
        Character->GrappleComponent->ReleaseGrapple();
    }

    DashCooldownTimer = 0.f;
    DashElapsed = 0.f;
    // Must be read before SetMovementMode below replaces the current mode; EndDash uses it to
    // choose the mode to return to.
    bDashStartedOnGround = IsMovingOnGround();

    // Along the horizontal input; along the facing without input, or when the input has no horizontal part to
    // take a direction from.
    const double HorizontalLength = std::sqrt(Acceleration.X * Acceleration.X + Acceleration.Y * Acceleration.Y);
    bDashDirectionFromInput = true;
    if (HorizontalLength > 0.0)
    {
        // An acceleration of (300, 400, 0) has the length 500 and gives (0.6, 0.8, 0).
        DashDirection = FVector(Acceleration.X / HorizontalLength, Acceleration.Y / HorizontalLength, 0.0);
    }
    if (Acceleration.IsNearlyZero(double(1.e-4f)) || !(HorizontalLength > 0.0))
    {
        // Without an updated component (its capsule destroyed) there is no facing: the dash stays in place.
        DashDirection = UpdatedComponent ? UpdatedComponent->GetForwardVector() : FVector::ZeroVector;
        bDashDirectionFromInput = false;
    }

    // The vertical part is dropped, so a jump or fall under way is not resumed after the dash.
    SavedVelocity = FVector(Velocity.X, Velocity.Y, 0.0);
    Velocity = FVector::ZeroVector;
    // OnMovementModeChanged runs within this call and sets the dash's own movement values.
    SetMovementMode(MOVE_Custom, CMOVE_Dashing);

    if (Character)
    {
        UFMODBlueprintStatics::PlayEventAtLocation(GetWorld(), DashEvent, Character->GetActorTransform(), true);
    }
}

// Lets the grapple, which overwrites these values directly, undo that without knowing what they
// were.
void UQuellmarkMovementComponent::RestoreSavedMovementValues()
{
    GravityScale = SavedGravityScale;
    AirControl = SavedAirControl;
    GroundFriction = SavedGroundFriction;
}

void UQuellmarkMovementComponent::OnMovementModeChanged(EMovementMode PrevMovementMode, uint8 PrevCustomMode)
{
    Super::OnMovementModeChanged(PrevMovementMode, PrevCustomMode);
    if (!HasValidData())
    {
        return;
    }
    if (MovementMode == MOVE_Custom && CustomMovementMode == CMOVE_Dashing)
    {
        AirControl = 0.f;
        GravityScale = 0.f;
        GroundFriction = 0.f;
    }
    else if (PrevMovementMode == MOVE_Custom && PrevCustomMode == CMOVE_Dashing)
    {
        // Only leaving the dash restores the values here. Other mode changes, such as walking to
        // falling while attached, leave the grapple's values in place.
        GravityScale = SavedGravityScale;
        AirControl = SavedAirControl;
        GroundFriction = SavedGroundFriction;
    }
}

void UQuellmarkMovementComponent::UpdateCharacterStateBeforeMovement(float DeltaSeconds)
{
    Super::UpdateCharacterStateBeforeMovement(DeltaSeconds);
}

void UQuellmarkMovementComponent::PhysCustom(float DeltaTime, int32 Iterations)
{
    Super::PhysCustom(DeltaTime, Iterations);
    if (CustomMovementMode == CMOVE_Dashing)
    {
        PhysDash(DeltaTime, Iterations);
    }
    else if (CustomMovementMode == CMOVE_Sliding)
    {
        PhysSlide(DeltaTime, Iterations);
    }
}

void UQuellmarkMovementComponent::PhysDash(float DeltaTime, int32)
{
    // The step's length is a divisor further down, so a tiny or NaN step is dropped.
    if (DeltaTime < 1.e-6f || std::isnan(DeltaTime))
    {
        return;
    }
    RestorePreAdditiveRootMotionVelocity();

    DashElapsed += DeltaTime;
    // With the default of 0.1 s and steps of 0.03 s, three steps move and the fourth, at 0.12 s,
    // ends the dash: 0.09 s at 4000 cm/s makes 360 cm.
    if (DashElapsed >= DashDurationSeconds)
    {
        // The step that ends the dash moves nothing.
        EndDash();
        return;
    }

    // Set afresh each step, whatever the last step's collisions left.
    if (!HasAnimRootMotion() && !CurrentRootMotion.HasOverrideVelocity())
    {
        Velocity = DashDirection * double(DashImpulse);
    }
    ApplyRootMotionToVelocity(DeltaTime);
    if (!UpdatedComponent)
    {
        return;
    }

    bJustTeleported = false;
    const FVector OldLocation = UpdatedComponent->GetComponentLocation();
    const FVector Adjusted = Velocity * double(DeltaTime);
    // A time of 1 means an unhindered move. A blocked sweep sets the fraction covered: at 0.25 the
    // remaining 0.75 of the move is used to slide along the surface.
    FHitResult Hit(1.f);
    SafeMoveUpdatedComponent(Adjusted, UpdatedComponent->GetComponentQuat(), true, Hit, ETeleportType::None);
    if (Hit.Time < 1.f)
    {
        HandleImpact(Hit, DeltaTime, Adjusted);
        SlideAlongSurface(Adjusted, 1.f - Hit.Time, Hit.Normal, Hit, true);
    }

    // Between steps the velocity shows the speed actually achieved.
    if (!bJustTeleported && !HasAnimRootMotion() && !CurrentRootMotion.HasOverrideVelocity())
    {
        // If a wall allowed only 30 cm in a step of 0.02 s, the velocity becomes 1500 cm/s instead
        // of 4000. After a teleport the distance says nothing about speed, so it is not used.
        Velocity = (UpdatedComponent->GetComponentLocation() - OldLocation) * (1.0 / double(DeltaTime));
    }
}

void UQuellmarkMovementComponent::PhysSlide(float, int32) {}

void UQuellmarkMovementComponent::EndDash()
{
    Velocity = SavedVelocity;
    if (!bDashDirectionFromInput && UpdatedComponent)
    {
        // The facing at the end of the dash, at the horizontal speed from before it.
        Velocity = UpdatedComponent->GetForwardVector() * SavedVelocity.Size();
    }
    // Leaving the custom mode brings the saved movement values back through OnMovementModeChanged.
    // A dash begun on the ground passes through falling too and goes on to walking below.
    SetMovementMode(MOVE_Falling, 0);
    if (Character)
    {
        Character->JumpCurrentCount = int32(SavedJumpCount);
    }
    if (bDashStartedOnGround)
    {
        bDashStartedOnGround = false;
        SetMovementMode(MOVE_Walking, 0);
    }
}

void UQuellmarkMovementComponent::OnGrappleHit()
{
    if (MovementMode == MOVE_Custom && CustomMovementMode == CMOVE_Dashing)
    {
        EndDash();
    }
    else
    {
        // With the default cooldown of 0.5 s the timer becomes 0.4, so a dash is possible 0.1 s
        // after the hit. A timer that was already past the cooldown is set back as well.
        DashCooldownTimer = DashCooldownSeconds - 0.1f;
    }
}

// Null for a missing owner, an owner that is no pawn and a pawn with another kind of movement, so
// callers test only the result.
UQuellmarkMovementComponent* QuellmarkMovementOf(const AActor* Owner)
{
    const APawn* Pawn = Cast<APawn>(Owner);
    return Pawn ? Cast<UQuellmarkMovementComponent>(Pawn->GetMovementComponent()) : nullptr;
}

// InitializeComponent binds OnGrappleHit by name, so the function must stay registered here.
IMPLEMENT_CLASS(UQuellmarkMovementComponent, VARKENDOL_PACKAGE, "Engine",
                CLASS_Config | CLASS_RequiredAPI | CLASS_DefaultToInstanced | CLASS_HasInstancedReference)
{
    Builder
        .Property<&UQuellmarkMovementComponent::Character>(
            "Character", CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly | CPF_EditConst | CPF_Protected)
        .Property<&UQuellmarkMovementComponent::DashImpulse>("DashImpulse", CPF_Edit | CPF_BlueprintVisible |
                                                                                CPF_BlueprintReadOnly | CPF_Protected)
        .Property<&UQuellmarkMovementComponent::DashDurationSeconds>(
            "DashDurationSeconds", CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly | CPF_Protected)
        .Property<&UQuellmarkMovementComponent::DashCooldownSeconds>(
            "DashCooldownSeconds", CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly | CPF_Protected)
        .Property<&UQuellmarkMovementComponent::DashEvent>("DashEvent", CPF_Edit)
        .Function<&UQuellmarkMovementComponent::OnGrappleHit>("OnGrappleHit", FUNC_Final | FUNC_Protected, {});
}

IMPLEMENT_ENUM(ECustomMovementMode, VARKENDOL_PACKAGE)
