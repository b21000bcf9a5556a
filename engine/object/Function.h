#pragma once

#include "object/Struct.h"

#include <functional>

class UObject;
class UClass;
struct FFrame;

// The entry point of a native function: reads the parameters from the frame, runs the body, writes the result.
using FNativeFuncPtr = void (*)(UObject* Context, FFrame& Stack, void* Result);

// A body given by content: runs with the object and the call's parameter block.
using FScriptBody = std::function<void(UObject* Self, void* Parms)>;

// A reflected function or delegate signature. Its properties are its parameters in declaration order, the result
// last under the name "ReturnValue"; together they lay out the parameter block.
class UFunction : public UStruct
{
  public:
    UFunction(FName InName, UField* InOuter, EFunctionFlags InFlags, UFunction* InSuperFunction = nullptr);

    EFunctionFlags FunctionFlags = FUNC_None;
    FNativeFuncPtr NativeFunc = nullptr;
    FScriptBody ScriptBody;

    bool HasAnyFunctionFlags(EFunctionFlags Flags) const { return (FunctionFlags & Flags) != 0; }
    bool HasAllFunctionFlags(EFunctionFlags Flags) const { return (FunctionFlags & Flags) == Flags; }
    UClass* GetOwnerClass() const { return OwnerClass; }
    // The function this one overrides (a content implementation of a native event), or null.
    UFunction* GetSuperFunction() const { return static_cast<UFunction*>(SuperStruct); }

    // Parameters, the result included, in declaration order (a content override uses those of its super).
    const std::vector<FProperty*>& GetParams() const { return Params; }
    int32 NumParms() const { return int32(Params.size()); }
    int32 ParmsSize() const { return PropertiesSize; }
    FProperty* GetReturnProperty() const { return ReturnProperty; }
    int32 GetReturnValueOffset() const { return ReturnProperty ? ReturnProperty->GetOffset() : -1; }

    // Adds the next parameter at the next aligned offset of the block.
    FProperty* AddParam(std::unique_ptr<FProperty> Param);
    // Whether this function's parameters match a signature's, kind by kind.
    bool IsSignatureCompatibleWith(const UFunction* Signature) const;

    // Calls the content body or the native body with a prepared block; does nothing when there is neither.
    void Invoke(UObject* Object, void* Parms) const;

    // Whether every parameter is plain bytes, so a block needs no per-parameter construction.
    bool HasOnlyPlainParams() const { return bPlainParams; }

  private:
    std::vector<FProperty*> Params;
    FProperty* ReturnProperty = nullptr;
    UClass* OwnerClass = nullptr;
    bool bPlainParams = true;
};

// One call of a native function: the parameter block and the next parameter to read.
struct FFrame
{
    FFrame(const UFunction* InNode, void* InLocals) : Node(InNode), Locals(static_cast<uint8*>(InLocals)) {}

    // The address of the next parameter in the block (null when the caller gave no block) and steps past it.
    void* StepParam()
    {
        const std::vector<FProperty*>& Params = Node->GetParams();
        if (NextParam >= int32(Params.size()))
        {
            return nullptr;
        }
        FProperty* Param = Params[NextParam++];
        if (Param->HasAnyPropertyFlags(CPF_ReturnParm))
        {
            return nullptr;
        }
        return Locals ? Param->ContainerPtrToValuePtr(Locals) : nullptr;
    }
    // Steps past every parameter that was not read.
    void Finish() { NextParam = Node->NumParms(); }

    const UFunction* Node = nullptr;
    uint8* Locals = nullptr;
    int32 NextParam = 0;
};

inline void UFunction::Invoke(UObject* Object, void* Parms) const
{
    if (ScriptBody)
    {
        ScriptBody(Object, Parms);
        return;
    }
    if (NativeFunc)
    {
        FFrame Stack(this, Parms);
        void* Result = Parms && ReturnProperty ? ReturnProperty->ContainerPtrToValuePtr(Parms) : nullptr;
        NativeFunc(Object, Stack, Result);
    }
}
