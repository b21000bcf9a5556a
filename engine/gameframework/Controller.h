#pragma once

#include "framework/Actor.h"

class APawn;

// Controls a pawn: holds the control rotation (where the pawn looks) and possesses one pawn at a time.
class AController : public AActor
{
    DECLARE_CLASS(AController, AActor)
  public:
    explicit AController(const FObjectInitializer& Initializer);

    // Takes control of InPawn: releases the pawn it had, takes InPawn from its former controller, tells the pawn
    // (PossessedBy), then turns the control rotation to the pawn's rotation. Null or an invalid pawn: nothing.
    void Possess(APawn* InPawn);
    // Releases the pawn; nothing without one.
    void UnPossess();

    APawn* GetPawn() const { return Pawn; }
    template <typename T> T* GetPawn() const { return Cast<T>(Pawn); }

    virtual FRotator GetControlRotation() const { return ControlRotation; }
    virtual void SetControlRotation(const FRotator& NewRotation);
    // Whether a player at this machine (or the machine itself) controls it.
    virtual bool IsLocalController() const { return true; }
    bool IsLocalPlayerController() const;

    void Destroyed() override;

    FRotator ControlRotation;
    APawn* Pawn = nullptr;

  protected:
    virtual void OnPossess(APawn* InPawn);
    virtual void OnUnPossess();
};
