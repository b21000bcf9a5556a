#pragma once

#include "object/Reflect.h"

// The level's rooms.
DECLARE_ENUM_CLASS(Rooms, uint8, None = 0, Room1, Room2, Room3, Room4, Room5, Room6, Room7, Room8, Room9, Room10,
                   Room11, Room12, Room13, Room14, Room15, Room16, Room17, Room18)
