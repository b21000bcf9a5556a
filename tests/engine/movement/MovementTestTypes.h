#pragma once

#include "engine/framework/CollisionTestTypes.h"
#include "gameframework/Character.h"
#include "gameframework/CharacterMovementComponent.h"
#include "movement/ProjectileMovementComponent.h"

#include <utility>
#include <vector>

#define MOVEMENT_TEST_PACKAGE "/Script/MovementTests"

// A character movement that records its mode changes as (previous mode, previous custom mode).
class URecordingCharacterMovement : public UCharacterMovementComponent
{
    DECLARE_CLASS(URecordingCharacterMovement, UCharacterMovementComponent)
  public:
    explicit URecordingCharacterMovement(const FObjectInitializer& Initializer) : Super(Initializer) {}

    struct FModeChange
    {
        EMovementMode PreviousMode;
        uint8 PreviousCustomMode;
        EMovementMode ModeSeen;
        uint8 CustomModeSeen;
    };
    std::vector<FModeChange> ModeChanges;
    // Each state update before movement: its time step and where the updated component was then.
    std::vector<std::pair<float, FVector>> StateUpdates;

    // Exposed for tests of the steps movement code builds on.
    using UCharacterMovementComponent::PhysCustom;

  protected:
    void OnMovementModeChanged(EMovementMode PreviousMovementMode, uint8 PreviousCustomMode) override
    {
        Super::OnMovementModeChanged(PreviousMovementMode, PreviousCustomMode);
        ModeChanges.push_back({PreviousMovementMode, PreviousCustomMode, MovementMode, CustomMovementMode});
    }
    void UpdateCharacterStateBeforeMovement(float DeltaSeconds) override
    {
        Super::UpdateCharacterStateBeforeMovement(DeltaSeconds);
        StateUpdates.emplace_back(DeltaSeconds, UpdatedComponent->GetComponentLocation());
    }
};

// A character moving with the recording movement.
class AMovementTestCharacter : public ACharacter
{
    DECLARE_CLASS(AMovementTestCharacter, ACharacter)
  public:
    explicit AMovementTestCharacter(const FObjectInitializer& Initializer)
        : Super(Initializer.SetDefaultSubobjectClass<URecordingCharacterMovement>(
              ACharacter::CharacterMovementComponentName))
    {
    }
    URecordingCharacterMovement* Movement() const { return GetCharacterMovement<URecordingCharacterMovement>(); }
};

// A sphere of radius 5 moved by a projectile movement; records its hits (as its base does) and the movement's
// bounces and stop.
class AProjectileTestActor : public ACollisionSphereActor
{
    DECLARE_CLASS(AProjectileTestActor, ACollisionSphereActor)
  public:
    explicit AProjectileTestActor(const FObjectInitializer& Initializer);

    void BeginPlay() override;
    void OnBounce(const FHitResult& ImpactResult, const FVector& ImpactVelocity);
    void OnStop(const FHitResult& ImpactResult);

    UProjectileMovementComponent* Projectile = nullptr;
    // When set, BeginPlay gives it to the movement (as the grapple hook does with its own velocity).
    FVector BeginPlayVelocity;
    std::vector<FVector> BounceVelocities; // the velocity before each bounce
    int32 Stops = 0;
};
