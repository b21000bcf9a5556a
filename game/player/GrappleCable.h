#pragma once

#include "plugins/cable/CableActor.h"

// The grapple's cable: the type content derives its cable class from (length, segments, width, material). Its
// cable component is the root that ACableActor makes.
class AGrappleCable : public ACableActor
{
    DECLARE_CLASS(AGrappleCable, ACableActor)
  public:
    explicit AGrappleCable(const FObjectInitializer& Initializer);
};
