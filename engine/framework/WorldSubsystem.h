#pragma once

#include "framework/Subsystem.h"

class UWorld;

// A subsystem made for each world (before any of its actors begins play) and destroyed with it. The world makes it
// inside itself; the class does not require that outer.
class UWorldSubsystem : public USubsystem
{
    DECLARE_CLASS(UWorldSubsystem, USubsystem)
  public:
    UWorld* GetWorld() const override;
};
