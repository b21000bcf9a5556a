#pragma once

#include "content/json/JsonReader.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

class FProperty;
class UObject;
class UFunction;
class UStruct;

// Reflected values as JSON, for the trace and the summary: numbers rounded to a fixed number of decimals (so that
// a run prints the same text each time and small float noise does not show), enumerations by name, objects by
// the name Namer gives, structures as arrays or objects, delegates as the list of their bindings.
namespace ReflectedJson
{
// Appends the name of Object (null for an unbound delegate's) to Out, as plain text: written into the caller's
// buffer, so that naming allocates nothing once the buffer has grown.
using FObjectNamer = std::function<void(std::string& Out, const UObject* Object)>;

// Decimals kept in numbers.
constexpr int Decimals = 4;
// Value rounded to Decimals, with -0 turned into 0.
double Round(double Value);
FJson Vector(const FVector& Value);
FJson Rotator(const FRotator& Value);
// The text Vector(Value) and Rotator(Value) dump to, appended to Out.
void AppendVector(std::string& Out, const FVector& Value);
void AppendRotator(std::string& Out, const FRotator& Value);

FJson ValueToJson(const FProperty& Property, const void* Value, const FObjectNamer& Namer);
// The text ValueToJson(Property, Value, Namer) dumps to (compact, invalid UTF-8 replaced), appended to Out without
// building the document: for values written many times a frame.
void AppendValue(std::string& Out, const FProperty& Property, const void* Value, const FObjectNamer& Namer);
// For values whose text depends on the property and their bytes alone (numbers, booleans, enumerations, math
// structures), how many bytes they take; 0 for others (strings, names, objects, containers, other structures).
size_t PlainValueSize(const FProperty& Property);
// Value rounded as Round rounds it, written as a dumped document writes the result.
void AppendRounded(std::string& Out, double Value);
void AppendInteger(std::string& Out, long long Value);
// Text as a dumped document writes a string: quoted, escaped, invalid UTF-8 replaced.
void AppendString(std::string& Out, std::string_view Text);
// The text Write appends to Out, quoted as AppendString quotes it: written in place, moved aside only when it
// needs escaping.
template <class TWriter> void AppendQuoted(std::string& Out, TWriter&& Write);
// The parameters of a call (Parms laid out by Function; null: none given, each written null), the result left out,
// as an object appended to Out.
void AppendParams(std::string& Out, const UFunction& Function, const void* Parms, const FObjectNamer& Namer);
// Every property of an object laid out by Struct, in declaration order, base first.
FJson PropertiesToJson(const UStruct& Struct, const void* Container, const FObjectNamer& Namer);

namespace Detail
{
// True when Text is written as it is between quotes: printable ASCII but the quote and the backslash.
bool IsPlainText(std::string_view Text);
// Replaces the text after Start in Out (already in the open quote) by its quoted, escaped form.
void EscapeTail(std::string& Out, size_t Start);
} // namespace Detail

template <class TWriter> void AppendQuoted(std::string& Out, TWriter&& Write)
{
    Out += '"';
    const size_t Start = Out.size();
    Write(Out);
    if (Detail::IsPlainText(std::string_view(Out).substr(Start)))
    {
        Out += '"';
    }
    else
    {
        Detail::EscapeTail(Out, Start);
    }
}
} // namespace ReflectedJson
