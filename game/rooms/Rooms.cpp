#include "rooms/Rooms.h"

#include "module/VARKENDOL_Project.h"

IMPLEMENT_ENUM(Rooms, VARKENDOL_PACKAGE,
               {{"None", 0},
                {"Room1", 1},
                {"Room2", 2},
                {"Room3", 3},
                {"Room4", 4},
                {"Room5", 5},
                {"Room6", 6},
                {"Room7", 7},
                {"Room8", 8},
                {"Room9", 9},
                {"Room10", 10},
                {"Room11", 11},
                {"Room12", 12},
                {"Room13", 13},
                {"Room14", 14},
                {"Room15", 15},
                {"Room16", 16},
                {"Room17", 17},
                {"Room18", 18}})
