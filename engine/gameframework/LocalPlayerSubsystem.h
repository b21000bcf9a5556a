#pragma once

#include "framework/Subsystem.h"

class ULocalPlayer;

// A subsystem made for each local player when the player is added; it lives as long as that local player. Its
// outer is the local player.
class ULocalPlayerSubsystem : public USubsystem
{
    DECLARE_CLASS(ULocalPlayerSubsystem, USubsystem)
  public:
    ULocalPlayer* GetLocalPlayer() const;
};
