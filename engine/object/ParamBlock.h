#pragma once

#include "object/Function.h"
#include "object/Reflect.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <new>
#include <tuple>
#include <type_traits>
#include <utility>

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

namespace Reflection
{
// How a typed block holds an argument: an object reference as the UObject* its property holds (a pointer to a
// derived class converted as SetParam converts it), any other value as itself.
template <typename TArg>
using TBlockValue =
    std::conditional_t<std::is_pointer_v<std::remove_cvref_t<TArg>>, UObject*, std::remove_cvref_t<TArg>>;

// The values of a call's block: the arguments, then the result unless it is void.
template <typename TResult, typename... TArgs> struct TBlockValues
{
    using Type = std::tuple<TBlockValue<TArgs>..., TBlockValue<TResult>>;
};
template <typename... TArgs> struct TBlockValues<void, TArgs...>
{
    using Type = std::tuple<TBlockValue<TArgs>...>;
};

template <size_t Count> struct FBlockLayout
{
    std::array<int32, Count> Offsets{};
    int32 Size = 0;
    int32 Alignment = 1;
};
template <typename TValues> struct TBlockLayout;
// Values laid out as UFunction::AddParam lays out parameters of those types: each at the next offset aligned for
// it, in order.
template <typename... TValues> struct TBlockLayout<std::tuple<TValues...>>
{
    static constexpr FBlockLayout<sizeof...(TValues)> Value = []
    {
        FBlockLayout<sizeof...(TValues)> Layout;
        [[maybe_unused]] size_t Index = 0;
        [[maybe_unused]] const auto Place = [&](int32 Size, int32 Align)
        {
            const int32 Offset = (Layout.Size + Align - 1) / Align * Align;
            Layout.Offsets[Index++] = Offset;
            Layout.Size = Offset + Size;
            Layout.Alignment = std::max(Layout.Alignment, Align);
        };
        (Place(int32(sizeof(TValues)), int32(alignof(TValues))), ...);
        return Layout;
    }();
};

// Whether a property holds values of type T and nothing wider: an object reference exactly to T's pointee class,
// so that a value read back from it is a T.
template <typename T> bool PropertyHoldsExactly(const FProperty& Property)
{
    if constexpr (std::is_pointer_v<T>)
    {
        return PropertyHolds<T>(&Property) && static_cast<const FObjectProperty&>(Property).PropertyClass ==
                                                  std::remove_cv_t<std::remove_pointer_t<T>>::StaticClass();
    }
    else
    {
        return PropertyHolds<T>(&Property);
    }
}

// Whether a parameter can take an argument of type TArg: its type holds TArg's values; an argument given by
// non-const reference, which a call writes back, needs an out-parameter of exactly its type.
template <typename TArg> bool ParamTakes(const FProperty& Param)
{
    using D = std::remove_cvref_t<TArg>;
    if (Param.HasAnyPropertyFlags(CPF_ReturnParm))
    {
        return false;
    }
    if constexpr (std::is_lvalue_reference_v<TArg> && !std::is_const_v<std::remove_reference_t<TArg>>)
    {
        return Param.HasAnyPropertyFlags(CPF_OutParm) && PropertyHoldsExactly<D>(Param);
    }
    else
    {
        return PropertyHolds<D>(&Param);
    }
}
} // namespace Reflection

// The parameter block of a call whose argument types, TArgs, and result type, TResult (void: none), are known at
// compile time: laid out at compile time as the function's parameters are at registration, each value built from
// its argument and the result default, with nothing else cleared or checked per call. Fits says, once, whether a
// function's parameters are these.
template <typename TResult, typename... TArgs> class TTypedParamBlock
{
    static_assert(!std::is_reference_v<TResult>, "a reflected result is returned by value");
    using FValues = typename Reflection::TBlockValues<TResult, TArgs...>::Type;
    static constexpr size_t NumValues = std::tuple_size_v<FValues>;
    static constexpr size_t NumArgs = sizeof...(TArgs);
    static constexpr auto Layout = Reflection::TBlockLayout<FValues>::Value;
    template <size_t I> using TValue = std::tuple_element_t<I, FValues>;

  public:
    // Each value is built from its argument as given (an object reference converted to the UObject* its property
    // holds); the caller has checked the arguments' types (Reflection::CArgumentsFor).
    template <typename... TGiven> explicit TTypedParamBlock(TGiven&&... Args)
    {
        static_assert(sizeof...(TGiven) == NumArgs);
        [&]<size_t... I>(std::index_sequence<I...>)
        {
            (Construct<I>(std::forward<TGiven>(Args)), ...);
        }
        (std::index_sequence_for<TArgs...>{});
        if constexpr (!std::is_void_v<TResult>)
        {
            new (Slot<NumArgs>()) TValue<NumArgs>();
        }
    }
    ~TTypedParamBlock()
    {
        [this]<size_t... I>(std::index_sequence<I...>)
        {
            (std::destroy_at(Slot<I>()), ...);
        }
        (std::make_index_sequence<NumValues>{});
    }
    TTypedParamBlock(const TTypedParamBlock&) = delete;
    TTypedParamBlock& operator=(const TTypedParamBlock&) = delete;

    // Null when there are no parameters, as FParamBlock::Data is.
    void* Data() { return NumValues ? Bytes : nullptr; }

    // Writes the values of out-parameters back to the arguments given by non-const reference.
    template <typename... TGiven> void CopyOut(TGiven&... Args)
    {
        [&]<size_t... I>(std::index_sequence<I...>)
        {
            (CopyOutOne<I, TArgs>(Args), ...);
        }
        (std::index_sequence_for<TArgs...>{});
    }
    TResult GetResult()
    {
        if constexpr (!std::is_void_v<TResult>)
        {
            return Read<NumArgs, TResult>();
        }
    }

    // Whether Function's parameters are these: each argument's in order, then the result as "ReturnValue", each at
    // the offset and of the size this block gives it.
    static bool Fits(const UFunction& Function)
    {
        const std::vector<FProperty*>& Params = Function.GetParams();
        if (Params.size() != NumValues)
        {
            return false;
        }
        const auto Placed = [&Params](size_t Index, size_t Size)
        { return Params[Index]->GetOffset() == Layout.Offsets[Index] && size_t(Params[Index]->GetSize()) == Size; };
        bool bFits = [&]<size_t... I>(std::index_sequence<I...>)
        {
            return ((Placed(I, sizeof(TValue<I>)) && Reflection::ParamTakes<TArgs>(*Params[I])) && ...);
        }
        (std::index_sequence_for<TArgs...>{});
        if constexpr (!std::is_void_v<TResult>)
        {
            bFits = bFits && Params[NumArgs] == Function.GetReturnProperty() &&
                    Placed(NumArgs, sizeof(TValue<NumArgs>)) &&
                    Reflection::PropertyHoldsExactly<TResult>(*Params[NumArgs]);
        }
        return bFits;
    }

  private:
    template <size_t I> TValue<I>* Slot()
    {
        return std::launder(reinterpret_cast<TValue<I>*>(Bytes + Layout.Offsets[I]));
    }

    template <size_t I, typename TGiven> void Construct(TGiven&& Arg)
    {
        if constexpr (std::is_pointer_v<TValue<I>>)
        {
            const UObject* Object = Arg;
            new (Slot<I>()) UObject*(const_cast<UObject*>(Object));
        }
        else
        {
            new (Slot<I>()) TValue<I>(std::forward<TGiven>(Arg));
        }
    }
    template <size_t I, typename TArg, typename TGiven> void CopyOutOne(TGiven& Arg)
    {
        if constexpr (std::is_lvalue_reference_v<TArg> && !std::is_const_v<std::remove_reference_t<TArg>>)
        {
            Arg = Read<I, std::remove_reference_t<TArg>>();
        }
    }
    // A value as type T: a bool as any non-zero byte, as a content body may have written it.
    template <size_t I, typename T> T Read()
    {
        if constexpr (std::is_same_v<T, bool>)
        {
            return FBoolProperty::GetPropertyValue(Slot<I>());
        }
        else if constexpr (std::is_pointer_v<T>)
        {
            return static_cast<T>(*Slot<I>());
        }
        else
        {
            return std::move(*Slot<I>());
        }
    }

    // Every byte is written over by a value but padding, which reads as zero as in an FParamBlock.
    alignas(Layout.Alignment) uint8 Bytes[std::max(Layout.Size, 1)]{};
};
