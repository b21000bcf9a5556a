#pragma once

#include "framework/Character.h"
#include "movement/CharacterMovementComponent.h"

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

    // Exposed for tests of the steps movement code builds on.
    using UCharacterMovementComponent::PhysCustom;

  protected:
    void OnMovementModeChanged(EMovementMode PreviousMovementMode, uint8 PreviousCustomMode) override
    {
        Super::OnMovementModeChanged(PreviousMovementMode, PreviousCustomMode);
        ModeChanges.push_back({PreviousMovementMode, PreviousCustomMode, MovementMode, CustomMovementMode});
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
