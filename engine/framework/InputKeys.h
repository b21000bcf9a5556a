#pragma once

#include "core/Name.h"

// The keys that input mappings and the input API name ("SpaceBar", "W", "LeftMouseButton", "MouseX",
// "Gamepad_LeftY", ...). A button key is down or up (value 1 or 0); an axis key carries a value.
namespace EKeys
{
bool IsValidKey(FName Key);
bool IsAxisKey(FName Key);
} // namespace EKeys
