#pragma once

#include "framework/Actor.h"

class APlayerController;
class UCameraComponent;

// The point of view of one player controller: its view target's camera component (the first active one), or,
// without one, the view target's eyes. Read at once, so it follows the camera as it moves and turns.
class APlayerCameraManager : public AActor
{
    DECLARE_CLASS(APlayerCameraManager, AActor)
  public:
    explicit APlayerCameraManager(const FObjectInitializer& Initializer);

    // Limits of the view rotation, degrees.
    float ViewPitchMin = -89.9f;
    float ViewPitchMax = 89.9f;
    float DefaultFOV = 90.f; // degrees, without a camera component

    APlayerController* PCOwner = nullptr;

    void InitializeFor(APlayerController* PC);

    FVector GetCameraLocation() const;
    FRotator GetCameraRotation() const;
    // Horizontal field of view, degrees.
    float GetFOVAngle() const;

    AActor* GetViewTarget() const;
    // Null looks through the owning controller.
    void SetViewTarget(AActor* NewViewTarget);

    // Adds DeltaRotation to OutViewRotation and keeps its pitch within the limits (yaw and roll are normalized).
    virtual void ProcessViewRotation(float DeltaTime, FRotator& OutViewRotation, const FRotator& DeltaRotation);
    // Turns the view target's cameras that use the pawn's control rotation to it.
    void UpdateViewTargetCameras();

    AActor* ViewTarget = nullptr;

  private:
    UCameraComponent* FindViewCamera() const;
};
