#pragma once

#include "framework/PrimitiveComponent.h"

// A primitive whose collision is a simple shape sized by its own properties.
class UShapeComponent : public UPrimitiveComponent
{
    DECLARE_CLASS(UShapeComponent, UPrimitiveComponent)
  public:
    // The initializer defaults to the one NewObject is running, so derived classes need no constructor.
    explicit UShapeComponent(const FObjectInitializer& Initializer = *FObjectInitializer::Get());

  protected:
    // After the shape's size changed: the body is resized.
    virtual void OnShapeChanged() { UpdateBodyShape(); }
};
