#pragma once

#include "object/Object.h"

// An audio event asset of the audio plug-in. Content names it by path; what it sounds like (and which parameters it
// declares) is authored outside the game, so here it is only an identity that plays are recorded against.
class UFMODEvent : public UObject
{
    DECLARE_CLASS(UFMODEvent, UObject)
};
