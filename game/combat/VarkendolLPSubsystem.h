#pragma once

#include "gameframework/LocalPlayerSubsystem.h"

// An integer kept for content, one per local player.
class UVarkendolLPSubsystem : public ULocalPlayerSubsystem
{
    DECLARE_CLASS(UVarkendolLPSubsystem, ULocalPlayerSubsystem)
  public:
    // Content's; no native code reads or writes it.
    int32 SG_Ammo = 123;
};
