#pragma once

#include "framework/Actor.h"

class UCableComponent;

// An actor that is a cable: its root component is its cable component ("CableComponent0").
class ACableActor : public AActor
{
    DECLARE_CLASS(ACableActor, AActor)
  public:
    explicit ACableActor(const FObjectInitializer& Initializer);

    UCableComponent* CableComponent = nullptr;
};
