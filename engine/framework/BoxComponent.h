#pragma once

#include "framework/ShapeComponent.h"

class UBoxComponent : public UShapeComponent
{
    DECLARE_CLASS(UBoxComponent, UShapeComponent)
  public:
    // The initializer defaults to the one NewObject is running, so derived classes need no constructor.
    explicit UBoxComponent(const FObjectInitializer& Initializer = *FObjectInitializer::Get());

    FVector BoxExtent = FVector(32.0, 32.0, 32.0); // half size in centimetres, before scale

    // In a constructor: sets the extent.
    void InitBoxExtent(const FVector& InBoxExtent) { BoxExtent = InBoxExtent; }
    void SetBoxExtent(const FVector& InBoxExtent, bool bUpdateOverlaps = true);
    FVector GetUnscaledBoxExtent() const { return BoxExtent; }
    FVector GetScaledBoxExtent() const;
    FCollisionShape GetCollisionShape(float Inflation = 0.f) const override;
};
