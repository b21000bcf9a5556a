#pragma once

#include "framework/Subsystem.h"

class UGameInstance;

// A subsystem made for each game instance when it initializes; it lives as long as the game instance, across level
// changes. Its outer is the game instance.
class UGameInstanceSubsystem : public USubsystem
{
    DECLARE_CLASS(UGameInstanceSubsystem, USubsystem)
  public:
    UGameInstance* GetGameInstance() const;
};
