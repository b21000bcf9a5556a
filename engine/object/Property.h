/*
 * Describes typed values that live inside untyped memory. An FProperty knows where its value sits
 * in a container and how large it is; a caller turns a container pointer into a value pointer with
 * ContainerPtrToValuePtr and passes that to the virtual operations. Raw memory must go through
 * InitializeValue before a value is copied, imported or read there, and through DestroyValue
 * before it is released. Plain kinds rely on the byte-wise defaults of the base class, while kinds
 * that own resources replace them.
 */
#pragma once

#include "core/Name.h"
#include "object/Containers.h"
#include "object/ObjectFlags.h"

#include <cstring>
#include <string>
#include <string_view>

// Only pointers to these types are used below, so a declaration is enough here.
class UClass;
class UEnum;
class UFunction;
class UObject;
class UScriptStruct;

// Each concrete property class returns its own entry from GetKind, so code can switch on the kind
// without a dynamic cast.
enum class EPropertyKind : uint8
{
    Int,
    Float,
    Double,
    Bool,
    Byte,
    Enum,
    Object,
    Class,
    Str,
    Name,
    Struct,
    Array,
    MulticastInlineDelegate,
};

// A reflected member of a class or structure, or a parameter of a function: its name, flags and place in the
// container (the object, or the function's parameter block).
class FProperty
{
  public:
    // The values are stored as given, unchecked. InOffset counts bytes from the start of the
    // container and must already respect InAlignment.
    FProperty(FName InName, EPropertyFlags InFlags, int32 InOffset, int32 InSize, int32 InAlignment)
        : Name(InName), PropertyFlags(InFlags), Offset(InOffset), ElementSize(InSize), Alignment(InAlignment)
    {
    }
    // Not copyable: an array property deletes its Inner, so a copy would delete the same element
    // property twice.
    FProperty(const FProperty&) = delete;
    FProperty& operator=(const FProperty&) = delete;
    // Virtual because properties are deleted through a base pointer, as FArrayProperty does with
    // Inner.
    virtual ~FProperty() = default;

    virtual EPropertyKind GetKind() const = 0;
    // The native type as the engine spells it ("int32", "float", "UObject*", "TArray<FName>").
    virtual std::string GetCPPType() const = 0;
    // Turns a value into text and back; ImportText returns false and leaves the value alone when the text does
    // not fit the type.
    virtual std::string ExportText(const void* Value) const = 0;
    // Value must already be initialised, since kinds such as FStrProperty assign to the object
    // that is there.
    virtual bool ImportText(std::string_view Text, void* Value) const = 0;

    // Values that are not plain bytes (strings, arrays, structures) override these.
    virtual void InitializeValue(void* Dest) const { std::memset(Dest, 0, ElementSize); }
    // Plain bytes have nothing to release. A kind that constructs a real object in InitializeValue
    // must override this too, or what the object owns leaks.
    virtual void DestroyValue(void*) const {}
    // Callers must treat Dest as needing an initialised value, because the overrides assign to it.
    // The two values must not overlap, as memcpy does not allow that.
    virtual void CopyValue(void* Dest, const void* Src) const { std::memcpy(Dest, Src, ElementSize); }
    // Compares bits, not meaning: a float 0.0 and -0.0 differ here although == calls them equal.
    virtual bool Identical(const void* A, const void* B) const { return std::memcmp(A, B, ElementSize) == 0; }

    FName GetFName() const { return Name; }
    const std::string& GetName() const { return Name.ToString(); }
    EPropertyFlags GetPropertyFlags() const { return PropertyFlags; }
    // True if at least one of the given flags is set; an empty Flags gives false.
    bool HasAnyPropertyFlags(EPropertyFlags Flags) const { return (PropertyFlags & Flags) != 0; }
    // True if every given flag is set; an empty Flags gives true.
    bool HasAllPropertyFlags(EPropertyFlags Flags) const { return (PropertyFlags & Flags) == Flags; }
    int32 GetOffset() const { return Offset; }
    int32 GetSize() const { return ElementSize; }
    int32 GetMinAlignment() const { return Alignment; }

    // Plain pointer arithmetic with no null or type check: Container must be the start of the
    // object or block that Offset was measured from. With Offset 8 the value starts eight bytes
    // in.
    void* ContainerPtrToValuePtr(void* Container) const { return static_cast<uint8*>(Container) + Offset; }
    const void* ContainerPtrToValuePtr(const void* Container) const
    {
        return static_cast<const uint8*>(Container) + Offset;
    }
    // The cast to T is unchecked; the caller must know that the property really holds a T.
    template <typename T> T* ContainerPtrToValuePtr(void* Container) const
    {
        return static_cast<T*>(ContainerPtrToValuePtr(Container));
    }

  private:
    // The fields below are private and have no setters, so after construction only these two
    // classes can change them.
    friend class UStruct;
    friend class UFunction;
    FName Name;
    EPropertyFlags PropertyFlags = CPF_None;
    int32 Offset = 0;
    // Size in bytes of the value as it sits in the container, and the length used by the byte-wise
    // defaults above. For an array it is the size of the TArray object, not of its elements.
    int32 ElementSize = 0;
    int32 Alignment = 1;
};

// Zeroing, copying and comparing come from the base class, as an int32 is plain bytes.
class FIntProperty : public FProperty
{
  public:
    FIntProperty(FName N, EPropertyFlags F, int32 O) : FProperty(N, F, O, sizeof(int32), alignof(int32)) {}
    EPropertyKind GetKind() const override { return EPropertyKind::Int; }
    std::string GetCPPType() const override { return "int32"; }
    std::string ExportText(const void* Value) const override;
    bool ImportText(std::string_view Text, void* Value) const override;
};

// Uses the base class's byte operations. Import refuses infinities and NaN, and export keeps six
// decimals.
class FFloatProperty : public FProperty
{
  public:
    FFloatProperty(FName N, EPropertyFlags F, int32 O) : FProperty(N, F, O, sizeof(float), alignof(float)) {}
    EPropertyKind GetKind() const override { return EPropertyKind::Float; }
    std::string GetCPPType() const override { return "float"; }
    std::string ExportText(const void* Value) const override;
    bool ImportText(std::string_view Text, void* Value) const override;
};

// Handled like FFloatProperty, but parsed and stored at double precision.
class FDoubleProperty : public FProperty
{
  public:
    FDoubleProperty(FName N, EPropertyFlags F, int32 O) : FProperty(N, F, O, sizeof(double), alignof(double)) {}
    EPropertyKind GetKind() const override { return EPropertyKind::Double; }
    std::string GetCPPType() const override { return "double"; }
    std::string ExportText(const void* Value) const override;
    bool ImportText(std::string_view Text, void* Value) const override;
};

// A one-byte native bool. Reading treats any non-zero byte as true; writing stores exactly 1 or 0.
class FBoolProperty : public FProperty
{
  public:
    FBoolProperty(FName N, EPropertyFlags F, int32 O) : FProperty(N, F, O, sizeof(bool), alignof(bool)) {}
    EPropertyKind GetKind() const override { return EPropertyKind::Bool; }
    std::string GetCPPType() const override { return "bool"; }
    std::string ExportText(const void* Value) const override;
    bool ImportText(std::string_view Text, void* Value) const override;
    // Reads the byte as a uint8 because reading a bool whose byte is neither 0 nor 1 is undefined
    // behaviour in C++.
    static bool GetPropertyValue(const void* Value) { return *static_cast<const uint8*>(Value) != 0; }
    static void SetPropertyValue(void* Value, bool b) { *static_cast<uint8*>(Value) = b ? 1 : 0; }
};

// A byte, or a plain enumeration held in a byte when Enum is set.
class FByteProperty : public FProperty
{
  public:
    FByteProperty(FName N, EPropertyFlags F, int32 O, UEnum* InEnum)
        : FProperty(N, F, O, sizeof(uint8), alignof(uint8)), Enum(InEnum)
    {
    }
    EPropertyKind GetKind() const override { return EPropertyKind::Byte; }
    std::string GetCPPType() const override;
    std::string ExportText(const void* Value) const override;
    bool ImportText(std::string_view Text, void* Value) const override;
    // Null for a plain byte. When set, it supplies the names for export and limits import to its
    // valid values.
    UEnum* Enum = nullptr;
};

// A scoped enumeration with a one-byte underlying type.
class FEnumProperty : public FProperty
{
  public:
    FEnumProperty(FName N, EPropertyFlags F, int32 O, UEnum* InEnum)
        : FProperty(N, F, O, sizeof(uint8), alignof(uint8)), Enum(InEnum)
    {
    }
    EPropertyKind GetKind() const override { return EPropertyKind::Enum; }
    std::string GetCPPType() const override;
    std::string ExportText(const void* Value) const override;
    bool ImportText(std::string_view Text, void* Value) const override;
    // If null, the type is spelled "uint8" and values are written as numbers, just as for a byte.
    UEnum* Enum = nullptr;
};

// A strong reference to an object of PropertyClass (or a subclass). The collector nulls it when its target is
// destroyed.
class FObjectProperty : public FProperty
{
  public:
    FObjectProperty(FName N, EPropertyFlags F, int32 O, UClass* InClass)
        : FProperty(N, F, O, sizeof(UObject*), alignof(UObject*)), PropertyClass(InClass)
    {
    }
    EPropertyKind GetKind() const override { return EPropertyKind::Object; }
    std::string GetCPPType() const override;
    std::string ExportText(const void* Value) const override;
    bool ImportText(std::string_view Text, void* Value) const override;
    static UObject* GetObjectPropertyValue(const void* Value) { return *static_cast<UObject* const*>(Value); }
    // Stores the pointer without looking at its class. The caller must have checked it, as
    // ImportText and FParamBlock::SetParam do.
    static void SetObjectPropertyValue(void* Value, UObject* Object) { *static_cast<UObject**>(Value) = Object; }
    // Import accepts only objects for which IsA(PropertyClass) holds; null lifts that limit.
    UClass* PropertyClass = nullptr;
};

// A reference to a class that must be MetaClass or one of its subclasses.
class FClassProperty : public FProperty
{
  public:
    FClassProperty(FName N, EPropertyFlags F, int32 O, UClass* InMetaClass)
        : FProperty(N, F, O, sizeof(UClass*), alignof(UClass*)), MetaClass(InMetaClass)
    {
    }
    EPropertyKind GetKind() const override { return EPropertyKind::Class; }
    std::string GetCPPType() const override;
    std::string ExportText(const void* Value) const override;
    bool ImportText(std::string_view Text, void* Value) const override;
    // Import accepts only classes for which IsChildOf(MetaClass) holds; null lifts that limit.
    UClass* MetaClass = nullptr;
};

// An FString is a real object with a constructor and destructor, so the base class's byte
// operations are all replaced.
class FStrProperty : public FProperty
{
  public:
    FStrProperty(FName N, EPropertyFlags F, int32 O) : FProperty(N, F, O, sizeof(FString), alignof(FString)) {}
    EPropertyKind GetKind() const override { return EPropertyKind::Str; }
    std::string GetCPPType() const override { return "FString"; }
    std::string ExportText(const void* Value) const override;
    bool ImportText(std::string_view Text, void* Value) const override;
    // Constructs in raw memory. Calling it on a live string would skip that string's destructor.
    void InitializeValue(void* Dest) const override { new (Dest) FString(); }
    void DestroyValue(void* Dest) const override { static_cast<FString*>(Dest)->~FString(); }
    // Assigns, so Dest must hold a constructed string; zeroed memory is not enough.
    void CopyValue(void* Dest, const void* Src) const override
    {
        *static_cast<FString*>(Dest) = *static_cast<const FString*>(Src);
    }
    bool Identical(const void* A, const void* B) const override
    {
        return *static_cast<const FString*>(A) == *static_cast<const FString*>(B);
    }
};

// Keeps the base class's byte operations, so this relies on zero bytes being a valid FName and on
// equal names having equal bytes.
class FNameProperty : public FProperty
{
  public:
    FNameProperty(FName N, EPropertyFlags F, int32 O) : FProperty(N, F, O, sizeof(FName), alignof(FName)) {}
    EPropertyKind GetKind() const override { return EPropertyKind::Name; }
    std::string GetCPPType() const override { return "FName"; }
    std::string ExportText(const void* Value) const override;
    bool ImportText(std::string_view Text, void* Value) const override;
};

// A structure value (FVector, FHitResult ...), handled through its UScriptStruct.
class FStructProperty : public FProperty
{
  public:
    // Defined in the source file because it asks InStruct for its size and alignment, which needs
    // the full type.
    FStructProperty(FName N, EPropertyFlags F, int32 O, UScriptStruct* InStruct);
    EPropertyKind GetKind() const override { return EPropertyKind::Struct; }
    std::string GetCPPType() const override;
    std::string ExportText(const void* Value) const override;
    bool ImportText(std::string_view Text, void* Value) const override;
    void InitializeValue(void* Dest) const override;
    void DestroyValue(void* Dest) const override;
    void CopyValue(void* Dest, const void* Src) const override;
    bool Identical(const void* A, const void* B) const override;
    // Used without a null check by the methods of this class, so it must stay set and alive as
    // long as the property does.
    UScriptStruct* Struct = nullptr;
};

// Type-erased access to a TArray<T> value, made for each element type at registration.
struct FArrayOps
{
    // The function pointers start as null, but FArrayProperty calls them unchecked, so all six
    // must be filled in before the table is used.
    int32 (*Num)(const void* Array) = nullptr;
    void* (*GetData)(void* Array) = nullptr;
    // New elements must come out constructed, since FArrayProperty::ImportText then imports
    // straight into them.
    void (*Resize)(void* Array, int32 Count) = nullptr;
    void (*Construct)(void* Dest) = nullptr;
    void (*Destruct)(void* Dest) = nullptr;
    void (*Copy)(void* Dest, const void* Src) = nullptr;
    // The size of the array object itself, which becomes the property's size. The distance between
    // elements comes from Inner->GetSize() instead.
    int32 Size = 0;
    int32 Alignment = 1;
};

// Splits the work in two: Ops handles the array as a whole, and Inner handles one element at a
// time for text and equality. Inner may itself be a structure or array property, which is how
// nested values work.
class FArrayProperty : public FProperty
{
  public:
    // Takes ownership of Inner, the element's property (offset 0, no name).
    FArrayProperty(FName N, EPropertyFlags F, int32 O, FProperty* InInner, const FArrayOps& InOps)
        : FProperty(N, F, O, InOps.Size, InOps.Alignment), Inner(InInner), Ops(InOps)
    {
    }
    // Inner must therefore come from new and belong to this property alone.
    ~FArrayProperty() override { delete Inner; }
    EPropertyKind GetKind() const override { return EPropertyKind::Array; }
    std::string GetCPPType() const override { return "TArray<" + Inner->GetCPPType() + ">"; }
    std::string ExportText(const void* Value) const override;
    bool ImportText(std::string_view Text, void* Value) const override;
    void InitializeValue(void* Dest) const override { Ops.Construct(Dest); }
    void DestroyValue(void* Dest) const override { Ops.Destruct(Dest); }
    void CopyValue(void* Dest, const void* Src) const override { Ops.Copy(Dest, Src); }
    bool Identical(const void* A, const void* B) const override;

    int32 Num(const void* Array) const { return Ops.Num(Array); }
    // Steps Index times the element size from the array's data: with int32 elements, index 3 is 12
    // bytes in. The index is not checked, and the pointer goes stale once the array reallocates.
    void* GetElement(void* Array, int32 Index) const
    {
        return static_cast<uint8*>(Ops.GetData(Array)) + size_t(Index) * Inner->GetSize();
    }
    // GetData takes a non-const array, so constness is cast away for the lookup and put back on
    // the result.
    const void* GetElement(const void* Array, int32 Index) const { return GetElement(const_cast<void*>(Array), Index); }

    FProperty* Inner = nullptr;
    // Held by value, so the table passed to the constructor need not outlive it.
    FArrayOps Ops;
};

// Declared only, so the members that need its size or constructor are defined in the source file.
class FMulticastScriptDelegate;

// A dynamic multicast delegate held inline in its owner, with the signature its bindings must match.
class FMulticastInlineDelegateProperty : public FProperty
{
  public:
    FMulticastInlineDelegateProperty(FName N, EPropertyFlags F, int32 O, UFunction* InSignature);
    EPropertyKind GetKind() const override { return EPropertyKind::MulticastInlineDelegate; }
    std::string GetCPPType() const override;
    std::string ExportText(const void* Value) const override;
    bool ImportText(std::string_view Text, void* Value) const override;
    void InitializeValue(void* Dest) const override;
    void DestroyValue(void* Dest) const override;
    void CopyValue(void* Dest, const void* Src) const override;
    bool Identical(const void* A, const void* B) const override;
    // May be null, in which case GetCPPType returns just "F".
    UFunction* SignatureFunction = nullptr;
};

// Casts a property to a kind, or null.
template <typename T> T* CastField(FProperty* Property)
{
    // A null Property gives null. The test follows C++ inheritance, so an FClassProperty does not
    // cast to FObjectProperty: here the two are siblings.
    return dynamic_cast<T*>(Property);
}
// Chosen for const properties, so a cast cannot drop constness.
template <typename T> const T* CastField(const FProperty* Property)
{
    return dynamic_cast<const T*>(Property);
}
