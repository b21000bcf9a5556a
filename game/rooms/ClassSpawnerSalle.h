#pragma once

#include "framework/Actor.h"
#include "rooms/Rooms.h"

class AGM_Varkendol2;

// The spawner of a room: state of content's room flow. Nothing here fills it in.
class AClassSpawnerSalle : public AActor
{
    DECLARE_CLASS(AClassSpawnerSalle, AActor)
  public:
    explicit AClassSpawnerSalle(const FObjectInitializer& Initializer);

    void BeginPlay() override;
    void Tick(float DeltaSeconds) override;

    // The room game mode, set by content.
    AGM_Varkendol2* myGameModeVarkendol = nullptr;
    bool start = false;
    int32 currentRound = 0;
    // The room this spawner serves; chosen on each placed spawner, read-only to content graphs.
    Rooms myRoom = Rooms::None;
};
