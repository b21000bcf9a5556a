// expect: CFixedOffsetMember
// A member reached through a virtual base has no fixed offset and cannot be reflected.
#include "object/Reflect.h"

struct FBase
{
    int32 Count = 0;
};

struct FDerived : virtual FBase
{
    int32 Own = 0;
};

int32 Where()
{
#ifdef VARKENDOL_COMPILE_CONTROL
    return Reflection::MemberOffset<FDerived, &FDerived::Own>();
#else
    return Reflection::MemberOffset<FDerived, &FBase::Count>();
#endif
}
