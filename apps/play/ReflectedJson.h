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
using FObjectNamer = std::function<std::string(const UObject* Object)>;

// Decimals kept in numbers.
constexpr int Decimals = 4;
// Value rounded to Decimals, with -0 turned into 0.
double Round(double Value);
FJson Vector(const FVector& Value);
FJson Rotator(const FRotator& Value);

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
// Every property of an object laid out by Struct, in declaration order, base first.
FJson PropertiesToJson(const UStruct& Struct, const void* Container, const FObjectNamer& Namer);
// The parameters of a call (Parms laid out by Function; null: none given), the result left out.
FJson ParamsToJson(const UFunction& Function, const void* Parms, const FObjectNamer& Namer);
} // namespace ReflectedJson
