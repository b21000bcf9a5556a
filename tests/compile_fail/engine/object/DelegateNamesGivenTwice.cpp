// expect: the parameter names are those of the declaration; remove them here
// Parameter names are written once, in the declaration.
#include "object/Delegate.h"
#include "object/Object.h"

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnCount, int32, Count);

#ifdef VARKENDOL_COMPILE_CONTROL
IMPLEMENT_DYNAMIC_DELEGATE(FOnCount, "/Script/CompileFail")
#else
IMPLEMENT_DYNAMIC_DELEGATE(FOnCount, "/Script/CompileFail", "Count")
#endif
