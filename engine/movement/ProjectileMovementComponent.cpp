/*
 * Moves a component along a ballistic path by cutting each tick into short sweeps.
 * InitializeComponent sets the launch velocity; TickComponent then repeats one cycle: pick a step,
 * compute the move from the current velocity, sweep, and add gravity. A blocking hit goes first to
 * HandleImpact, which bounces or stops, and then to HandleDeflection, which turns a velocity still
 * running into the surface into a slide. Velocity is the state they all share, and a null
 * UpdatedComponent is the sign of a stopped projectile. Delegates and hit handlers run in the
 * middle of this cycle, so the loop checks again after them.
 */
#include "movement/ProjectileMovementComponent.h"

#include "core/Log.h"
#include "framework/Actor.h"
#include "framework/PrimitiveComponent.h"
#include "physics/PhysicsScene.h"

DEFINE_LOG_CATEGORY_STATIC(LogProjectileMovement);

namespace
{
// Updates shorter than this (seconds) do nothing.
constexpr float MIN_TICK_TIME = 1e-6f;
} // namespace

UProjectileMovementComponent::UProjectileMovementComponent(const FObjectInitializer& Initializer) : Super(Initializer)
{
    // Asks for InitializeComponent to be called; without that call the launch speed and direction
    // would not be worked out.
    bWantsInitializeComponent = true;
}

// A ProjectileGravityScale of 0 gives no fall at all, so the projectile flies straight.
float UProjectileMovementComponent::GetGravityZ() const
{
    return float(FPhysicsSceneSettings().GravityZ) * ProjectileGravityScale;
}

FVector UProjectileMovementComponent::LimitVelocity(FVector NewVelocity) const
{
    // The clamp shortens the whole vector and keeps its direction, so a projectile at its limit
    // can still curve downwards while its speed stays at MaxSpeed.
    if (MaxSpeed > 0.f)
    {
        NewVelocity = NewVelocity.GetClampedToMaxSize(double(MaxSpeed));
    }
    return NewVelocity;
}

FVector UProjectileMovementComponent::ComputeVelocity(const FVector& InitialVelocity, float DeltaTime) const
{
    return LimitVelocity(InitialVelocity + FVector(0.0, 0.0, GetGravityZ()) * double(DeltaTime));
}

// Averaging the two velocities makes the path hardly depend on how a tick is cut. From rest with
// gravity at -980, a step of 0.1 s ends at -98 cm/s and moves -98 * 0.05 = -4.9 cm, the same as
// half g t squared. The end velocity is already limited, so MaxSpeed also shortens the move.
FVector UProjectileMovementComponent::ComputeMoveDelta(const FVector& InVelocity, float DeltaTime) const
{
    const FVector NewVelocity = ComputeVelocity(InVelocity, DeltaTime);
    return InVelocity * double(DeltaTime) + (NewVelocity - InVelocity) * (0.5 * double(DeltaTime));
}

// Works on the Velocity member, which the tick has brought up to the moment of the hit. With
// velocity (100,0,-200), normal (0,0,1), Friction 0.2 and Bounciness 0.6, the dot product is -200
// and the result (80,0,120).
FVector UProjectileMovementComponent::ComputeBounceDelta(const FHitResult& Hit, float, const FVector&) const
{
    FVector Result = Velocity;
    const FVector Normal = Hit.Normal;
    const double VDotNormal = Result | Normal;
    if (VDotNormal > 0.0)
    {
        return Result; // already moving away
    }
    // The part into the surface is turned away from it and scaled by the bounciness; the part along it loses the
    // friction's share.
    const FVector ProjectedNormal = Normal * -VDotNormal;
    // Cancels the part into the surface first, so that friction below scales only what runs along
    // it.
    Result += ProjectedNormal;
    Result *= double(FMath::Clamp(1.f - Friction, 0.f, 1.f));
    // Bounciness has no upper bound here: above 1 the projectile leaves the surface faster than it
    // came, held back only by MaxSpeed.
    Result += ProjectedNormal * double(FMath::Max(Bounciness, 0.f));
    return LimitVelocity(Result);
}

bool UProjectileMovementComponent::IsVelocityUnderSimulationThreshold() const
{
    // Compares squares to avoid a square root. The test is strict, so a threshold of 0 does not
    // stop even a velocity of zero.
    return Velocity.SizeSquared() <
           double(BounceVelocityStopSimulatingThreshold) * BounceVelocityStopSimulatingThreshold;
}

void UProjectileMovementComponent::StopSimulating(const FHitResult& HitResult)
{
    // The order matters: the zero velocity is passed on while UpdatedComponent is still set, and
    // the broadcast comes last so that listeners find the projectile already stopped.
    Velocity = FVector::ZeroVector;
    UpdateComponentVelocity();
    SetUpdatedComponent(nullptr);
    OnProjectileStop.Broadcast(HitResult);
}

void UProjectileMovementComponent::HandleImpact(const FHitResult& Hit, float TimeSlice, const FVector& MoveDelta)
{
    if (!bShouldBounce)
    {
        StopSimulating(Hit);
        return;
    }
    // Kept for the broadcast, as Velocity already holds the bounced value by then.
    const FVector OldVelocity = Velocity;
    Velocity = ComputeBounceDelta(Hit, TimeSlice, MoveDelta);
    OnProjectileBounce.Broadcast(Hit, OldVelocity);
    // A listener may have changed the velocity or the threshold.
    Velocity = LimitVelocity(Velocity);
    if (IsVelocityUnderSimulationThreshold())
    {
        StopSimulating(Hit);
    }
}

// Runs after HandleImpact, so Velocity is the bounced one while OldVelocity is from the start of
// the step. It compares this hit with the previous one, so the tick must store PreviousHitTime and
// PreviousHitNormal only afterwards.
void UProjectileMovementComponent::HandleDeflection(const FHitResult& Hit, const FVector& OldVelocity)
{
    const FVector Normal = Hit.Normal;
    // True when the last step also hit something and this one was blocked almost at its start, as
    // when resting on a floor or caught in a corner.
    const bool bMultiHit = PreviousHitTime < 1.f && Hit.Time <= UE_KINDA_SMALL_NUMBER;
    // Sliding means hitting the same surface again at once, or a direction not clearly leaving it.
    // The 0.01 margin also takes in a velocity practically parallel to the surface.
    const bool bSliding =
        (bMultiHit && PreviousHitNormal.Equals(Normal, 1e-4)) || (Velocity.GetSafeNormal() | Normal) <= 0.01;
    if (!bSliding)
    {
        return;
    }
    if (bMultiHit && (PreviousHitNormal | Normal) <= 0.0)
    {
        // In a corner of 90 degrees or less: along the crease.
        const FVector NewDir = FVector::CrossProduct(Normal, PreviousHitNormal).GetSafeNormal();
        // Projects the velocity onto the crease. Normals (0,1,0) and (1,0,0) give the direction
        // (0,0,-1), so (10,20,-30) becomes (0,0,-30). Exactly opposite normals give no direction
        // and a zero velocity, which stops the projectile under any positive threshold.
        Velocity = NewDir * (Velocity | NewDir);
        // The bounce may have reversed the motion along the crease; the projectile carries on the
        // way it was going.
        if ((OldVelocity | Velocity) < 0.0)
        {
            Velocity = -Velocity;
        }
    }
    else
    {
        Velocity = ComputeSlideVector(Velocity, 1.f, Normal, Hit);
    }
    if (IsVelocityUnderSimulationThreshold())
    {
        StopSimulating(Hit);
    }
}

void UProjectileMovementComponent::InitializeComponent()
{
    Super::InitializeComponent();
    // A NaN velocity is treated like none, so it is replaced by the forward direction.
    if (!Velocity.IsZero() && !Velocity.ContainsNaN())
    {
        if (InitialSpeed > 0.f)
        {
            // Only the direction survives: (300,400,0) with an InitialSpeed of 1000 becomes
            // (600,800,0).
            Velocity = Velocity.GetSafeNormal() * double(InitialSpeed);
        }
    }
    else if (UpdatedComponent)
    {
        Velocity = UpdatedComponent->GetForwardVector() * double(InitialSpeed);
    }
    else
    {
        Velocity = FVector::ZeroVector;
    }
    if (bRotationFollowsVelocity && UpdatedComponent && !Velocity.IsNearlyZero())
    {
        UpdatedComponent->SetWorldRotation(Velocity.ToOrientationQuat());
    }
    UpdateComponentVelocity();
}

// Expects Iterations to count the step being chosen. Halving avoids a tiny leftover: 0.06 s with a
// limit of 0.05 becomes two steps of 0.03. The last permitted step takes all that remains, so a
// 0.5 s tick without hits runs seven steps of 0.05 and one of 0.15. The lower bound keeps the step
// above zero, so time always advances.
float UProjectileMovementComponent::GetSimulationTimeStep(float RemainingTime, int32 Iterations) const
{
    if (RemainingTime > MaxSimulationTimeStep && Iterations < MaxSimulationIterations)
    {
        RemainingTime = FMath::Min(MaxSimulationTimeStep, RemainingTime * 0.5f);
    }
    return FMath::Max(MIN_TICK_TIME, RemainingTime);
}

void UProjectileMovementComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                                 FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    if (!IsValidTimeStep(DeltaTime) || !IsValid(UpdatedComponent) || Velocity.ContainsNaN())
    {
        return;
    }
    if (UpdatedPrimitive && UpdatedPrimitive->IsSimulatingPhysics())
    {
        return; // the simulation moves it
    }
    // Fetched once, before the loop, because a stop sets UpdatedComponent to null. The lambda
    // captures by reference and so sees such a change at each call.
    AActor* Owner = UpdatedComponent->GetOwner();
    const auto StillFlying = [&]
    { return IsValid(Owner) && !Owner->IsActorBeingDestroyed() && IsValid(UpdatedComponent); };
    float RemainingTime = DeltaTime;
    int32 Iterations = 0;
    while (RemainingTime >= MIN_TICK_TIME && Iterations < MaxSimulationIterations && StillFlying())
    {
        ++Iterations;
        const float TimeTick = GetSimulationTimeStep(RemainingTime, Iterations);
        RemainingTime -= TimeTick;
        const FVector OldVelocity = Velocity;
        const FVector MoveDelta = ComputeMoveDelta(OldVelocity, TimeTick);
        // Below a speed of about 0.01 the direction means little, so the present rotation is kept.
        const FQuat NewRotation = bRotationFollowsVelocity && !OldVelocity.IsNearlyZero(0.01)
                                      ? OldVelocity.ToOrientationQuat()
                                      : UpdatedComponent->GetComponentQuat();
        FHitResult Hit(1.f);
        SafeMoveUpdatedComponent(MoveDelta, NewRotation, true, Hit);
        // A hit handler may have destroyed the projectile or stopped it.
        if (!StillFlying())
        {
            return;
        }
        if (!Hit.bBlockingHit)
        {
            // A free step breaks the chain of hits; the next hit will not count as a repeated one
            // in HandleDeflection.
            PreviousHitTime = 1.f;
            // Handlers may have set a velocity of their own during the move.
            if (Velocity == OldVelocity)
            {
                Velocity = ComputeVelocity(Velocity, TimeTick);
            }
            continue;
        }
        // Gravity is added only up to the hit: a 0.05 s step blocked at 0.5 gets 0.025 s of it. A
        // hit at the very start adds none, so repeated contacts do not build up speed into the
        // surface.
        if (Velocity == OldVelocity)
        {
            Velocity =
                Hit.Time > UE_KINDA_SMALL_NUMBER ? ComputeVelocity(OldVelocity, TimeTick * Hit.Time) : OldVelocity;
        }
        // Gives up the rest of this tick but keeps Velocity and UpdatedComponent, so the next tick
        // tries again.
        if (Hit.bStartPenetrating)
        {
            UE_LOG(LogProjectileMovement, Verbose, "%s is stuck inside what it hit", GetName().c_str());
            break;
        }
        HandleImpact(Hit, TimeTick * Hit.Time, MoveDelta);
        if (!StillFlying() || HasStoppedSimulation())
        {
            break;
        }
        HandleDeflection(Hit, OldVelocity);
        if (HasStoppedSimulation())
        {
            break;
        }
        // Both members outlive the tick, so a hit at the start of the next tick can still pair
        // with this one.
        PreviousHitTime = Hit.Time;
        PreviousHitNormal = Hit.Normal;
        // Gives back the unused part of the step: a hit at 0.25 of 0.05 s returns 0.0375 s. A hit
        // at time 0 returns the whole step, so it is the iteration limit that ends the loop then.
        const float SubTickTimeRemaining = TimeTick * (1.f - Hit.Time);
        if (SubTickTimeRemaining >= MIN_TICK_TIME)
        {
            RemainingTime += SubTickTimeRemaining;
        }
    }
    UpdateComponentVelocity();
}

IMPLEMENT_DYNAMIC_DELEGATE(FOnProjectileBounceDelegate, "/Script/Engine")
IMPLEMENT_DYNAMIC_DELEGATE(FOnProjectileStopDelegate, "/Script/Engine")

IMPLEMENT_CLASS(UProjectileMovementComponent, "/Script/Engine", nullptr, CLASS_DefaultToInstanced)
{
    // Content defaults find a property by the string given here, so renaming one breaks the
    // content that names it.
    Builder.Property<&UProjectileMovementComponent::InitialSpeed>("InitialSpeed", CPF_Edit | CPF_BlueprintVisible)
        .Property<&UProjectileMovementComponent::MaxSpeed>("MaxSpeed", CPF_Edit | CPF_BlueprintVisible)
        .Property<&UProjectileMovementComponent::bRotationFollowsVelocity>("bRotationFollowsVelocity",
                                                                           CPF_Edit | CPF_BlueprintVisible)
        .Property<&UProjectileMovementComponent::bShouldBounce>("bShouldBounce", CPF_Edit | CPF_BlueprintVisible)
        .Property<&UProjectileMovementComponent::Bounciness>("Bounciness", CPF_Edit | CPF_BlueprintVisible)
        .Property<&UProjectileMovementComponent::Friction>("Friction", CPF_Edit | CPF_BlueprintVisible)
        .Property<&UProjectileMovementComponent::BounceVelocityStopSimulatingThreshold>(
            "BounceVelocityStopSimulatingThreshold", CPF_Edit | CPF_BlueprintVisible)
        .Property<&UProjectileMovementComponent::ProjectileGravityScale>("ProjectileGravityScale",
                                                                         CPF_Edit | CPF_BlueprintVisible)
        .Property<&UProjectileMovementComponent::MaxSimulationTimeStep>("MaxSimulationTimeStep", CPF_Edit)
        .Property<&UProjectileMovementComponent::MaxSimulationIterations>("MaxSimulationIterations", CPF_Edit)
        .Property<&UProjectileMovementComponent::OnProjectileBounce>("OnProjectileBounce", CPF_BlueprintAssignable)
        .Property<&UProjectileMovementComponent::OnProjectileStop>("OnProjectileStop", CPF_BlueprintAssignable)
        .Function<&UProjectileMovementComponent::StopSimulating>("StopSimulating", FUNC_BlueprintCallable | FUNC_Public,
                                                                 {"HitResult"});
}
