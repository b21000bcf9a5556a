#pragma once

#include "movement/MovementComponent.h"

class APawn;

// Moves a pawn; the pawn's movement input goes through it.
class UPawnMovementComponent : public UMovementComponent
{
    DECLARE_CLASS(UPawnMovementComponent, UMovementComponent)
  public:
    explicit UPawnMovementComponent(const FObjectInitializer& Initializer);

    void SetUpdatedComponent(USceneComponent* NewUpdatedComponent) override;

    // Adds to the pawn's pending movement input (a world direction times a scale).
    virtual void AddInputVector(FVector WorldVector, bool bForce = false);
    FVector GetPendingInputVector() const;
    FVector GetLastInputVector() const;
    // Returns the pending input and clears it; movement updates call this once per update.
    FVector ConsumeInputVector();

    APawn* GetPawnOwner() const { return PawnOwner; }

  protected:
    APawn* PawnOwner = nullptr;
};
