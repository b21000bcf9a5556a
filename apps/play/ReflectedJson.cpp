/*
 * Turns values described by reflection into JSON in two parallel ways: ValueToJson and
 * PropertiesToJson build FJson documents, while AppendValue and AppendParams write the text
 * straight onto the end of a string. Both switch on the property's kind, round floating-point
 * numbers through Round, recognise math structures through MathComponents and recurse into array
 * elements. Object names come from the caller's Namer. The two ways are meant to agree, so a
 * change to how one kind is written belongs in both switches. AppendString writes common text
 * itself and hands the awkward cases to the document's own writer.
 */
#include "play/ReflectedJson.h"

#include "object/CoreStructs.h"
#include "object/Delegate.h"
#include "object/Function.h"
#include "object/Object.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace ReflectedJson
{
// Scales, rounds to a whole number and scales back. If Decimals were 2, 1.239 would become 123.9,
// then 124, then 1.24. Halves go away from zero, as std::round does.
double Round(double Value)
{
    // JSON has no number for NaN or infinity, so such an input is written as 0.
    if (!std::isfinite(Value))
    {
        return 0.0;
    }
    const double Scale = std::pow(10.0, Decimals);
    const double Rounded = std::round(Value * Scale) / Scale;
    // A tiny negative value rounds to -0.0, which compares equal to 0.0; returning the literal
    // drops the sign, so "-0.0" and "0.0" don't both turn up for what is the same rounded value.
    return Rounded == 0.0 ? 0.0 : Rounded;
}

FJson Vector(const FVector& Value)
{
    return FJson::array({Round(Value.X), Round(Value.Y), Round(Value.Z)});
}

FJson Rotator(const FRotator& Value)
{
    return FJson::array({Round(Value.Pitch), Round(Value.Yaw), Round(Value.Roll)});
}

namespace
{
// Gives the enumerator's name as a string, or the number itself when there is no enum or no name
// for the value. AppendEnum makes the same choice for text.
FJson EnumToJson(const UEnum* Enum, uint8 Value)
{
    if (Enum)
    {
        const FName Name = Enum->GetNameByValue(Value);
        if (!Name.IsNone())
        {
            return Name.ToString();
        }
    }
    return Value;
}

// Reads the named members of a T at Value (when given) into Out; how many there are.
template <class T, class... TMembers> int ReadComponents(const void* Value, double (&Out)[4], TMembers T::*... Members)
{
    // Out has room for four components; a longer member list fails to compile instead of writing
    // past the array.
    static_assert(sizeof...(Members) <= 4);
    // With a null Value nothing is read and Out is left as it was, but the count is still
    // returned. PlainValueSize relies on this to ask about a structure without having one.
    if (Value)
    {
        // The fold over the comma operator runs left to right, so the components land in Out in
        // the order the members are listed by the caller.
        int I = 0;
        ((Out[I++] = static_cast<const T*>(Value)->*Members), ...);
    }
    return int(sizeof...(Members));
}

// The math structures, written as arrays of their components: reads those of the one at Value (when given) into
// Out, and says how many it has; 0 for other structures.
int MathComponents(const UScriptStruct* Struct, const void* Value, double (&Out)[4])
{
    // Structures are matched by the identity of their descriptor, so one that merely derives from
    // FVector or has the same layout is not taken for a vector.
    if (Struct == StaticStruct<FVector>())
    {
        return ReadComponents(Value, Out, &FVector::X, &FVector::Y, &FVector::Z);
    }
    if (Struct == StaticStruct<FRotator>())
    {
        return ReadComponents(Value, Out, &FRotator::Pitch, &FRotator::Yaw, &FRotator::Roll);
    }
    if (Struct == StaticStruct<FVector2D>())
    {
        return ReadComponents(Value, Out, &FVector2D::X, &FVector2D::Y);
    }
    if (Struct == StaticStruct<FQuat>())
    {
        return ReadComponents(Value, Out, &FQuat::X, &FQuat::Y, &FQuat::Z, &FQuat::W);
    }
    return 0;
}

// Tries three forms in turn: an array for the math structures, an object for FTransform, and the
// exported text as a string for the rest.
FJson StructToJson(const FStructProperty& Property, const void* Value)
{
    const UScriptStruct* Struct = Property.Struct;
    double Components[4] = {};
    // A count of 0 means "not a math structure", so it falls through to the checks below.
    if (const int Count = MathComponents(Struct, Value, Components))
    {
        FJson Out = FJson::array();
        for (int I = 0; I < Count; ++I)
        {
            Out.push_back(Round(Components[I]));
        }
        return Out;
    }
    if (Struct == StaticStruct<FTransform>())
    {
        const auto& T = *static_cast<const FTransform*>(Value);
        return FJson{{"location", Vector(T.GetLocation())},
                     {"rotation", Rotator(T.Rotator())},
                     {"scale", Vector(T.GetScale3D())}};
    }
    // Other structures say what they hold through their own text form.
    return Property.ExportText(Value);
}

// The indent of -1 keeps the text on one line, which a format of one object per line needs. The
// replace handler substitutes ill-formed UTF-8; the library's default would throw on it.
void AppendDumped(std::string& Out, const FJson& Json)
{
    Out += Json.dump(-1, ' ', false, FJson::error_handler_t::replace);
}

// "Object.Function", the object named by Namer.
void AppendBinding(std::string& Out, const FScriptDelegateBinding& Binding, const FObjectNamer& Namer)
{
    Namer(Out, Binding.Object.Get());
    Out += '.';
    Out += Binding.FunctionName.ToString();
}

// Rounds as it writes, so callers pass raw components: {1, 2, 0} becomes [1.0,2.0,0.0].
void AppendComponents(std::string& Out, const double* Components, int Count)
{
    Out += '[';
    for (int I = 0; I < Count; ++I)
    {
        if (I > 0)
        {
            Out += ',';
        }
        AppendRounded(Out, Components[I]);
    }
    Out += ']';
}

void AppendEnum(std::string& Out, const UEnum* Enum, uint8 Value)
{
    // A missing enum yields a default FName, which is None, so it shares the numeric path with a
    // value the enum has no name for.
    const FName Name = Enum ? Enum->GetNameByValue(Value) : FName();
    if (Name.IsNone())
    {
        AppendInteger(Out, Value);
    }
    else
    {
        AppendString(Out, Name.ToString());
    }
}
} // namespace

// Value points at the value itself, not at the object or parameter block holding it; callers apply
// the property's offset first. Null objects, null classes and None names become JSON null.
FJson ValueToJson(const FProperty& Property, const void* Value, const FObjectNamer& Namer)
{
    switch (Property.GetKind())
    {
    case EPropertyKind::Int: return *static_cast<const int32*>(Value);
    // The float is widened to double before rounding, which is what removes the tail widening
    // exposes: 0.1f is 0.100000001490116 as a double, and with four decimals it comes back as 0.1.
    case EPropertyKind::Float: return Round(*static_cast<const float*>(Value));
    case EPropertyKind::Double: return Round(*static_cast<const double*>(Value));
    case EPropertyKind::Bool: return FBoolProperty::GetPropertyValue(Value);
    case EPropertyKind::Byte:
        return EnumToJson(static_cast<const FByteProperty&>(Property).Enum, *static_cast<const uint8*>(Value));
    case EPropertyKind::Enum:
        return EnumToJson(static_cast<const FEnumProperty&>(Property).Enum, *static_cast<const uint8*>(Value));
    case EPropertyKind::Object:
    {
        const UObject* Object = FObjectProperty::GetObjectPropertyValue(Value);
        if (!Object)
        {
            return nullptr;
        }
        std::string Name;
        Namer(Name, Object);
        return Name;
    }
    case EPropertyKind::Class:
    {
        const UClass* Class = *static_cast<UClass* const*>(Value);
        // Both branches are wrapped in FJson because a string and nullptr have no common type for
        // the conditional.
        return Class ? FJson(Class->GetPathName()) : FJson(nullptr);
    }
    case EPropertyKind::Str: return *static_cast<const FString*>(Value);
    case EPropertyKind::Name:
    {
        const FName Name = *static_cast<const FName*>(Value);
        return Name.IsNone() ? FJson(nullptr) : FJson(Name.ToString());
    }
    case EPropertyKind::Struct: return StructToJson(static_cast<const FStructProperty&>(Property), Value);
    case EPropertyKind::Array:
    {
        const auto& Array = static_cast<const FArrayProperty&>(Property);
        FJson Out = FJson::array();
        const int32 Count = Array.Num(Value);
        for (int32 I = 0; I < Count; ++I)
        {
            // The inner property describes one element, so nested kinds such as arrays of
            // structures go through this same switch.
            Out.push_back(ValueToJson(*Array.Inner, Array.GetElement(Value, I), Namer));
        }
        return Out;
    }
    case EPropertyKind::MulticastInlineDelegate:
    {
        FJson Out = FJson::array();
        for (const FScriptDelegateBinding& Binding :
             static_cast<const FMulticastScriptDelegate*>(Value)->GetAllBindings())
        {
            std::string Text;
            AppendBinding(Text, Binding, Namer);
            Out.push_back(std::move(Text));
        }
        return Out;
    }
    }
    // Reached for a kind the switch has no case for.
    return nullptr;
}

// The size of a value whose JSON depends on its own bytes alone, so that equal bytes mean equal
// text; 0 for the other kinds. Strings, arrays and objects refer to data held elsewhere, which can
// change while the bytes here stay the same. A kind added to the first group must keep that
// promise.
size_t PlainValueSize(const FProperty& Property)
{
    switch (Property.GetKind())
    {
    case EPropertyKind::Int:
    case EPropertyKind::Float:
    case EPropertyKind::Double:
    case EPropertyKind::Bool:
    case EPropertyKind::Byte:
    case EPropertyKind::Enum: return size_t(Property.GetSize());
    case EPropertyKind::Struct:
    {
        double Components[4] = {};
        const UScriptStruct* Struct = static_cast<const FStructProperty&>(Property).Struct;
        // The null Value asks MathComponents for the count alone. FTransform and structures
        // written through ExportText count 0 and so are not plain.
        return MathComponents(Struct, nullptr, Components) > 0 ? size_t(Property.GetSize()) : 0;
    }
    default: return 0;
    }
}

void AppendRounded(std::string& Out, double Value)
{
    // The document's own number writer (shortest text that reads back: "2.0", "0.0001", "1e+16"); Round leaves
    // nothing that is not finite.
    char Text[64];
    // This writer does not terminate the text, so the length comes from the pointer it returns. It
    // belongs to the library's internal namespace, so check it when the library is upgraded.
    const char* End = nlohmann::detail::to_chars(Text, Text + sizeof(Text), Round(Value));
    Out.append(Text, size_t(End - Text));
}

void AppendInteger(std::string& Out, long long Value)
{
    // The longest 64-bit number, -9223372036854775808, takes 20 characters, so the conversion fits
    // and its error code needs no test.
    char Text[24];
    const std::to_chars_result Result = std::to_chars(Text, Text + sizeof(Text), Value);
    Out.append(Text, size_t(Result.ptr - Text));
}

void AppendVector(std::string& Out, const FVector& Value)
{
    const double Components[] = {Value.X, Value.Y, Value.Z};
    AppendComponents(Out, Components, 3);
}

void AppendRotator(std::string& Out, const FRotator& Value)
{
    const double Components[] = {Value.Pitch, Value.Yaw, Value.Roll};
    AppendComponents(Out, Components, 3);
}

namespace Detail
{
bool IsPlainText(std::string_view Text)
{
    // The parameter is unsigned so that bytes from 0x80 don't compare as negative where char is
    // signed. Empty text counts as plain.
    return std::all_of(Text.begin(), Text.end(),
                       [](unsigned char C) { return C >= 0x20 && C < 0x80 && C != '"' && C != '\\'; });
}

// Redoes a string already written raw at the end of Out. Start is the first character after the
// opening quote, so it must be at least 1. With Out as ["a"b and Start 2, the tail a"b is copied,
// Out shrinks to [ and AppendString makes it ["a\"b".
void EscapeTail(std::string& Out, size_t Start)
{
    // A copy is needed because AppendString reads its text while Out grows. Keeping the buffer per
    // thread reuses its memory between calls.
    thread_local std::string Text;
    Text.assign(Out, Start);
    Out.resize(Start - 1);
    AppendString(Out, Text);
}
} // namespace Detail

namespace
{
// How long the well-formed UTF-8 sequence starting at Text[I] (a byte from 0x80) is; 0 when it is not one.
size_t Utf8SequenceLength(std::string_view Text, size_t I)
{
    auto In = [&](size_t K, unsigned char Low, unsigned char High)
    {
        // A position past the end reads as 0, below the Low of each range used here, so a sequence
        // cut off by the end of the text is rejected without reading beyond it.
        const unsigned char Byte = I + K < Text.size() ? static_cast<unsigned char>(Text[I + K]) : 0;
        return Byte >= Low && Byte <= High;
    };
    // Checks that the bytes from From up to Length are continuation bytes, and gives Length, or 0
    // at the first that isn't.
    auto Tail = [&](size_t From, size_t Length)
    {
        for (size_t K = From; K < Length; ++K)
        {
            if (!In(K, 0x80, 0xBF))
            {
                return size_t(0);
            }
        }
        return Length;
    };
    const auto Lead = static_cast<unsigned char>(Text[I]);
    // C0 and C1 are left out because they could only begin overlong forms of ASCII.
    if (Lead >= 0xC2 && Lead <= 0xDF)
    {
        return Tail(1, 2);
    }
    if (Lead >= 0xE0 && Lead <= 0xEF)
    {
        // No overlong forms (E0) and no surrogates (ED).
        const bool bSecond = Lead == 0xE0 ? In(1, 0xA0, 0xBF) : Lead == 0xED ? In(1, 0x80, 0x9F) : In(1, 0x80, 0xBF);
        // The second byte's range depends on the lead, so it is tested apart and Tail starts at 2.
        // E2 82 AC passes and gives 3; ED A0 80, a surrogate, gives 0.
        return bSecond ? Tail(2, 3) : 0;
    }
    if (Lead >= 0xF0 && Lead <= 0xF4)
    {
        // No overlong forms (F0) and nothing past U+10FFFF (F4).
        const bool bSecond = Lead == 0xF0 ? In(1, 0x90, 0xBF) : Lead == 0xF4 ? In(1, 0x80, 0x8F) : In(1, 0x80, 0xBF);
        return bSecond ? Tail(2, 4) : 0;
    }
    // A stray continuation byte, C0, C1 or anything from F5 up cannot start a sequence.
    return 0;
}
} // namespace

// Appends Text quoted. Text must not be a view into Out, since appending may move Out's memory
// while Text is still being read.
void AppendString(std::string& Out, std::string_view Text)
{
    // Written as the document writes it: the quote, the backslash and the named control characters escaped, and
    // well-formed UTF-8 as it is. Other control characters and ill-formed UTF-8 (replaced) are left to the document.
    if (Detail::IsPlainText(Text))
    {
        Out += '"';
        Out += Text;
        Out += '"';
        return;
    }
    // Remembered so that the loop can take back everything it wrote if it meets something it
    // doesn't handle.
    const size_t Start = Out.size();
    Out += '"';
    for (size_t I = 0; I < Text.size();)
    {
        const auto Char = static_cast<unsigned char>(Text[I]);
        size_t Length = 1;
        const char* Escaped = Char == '"'    ? "\\\""
                              : Char == '\\' ? "\\\\"
                              : Char == '\n' ? "\\n"
                              : Char == '\t' ? "\\t"
                              : Char == '\r' ? "\\r"
                              : Char == '\b' ? "\\b"
                              : Char == '\f' ? "\\f"
                                             : nullptr;
        if (Char >= 0x80)
        {
            Length = Utf8SequenceLength(Text, I);
        }
        else if (Char < 0x20 && !Escaped)
        {
            // A control character without a short escape, such as 0x01, uses the same 0 as
            // ill-formed UTF-8 to call for the fallback.
            Length = 0;
        }
        if (Length == 0)
        {
            // The partial text goes, opening quote included, because the dumped string brings its
            // own quotes.
            Out.resize(Start);
            AppendDumped(Out, FJson(std::string(Text)));
            return;
        }
        if (Escaped)
        {
            Out += Escaped;
        }
        else
        {
            Out.append(Text, I, Length);
        }
        // Length is still 1 for an escaped character, so this moves past the source byte, not past
        // the two characters written.
        I += Length;
    }
    Out += '"';
}

// The text counterpart of ValueToJson, with the same expectations of Value. Cases that wrote
// something return; those that find a null object, a null class or a None name break out to the
// "null" at the end.
void AppendValue(std::string& Out, const FProperty& Property, const void* Value, const FObjectNamer& Namer)
{
    switch (Property.GetKind())
    {
    case EPropertyKind::Int: AppendInteger(Out, *static_cast<const int32*>(Value)); return;
    case EPropertyKind::Float: AppendRounded(Out, *static_cast<const float*>(Value)); return;
    case EPropertyKind::Double: AppendRounded(Out, *static_cast<const double*>(Value)); return;
    case EPropertyKind::Bool: Out += FBoolProperty::GetPropertyValue(Value) ? "true" : "false"; return;
    case EPropertyKind::Byte:
        AppendEnum(Out, static_cast<const FByteProperty&>(Property).Enum, *static_cast<const uint8*>(Value));
        return;
    case EPropertyKind::Enum:
        AppendEnum(Out, static_cast<const FEnumProperty&>(Property).Enum, *static_cast<const uint8*>(Value));
        return;
    case EPropertyKind::Object:
    {
        if (const UObject* Object = FObjectProperty::GetObjectPropertyValue(Value))
        {
            AppendQuoted(Out, [&](std::string& Text) { Namer(Text, Object); });
            return;
        }
        break;
    }
    case EPropertyKind::Class:
    {
        if (const UClass* Class = *static_cast<UClass* const*>(Value))
        {
            AppendString(Out, Class->GetPathName());
            return;
        }
        break;
    }
    case EPropertyKind::Str: AppendString(Out, *static_cast<const FString*>(Value)); return;
    case EPropertyKind::Name:
    {
        const FName Name = *static_cast<const FName*>(Value);
        if (!Name.IsNone())
        {
            AppendString(Out, Name.ToString());
            return;
        }
        break;
    }
    case EPropertyKind::Struct:
    {
        const auto& StructProperty = static_cast<const FStructProperty&>(Property);
        double Components[4] = {};
        const int Count = MathComponents(StructProperty.Struct, Value, Components);
        // FTransform also counts 0, so it has to be caught before the ExportText case. Going
        // through the document gives it the same member names and order as StructToJson.
        if (Count == 0 && StructProperty.Struct == StaticStruct<FTransform>())
        {
            AppendDumped(Out, StructToJson(StructProperty, Value));
            return;
        }
        if (Count == 0)
        {
            AppendString(Out, StructProperty.ExportText(Value));
            return;
        }
        AppendComponents(Out, Components, Count);
        return;
    }
    case EPropertyKind::Array:
    {
        const auto& Array = static_cast<const FArrayProperty&>(Property);
        Out += '[';
        const int32 Count = Array.Num(Value);
        for (int32 I = 0; I < Count; ++I)
        {
            if (I > 0)
            {
                Out += ',';
            }
            AppendValue(Out, *Array.Inner, Array.GetElement(Value, I), Namer);
        }
        Out += ']';
        return;
    }
    case EPropertyKind::MulticastInlineDelegate:
    {
        Out += '[';
        bool bFirst = true;
        for (const FScriptDelegateBinding& Binding :
             static_cast<const FMulticastScriptDelegate*>(Value)->GetAllBindings())
        {
            if (!bFirst)
            {
                Out += ',';
            }
            bFirst = false;
            AppendQuoted(Out, [&](std::string& Text) { AppendBinding(Text, Binding, Namer); });
        }
        Out += ']';
        return;
    }
    }
    Out += "null";
}

// Container is the start of an instance of Struct, from which each property finds its value, and
// must not be null. Members are keyed by name, so if two properties share one, the later value
// replaces the earlier.
FJson PropertiesToJson(const UStruct& Struct, const void* Container, const FObjectNamer& Namer)
{
    FJson Out = FJson::object();
    for (const FProperty* Property : Struct.GetAllProperties())
    {
        Out[Property->GetName()] = ValueToJson(*Property, Property->ContainerPtrToValuePtr(Container), Namer);
    }
    return Out;
}

// Writes a call's parameters as an object, without the return value. A null Parms still lists the
// names, each with null; a function without parameters gives {}.
void AppendParams(std::string& Out, const UFunction& Function, const void* Parms, const FObjectNamer& Namer)
{
    Out += '{';
    bool bFirst = true;
    for (const FProperty* Param : Function.GetParams())
    {
        // Skipped before the comma is considered, so a return value leaves no stray comma wherever
        // it stands in the list.
        if (Param->HasAnyPropertyFlags(CPF_ReturnParm))
        {
            continue;
        }
        if (!bFirst)
        {
            Out += ',';
        }
        bFirst = false;
        AppendString(Out, Param->GetName());
        Out += ':';
        if (Parms)
        {
            AppendValue(Out, *Param, Param->ContainerPtrToValuePtr(Parms), Namer);
        }
        else
        {
            Out += "null";
        }
    }
    Out += '}';
}
} // namespace ReflectedJson
