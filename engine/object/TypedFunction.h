#pragma once

#include "object/Object.h"
#include "object/ObjectObserver.h"
#include "object/ParamBlock.h"

#include <tuple>
#include <type_traits>
#include <utility>

namespace Reflection
{
[[noreturn]] void FailTypedFunction(const UFunction& Function);

// Whether a call may give an argument of type TGiven (as a forwarding reference deduces it) for a parameter
// declared TParam: a value of exactly the parameter's type, so that nothing converts silently (an object reference
// may point to a derived class, or be null); for a parameter the call writes back, a non-const lvalue of exactly its
// type.
template <typename TGiven, typename TParam> constexpr bool GivenFitsParam()
{
    using G = std::remove_cvref_t<TGiven>;
    using P = std::remove_cvref_t<TParam>;
    if constexpr (std::is_lvalue_reference_v<TParam> && !std::is_const_v<std::remove_reference_t<TParam>>)
    {
        return std::is_lvalue_reference_v<TGiven> &&
               std::is_same_v<std::remove_reference_t<TGiven>, std::remove_reference_t<TParam>>;
    }
    else if constexpr (std::is_pointer_v<P>)
    {
        return (std::is_pointer_v<G> || std::is_null_pointer_v<G>)&&std::is_convertible_v<G, P>;
    }
    else
    {
        return std::is_same_v<G, P>;
    }
}

template <typename TParams, typename TGivens> struct TArgumentsFit : std::false_type
{
};
template <typename... TParams, typename... TGivens>
requires(sizeof...(TParams) == sizeof...(TGivens)) struct TArgumentsFit<std::tuple<TParams...>, std::tuple<TGivens...>>
    : std::bool_constant<(GivenFitsParam<TGivens, TParams>() && ...)>
{
};
} // namespace Reflection

// Whether arguments of types TGiven... may be given, in order, for the parameters listed in TParams (a std::tuple).
template <typename TParams, typename... TGiven>
concept CArgumentsFor = Reflection::TArgumentsFit<TParams, std::tuple<TGiven...>>::value;

// A reflected function called from native code with its argument and result types fixed at compile time, as
// TTypedFunction<int32(int32, bool)>. Arguments of other types do not compile; the function's parameters are
// checked against these types once, when it is bound. A call then lays out its block at compile time: no parameter
// is checked, looked up or cleared per call, and nothing is allocated.
template <typename TSignature> class TTypedFunction;

template <typename TResult, typename... TArgs> class TTypedFunction<TResult(TArgs...)>
{
  public:
    using FBlock = TTypedParamBlock<TResult, TArgs...>;

    TTypedFunction() = default;
    // Binds Function (null: unbound). Bind the function found on the class of the objects it will run on
    // (UObject::FindFunction), so that a content implementation of an event is the one called. A function whose
    // parameters are not these (Fits) is a fatal error, as a value of the wrong type given to
    // FParamBlock::SetParam is.
    explicit TTypedFunction(UFunction* InFunction) : Function(InFunction)
    {
        if (Function && !FBlock::Fits(*Function))
        {
            Reflection::FailTypedFunction(*Function);
        }
    }

    // Whether Function takes exactly these arguments, by value or as out-parameters, and returns this result.
    static bool Fits(const UFunction& Function) { return FBlock::Fits(Function); }

    UFunction* Get() const { return Function; }
    explicit operator bool() const { return Function != nullptr; }

    // Runs the function on Object as UObject::ProcessEvent does: refused and logged when Object is not of the
    // function's class; observers told, with the block; then the content body, or the native body through its
    // thunk. Out-parameters are written back to their arguments. The result is default when nothing ran (unbound,
    // no object, refused, or no body).
    template <typename... TGiven>
    requires CArgumentsFor<std::tuple<TArgs...>, TGiven...> TResult operator()(UObject* Object, TGiven&&... Args) const
    {
        if (!Function || !Object || !Object->AcceptsFunction(*Function))
        {
            return TResult();
        }
        FBlock Block(std::forward<TGiven>(Args)...);
        Object->InvokeAccepted(*Function, Block.Data());
        Block.CopyOut(Args...);
        return Block.GetResult();
    }

  private:
    UFunction* Function = nullptr;
};
