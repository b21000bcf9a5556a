#pragma once

#include "object/Containers.h"
#include "object/ObjectObserver.h"
#include "object/ParamBlock.h"
#include "object/Reflect.h"
#include "object/WeakObjectPtr.h"

#include <string_view>

class UObject;
class UFunction;

// One binding of a dynamic delegate: an object, held weakly, and the name of one of its reflected functions.
struct FScriptDelegateBinding
{
    TWeakObjectPtr<UObject> Object;
    FName FunctionName;
    UFunction* Function = nullptr; // resolved when bound; reflected functions live for ever
};

// A single-cast dynamic delegate: one binding by name. Typed delegates built on it (timer and timeline callbacks)
// say which parameter lists they take.
class FScriptDelegate
{
  public:
    // Binds a reflected function of Object by name when Accepts (if given) takes its parameters. Refuses, and logs,
    // a missing object or function or one that Accepts refuses; the delegate is then unbound.
    bool BindUFunction(UObject* Object, FName FunctionName, bool (*Accepts)(const UFunction*) = nullptr);
    void Unbind() { Binding = FScriptDelegateBinding(); }
    // Bound and the object still valid.
    bool IsBound() const { return Binding.Function && Binding.Object.IsValid(); }
    UObject* GetUObject() const { return Binding.Object.Get(); }
    FName GetFunctionName() const { return Binding.FunctionName; }
    UFunction* GetFunction() const { return Binding.Function; }
    // Calls the function through ProcessEvent with a block laid out for it (null: none) when bound.
    void ProcessDelegate(void* Parms) const;

  private:
    FScriptDelegateBinding Binding;
};

// A dynamic multicast delegate: a list of (object, function name) called through ProcessEvent. Bindings may be
// added or removed while it broadcasts: removed ones are skipped, added ones wait for the next broadcast.
class FMulticastScriptDelegate
{
  public:
    // Binds a reflected function of Object by name. Refuses, and logs, a missing object or function or one whose
    // parameters do not match Signature (when given). Add allows duplicates; AddUnique does not.
    bool Add(UObject* Object, FName FunctionName, const UFunction* Signature = nullptr);
    bool AddUnique(UObject* Object, FName FunctionName, const UFunction* Signature = nullptr);
    void Remove(const UObject* Object, FName FunctionName);
    // Removes every binding of Object.
    void RemoveAll(const UObject* Object);
    void Clear();

    // Whether any binding's object is still valid.
    bool IsBound() const;
    // Whether a broadcast has any binding to visit (valid or not).
    bool HasInvocations() const { return !InvocationList.IsEmpty(); }
    bool Contains(const UObject* Object, FName FunctionName) const;
    // Live bindings, in the order they were added.
    TArray<FScriptDelegateBinding> GetAllBindings() const;

    // Calls every binding whose object is still valid with the same parameter block, after telling the object
    // observers (with Signature, which lays the block out, when the caller knows it).
    void ProcessMulticastDelegate(void* Parms, const UFunction* Signature = nullptr) const;

    // Drops bindings whose object is gone (the collector calls this).
    void RemoveStaleBindings();

  protected:
    const FScriptDelegateBinding* FindBinding(const UObject* Object, FName FunctionName) const;

  private:
    void Compact() const;

    mutable TArray<FScriptDelegateBinding> InvocationList;
    mutable int32 BroadcastDepth = 0;
    mutable bool bNeedsCompaction = false;
};

// "Class::Function" or "&Class::Function" as written in AddDynamic: the name after the last "::".
constexpr std::string_view DelegateFunctionName(std::string_view Text)
{
    const size_t Colon = Text.rfind(':');
    return Colon == std::string_view::npos ? Text : Text.substr(Colon + 1);
}

// A typed dynamic multicast delegate; TSelf names its signature (see DECLARE_DYNAMIC_MULTICAST_DELEGATE).
template <typename TSelf, typename... TArgs> class TMulticastInlineDelegate : public FMulticastScriptDelegate
{
  public:
    static UFunction* GetSignature() { return TSelf::GetSignatureFunction(); }

    bool __Internal_AddDynamic(UObject* Object, FName FunctionName)
    {
        return Add(Object, FunctionName, GetSignature());
    }
    bool __Internal_AddUniqueDynamic(UObject* Object, FName FunctionName)
    {
        return AddUnique(Object, FunctionName, GetSignature());
    }
    void __Internal_RemoveDynamic(UObject* Object, FName FunctionName) { Remove(Object, FunctionName); }
    bool __Internal_IsAlreadyBound(UObject* Object, FName FunctionName) const { return Contains(Object, FunctionName); }

    // Builds no parameter block when nothing would see it: no binding and no observer.
    void Broadcast(TArgs... Args) const
    {
        if (!HasInvocations() && !ObjectObservers::GAnyObserver)
        {
            return;
        }
        if constexpr (sizeof...(TArgs) == 0)
        {
            ProcessMulticastDelegate(nullptr, GetSignature());
        }
        else
        {
            FParamBlock Block(GetSignature());
            Block.SetParams(Args...);
            ProcessMulticastDelegate(Block.Data(), GetSignature());
        }
    }
};

#define AddDynamic(UserObject, FuncName) __Internal_AddDynamic(UserObject, FName(DelegateFunctionName(#FuncName)))
#define AddUniqueDynamic(UserObject, FuncName)                                                                         \
    __Internal_AddUniqueDynamic(UserObject, FName(DelegateFunctionName(#FuncName)))
#define RemoveDynamic(UserObject, FuncName) __Internal_RemoveDynamic(UserObject, FName(DelegateFunctionName(#FuncName)))
#define IsAlreadyBound(UserObject, FuncName)                                                                           \
    __Internal_IsAlreadyBound(UserObject, FName(DelegateFunctionName(#FuncName)))

namespace Reflection
{
UFunction* FindDelegateSignature(const char* PackageName, const char* SignatureName);
}

#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_IMPL(TName, ...)                                                            \
    class TName : public TMulticastInlineDelegate<TName __VA_OPT__(, ) __VA_ARGS__>                                    \
    {                                                                                                                  \
      public:                                                                                                          \
        static UFunction* GetSignatureFunction();                                                                      \
        static UFunction* BuildSignature(UPackage* Package);                                                           \
    };

// Declares a delegate type; its signature "<Name>__DelegateSignature" (Name without the leading F) is created
// with its package, by IMPLEMENT_DYNAMIC_DELEGATE in one source file.
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE(TName) DECLARE_DYNAMIC_MULTICAST_DELEGATE_IMPL(TName)
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(TName, T1, N1) DECLARE_DYNAMIC_MULTICAST_DELEGATE_IMPL(TName, T1)
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(TName, T1, N1, T2, N2)                                            \
    DECLARE_DYNAMIC_MULTICAST_DELEGATE_IMPL(TName, T1, T2)
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_FourParams(TName, T1, N1, T2, N2, T3, N3, T4, N4)                           \
    DECLARE_DYNAMIC_MULTICAST_DELEGATE_IMPL(TName, T1, T2, T3, T4)
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_FiveParams(TName, T1, N1, T2, N2, T3, N3, T4, N4, T5, N5)                   \
    DECLARE_DYNAMIC_MULTICAST_DELEGATE_IMPL(TName, T1, T2, T3, T4, T5)
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_SixParams(TName, T1, N1, T2, N2, T3, N3, T4, N4, T5, N5, T6, N6)            \
    DECLARE_DYNAMIC_MULTICAST_DELEGATE_IMPL(TName, T1, T2, T3, T4, T5, T6)

namespace Reflection
{
UFunction* CreateDelegateSignature(UPackage* Package, const char* CppName);
template <typename TSelf, typename... TArgs>
void AddDelegateParams(UFunction* Signature, TMulticastInlineDelegate<TSelf, TArgs...>*,
                       std::initializer_list<const char*> Names)
{
    AddParams<void, TArgs...>(Signature, Names);
}
} // namespace Reflection

// In one source file: the signature of a delegate type with its parameter names, created with the package.
#define IMPLEMENT_DYNAMIC_DELEGATE(TName, PackageName, ...)                                                            \
    UFunction* TName::GetSignatureFunction()                                                                           \
    {                                                                                                                  \
        /* Not a static initialiser: building the signature may ask for it again, and then finds */                    \
        /* it, not yet complete (a parameter's class has a property of this delegate type). */                         \
        static UFunction* Signature = nullptr;                                                                         \
        if (!Signature)                                                                                                \
        {                                                                                                              \
            Signature = ::Reflection::FindDelegateSignature(                                                           \
                PackageName, (std::string(#TName).substr(1) + "__DelegateSignature").c_str());                         \
        }                                                                                                              \
        return Signature;                                                                                              \
    }                                                                                                                  \
    UFunction* TName::BuildSignature(UPackage* Package)                                                                \
    {                                                                                                                  \
        UFunction* Signature = ::Reflection::CreateDelegateSignature(Package, #TName);                                 \
        ::Reflection::AddDelegateParams(Signature, static_cast<TName*>(nullptr), {__VA_ARGS__});                       \
        return Signature;                                                                                              \
    }                                                                                                                  \
    static ::Reflection::FRegistrant PendingDelegate_##TName(                                                          \
        {::Reflection::FPendingRegistration::EKind::DelegateSignature, PackageName, #TName, __FILE__, nullptr,         \
         &TName::BuildSignature});
