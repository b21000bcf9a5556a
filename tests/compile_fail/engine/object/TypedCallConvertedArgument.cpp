// expect: CArgumentsFor
// A typed call takes arguments of exactly its parameters' types: one C++ would convert silently does not compile.
#include "object/TypedFunction.h"

float Call(const TTypedFunction<float(int32, float)>& Combine, UObject* Target)
{
#ifdef VARKENDOL_COMPILE_CONTROL
    return Combine(Target, int32(2), 0.5f);
#else
    return Combine(Target, 2.5, 0.5f);
#endif
}
