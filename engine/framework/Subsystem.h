#pragma once

#include "object/Object.h"

class FSubsystemCollection;

// An object that the engine makes once for each owner of its kind (game instance, world, local player) and that
// lives as long as that owner. Subclasses are found by class: every native, non-abstract subclass of a subsystem
// base gets one object per owner.
class USubsystem : public UObject
{
    DECLARE_CLASS(USubsystem, UObject)
  public:
    // Runs once, right after the owner made this subsystem; the collection is the owner's.
    virtual void Initialize(FSubsystemCollection& Collection);
    // Runs once, when the owner goes away, before the subsystem is destroyed.
    virtual void Deinitialize();
};
