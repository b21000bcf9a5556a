#pragma once

// Registration of native classes, enumerations, structures and delegate signatures, and the thunks that call
// native functions from a parameter block. A class declares DECLARE_CLASS in its body and describes its reflected
// members in the body that follows IMPLEMENT_CLASS in its source file, by member pointer, in declaration order. An
// enumeration is declared with its enumerators by DECLARE_ENUM, DECLARE_ENUM_CLASS or DECLARE_NAMESPACED_ENUM in its
// header, and IMPLEMENT_ENUM (IMPLEMENT_NAMESPACED_ENUM) in its source file registers it from that one list.

#include "object/Class.h"
#include "object/ObjectInitializer.h"
#include "object/SubclassOf.h"

#include <bit>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <new>
#include <span>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

class UObject;
class UScriptStruct;
class FMulticastScriptDelegate;

template <typename TEnum> UEnum* StaticEnum();
template <typename TStruct> UScriptStruct* StaticStruct();

namespace Reflection
{
[[noreturn]] void Fail(const std::string& Message);
UPackage* FindOrCreatePackage(const char* PackageName);
// Creates a native class object under its package, failing fast on a name already taken there.
UClass* CreateNativeClass(const char* PackageName, const char* CppName, UClass* Super, int32 Size, int32 Alignment,
                          UClass::FConstructor Constructor);
void FinishNativeClass(UClass* Class, FName ConfigName, EClassFlags Flags);

struct FPendingRegistration
{
    enum class EKind : uint8
    {
        Class,
        Enum,
        DelegateSignature,
        Package,
    };
    EKind Kind = EKind::Package;
    const char* PackageName = nullptr;
    const char* Name = nullptr;
    const char* SourceFile = nullptr;
    void (*Build)() = nullptr; // class and enumeration accessors; signatures are built with their package
    UFunction* (*BuildSignature)(UPackage* Package) = nullptr;
};
void AddPendingRegistration(const FPendingRegistration& Registration);
const std::vector<FPendingRegistration>& GetPendingRegistrations();

struct FRegistrant
{
    explicit FRegistrant(const FPendingRegistration& Registration) { AddPendingRegistration(Registration); }
};

template <typename T> struct TMemberPointerTraits;
template <typename TOwner, typename TMember> struct TMemberPointerTraits<TMember TOwner::*>
{
    using Owner = TOwner;
    using Member = TMember;
};

template <typename T> struct TIsTArray : std::false_type
{
};
template <typename T> struct TIsTArray<TArray<T>> : std::true_type
{
    using Element = T;
};
template <typename T> struct TIsSubclassOf : std::false_type
{
};
template <typename T> struct TIsSubclassOf<TSubclassOf<T>> : std::true_type
{
    using Base = T;
};
template <typename T> struct TIsEnumAsByte : std::false_type
{
};
template <typename T> struct TIsEnumAsByte<TEnumAsByte<T>> : std::true_type
{
    using Enum = T;
};

template <typename T> FArrayOps MakeArrayOps()
{
    FArrayOps Ops;
    Ops.Num = [](const void* A) { return static_cast<const TArray<T>*>(A)->Num(); };
    Ops.GetData = [](void* A) -> void* { return static_cast<TArray<T>*>(A)->data(); };
    Ops.Resize = [](void* A, int32 Count) { static_cast<TArray<T>*>(A)->resize(size_t(Count)); };
    Ops.Construct = [](void* D) { new (D) TArray<T>(); };
    Ops.Destruct = [](void* D) { static_cast<TArray<T>*>(D)->~TArray<T>(); };
    Ops.Copy = [](void* D, const void* S) { *static_cast<TArray<T>*>(D) = *static_cast<const TArray<T>*>(S); };
    Ops.Size = sizeof(TArray<T>);
    Ops.Alignment = alignof(TArray<T>);
    return Ops;
}

// The property that describes a value of native type T.
template <typename T> std::unique_ptr<FProperty> MakeProperty(FName Name, EPropertyFlags Flags, int32 Offset)
{
    using D = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<D, bool>)
    {
        return std::make_unique<FBoolProperty>(Name, Flags, Offset);
    }
    else if constexpr (std::is_same_v<D, int32>)
    {
        return std::make_unique<FIntProperty>(Name, Flags, Offset);
    }
    else if constexpr (std::is_same_v<D, float>)
    {
        return std::make_unique<FFloatProperty>(Name, Flags, Offset);
    }
    else if constexpr (std::is_same_v<D, double>)
    {
        return std::make_unique<FDoubleProperty>(Name, Flags, Offset);
    }
    else if constexpr (std::is_same_v<D, uint8>)
    {
        return std::make_unique<FByteProperty>(Name, Flags, Offset, nullptr);
    }
    else if constexpr (std::is_same_v<D, FString>)
    {
        return std::make_unique<FStrProperty>(Name, Flags, Offset);
    }
    else if constexpr (std::is_same_v<D, FName>)
    {
        return std::make_unique<FNameProperty>(Name, Flags, Offset);
    }
    else if constexpr (std::is_enum_v<D>)
    {
        static_assert(sizeof(D) == 1, "reflected enumerations are held in one byte");
        if constexpr (std::is_convertible_v<D, int>)
        {
            return std::make_unique<FByteProperty>(Name, Flags, Offset, StaticEnum<D>());
        }
        else
        {
            return std::make_unique<FEnumProperty>(Name, Flags, Offset, StaticEnum<D>());
        }
    }
    else if constexpr (TIsEnumAsByte<D>::value)
    {
        return std::make_unique<FByteProperty>(Name, Flags, Offset, StaticEnum<typename TIsEnumAsByte<D>::Enum>());
    }
    else if constexpr (std::is_pointer_v<D>)
    {
        using Pointee = std::remove_cv_t<std::remove_pointer_t<D>>;
        return std::make_unique<FObjectProperty>(Name, Flags, Offset, Pointee::StaticClass());
    }
    else if constexpr (TIsSubclassOf<D>::value)
    {
        return std::make_unique<FClassProperty>(Name, Flags, Offset, TIsSubclassOf<D>::Base::StaticClass());
    }
    else if constexpr (TIsTArray<D>::value)
    {
        using E = typename TIsTArray<D>::Element;
        return std::make_unique<FArrayProperty>(Name, Flags, Offset, MakeProperty<E>(NAME_None, CPF_None, 0).release(),
                                                MakeArrayOps<E>());
    }
    else if constexpr (std::is_base_of_v<FMulticastScriptDelegate, D>)
    {
        return std::make_unique<FMulticastInlineDelegateProperty>(Name, Flags, Offset, D::GetSignature());
    }
    else
    {
        return std::make_unique<FStructProperty>(Name, Flags, Offset, StaticStruct<D>());
    }
}

// Whether a property holds values of native type T: the property MakeProperty<T> makes, or, for an object
// reference, one to a base class of T's pointee.
template <typename T> bool PropertyHolds(const FProperty* Property)
{
    using D = std::remove_cv_t<T>;
    const EPropertyKind Kind = Property->GetKind();
    if constexpr (std::is_same_v<D, bool>)
    {
        return Kind == EPropertyKind::Bool;
    }
    else if constexpr (std::is_same_v<D, int32>)
    {
        return Kind == EPropertyKind::Int;
    }
    else if constexpr (std::is_same_v<D, float>)
    {
        return Kind == EPropertyKind::Float;
    }
    else if constexpr (std::is_same_v<D, double>)
    {
        return Kind == EPropertyKind::Double;
    }
    else if constexpr (std::is_same_v<D, uint8>)
    {
        return Kind == EPropertyKind::Byte && !static_cast<const FByteProperty*>(Property)->Enum;
    }
    else if constexpr (std::is_same_v<D, FString>)
    {
        return Kind == EPropertyKind::Str;
    }
    else if constexpr (std::is_same_v<D, FName>)
    {
        return Kind == EPropertyKind::Name;
    }
    else if constexpr (std::is_enum_v<D> && std::is_convertible_v<D, int>)
    {
        return Kind == EPropertyKind::Byte && static_cast<const FByteProperty*>(Property)->Enum == StaticEnum<D>();
    }
    else if constexpr (std::is_enum_v<D>)
    {
        return Kind == EPropertyKind::Enum && static_cast<const FEnumProperty*>(Property)->Enum == StaticEnum<D>();
    }
    else if constexpr (TIsEnumAsByte<D>::value)
    {
        return Kind == EPropertyKind::Byte &&
               static_cast<const FByteProperty*>(Property)->Enum == StaticEnum<typename TIsEnumAsByte<D>::Enum>();
    }
    else if constexpr (std::is_pointer_v<D>)
    {
        using Pointee = std::remove_cv_t<std::remove_pointer_t<D>>;
        return Kind == EPropertyKind::Object &&
               Pointee::StaticClass()->IsChildOf(static_cast<const FObjectProperty*>(Property)->PropertyClass);
    }
    else if constexpr (TIsSubclassOf<D>::value)
    {
        return Kind == EPropertyKind::Class &&
               static_cast<const FClassProperty*>(Property)->MetaClass == TIsSubclassOf<D>::Base::StaticClass();
    }
    else if constexpr (TIsTArray<D>::value)
    {
        return Kind == EPropertyKind::Array &&
               PropertyHolds<typename TIsTArray<D>::Element>(static_cast<const FArrayProperty*>(Property)->Inner);
    }
    else if constexpr (std::is_base_of_v<FMulticastScriptDelegate, D>)
    {
        return Kind == EPropertyKind::MulticastInlineDelegate &&
               static_cast<const FMulticastInlineDelegateProperty*>(Property)->SignatureFunction == D::GetSignature();
    }
    else
    {
        return Kind == EPropertyKind::Struct &&
               static_cast<const FStructProperty*>(Property)->Struct == StaticStruct<D>();
    }
}

template <typename TParam> constexpr EPropertyFlags ParamFlags()
{
    if constexpr (std::is_lvalue_reference_v<TParam> && std::is_const_v<std::remove_reference_t<TParam>>)
    {
        return CPF_Parm | CPF_ConstParm | CPF_OutParm | CPF_ReferenceParm;
    }
    else if constexpr (std::is_lvalue_reference_v<TParam>)
    {
        return CPF_Parm | CPF_OutParm | CPF_ReferenceParm;
    }
    else
    {
        return CPF_Parm;
    }
}

// Adds the parameters of a native signature to a function, the result last as "ReturnValue".
template <typename TResult, typename... TParams> void AddParams(UFunction* Function, std::span<const char* const> Names)
{
    if (Names.size() != sizeof...(TParams))
    {
        Fail(Function->GetPathName() + ": " + std::to_string(Names.size()) + " parameter names given for " +
             std::to_string(sizeof...(TParams)) + " parameters");
    }
    const char* const* Name = Names.data();
    (Function->AddParam(MakeProperty<std::decay_t<TParams>>(FName(*Name++), ParamFlags<TParams>(), 0)), ...);
    if constexpr (!std::is_void_v<TResult>)
    {
        Function->AddParam(
            MakeProperty<std::decay_t<TResult>>(FName("ReturnValue"), CPF_Parm | CPF_OutParm | CPF_ReturnParm, 0));
    }
}
template <typename TResult, typename... TParams>
void AddParams(UFunction* Function, std::initializer_list<const char*> Names)
{
    AddParams<TResult, TParams...>(Function, std::span<const char* const>(Names.begin(), Names.size()));
}

// Holds one parameter of a thunk: a local that starts default, or the caller's storage for a reference.
template <typename TParam> struct TParamSlot
{
    using D = std::remove_cv_t<std::remove_reference_t<TParam>>;
    static constexpr bool bByReference = std::is_lvalue_reference_v<TParam>;

    D Local{};
    D* Where = &Local;

    void Read(FFrame& Stack)
    {
        void* Address = Stack.StepParam();
        if (!Address)
        {
            return;
        }
        if constexpr (bByReference)
        {
            Where = static_cast<D*>(Address);
        }
        else if constexpr (std::is_same_v<D, bool>)
        {
            Local = FBoolProperty::GetPropertyValue(Address);
        }
        else
        {
            Local = *static_cast<const D*>(Address);
        }
    }
    TParam Get()
    {
        if constexpr (bByReference)
        {
            return *Where;
        }
        else
        {
            return Local;
        }
    }
};

template <typename TResult> void WriteResult(void* Result, TResult&& Value)
{
    using D = std::decay_t<TResult>;
    if (!Result)
    {
        return;
    }
    if constexpr (std::is_same_v<D, bool>)
    {
        FBoolProperty::SetPropertyValue(Result, Value);
    }
    else
    {
        *static_cast<D*>(Result) = std::forward<TResult>(Value);
    }
}

// The thunk of a native member function. A pointer to a virtual function dispatches virtually, so a reflected call
// of an overridable function runs the most-derived override.
template <auto Fn, typename TSignature = decltype(Fn)> struct TNativeThunk;

template <auto Fn, typename TClass, typename TResult, typename... TParams>
void CallThunk(UObject* Context, FFrame& Stack, void* Result)
{
    std::tuple<TParamSlot<TParams>...> Slots;
    std::apply([&Stack](auto&... Slot) { (Slot.Read(Stack), ...); }, Slots);
    Stack.Finish();
    TClass* Self = static_cast<TClass*>(Context);
    if constexpr (std::is_void_v<TResult>)
    {
        std::apply([Self](auto&... Slot) { (Self->*Fn)(Slot.Get()...); }, Slots);
    }
    else
    {
        WriteResult(Result, std::apply([Self](auto&... Slot) -> TResult { return (Self->*Fn)(Slot.Get()...); }, Slots));
    }
}

template <auto Fn, typename TClass, typename TResult, typename... TParams>
struct TNativeThunk<Fn, TResult (TClass::*)(TParams...)>
{
    static void Call(UObject* Context, FFrame& Stack, void* Result)
    {
        CallThunk<Fn, TClass, TResult, TParams...>(Context, Stack, Result);
    }
    static void AddParams(UFunction* F, std::initializer_list<const char*> Names)
    {
        Reflection::AddParams<TResult, TParams...>(F, Names);
    }
};
template <auto Fn, typename TClass, typename TResult, typename... TParams>
struct TNativeThunk<Fn, TResult (TClass::*)(TParams...) const>
{
    static void Call(UObject* Context, FFrame& Stack, void* Result)
    {
        CallThunk<Fn, const TClass, TResult, TParams...>(Context, Stack, Result);
    }
    static void AddParams(UFunction* F, std::initializer_list<const char*> Names)
    {
        Reflection::AddParams<TResult, TParams...>(F, Names);
    }
};

#ifndef __GXX_ABI_VERSION
#error "reflection reads a data member pointer as its byte offset, which the Itanium C++ ABI guarantees"
#endif

// Whether Member is a data member of TOwner or of a non-virtual base of it, so that it lies at one fixed offset in
// every TOwner (a member reached through a virtual base does not).
template <typename TOwner, auto Member>
concept CFixedOffsetMember = std::is_member_object_pointer_v<decltype(Member)> &&
    std::is_convertible_v<decltype(Member), typename TMemberPointerTraits<decltype(Member)>::Member TOwner::*>;

// Where a reflected data member lives in an object of TOwner, in bytes, whatever its type (bools included). Under
// the Itanium ABI a data member pointer holds that offset and nothing else.
template <typename TOwner, auto Member>
requires CFixedOffsetMember<TOwner, Member> int32 MemberOffset()
{
    using M = typename TMemberPointerTraits<decltype(Member)>::Member;
    constexpr M TOwner::*Pointer = Member;
    static_assert(sizeof(Pointer) == sizeof(std::ptrdiff_t), "a data member pointer is expected to be a byte offset");
    return int32(std::bit_cast<std::ptrdiff_t>(Pointer));
}
} // namespace Reflection

// Describes the reflected members of a structure or class, in declaration order.
template <typename T> class TStructBuilder
{
  public:
    explicit TStructBuilder(UStruct* InStruct) : Struct(InStruct) {}

    template <auto Member> TStructBuilder& Property(const char* Name, EPropertyFlags Flags)
    {
        using M = typename Reflection::TMemberPointerTraits<decltype(Member)>::Member;
        Struct->AddProperty(Reflection::MakeProperty<M>(FName(Name), Flags, Reflection::MemberOffset<T, Member>()));
        return *this;
    }

  private:
    UStruct* Struct = nullptr;
};

// Describes one class's reflected members, in declaration order.
template <typename T> class TClassBuilder
{
  public:
    explicit TClassBuilder(UClass* InClass) : Class(InClass) {}

    template <auto Member> TClassBuilder& Property(const char* Name, EPropertyFlags Flags)
    {
        TStructBuilder<T>(Class).template Property<Member>(Name, Flags);
        return *this;
    }

    // A function with a native body, callable through its thunk.
    template <auto Fn>
    TClassBuilder& Function(const char* Name, EFunctionFlags Flags, std::initializer_list<const char*> ParamNames = {})
    {
        AddFunction<Fn>(Name, Flags | FUNC_Native, ParamNames)->NativeFunc = &Reflection::TNativeThunk<Fn>::Call;
        return *this;
    }

    // An event implemented by content: reflected from its native stub's signature, with no native body.
    template <auto Fn>
    TClassBuilder& Event(const char* Name, EFunctionFlags Flags, std::initializer_list<const char*> ParamNames = {})
    {
        AddFunction<Fn>(Name, Flags | FUNC_Event | FUNC_BlueprintEvent, ParamNames);
        return *this;
    }

    // Objects of this class must be made inside an object of W.
    template <typename W> TClassBuilder& Within()
    {
        Class->ClassWithin = W::StaticClass();
        return *this;
    }

    UClass* GetClass() const { return Class; }

  private:
    template <auto Fn>
    UFunction* AddFunction(const char* Name, EFunctionFlags Flags, std::initializer_list<const char*> ParamNames)
    {
        auto Function = std::make_unique<UFunction>(FName(Name), Class, Flags);
        Reflection::TNativeThunk<Fn>::AddParams(Function.get(), ParamNames);
        return Class->AddFunction(std::move(Function));
    }

    UClass* Class = nullptr;
};

template <typename T> void InternalConstructor(const FObjectInitializer& Initializer)
{
    if constexpr (std::is_constructible_v<T, const FObjectInitializer&>)
    {
        new (Initializer.GetObj()) T(Initializer);
    }
    else
    {
        new (Initializer.GetObj()) T();
    }
}

namespace Reflection
{
// The class accessor's first call: keeps the class object before completing it, so that members referring back to
// the class while it is completed get the same object.
template <typename T>
void ConstructNativeClass(UClass*& Out, const char* PackageName, const char* CppName, const char* ConfigName,
                          EClassFlags Flags)
{
    // Building the package (its delegate signatures) or the base class may need this class, for a parameter or a
    // property; it is then made there, and is complete here.
    FindOrCreatePackage(PackageName);
    UClass* Super = nullptr;
    if constexpr (!std::is_same_v<typename T::Super, T>)
    {
        Super = T::Super::StaticClass();
    }
    if (Out)
    {
        return;
    }
    Out =
        CreateNativeClass(PackageName, CppName, Super, int32(sizeof(T)), int32(alignof(T)), &T::__InternalConstructor);
    TClassBuilder<T> Builder(Out);
    T::StaticDescribeClass(Builder);
    FinishNativeClass(Out, ConfigName ? FName(ConfigName) : (Super ? Super->ClassConfigName : FName("Engine")), Flags);
}
} // namespace Reflection

// In the class body: the base class, the class accessor and the in-place construction entry.
#define DECLARE_CLASS(TClass, TSuperClass)                                                                             \
  public:                                                                                                              \
    using Super = TSuperClass;                                                                                         \
    using ThisClass = TClass;                                                                                          \
    static UClass* StaticClass();                                                                                      \
    static void StaticDescribeClass(TClassBuilder<TClass>& Builder);                                                   \
    static void __InternalConstructor(const FObjectInitializer& Initializer)                                           \
    {                                                                                                                  \
        InternalConstructor<TClass>(Initializer);                                                                      \
    }

// In the source file: defines the accessor, queues the class for registration with its package, and opens the
// body that describes the class's members (ConfigName null: inherited).
#define IMPLEMENT_CLASS(TClass, PackageName, ConfigName, ClassFlags)                                                   \
    UClass* TClass::StaticClass()                                                                                      \
    {                                                                                                                  \
        static UClass* PrivateStaticClass = nullptr;                                                                   \
        if (!PrivateStaticClass)                                                                                       \
        {                                                                                                              \
            ::Reflection::ConstructNativeClass<TClass>(PrivateStaticClass, PackageName, #TClass, ConfigName,           \
                                                       ClassFlags);                                                    \
        }                                                                                                              \
        return PrivateStaticClass;                                                                                     \
    }                                                                                                                  \
    static ::Reflection::FRegistrant PendingClass_##TClass({::Reflection::FPendingRegistration::EKind::Class,          \
                                                            PackageName, #TClass, __FILE__,                            \
                                                            [] { TClass::StaticClass(); }, nullptr});                  \
    void TClass::StaticDescribeClass([[maybe_unused]] TClassBuilder<TClass>& Builder)

namespace Reflection
{
// What an enumeration's declaration records for its registration: its C++ form and its enumerator list as the
// compiler reads it (comments gone, macros expanded).
template <typename TEnum> struct TEnumDeclaration;

// Reads the list once, when the enumeration is registered. An enumerator takes the value it is given (an integer
// literal or an earlier enumerator of the list, either with a sign), otherwise the one after the enumerator before it
// (0 for the first); any other value fails fast, naming the enumeration and the enumerator.
UEnum* CreateEnum(const char* PackageName, const char* Name, UEnum::ECppForm Form, std::string_view Enumerators);
} // namespace Reflection

#define REFLECT_ENUM_DECLARATION(TEnum, Form, ...)                                                                     \
    template <> UEnum* StaticEnum<TEnum>();                                                                            \
    template <> struct Reflection::TEnumDeclaration<TEnum>                                                             \
    {                                                                                                                  \
        static constexpr UEnum::ECppForm CppForm = UEnum::ECppForm::Form;                                              \
        static constexpr std::string_view Enumerators = #__VA_ARGS__;                                                  \
    };

// In a header, at global scope: declares a reflected enumeration with its underlying type and its enumerators,
// which are written only here and may carry values and comments. Its source file has IMPLEMENT_ENUM.
//     DECLARE_ENUM(ECanBeCharacterBase, uint8, ECB_No, ECB_Yes)  // enum ECanBeCharacterBase : uint8 {ECB_No, ECB_Yes};
#define DECLARE_ENUM(TEnum, TUnderlying, ...)                                                                          \
    enum TEnum : TUnderlying                                                                                           \
    {                                                                                                                  \
        __VA_ARGS__                                                                                                    \
    };                                                                                                                 \
    REFLECT_ENUM_DECLARATION(TEnum, Regular, __VA_ARGS__)

// The same for a scoped enumeration (enum class).
#define DECLARE_ENUM_CLASS(TEnum, TUnderlying, ...)                                                                    \
    enum class TEnum : TUnderlying                                                                                     \
    {                                                                                                                  \
        __VA_ARGS__                                                                                                    \
    };                                                                                                                 \
    REFLECT_ENUM_DECLARATION(TEnum, EnumClass, __VA_ARGS__)

// The same for a plain enumeration named Type inside its own namespace (EEndPlayReason::Type). It is reflected under
// the namespace's name, and its values are written scoped, as those of an enum class.
#define DECLARE_NAMESPACED_ENUM(TNamespace, TUnderlying, ...)                                                          \
    namespace TNamespace                                                                                               \
    {                                                                                                                  \
    enum Type : TUnderlying                                                                                            \
    {                                                                                                                  \
        __VA_ARGS__                                                                                                    \
    };                                                                                                                 \
    }                                                                                                                  \
    REFLECT_ENUM_DECLARATION(TNamespace::Type, EnumClass, __VA_ARGS__)

#define REFLECT_IMPLEMENT_ENUM(TEnum, EnumName, PackageName)                                                           \
    template <> UEnum* StaticEnum<TEnum>()                                                                             \
    {                                                                                                                  \
        /* Not a static initialiser: building the package may ask for the enumeration (a signature's parameter). */    \
        static UEnum* Enum = nullptr;                                                                                  \
        if (!Enum)                                                                                                     \
        {                                                                                                              \
            using FDeclaration = ::Reflection::TEnumDeclaration<TEnum>;                                                \
            Enum = ::Reflection::CreateEnum(PackageName, #EnumName, FDeclaration::CppForm, FDeclaration::Enumerators); \
        }                                                                                                              \
        return Enum;                                                                                                   \
    }                                                                                                                  \
    static ::Reflection::FRegistrant PendingEnum_##EnumName({::Reflection::FPendingRegistration::EKind::Enum,          \
                                                             PackageName, #EnumName, __FILE__,                         \
                                                             [] { StaticEnum<TEnum>(); }, nullptr});

// In the source file: registers the enumeration declared by DECLARE_ENUM or DECLARE_ENUM_CLASS with its package.
#define IMPLEMENT_ENUM(TEnum, PackageName) REFLECT_IMPLEMENT_ENUM(TEnum, TEnum, PackageName)
// The same for one declared by DECLARE_NAMESPACED_ENUM.
#define IMPLEMENT_NAMESPACED_ENUM(TNamespace, PackageName)                                                             \
    REFLECT_IMPLEMENT_ENUM(TNamespace::Type, TNamespace, PackageName)

// In a header, after the structure: declares its reflected description.
#define DECLARE_STRUCT(TStruct) template <> UScriptStruct* StaticStruct<TStruct>();

namespace Reflection
{
UScriptStruct* CreateStruct(const char* PackageName, const char* CppName, int32 Size, int32 Alignment,
                            const UScriptStruct::FOps& Ops);

template <typename T>
UScriptStruct::FOps MakeStructOps(std::string (*Export)(const void*), bool (*Import)(std::string_view, void*))
{
    UScriptStruct::FOps Ops;
    Ops.Construct = [](void* D) { new (D) T(); };
    Ops.Destruct = [](void* D) { static_cast<T*>(D)->~T(); };
    Ops.Copy = [](void* D, const void* S) { *static_cast<T*>(D) = *static_cast<const T*>(S); };
    if constexpr (std::equality_comparable<T>)
    {
        Ops.Identical = [](const void* A, const void* B)
        { return *static_cast<const T*>(A) == *static_cast<const T*>(B); };
    }
    else
    {
        Ops.Identical = nullptr;
    }
    Ops.ExportText = Export;
    Ops.ImportText = Import;
    return Ops;
}
} // namespace Reflection

// In the source file: a native structure with its text form (either function may be null).
#define IMPLEMENT_STRUCT(TStruct, PackageName, ExportFn, ImportFn)                                                     \
    template <> UScriptStruct* StaticStruct<TStruct>()                                                                 \
    {                                                                                                                  \
        static UScriptStruct* Struct =                                                                                 \
            ::Reflection::CreateStruct(PackageName, #TStruct, int32(sizeof(TStruct)), int32(alignof(TStruct)),         \
                                       ::Reflection::MakeStructOps<TStruct>(ExportFn, ImportFn));                      \
        return Struct;                                                                                                 \
    }
