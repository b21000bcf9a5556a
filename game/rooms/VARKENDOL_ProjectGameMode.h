#pragma once

#include "gameframework/GameModeBase.h"

// The plain game mode: names the player's pawn class and nothing else.
class AVARKENDOL_ProjectGameMode : public AGameModeBase
{
    DECLARE_CLASS(AVARKENDOL_ProjectGameMode, AGameModeBase)
  public:
    explicit AVARKENDOL_ProjectGameMode(const FObjectInitializer& ObjectInitializer);
};
