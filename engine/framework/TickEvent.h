#pragma once

#include "object/Object.h"
#include "object/ParamBlock.h"

// Raises a per-frame content event ("ReceiveTick") with the time step, only when content gives it a body: most
// actors and components have none, and building a parameter block for nothing each frame costs more than the tick.
inline void RaiseTickEvent(UObject* Object, FName EventName, float DeltaSeconds)
{
    UFunction* Function = Object->FindFunction(EventName);
    if (!Function || (!Function->ScriptBody && !Function->NativeFunc))
    {
        return;
    }
    FParamBlock Block(Function);
    Block.SetParams(DeltaSeconds);
    Object->ProcessEvent(Function, Block.Data());
}
