/*
 * Implements text conversion for the property kinds, and the lifetime operations that need full
 * type definitions. Numbers and enumerations go through the shared helpers at the top, while
 * object and class references are looked up in ObjectRegistry, so a target must be findable there
 * before its text is imported. Structures pass the work to the operations of their UScriptStruct.
 * Arrays combine their own operations with the element's property, so nested values recurse
 * through the same virtual calls.
 */
#include "object/Property.h"

#include "object/Class.h"
#include "object/Delegate.h"
#include "object/Object.h"
#include "object/ObjectRegistry.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace
{
// Strips spaces and tabs only, so a trailing newline stays and makes a number fail to parse. The
// result is a view into the caller's characters and owns nothing.
std::string_view Trim(std::string_view Text)
{
    while (!Text.empty() && (Text.front() == ' ' || Text.front() == '\t'))
    {
        Text.remove_prefix(1);
    }
    while (!Text.empty() && (Text.back() == ' ' || Text.back() == '\t'))
    {
        Text.remove_suffix(1);
    }
    return Text;
}

// Succeeds only when the whole trimmed text is one number that fits T: "12" and " +12 " pass,
// while "12x" and an empty text fail.
template <typename T> bool ParseNumber(std::string_view Text, T& Out)
{
    Text = Trim(Text);
    // std::from_chars accepts a leading minus but not a plus, so the plus is taken off here.
    if (!Text.empty() && Text.front() == '+')
    {
        Text.remove_prefix(1);
    }
    const auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), Out);
    // from_chars stops quietly at the first character it cannot use. For "12x" it reports no
    // error, and only the comparison of End with the end of the text rejects it.
    return Error == std::errc() && End == Text.data() + Text.size() && !Text.empty();
}

// Six decimals are kept, so 0.5 becomes "0.500000" and 0.0000001 becomes "0.000000". A value that
// went through text may therefore differ slightly from the original.
std::string FormatFloat(double Value)
{
    char Buffer[64];
    std::snprintf(Buffer, sizeof(Buffer), "%.6f", Value);
    return Buffer;
}

// Tries the text as a name of Enum first, then as a number. Out is written only on success.
// Without an Enum any number from 0 to 255 is accepted; with one, the number must also be a valid
// value of it.
bool ImportEnumValue(const UEnum* Enum, std::string_view Text, uint8& Out)
{
    Text = Trim(Text);
    if (Enum)
    {
        const int64 Value = Enum->GetValueByName(Text);
        if (Value != UEnum::INDEX_NONE)
        {
            Out = uint8(Value);
            return true;
        }
    }
    // Parsed as int32 and range-checked before narrowing, so "256" is rejected instead of wrapping
    // to 0.
    int32 Number = 0;
    if (!ParseNumber(Text, Number) || Number < 0 || Number > 255 || (Enum && !Enum->IsValidEnumValue(Number)))
    {
        return false;
    }
    Out = uint8(Number);
    return true;
}

// A value that has no name in Enum, or a byte without an Enum, is written as its decimal number.
std::string ExportEnumValue(const UEnum* Enum, uint8 Value)
{
    if (Enum)
    {
        const FName Name = Enum->GetNameByValue(Value);
        if (!Name.IsNone())
        {
            return Name.ToString();
        }
    }
    return std::to_string(Value);
}
} // namespace

std::string FIntProperty::ExportText(const void* Value) const
{
    return std::to_string(*static_cast<const int32*>(Value));
}
bool FIntProperty::ImportText(std::string_view Text, void* Value) const
{
    return ParseNumber(Text, *static_cast<int32*>(Value));
}

std::string FFloatProperty::ExportText(const void* Value) const
{
    return FormatFloat(*static_cast<const float*>(Value));
}
bool FFloatProperty::ImportText(std::string_view Text, void* Value) const
{
    // Parsed into a local so that a rejected text leaves the stored value alone. The finite check
    // is needed because from_chars also reads "inf" and "nan".
    float Parsed = 0;
    if (!ParseNumber(Text, Parsed) || !std::isfinite(Parsed))
    {
        return false;
    }
    *static_cast<float*>(Value) = Parsed;
    return true;
}

std::string FDoubleProperty::ExportText(const void* Value) const
{
    return FormatFloat(*static_cast<const double*>(Value));
}
bool FDoubleProperty::ImportText(std::string_view Text, void* Value) const
{
    // Works as the float version does. A text too large for a double, such as "1e999", already
    // fails inside ParseNumber with an out-of-range error.
    double Parsed = 0;
    if (!ParseNumber(Text, Parsed) || !std::isfinite(Parsed))
    {
        return false;
    }
    *static_cast<double*>(Value) = Parsed;
    return true;
}

std::string FBoolProperty::ExportText(const void* Value) const
{
    return GetPropertyValue(Value) ? "True" : "False";
}
bool FBoolProperty::ImportText(std::string_view Text, void* Value) const
{
    Text = Trim(Text);
    // Only these spellings and their counterparts below are known; "TRUE" or "yes" returns false
    // and leaves the value unchanged.
    if (Text == "true" || Text == "True" || Text == "1")
    {
        SetPropertyValue(Value, true);
        return true;
    }
    if (Text == "false" || Text == "False" || Text == "0")
    {
        SetPropertyValue(Value, false);
        return true;
    }
    return false;
}

std::string FByteProperty::GetCPPType() const
{
    return Enum ? "TEnumAsByte<" + Enum->GetName() + ">" : "uint8";
}
std::string FByteProperty::ExportText(const void* Value) const
{
    return ExportEnumValue(Enum, *static_cast<const uint8*>(Value));
}
bool FByteProperty::ImportText(std::string_view Text, void* Value) const
{
    return ImportEnumValue(Enum, Text, *static_cast<uint8*>(Value));
}

std::string FEnumProperty::GetCPPType() const
{
    return Enum ? Enum->GetName() : "uint8";
}
std::string FEnumProperty::ExportText(const void* Value) const
{
    return ExportEnumValue(Enum, *static_cast<const uint8*>(Value));
}
bool FEnumProperty::ImportText(std::string_view Text, void* Value) const
{
    return ImportEnumValue(Enum, Text, *static_cast<uint8*>(Value));
}

namespace
{
// A null class counts as the root type, so an object property without a class reads "UObject*" and
// a class property without one reads "TSubclassOf<UObject>".
std::string ClassCppName(const UClass* Class)
{
    return Class ? Class->CppPrefix + Class->GetName() : "UObject";
}
} // namespace

std::string FObjectProperty::GetCPPType() const
{
    return ClassCppName(PropertyClass) + "*";
}
std::string FObjectProperty::ExportText(const void* Value) const
{
    const UObject* Object = GetObjectPropertyValue(Value);
    // Writes the path, not the bare name, because ImportText finds the object by path.
    return Object ? Object->GetPathName() : "None";
}
bool FObjectProperty::ImportText(std::string_view Text, void* Value) const
{
    Text = Trim(Text);
    // Clearing the reference counts as success, so blank text and "None" both store null and
    // return true.
    if (Text == "None" || Text.empty())
    {
        SetObjectPropertyValue(Value, nullptr);
        return true;
    }
    UObject* Object = ObjectRegistry::FindObjectByPath(Text);
    // The class is checked before anything is stored, so an object of the wrong class leaves the
    // old reference in place. With no PropertyClass any object found is accepted.
    if (!Object || (PropertyClass && !Object->IsA(PropertyClass)))
    {
        return false;
    }
    SetObjectPropertyValue(Value, Object);
    return true;
}

std::string FClassProperty::GetCPPType() const
{
    return "TSubclassOf<" + ClassCppName(MetaClass) + ">";
}
std::string FClassProperty::ExportText(const void* Value) const
{
    const UClass* Class = *static_cast<UClass* const*>(Value);
    return Class ? Class->GetPathName() : "None";
}
bool FClassProperty::ImportText(std::string_view Text, void* Value) const
{
    Text = Trim(Text);
    if (Text == "None" || Text.empty())
    {
        *static_cast<UClass**>(Value) = nullptr;
        return true;
    }
    UClass* Class = ObjectRegistry::FindClass(Text);
    // With no MetaClass any class found is accepted; otherwise an unrelated class is refused and
    // the old reference kept.
    if (!Class || (MetaClass && !Class->IsChildOf(MetaClass)))
    {
        return false;
    }
    *static_cast<UClass**>(Value) = Class;
    return true;
}

std::string FStrProperty::ExportText(const void* Value) const
{
    return *static_cast<const FString*>(Value);
}
// Unlike the other kinds the text is not trimmed, since blanks belong to a string. As an array
// element, the second item of "(a, b)" is therefore " b" with its space.
bool FStrProperty::ImportText(std::string_view Text, void* Value) const
{
    *static_cast<FString*>(Value) = FString(Text);
    return true;
}

std::string FNameProperty::ExportText(const void* Value) const
{
    const FName Name = *static_cast<const FName*>(Value);
    return Name.IsNone() ? "None" : Name.ToString();
}
bool FNameProperty::ImportText(std::string_view Text, void* Value) const
{
    // "None" maps to the default FName, which mirrors what ExportText writes for it.
    Text = Trim(Text);
    *static_cast<FName*>(Value) = Text == "None" ? FName() : FName(Text);
    return true;
}

// InStruct is dereferenced here, so it must not be null. Its size and alignment are copied, so
// they must be final before the property is made.
FStructProperty::FStructProperty(FName N, EPropertyFlags F, int32 O, UScriptStruct* InStruct)
    : FProperty(N, F, O, InStruct->GetPropertiesSize(), InStruct->GetMinAlignment()), Struct(InStruct)
{
}
std::string FStructProperty::GetCPPType() const
{
    return "F" + Struct->GetName();
}
std::string FStructProperty::ExportText(const void* Value) const
{
    // The ExportText operation is optional; a structure without one is written as "()".
    return Struct->GetOps().ExportText ? Struct->GetOps().ExportText(Value) : "()";
}
bool FStructProperty::ImportText(std::string_view Text, void* Value) const
{
    // A structure without an ImportText operation cannot be read from text, so this returns false.
    return Struct->GetOps().ImportText && Struct->GetOps().ImportText(Trim(Text), Value);
}
void FStructProperty::InitializeValue(void* Dest) const
{
    // Construct, Destruct and Copy are called without a null check, so a structure used as a
    // property must supply these three.
    Struct->GetOps().Construct(Dest);
}
void FStructProperty::DestroyValue(void* Dest) const
{
    Struct->GetOps().Destruct(Dest);
}
void FStructProperty::CopyValue(void* Dest, const void* Src) const
{
    Struct->GetOps().Copy(Dest, Src);
}
bool FStructProperty::Identical(const void* A, const void* B) const
{
    // Without an Identical operation, two values are equal when their exported texts are.
    return Struct->GetOps().Identical ? Struct->GetOps().Identical(A, B) : ExportText(A) == ExportText(B);
}

std::string FArrayProperty::ExportText(const void* Value) const
{
    std::string Out = "(";
    const int32 Count = Num(Value);
    for (int32 I = 0; I < Count; ++I)
    {
        // The separator goes before each element but the first, giving "(1,2,3)"; an empty array
        // gives "()".
        Out += (I ? "," : "") + Inner->ExportText(GetElement(Value, I));
    }
    return Out + ")";
}
bool FArrayProperty::ImportText(std::string_view Text, void* Value) const
{
    Text = Trim(Text);
    // The size test comes first because front() and back() need a non-empty text, and the substr
    // below removes two characters.
    if (Text.size() < 2 || Text.front() != '(' || Text.back() != ')')
    {
        return false;
    }
    Text = Text.substr(1, Text.size() - 2);
    std::vector<std::string_view> Items;
    // Counts open parentheses so that commas inside nested values do not split. The inner text
    // "(1,2),(3,4)" gives two items, "(1,2)" and "(3,4)".
    int32 Depth = 0;
    size_t Start = 0;
    for (size_t I = 0; I < Text.size(); ++I)
    {
        if (Text[I] == '(')
        {
            ++Depth;
        }
        else if (Text[I] == ')')
        {
            --Depth;
        }
        else if (Text[I] == ',' && Depth == 0)
        {
            Items.push_back(Text.substr(Start, I - Start));
            Start = I + 1;
        }
    }
    // The last item has no comma after it, so it is added here. Blank text adds nothing, which
    // makes "()" an empty array; "1," yields a second, empty item that the element's property must
    // accept or refuse.
    if (!Trim(Text).empty())
    {
        Items.push_back(Text.substr(Start));
    }
    // Parses into a scratch array first, so a bad element leaves the value alone.
    alignas(16) uint8 Scratch[64];
    static_assert(sizeof(TArray<int32>) <= sizeof(Scratch));
    // Scratch is raw bytes: it must be constructed before Resize can work on it, and destroyed by
    // hand on both the good and the failed path.
    Ops.Construct(Scratch);
    Ops.Resize(Scratch, int32(Items.size()));
    bool bOk = true;
    for (size_t I = 0; I < Items.size() && bOk; ++I)
    {
        bOk = Inner->ImportText(Items[I], GetElement(static_cast<void*>(Scratch), int32(I)));
    }
    if (bOk)
    {
        Ops.Copy(Value, Scratch);
    }
    Ops.Destruct(Scratch);
    return bOk;
}
bool FArrayProperty::Identical(const void* A, const void* B) const
{
    const int32 Count = Num(A);
    if (Count != Num(B))
    {
        return false;
    }
    // Elements are compared through Inner, so strings and structures inside the array use their
    // own equality and not a comparison of bytes.
    for (int32 I = 0; I < Count; ++I)
    {
        if (!Inner->Identical(GetElement(A, I), GetElement(B, I)))
        {
            return false;
        }
    }
    return true;
}

FMulticastInlineDelegateProperty::FMulticastInlineDelegateProperty(FName N, EPropertyFlags F, int32 O,
                                                                   UFunction* InSignature)
    : FProperty(N, F, O, sizeof(FMulticastScriptDelegate), alignof(FMulticastScriptDelegate)),
      SignatureFunction(InSignature)
{
}
std::string FMulticastInlineDelegateProperty::GetCPPType() const
{
    // A signature named "OnHit__DelegateSignature" gives "FOnHit". A name without the suffix is
    // kept whole, because find then returns npos.
    const std::string Name = SignatureFunction ? SignatureFunction->GetName() : "";
    return "F" + Name.substr(0, Name.find("__DelegateSignature"));
}
std::string FMulticastInlineDelegateProperty::ExportText(const void* Value) const
{
    std::string Out = "(";
    bool bFirst = true;
    for (const FScriptDelegateBinding& B : static_cast<const FMulticastScriptDelegate*>(Value)->GetAllBindings())
    {
        Out += (bFirst ? "" : ",") + B.Object.Get()->GetName() + "." + B.FunctionName.ToString();
        bFirst = false;
    }
    return Out + ")";
}
bool FMulticastInlineDelegateProperty::ImportText(std::string_view, void*) const
{
    // Bindings can be written as text but not read back, so an import fails whatever the text.
    return false;
}
void FMulticastInlineDelegateProperty::InitializeValue(void* Dest) const
{
    new (Dest) FMulticastScriptDelegate();
}
void FMulticastInlineDelegateProperty::DestroyValue(void* Dest) const
{
    // Ends the value's life only; the memory belongs to the container.
    static_cast<FMulticastScriptDelegate*>(Dest)->~FMulticastScriptDelegate();
}
// Assigns over an existing delegate, so Dest must already have gone through InitializeValue.
void FMulticastInlineDelegateProperty::CopyValue(void* Dest, const void* Src) const
{
    *static_cast<FMulticastScriptDelegate*>(Dest) = *static_cast<const FMulticastScriptDelegate*>(Src);
}
bool FMulticastInlineDelegateProperty::Identical(const void* A, const void* B) const
{
    // Compares the exported lists, so different bindings held in another order count as different.
    return ExportText(A) == ExportText(B);
}
