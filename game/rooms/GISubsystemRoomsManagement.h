#pragma once

#include "gameframework/GameInstanceSubsystem.h"

// The spawn numbers of the room flow, kept by the game instance across level changes; only content reads and
// writes them.
class UGISubsystemRoomsManagement : public UGameInstanceSubsystem
{
    DECLARE_CLASS(UGISubsystemRoomsManagement, UGameInstanceSubsystem)
  public:
    float maxTimeSpawn = 0.f;
    int32 nbMobsPerRound = 0;
    int32 minNbMobsPerRound = 0;
    int32 nbMobsPerRoom = 0;
};
