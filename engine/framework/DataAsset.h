#pragma once

#include "object/Object.h"

// An asset that only holds data: content derives from it and fills in the reflected properties.
class UDataAsset : public UObject
{
    DECLARE_CLASS(UDataAsset, UObject)
};
