#pragma once

#include "framework/ShapeComponent.h"

// A capsule standing along its Z axis. The half height runs from the centre to the tip of a cap and is never
// below the radius.
class UCapsuleComponent : public UShapeComponent
{
    DECLARE_CLASS(UCapsuleComponent, UShapeComponent)
  public:
    // The initializer defaults to the one NewObject is running, so derived classes need no constructor.
    explicit UCapsuleComponent(const FObjectInitializer& Initializer = *FObjectInitializer::Get());

    float CapsuleHalfHeight = 44.f; // centimetres, before scale
    float CapsuleRadius = 22.f;     // centimetres, before scale

    // In a constructor: sets the size (the half height raised to the radius when below it).
    void InitCapsuleSize(float InRadius, float InHalfHeight);
    void SetCapsuleSize(float InRadius, float InHalfHeight, bool bUpdateOverlaps = true);
    void SetCapsuleRadius(float InRadius, bool bUpdateOverlaps = true);
    void SetCapsuleHalfHeight(float InHalfHeight, bool bUpdateOverlaps = true);
    float GetUnscaledCapsuleRadius() const { return CapsuleRadius; }
    float GetUnscaledCapsuleHalfHeight() const { return CapsuleHalfHeight; }
    // The radius times the smaller of the X and Y scales.
    float GetScaledCapsuleRadius() const;
    // The half height times the Z scale.
    float GetScaledCapsuleHalfHeight() const;
    FCollisionShape GetCollisionShape(float Inflation = 0.f) const override;
};
