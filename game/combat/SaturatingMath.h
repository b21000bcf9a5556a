#pragma once

#include "object/Containers.h"

#include <algorithm>
#include <limits>

// 32-bit signed arithmetic that stops at the limits instead of overflowing, for counts content may push there.
namespace SaturatingMath
{
inline int32 Clamp(int64 Value)
{
    return int32(std::clamp<int64>(Value, std::numeric_limits<int32>::min(), std::numeric_limits<int32>::max()));
}
inline int32 Add(int32 A, int32 B)
{
    return Clamp(int64(A) + int64(B));
}
inline int32 Subtract(int32 A, int32 B)
{
    return Clamp(int64(A) - int64(B));
}
inline int32 Multiply(int32 A, int32 B)
{
    return Clamp(int64(A) * int64(B));
}
} // namespace SaturatingMath
