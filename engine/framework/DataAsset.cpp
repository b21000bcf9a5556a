/*
 * Registers the data asset base class, which adds no reflected properties itself.
 */
#include "framework/DataAsset.h"

IMPLEMENT_CLASS(UDataAsset, "/Script/Engine", nullptr, CLASS_None) {}
