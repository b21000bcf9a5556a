#pragma once

#include "gameframework/GameModeBase.h"
#include "object/Delegate.h"
#include "rooms/Rooms.h"

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FDelegateRoom, Rooms, _room);

// The room game mode: names the player's pawn class, counts enemies, announces the current room and measures the
// play time from the moment play begins.
class AGM_Varkendol2 : public AGameModeBase
{
    DECLARE_CLASS(AGM_Varkendol2, AGameModeBase)
  public:
    explicit AGM_Varkendol2(const FObjectInitializer& ObjectInitializer);
    ~AGM_Varkendol2() override;

    void BeginPlay() override;
    // Adds the frame time to the play time while the timer is active; the base's tick does not run.
    void Tick(float deltatime) override;

    void ActivateTimer();
    // Raises delegateRoom with the room, then makes it the current room.
    void CallOnDelegateRoom(Rooms _room);
    void DecrementNbEnnemiesAlive();
    void DesactivateTimer();
    void FlipFlopTimer();
    // One more alive and one more spawned.
    void IncrementNbEnnemiesAlive();

    FDelegateRoom delegateRoom;
    int32 nbEnnemiesAlive = 0;
    Rooms currentRoom = Rooms::None;
    int32 maxTimeToSpawn = 2; // for content; never read here
    int32 nbEnemiesSpawned = 0;
    float timerPlayTime = 0.f; // seconds
    bool isTimerActive = false;
};
