#pragma once

#include "framework/SceneComponent.h"

// A point of view.
class UCameraComponent : public USceneComponent
{
    DECLARE_CLASS(UCameraComponent, USceneComponent)
  public:
    // The initializer defaults to the one NewObject is running, so derived classes need no constructor.
    explicit UCameraComponent(const FObjectInitializer& Initializer = *FObjectInitializer::Get());

    float FieldOfView = 90.f; // horizontal, degrees
    // The camera takes the rotation of its pawn's controller.
    bool bUsePawnControlRotation = false;

    void SetFieldOfView(float InFieldOfView) { FieldOfView = InFieldOfView; }
};
