/*
 * Carries out the moves of a movement component on its updated component. Moves go through
 * MoveUpdatedComponent; SafeMoveUpdatedComponent adds a way out of a starting penetration, using
 * GetPenetrationAdjustment and ResolvePenetration, and one retry. SlideAlongSurface builds on that
 * to spend what is left of a blocked move along the surface, with TwoWallAdjust redirecting it at
 * a second one. The hit result links these steps: each move overwrites it and the next step reads
 * it.
 */
#include "movement/MovementComponent.h"

#include "core/Log.h"
#include "core/LogOnce.h"
#include "framework/Actor.h"
#include "framework/PrimitiveComponent.h"
#include "framework/World.h"

DEFINE_LOG_CATEGORY_STATIC(LogMovement);

namespace
{
// The place a resolved penetration is tested at is grown by this (cm), so that it is clear of what it left.
constexpr float PenetrationOverlapCheckInflation = 0.1f;
} // namespace

UMovementComponent::UMovementComponent(const FObjectInitializer& Initializer) : Super(Initializer)
{
    PrimaryComponentTick.bCanEverTick = true;
}

void UMovementComponent::SetUpdatedComponent(USceneComponent* NewUpdatedComponent)
{
    UpdatedComponent = IsValid(NewUpdatedComponent) ? NewUpdatedComponent : nullptr;
    // Derived here so that the two pointers stay in step; ResolvePenetration takes its collision
    // shape and settings from UpdatedPrimitive.
    UpdatedPrimitive = Cast<UPrimitiveComponent>(UpdatedComponent);
}

void UMovementComponent::OnRegister()
{
    Super::OnRegister();
    USceneComponent* NewUpdated = UpdatedComponent;
    if (!NewUpdated && bAutoRegisterUpdatedComponent)
    {
        if (AActor* Owner = GetOwner())
        {
            NewUpdated = Owner->GetRootComponent();
        }
    }
    // Called even when UpdatedComponent was set beforehand, because this is what fills
    // UpdatedPrimitive.
    SetUpdatedComponent(NewUpdated);
}

bool UMovementComponent::IsValidTimeStep(float DeltaTime)
{
    // NaN fails the first comparison and infinity the second; NaN also differs from 0, so both
    // reach the warning below.
    if (DeltaTime > 0.f && FMath::IsFinite(double(DeltaTime)))
    {
        return true;
    }
    if (DeltaTime != 0.f)
    {
        // One flag for the whole process, so a bad step repeated every frame, or by many
        // components, logs a single line.
        static FLogOnce Once;
        if (Once.First())
        {
            UE_LOG(LogMovement, Warning, "Movement update with a time step of %g s refused", double(DeltaTime));
        }
    }
    return false;
}

bool UMovementComponent::MoveUpdatedComponent(const FVector& Delta, const FQuat& NewRotation, bool bSweep,
                                              FHitResult* OutHit, ETeleportType Teleport)
{
    if (!IsValid(UpdatedComponent))
    {
        // Callers read the hit without checking for a component, so it must not keep the result of
        // an earlier move.
        if (OutHit)
        {
            *OutHit = FHitResult(1.f);
        }
        return false;
    }
    return UpdatedComponent->MoveComponent(Delta, NewRotation, bSweep, OutHit, Teleport);
}

bool UMovementComponent::SafeMoveUpdatedComponent(const FVector& Delta, const FQuat& NewRotation, bool bSweep,
                                                  FHitResult& OutHit, ETeleportType Teleport)
{
    bool bMoved = MoveUpdatedComponent(Delta, NewRotation, bSweep, &OutHit, Teleport);
    // The move raises hit notifications, whose handlers may destroy the component, so it is
    // checked again.
    if (OutHit.bStartPenetrating && IsValid(UpdatedComponent))
    {
        // When no way out is found, OutHit still describes the penetration, which tells the caller
        // that the move began stuck.
        if (ResolvePenetration(GetPenetrationAdjustment(OutHit), OutHit, NewRotation))
        {
            bMoved = MoveUpdatedComponent(Delta, NewRotation, bSweep, &OutHit, Teleport);
        }
    }
    return bMoved;
}

bool UMovementComponent::SafeMoveUpdatedComponent(const FVector& Delta, const FRotator& NewRotation, bool bSweep,
                                                  FHitResult& OutHit, ETeleportType Teleport)
{
    return SafeMoveUpdatedComponent(Delta, NewRotation.Quaternion(), bSweep, OutHit, Teleport);
}

FVector UMovementComponent::GetPenetrationAdjustment(const FHitResult& Hit) const
{
    if (!Hit.bStartPenetrating)
    {
        return FVector::ZeroVector;
    }
    // A depth of 2 gives a move of 2.125 cm along the normal. A negative depth counts as 0, which
    // still leaves the pullback of 0.125.
    return Hit.Normal * double(FMath::Max(0.f, Hit.PenetrationDepth) + PenetrationPullbackDistance);
}

bool UMovementComponent::ResolvePenetration(const FVector& Adjustment, const FHitResult& Hit, const FQuat& NewRotation)
{
    // The overlap test below needs a primitive's shape and collision settings, so other scene
    // components are not resolved.
    if (Adjustment.IsNearlyZero() || !UpdatedPrimitive)
    {
        return false;
    }
    const FVector Before = UpdatedComponent->GetComponentLocation();
    // Judged by location, not by a move's return value: a sweep that stops partway returns false
    // but has still made progress.
    const auto MovedAt = [&] { return !UpdatedComponent->GetComponentLocation().Equals(Before, 1e-6); };
    UWorld* World = GetWorld();
    const FCollisionSettings Settings = UpdatedPrimitive->GetCollisionSettings();
    FCollisionQueryParams Params(NAME_None, false, GetOwner());
    // The growth of 0.1 is less than the pullback of 0.125, so the surface just left does not
    // count as an overlap.
    const bool bEncroached = World && World->OverlapBlockingTestByChannel(
                                          Hit.TraceStart + Adjustment, NewRotation, Settings.ObjectType,
                                          UpdatedPrimitive->GetCollisionShape(PenetrationOverlapCheckInflation), Params,
                                          FCollisionResponseParams(Settings.Responses));
    if (!bEncroached)
    {
        MoveUpdatedComponent(Adjustment, NewRotation, false, nullptr, ETeleportType::TeleportPhysics);
        return MovedAt();
    }
    // Sweep out as far as possible; when that is stuck too, combine the two ways out, then try the way out with
    // the attempted move.
    FHitResult SweepHit(1.f);
    MoveUpdatedComponent(Adjustment, NewRotation, true, &SweepHit, ETeleportType::TeleportPhysics);
    if (!MovedAt() && SweepHit.bStartPenetrating)
    {
        const FVector Second = GetPenetrationAdjustment(SweepHit);
        const FVector Combined = Adjustment + Second;
        // Two different ways out, as in a corner, are added: (2, 0, 0) and (0, 1, 0) give (2, 1,
        // 0). An equal second one shows no new direction and is not tried.
        if (Second != Adjustment && !Combined.IsNearlyZero())
        {
            MoveUpdatedComponent(Combined, NewRotation, true, nullptr, ETeleportType::TeleportPhysics);
        }
    }
    if (!MovedAt())
    {
        const FVector MoveDelta = Hit.TraceEnd - Hit.TraceStart;
        if (!MoveDelta.IsNearlyZero())
        {
            MoveUpdatedComponent(Adjustment + MoveDelta, NewRotation, true, nullptr, ETeleportType::TeleportPhysics);
        }
    }
    return MovedAt();
}

float UMovementComponent::SlideAlongSurface(const FVector& Delta, float Time, const FVector& Normal, FHitResult& Hit,
                                            bool bHandleImpact)
{
    if (!Hit.bBlockingHit || !IsValid(UpdatedComponent))
    {
        return 0.f;
    }
    // Copied because callers may pass Hit.Normal itself, which the moves below overwrite, and
    // TwoWallAdjust needs the first surface's normal.
    const FVector OldHitNormal = Normal;
    FVector SlideDelta = ComputeSlideVector(Delta, Time, Normal, Hit);
    // A move straight into the surface projects to zero and ends here, as does a slide that would
    // turn back.
    if ((SlideDelta | Delta) <= 0.0)
    {
        return 0.f;
    }
    const FQuat Rotation = UpdatedComponent->GetComponentQuat();
    SafeMoveUpdatedComponent(SlideDelta, Rotation, true, Hit);
    const float FirstHitPercent = Hit.Time;
    float PercentTimeApplied = FirstHitPercent;
    if (Hit.IsValidBlockingHit())
    {
        if (bHandleImpact)
        {
            // Called before TwoWallAdjust rewrites SlideDelta, so the handler gets the move that
            // was attempted.
            HandleImpact(Hit, FirstHitPercent * Time, SlideDelta);
        }
        TwoWallAdjust(SlideDelta, Hit, OldHitNormal);
        // Only a second move of some length that does not turn back.
        if (!SlideDelta.IsNearlyZero(1e-3) && (SlideDelta | Delta) > 0.0 && IsValid(UpdatedComponent))
        {
            SafeMoveUpdatedComponent(SlideDelta, Rotation, true, Hit);
            // The second move covers only what the first left: stops at 0.4 and then 0.5 give 0.5
            // * 0.6 = 0.3, a total of 0.7.
            const float SecondHitPercent = Hit.Time * (1.f - FirstHitPercent);
            PercentTimeApplied += SecondHitPercent;
            if (bHandleImpact && Hit.bBlockingHit)
            {
                HandleImpact(Hit, SecondHitPercent * Time, SlideDelta);
            }
        }
    }
    return FMath::Clamp(PercentTimeApplied, 0.f, 1.f);
}

FVector UMovementComponent::ComputeSlideVector(const FVector& Delta, float Time, const FVector& Normal,
                                               const FHitResult&) const
{
    // With Delta (10, 0, -10), an upward normal and Time 0.5, the result is (5, 0, 0): the part
    // into the surface is lost, not turned into speed along it.
    return FVector::VectorPlaneProject(Delta, Normal) * double(Time);
}

void UMovementComponent::TwoWallAdjust(FVector& OutDelta, const FHitResult& Hit, const FVector& OldHitNormal) const
{
    const FVector DesiredDir = OutDelta;
    const FVector HitNormal = Hit.Normal;
    FVector Delta;
    if ((OldHitNormal | HitNormal) <= 0.0)
    {
        // A corner of 90 degrees or less: along the crease.
        const FVector NewDir = FVector::CrossProduct(HitNormal, OldHitNormal).GetSafeNormal();
        // Keeps the part of the move along the crease, for the time left. With a vertical crease,
        // a move of (6, 0, 4) and a hit at 0.25, this gives (0, 0, 3). NewDir enters twice, so the
        // cross product's sign does not matter. Directly opposed walls have no crease and give
        // zero.
        Delta = NewDir * ((DesiredDir | NewDir) * (1.0 - double(Hit.Time)));
        if ((DesiredDir | Delta) < 0.0)
        {
            Delta = -Delta;
        }
    }
    else
    {
        Delta = ComputeSlideVector(DesiredDir, 1.f - Hit.Time, HitNormal, Hit);
        // Sliding on the second wall would lead back against the move, so it stops rather than
        // jitter between the two.
        if ((Delta | DesiredDir) <= 0.0)
        {
            Delta = FVector::ZeroVector;
        }
        else if (FMath::Abs((HitNormal | OldHitNormal) - 1.0) < UE_KINDA_SMALL_NUMBER)
        {
            // The same wall again after sliding along it: nudge away from it.
            Delta += HitNormal * 0.01;
        }
    }
    OutDelta = Delta;
}

void UMovementComponent::HandleImpact(const FHitResult&, float, const FVector&) {}

void UMovementComponent::UpdateComponentVelocity()
{
    if (IsValid(UpdatedComponent))
    {
        // Hands over the stored Velocity as it is, so call this after changing Velocity.
        UpdatedComponent->ComponentVelocity = Velocity;
    }
}

IMPLEMENT_CLASS(UMovementComponent, "/Script/Engine", nullptr, CLASS_Abstract | CLASS_DefaultToInstanced)
{
    Builder.Property<&UMovementComponent::UpdatedComponent>("UpdatedComponent", CPF_BlueprintVisible)
        .Property<&UMovementComponent::UpdatedPrimitive>("UpdatedPrimitive", CPF_BlueprintVisible)
        .Property<&UMovementComponent::Velocity>("Velocity", CPF_Edit | CPF_BlueprintVisible)
        .Property<&UMovementComponent::bAutoRegisterUpdatedComponent>("bAutoRegisterUpdatedComponent", CPF_Edit)
        .Function<&UMovementComponent::StopMovementImmediately>("StopMovementImmediately",
                                                                FUNC_BlueprintCallable | FUNC_Public, {});
}
