#pragma once

#include "core/Math.h"
#include "object/Reflect.h"

// The math types as reflected structures of "/Script/CoreUObject".
DECLARE_STRUCT(FVector)
DECLARE_STRUCT(FVector2D)
DECLARE_STRUCT(FRotator)
DECLARE_STRUCT(FQuat)
DECLARE_STRUCT(FTransform)
