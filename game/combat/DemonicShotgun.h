#pragma once

#include "framework/Actor.h"

// The player's shotgun class. Content subclasses it with its mesh, an ammunition component and its firing.
class ADemonicShotgun : public AActor
{
    DECLARE_CLASS(ADemonicShotgun, AActor)
  public:
    explicit ADemonicShotgun(const FObjectInitializer& Initializer);
    ~ADemonicShotgun() override;

    void BeginPlay() override;
    void Tick(float DeltaSeconds) override;
};
