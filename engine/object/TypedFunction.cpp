/*
 * Lists the function's parameters as types and names, then ends the program, when a typed call
 * does not fit it.
 */
#include "object/TypedFunction.h"

#include <string>

void Reflection::FailTypedFunction(const UFunction& Function)
{
    std::string Params;
    for (const FProperty* Param : Function.GetParams())
    {
        Params += (Params.empty() ? "" : ", ") + Param->GetCPPType() + " " + Param->GetName();
    }
    Fail(Function.GetPathName() + " (" + Params +
         ") does not take the arguments and result of the typed call bound to it");
}
