#pragma once

#include "object/Object.h"

// A sound asset of the engine's own audio (not an audio-plug-in event). Nothing is heard here: playing one is
// recorded by the game instance's playback backend.
class USoundBase : public UObject
{
    DECLARE_CLASS(USoundBase, UObject)
};
