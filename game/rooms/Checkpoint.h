#pragma once

#include "framework/Actor.h"

class UStaticMeshComponent;

// A named place in a level. When play begins it registers itself by its name with the checkpoint subsystem of its
// world, where content finds it.
class ACheckpoint : public AActor
{
    DECLARE_CLASS(ACheckpoint, AActor)
  public:
    explicit ACheckpoint(const FObjectInitializer& Initializer);

    // Runs the base's begin play (content's begin-play event included), then registers with the world's
    // checkpoint subsystem; without one it registers nowhere.
    void BeginPlay() override;
    void Tick(float DeltaSeconds) override;

    // The key in the checkpoint table; set on each placed checkpoint.
    FString cpName;
    // Where content spawns the player; not the root component.
    UStaticMeshComponent* spawnPos = nullptr;
};
