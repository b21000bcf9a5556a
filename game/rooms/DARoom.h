#pragma once

#include "framework/DataAsset.h"

// The spawn numbers of a room, made as assets by content. Nothing here reads them.
class UDARoom : public UDataAsset
{
    DECLARE_CLASS(UDARoom, UDataAsset)
  public:
    float maxTimeSpawn = 0.f; // the longest time between spawns, for content
    int32 nbMobsPerRound = 0;
    int32 minNbMobsPerRound = 0;
    int32 nbMobsPerRoom = 0;
};
