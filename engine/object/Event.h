#pragma once

#include "object/Object.h"
#include "object/ObjectObserver.h"
#include "object/ParamBlock.h"

// Raises an event implemented by content: fills a parameter block in declaration order, looks the function up by
// name on the object's own class (so a content implementation is found) and processes it. Does nothing when the
// object has no such function, and builds no block when nothing would see it (no body and no observer).
template <typename... TArgs> void RaiseEvent(UObject* Object, FName EventName, const TArgs&... Args)
{
    if (!Object)
    {
        return;
    }
    UFunction* Function = Object->FindFunction(EventName);
    if (!Function)
    {
        return;
    }
    if (!Function->ScriptBody && !Function->NativeFunc && !ObjectObservers::GAnyObserver)
    {
        // Nothing would see the block, so none is built; the values must still fit the parameters.
        FParamBlock::CheckParams<TArgs...>(Function);
        return;
    }
    if constexpr (sizeof...(TArgs) == 0)
    {
        Object->ProcessEvent(Function, nullptr);
    }
    else
    {
        FParamBlock Block(Function);
        Block.SetParams(Args...);
        Object->ProcessEvent(Function, Block.Data());
    }
}
