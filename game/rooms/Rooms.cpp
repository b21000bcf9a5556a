/*
 * Registers the Rooms enumeration with the reflection system under the game's package.
 */
#include "rooms/Rooms.h"

#include "module/VARKENDOL_Project.h"

IMPLEMENT_ENUM(Rooms, VARKENDOL_PACKAGE)
