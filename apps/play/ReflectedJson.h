#pragma once

#include "content/json/JsonReader.h"

#include <functional>
#include <string>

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
// Every property of an object laid out by Struct, in declaration order, base first.
FJson PropertiesToJson(const UStruct& Struct, const void* Container, const FObjectNamer& Namer);
// The parameters of a call (Parms laid out by Function; null: none given), the result left out.
FJson ParamsToJson(const UFunction& Function, const void* Parms, const FObjectNamer& Namer);
} // namespace ReflectedJson
