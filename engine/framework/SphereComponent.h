#pragma once

#include "framework/ShapeComponent.h"

class USphereComponent : public UShapeComponent
{
    DECLARE_CLASS(USphereComponent, UShapeComponent)
  public:
    // The initializer defaults to the one NewObject is running, so derived classes need no constructor.
    explicit USphereComponent(const FObjectInitializer& Initializer = *FObjectInitializer::Get());

    float SphereRadius = 32.f; // centimetres, before scale

    // In a constructor: sets the radius.
    void InitSphereRadius(float InSphereRadius) { SphereRadius = InSphereRadius; }
    void SetSphereRadius(float InSphereRadius, bool bUpdateOverlaps = true);
    float GetUnscaledSphereRadius() const { return SphereRadius; }
    // The radius times the smallest component scale.
    float GetScaledSphereRadius() const;
    FCollisionShape GetCollisionShape(float Inflation = 0.f) const override;
};
