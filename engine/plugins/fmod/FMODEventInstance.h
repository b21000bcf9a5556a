#pragma once

#include "object/Containers.h"

// A playing (or ready) audio event: the number of the playback record that started it. Empty when nothing played.
struct FFMODEventInstance
{
    int32 Instance = 0;

    bool IsValid() const { return Instance != 0; }
};
