/*
 * Registers the sound asset class with reflection, adding no properties or functions.
 */
#include "framework/SoundBase.h"

IMPLEMENT_CLASS(USoundBase, "/Script/Engine", nullptr, CLASS_None) {}
