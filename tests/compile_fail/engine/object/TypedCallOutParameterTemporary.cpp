// expect: CArgumentsFor
// An out-parameter of a typed call must be a variable of its type that the call can write back to.
#include "object/TypedFunction.h"

int32 Call(const TTypedFunction<void(float, int32&)>& Truncate, UObject* Target)
{
    int32 Whole = 0;
#ifdef VARKENDOL_COMPILE_CONTROL
    Truncate(Target, 2.5f, Whole);
#else
    Truncate(Target, 2.5f, int32(Whole));
#endif
    return Whole;
}
