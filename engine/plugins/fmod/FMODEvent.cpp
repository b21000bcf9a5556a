#include "plugins/fmod/FMODEvent.h"

IMPLEMENT_CLASS(UFMODEvent, "/Script/FMODStudio", nullptr, CLASS_None) {}
