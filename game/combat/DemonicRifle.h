#pragma once

#include "framework/Actor.h"

// The player's rifle class. Content subclasses it with its mesh, an ammunition component and its firing.
class ADemonicRifle : public AActor
{
    DECLARE_CLASS(ADemonicRifle, AActor)
  public:
    explicit ADemonicRifle(const FObjectInitializer& Initializer);
    ~ADemonicRifle() override;

    void BeginPlay() override;
    void Tick(float DeltaSeconds) override;
};
