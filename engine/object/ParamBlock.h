#pragma once

#include "object/Function.h"
#include "object/Reflect.h"

#include <cstring>
#include <type_traits>

// The parameter block of one call: laid out from the function's parameter properties, each value initialised and
// destroyed through its property. Blocks up to 1 KiB live inline (every engine and game signature fits, the hit
// events' blocks with their hit result included), so a call allocates nothing.
class FParamBlock
{
  public:
    explicit FParamBlock(const UFunction* InFunction);
    ~FParamBlock();
    FParamBlock(const FParamBlock&) = delete;
    FParamBlock& operator=(const FParamBlock&) = delete;

    // Null when the function has no parameters.
    void* Data() { return Function->NumParms() ? Memory : nullptr; }
    const void* Data() const { return Function->NumParms() ? Memory : nullptr; }
    const UFunction* GetFunction() const { return Function; }

    void* GetParamAddress(int32 Index) { return Function->GetParams()[size_t(Index)]->ContainerPtrToValuePtr(Memory); }

    // Stores a native value into parameter Index. A parameter that is not of that type (an object reference: of a
    // base class), or an index past the parameters, is a fatal error: nothing is written.
    template <typename T> void SetParam(int32 Index, const T& Value)
    {
        using D = std::decay_t<T>;
        void* Address = CheckedParam<D>(Function, Index)->ContainerPtrToValuePtr(Memory);
        if constexpr (std::is_same_v<D, bool>)
        {
            FBoolProperty::SetPropertyValue(Address, Value);
        }
        else if constexpr (std::is_pointer_v<D>)
        {
            FObjectProperty::SetObjectPropertyValue(Address, Value);
        }
        else
        {
            *static_cast<D*>(Address) = Value;
        }
    }
    // The value of parameter Index, which must be of type T (checked as SetParam checks).
    template <typename T> T& GetParam(int32 Index)
    {
        return *static_cast<T*>(CheckedParam<T>(Function, Index)->ContainerPtrToValuePtr(Memory));
    }
    template <typename T> T& GetReturnValue()
    {
        const FProperty* Return = Function->GetReturnProperty();
        if (!Return || !Reflection::PropertyHolds<T>(Return))
        {
            FailParam(Function, Return, Function->NumParms());
        }
        return *static_cast<T*>(Return->ContainerPtrToValuePtr(Memory));
    }

    // Stores each argument into the parameters in order.
    template <typename... TArgs> void SetParams(const TArgs&... Args)
    {
        int32 Index = 0;
        (SetParam(Index++, Args), ...);
    }

    // Checks, as SetParams does, that each argument type fits the parameter of its place, without building a block.
    template <typename... TArgs> static void CheckParams([[maybe_unused]] const UFunction* Function)
    {
        int32 Index = 0;
        (CheckedParam<std::decay_t<TArgs>>(Function, Index++), ...);
    }

  private:
    template <typename T> static const FProperty* CheckedParam(const UFunction* Function, int32 Index)
    {
        const std::vector<FProperty*>& Params = Function->GetParams();
        const FProperty* Param = Index >= 0 && size_t(Index) < Params.size() ? Params[size_t(Index)] : nullptr;
        if (!Param || !Reflection::PropertyHolds<T>(Param))
        {
            FailParam(Function, Param, Index);
        }
        return Param;
    }
    [[noreturn]] static void FailParam(const UFunction* Function, const FProperty* Param, int32 Index);

    static constexpr int32 InlineSize = 1024;
    const UFunction* Function = nullptr;
    // Cleared by the constructor only as far as the parameters reach: the buffer fits every signature.
    alignas(16) uint8 Inline[InlineSize];
    uint8* Memory = Inline;
};
