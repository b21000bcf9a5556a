#pragma once

#include "object/Function.h"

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

    // Stores a native value into parameter Index (which must be of that native type).
    template <typename T> void SetParam(int32 Index, const T& Value)
    {
        using D = std::decay_t<T>;
        void* Address = GetParamAddress(Index);
        if constexpr (std::is_same_v<D, bool>)
        {
            FBoolProperty::SetPropertyValue(Address, Value);
        }
        else
        {
            *static_cast<D*>(Address) = Value;
        }
    }
    template <typename T> T& GetParam(int32 Index) { return *static_cast<T*>(GetParamAddress(Index)); }
    template <typename T> T& GetReturnValue()
    {
        return *static_cast<T*>(Function->GetReturnProperty()->ContainerPtrToValuePtr(Memory));
    }

    // Stores each argument into the parameters in order.
    template <typename... TArgs> void SetParams(const TArgs&... Args)
    {
        int32 Index = 0;
        (SetParam(Index++, Args), ...);
    }

  private:
    static constexpr int32 InlineSize = 1024;
    const UFunction* Function;
    alignas(16) uint8 Inline[InlineSize];
    uint8* Memory;
};
