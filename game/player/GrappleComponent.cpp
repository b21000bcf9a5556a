/*
 * Runs the grapple as a machine of three states. FireGrapple spawns the hook and listens to its
 * hit and its destruction; the hit handler attaches, and the tick either enforces the range or
 * pulls. A flying or attached grapple ends when its hook is destroyed: that notification leads to
 * ReturnToReady, which cleans up cable, view and movement values in one place. The player's
 * movement component shares those values and also listens to the hit event, so the order of
 * broadcasts and assignments matters.
 */
#include "player/GrappleComponent.h"

#include "framework/CameraComponent.h"
#include "framework/CurveFloat.h"
#include "framework/World.h"
#include "module/VARKENDOL_Project.h"
#include "player/GrappleCable.h"
#include "player/GrappleHook.h"
#include "player/QuellmarkMovementComponent.h"
#include "player/VARKENDOL_ProjectCharacter.h"
#include "plugins/cable/CableComponent.h"
#include "plugins/fmod/FMODBlueprintStatics.h"
#include "plugins/fmod/FMODEvent.h"

#include <cmath>

namespace
{
// The force pulling the player toward the attached hook, every tick, kg·cm/s².
constexpr double PullForce = 100000.0;
// The grapple lets go once the player is within 250 cm of the hook: that distance squared, cm².
constexpr double ReleaseDistanceSquared = 62500.0;
// The player's movement values while attached: air control (0 to 1), ground friction and gravity scale.
constexpr float AttachedAirControl = 0.2f;
// Without friction and gravity, neither the ground nor falling eats up the launch speed while the
// pull acts.
constexpr float AttachedGroundFriction = 0.f;
constexpr float AttachedGravityScale = 0.f;
// Squared lengths below which a direction is zero, cm²: in space, and seen from above.
constexpr double DirectionTolerance = 0.0001;
// This equals a length of 0.0001. The vectors tested against it are unit directions or zero, so in
// practice only a hook almost exactly above or below the player gives a zero horizontal direction.
constexpr double HorizontalDirectionTolerance = 0.00000001;

// D itself at length 1, zero when its squared length is below DirectionTolerance, else D over its length.
FVector UnitDirection(const FVector& D)
{
    return D.GetSafeNormal(DirectionTolerance);
}

// (D.x, D.y) over its length when the squared length is above HorizontalDirectionTolerance, else zero.
FVector2D HorizontalUnitDirection(const FVector& D)
{
    const double SquareSum = D.X * D.X + D.Y * D.Y;
    // Written as a negated comparison so that a NaN sum also ends in the zero vector instead of
    // spreading through the division.
    if (!(SquareSum > HorizontalDirectionTolerance))
    {
        return FVector2D::ZeroVector;
    }
    const double Length = std::sqrt(SquareSum);
    return FVector2D(D.X / Length, D.Y / Length);
}

// Destroying a hook that this component listens to runs OnGrappleDestroyed inside this call, so
// State and GrappleCable may have changed by the time it returns.
void DestroyThroughWorld(AActor* Actor)
{
    if (UWorld* World = Actor->GetWorld())
    {
        World->DestroyActor(Actor);
    }
}

// Null for an owner of another class and for one already being destroyed, so callers need a single
// null test.
AVARKENDOL_ProjectCharacter* ValidPlayer(AActor* Owner)
{
    AVARKENDOL_ProjectCharacter* Player = Cast<AVARKENDOL_ProjectCharacter>(Owner);
    return IsValid(Player) ? Player : nullptr;
}

// Without an actor the identity transform places a sound at the world origin.
FTransform TransformOf(const AActor* Actor)
{
    return Actor ? Actor->GetActorTransform() : FTransform::Identity;
}
} // namespace

UGrappleComponent::UGrappleComponent(const FObjectInitializer& Initializer) : Super(Initializer)
{
    // The tick drives the timeline, the range check and the pull, so it has to be enabled from the
    // start.
    PrimaryComponentTick.bCanEverTick = true;
    PrimaryComponentTick.bStartWithTickEnabled = true;
}

UGrappleComponent::~UGrappleComponent()
{
    OnGrappleHitEvent.Clear();
    OnGrappleDestroyedEvent.Clear();
    FOVTimeline.Empty();
}

void UGrappleComponent::BeginPlay()
{
    Super::BeginPlay();
    FOnTimelineFloat ChangeFOVCallback;
    ChangeFOVCallback.BindDynamic(this, &UGrappleComponent::ChangeFOV);
    // The track only provides the moments at which the callback runs: ChangeFOV takes no value
    // from it and evaluates CurveFOV itself.
    FOVTimeline.AddInterpFloat(CurveFOV, ChangeFOVCallback);
}

void UGrappleComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                      FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    // Advanced in every state, because the view still has to narrow after the grapple is back in
    // Ready.
    FOVTimeline.TickTimeline(DeltaTime);
    switch (State)
    {
    case EGrappleState::Firing:
        // Squared distances spare a square root: with the default range of 1000 cm the hook goes
        // once the square reaches 1000000. Its destruction then sets State back to Ready.
        if (IsValid(GrappleHook) &&
            FVector::DistSquared(StartLocation, GrappleHook->GetActorLocation()) >= double(MaxDistance * MaxDistance))
        {
            DestroyThroughWorld(GrappleHook);
        }
        break;
    case EGrappleState::Attached: PullOwner(); break;
    case EGrappleState::Ready: break;
    }
}

FVector UGrappleComponent::ComputeHookStart(const FVector& LocalOffset)
{
    const AActor* Owner = GetOwner();
    if (!IsValid(Owner))
    {
        return FVector::ZeroVector;
    }
    // For an owner at (100, 0, 0) with a yaw of 90 degrees, an offset of (50, 0, 0) gives (100,
    // 50, 0).
    return Owner->GetActorLocation() + Owner->GetActorQuat().RotateVector(LocalOffset);
}

FVector UGrappleComponent::GetDirectionToHook()
{
    const AActor* Owner = GetOwner();
    if (!IsValid(Owner) || !IsValid(GrappleHook))
    {
        return FVector::ZeroVector;
    }
    // Points closer than 0.01 cm give zero as well, so the pull then adds no force.
    return UnitDirection(GrappleHook->GetActorLocation() - Owner->GetActorLocation());
}

void UGrappleComponent::ChangeFOV()
{
    TimelineValue = FOVTimeline.GetPlaybackPosition();
    // An emptied curve means no effect: the view goes back to the default.
    const float CurveValue = CurveFOV ? CurveFOV->GetFloatValue(TimelineValue) : 0.f;
    // With the defaults of 90 and 120 degrees, a curve value of 0.5 gives 30 * 0.5 + 90 = 105. The
    // same formula serves both playing directions of the timeline.
    CurrentFOV = (GrappleFieldOfView - DefaultFieldOfView) * CurveValue + DefaultFieldOfView;
    if (AVARKENDOL_ProjectCharacter* Player = ValidPlayer(GetOwner()))
    {
        Player->FirstPersonCameraComponent->SetFieldOfView(CurrentFOV);
    }
}

void UGrappleComponent::FireGrapple(const FVector& Target, const FVector& LocalOffset)
{
    UWorld* World = GetWorld();
    if (!World || World->IsTearingDown())
    {
        return;
    }
    // Set before anything is spawned; each failure below undoes it through ReturnToReady.
    State = EGrappleState::Firing;
    StartLocation = ComputeHookStart(LocalOffset);
    const FVector Direction = UnitDirection(Target - StartLocation);
    // A target at the start point has no direction, so the hook then gets a velocity of zero.
    const FVector HookVelocity = Direction * double(Speed);

    UClass* HookClass = GrappleHookDefault.Get();
    if (!HookClass)
    {
        GrappleHook = nullptr;
        // Nothing flies that could hit or be destroyed: the shot is over at once.
        ReturnToReady();
        return;
    }
    const FTransform SpawnTransform(FQuat::Identity, StartLocation, FVector::OneVector);
    // The deferred spawn leaves a gap before BeginPlay in which Velocity can be set. The hook's
    // BeginPlay hands that value to its projectile movement, so setting it after FinishSpawning
    // would come too late.
    GrappleHook = World->SpawnActorDeferred<AGrappleHook>(HookClass, SpawnTransform);
    if (!IsValid(GrappleHook))
    {
        ReturnToReady();
        return;
    }
    GrappleHook->Velocity = HookVelocity;
    GrappleHook->FinishSpawning(SpawnTransform);
    if (!IsValid(GrappleHook))
    {
        // Destroyed while it began play, before its destruction could be heard.
        ReturnToReady();
        return;
    }
    // Subscribed once the spawn is complete, so a hit during FinishSpawning does not reach this
    // component.
    GrappleHook->OnActorHit.AddDynamic(this, &UGrappleComponent::OnGrappleHit);
    GrappleHook->OnDestroyed.AddDynamic(this, &UGrappleComponent::OnGrappleDestroyed);

    UClass* CableClass = GrappleCableDefault.Get();
    // The cable is only for show: without a class, or when its spawn fails, the grapple works the
    // same.
    GrappleCable =
        CableClass ? World->SpawnActor<AGrappleCable>(CableClass, StartLocation, Direction.Rotation()) : nullptr;
    AActor* Owner = GetOwner();
    if (IsValid(Owner) && IsValid(GrappleCable))
    {
        UCableComponent* Cable = GrappleCable->GetComponentByClass<UCableComponent>();
        if (IsValid(Cable))
        {
            // KeepWorld leaves the cable where it was spawned, at the hook's starting point; from
            // then on that end moves with the owner while the other follows the hook.
            GrappleCable->AttachToActor(Owner, FAttachmentTransformRules(EAttachmentRule::KeepWorld, true));
            Cable->SetAttachEndTo(GrappleHook, NAME_None, NAME_None);
        }
    }

    if (ChainSoundEvent)
    {
        UFMODBlueprintStatics::PlayEventAtLocation(World, ChainSoundEvent, TransformOf(Owner), true);
    }
}

// Attaches the grapple and launches the player. Without a valid player or its movement component
// nothing changes: State stays as it was and no listener is told.
void UGrappleComponent::OnGrappleHit(AActor*, AActor*, FVector, const FHitResult&)
{
    AVARKENDOL_ProjectCharacter* Player = ValidPlayer(GetOwner());
    if (!Player)
    {
        return;
    }
    UQuellmarkMovementComponent* Movement = QuellmarkMovementOf(Player);
    if (!IsValid(Movement))
    {
        return;
    }
    // Listeners (the dash among them) run first, so the values below replace whatever a dash's end set.
    OnGrappleHitEvent.Broadcast();
    // A listener (or the hook itself) may have released the hook: its destroyed reaction has already returned the
    // grapple to Ready, which must not turn into Attached to nothing.
    if (!IsValid(GrappleHook))
    {
        return;
    }
    // Starts from zero even if the view is still narrowing after the last shot.
    FOVTimeline.PlayFromStart();
    State = EGrappleState::Attached;
    Movement->AirControl = AttachedAirControl;
    Movement->GroundFriction = AttachedGroundFriction;
    Movement->GravityScale = AttachedGravityScale;
    const FVector Direction = GetDirectionToHook();
    // Replaces the player's velocity instead of adding to it, so earlier motion is lost. With the
    // default of 1200 and a direction of (0.6, 0, 0.8) the player leaves at (720, 0, 960).
    Movement->Velocity = Direction * double(GrappleForce);
    // Kept for the passing test in PullOwner. A hook straight above leaves it zero, and that test
    // then never finds the hook passed, so PullOwner lets go on distance alone.
    InitialHookDirection2D = HorizontalUnitDirection(Direction);
    if (ImpactSoundEvent)
    {
        UFMODBlueprintStatics::PlayEventAtLocation(GetWorld(), ImpactSoundEvent, TransformOf(Player), true);
    }
}

void UGrappleComponent::OnGrappleDestroyed(AActor*)
{
    const UWorld* World = GetWorld();
    // When the world is being torn down or the owner is no longer a valid player, the reset is
    // skipped and no listener is called.
    if (!World || World->IsTearingDown() || !ValidPlayer(GetOwner()))
    {
        return;
    }
    ReturnToReady();
}

// Also serves the failed shots in FireGrapple, so it must work without a cable. It leaves
// GrappleHook as it is, which is why the other methods test that pointer with IsValid.
void UGrappleComponent::ReturnToReady()
{
    // Playback runs back from the current position, so a half-widened view narrows from there
    // without a jump.
    FOVTimeline.Reverse();
    State = EGrappleState::Ready;
    if (IsValid(GrappleCable))
    {
        DestroyThroughWorld(GrappleCable);
        GrappleCable = nullptr;
    }
    UQuellmarkMovementComponent* Movement = QuellmarkMovementOf(GetOwner());
    if (IsValid(Movement))
    {
        Movement->RestoreSavedMovementValues();
    }
    // Comes last, so listeners find State at Ready, the cable gone and the movement values
    // restored.
    OnGrappleDestroyedEvent.Broadcast();
}

void UGrappleComponent::PullOwner()
{
    AVARKENDOL_ProjectCharacter* Player = ValidPlayer(GetOwner());
    if (!Player)
    {
        return;
    }
    const FVector Direction = GetDirectionToHook();
    UQuellmarkMovementComponent* Movement = QuellmarkMovementOf(Player);
    if (IsValid(Movement))
    {
        // The movement component divides the force by the character's mass: at 100 kg it
        // accelerates the player by 1000 cm/s².
        Movement->AddForce(Direction * PullForce);
    }
    if (!IsValid(GrappleHook))
    {
        return;
    }
    // Inside 250 cm the hook goes whatever its direction; at exactly 250 cm the passing test still
    // decides.
    if (FVector::DistSquared(Player->GetActorLocation(), GrappleHook->GetActorLocation()) >= ReleaseDistanceSquared)
    {
        // Seen from above, the hook still lies ahead of (or beside) the direction at attachment.
        const FVector2D Horizontal = HorizontalUnitDirection(Direction);
        // This dot product turns negative once the two directions are more than 90 degrees apart.
        // With (1, 0) at attachment and (-0.6, 0.8) now it is -0.6: the player has passed the
        // hook, and it is destroyed. A zero direction gives 0 and keeps the pull going.
        const double Product = Horizontal.X * InitialHookDirection2D.X + Horizontal.Y * InitialHookDirection2D.Y;
        if (Product >= 0.0)
        {
            return;
        }
    }
    DestroyThroughWorld(GrappleHook);
}

void UGrappleComponent::ReleaseGrapple()
{
    // Works for a flying hook as well as an attached one. Without a valid hook nothing happens,
    // and State is not touched.
    if (IsValid(GrappleHook))
    {
        DestroyThroughWorld(GrappleHook);
    }
}

// The dynamic bindings above look their handlers up by name, so ChangeFOV, OnGrappleHit and
// OnGrappleDestroyed must stay listed here.
IMPLEMENT_CLASS(UGrappleComponent, VARKENDOL_PACKAGE, "Engine",
                CLASS_Config | CLASS_RequiredAPI | CLASS_DefaultToInstanced | CLASS_HasInstancedReference)
{
    Builder.Property<&UGrappleComponent::Speed>("Speed", CPF_Edit | CPF_BlueprintVisible | CPF_Protected)
        .Property<&UGrappleComponent::MaxDistance>("MaxDistance", CPF_Edit | CPF_BlueprintVisible | CPF_Protected)
        .Property<&UGrappleComponent::State>("State", CPF_Edit | CPF_BlueprintVisible | CPF_Protected)
        .Property<&UGrappleComponent::GrappleHookDefault>("GrappleHookDefault",
                                                          CPF_Edit | CPF_BlueprintVisible | CPF_Protected)
        .Property<&UGrappleComponent::GrappleHook>("GrappleHook", CPF_Protected)
        .Property<&UGrappleComponent::GrappleCableDefault>("GrappleCableDefault",
                                                           CPF_Edit | CPF_BlueprintVisible | CPF_Protected)
        .Property<&UGrappleComponent::GrappleCable>("GrappleCable", CPF_Protected)
        .Property<&UGrappleComponent::GrappleForce>("GrappleForce", CPF_Edit | CPF_BlueprintVisible | CPF_Protected)
        .Property<&UGrappleComponent::InitialHookDirection2D>("InitialHookDirection2D",
                                                              CPF_Edit | CPF_BlueprintVisible | CPF_Protected)
        .Property<&UGrappleComponent::DefaultFieldOfView>(
            "DefaultFieldOfView", CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly | CPF_Protected)
        .Property<&UGrappleComponent::GrappleFieldOfView>("GrappleFieldOfView",
                                                          CPF_Edit | CPF_BlueprintVisible | CPF_Protected)
        .Property<&UGrappleComponent::CurveFOV>("CurveFOV", CPF_Edit | CPF_Protected)
        .Property<&UGrappleComponent::OnGrappleHitEvent>(
            "OnGrappleHitEvent", CPF_BlueprintAssignable | CPF_BlueprintCallable | CPF_InstancedReference)
        .Property<&UGrappleComponent::OnGrappleDestroyedEvent>(
            "OnGrappleDestroyedEvent", CPF_BlueprintAssignable | CPF_BlueprintCallable | CPF_InstancedReference)
        .Property<&UGrappleComponent::ChainSoundEvent>("ChainSoundEvent", CPF_Edit)
        .Property<&UGrappleComponent::ImpactSoundEvent>("ImpactSoundEvent", CPF_Edit)
        .Function<&UGrappleComponent::ChangeFOV>("ChangeFOV", FUNC_Final | FUNC_Protected, {})
        .Function<&UGrappleComponent::OnGrappleDestroyed>("OnGrappleDestroyed", FUNC_Final | FUNC_Protected,
                                                          {"DestroyedActor"})
        .Function<&UGrappleComponent::OnGrappleHit>("OnGrappleHit", FUNC_Final | FUNC_Protected,
                                                    {"SelfActor", "OtherActor", "NormalImpulse", "Hit"});
}

IMPLEMENT_ENUM(EGrappleState, VARKENDOL_PACKAGE)

IMPLEMENT_DYNAMIC_DELEGATE(FOnGrappleHit, VARKENDOL_PACKAGE)
IMPLEMENT_DYNAMIC_DELEGATE(FOnGrappleDestroyed, VARKENDOL_PACKAGE)
