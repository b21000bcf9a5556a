#pragma once

#include "framework/Actor.h"
#include "rooms/Rooms.h"

// A spawn point of a room.
class ASpawnerSalle : public AActor
{
    DECLARE_CLASS(ASpawnerSalle, AActor)
  public:
    explicit ASpawnerSalle(const FObjectInitializer& Initializer);

    void BeginPlay() override;
    void Tick(float DeltaSeconds) override;

    // The room this spawn point belongs to; set in the editor only, not visible to content graphs.
    Rooms myRoom = Rooms::None;
};
