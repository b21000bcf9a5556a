#pragma once

#include "core/Math.h"
#include "plugins/fmod/FMODEventInstance.h"

class UFMODEvent;
class UObject;

// The audio plug-in's calls for content and game code.
class UFMODBlueprintStatics
{
  public:
    // Plays Event once at Transform in the world of WorldContextObject (when bAutoPlay; otherwise the instance is
    // made but not started, and the playback record says so with Value 0). Plays nothing and returns an empty
    // instance for an empty or destroyed event, or without a world.
    static FFMODEventInstance PlayEventAtLocation(UObject* WorldContextObject, UFMODEvent* Event,
                                                  const FTransform& Transform, bool bAutoPlay);
};
