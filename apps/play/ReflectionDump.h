#pragma once

#include <nlohmann/json.hpp>

class UClass;

// The reflected surface as JSON, as --list-classes and --describe print it.
namespace ReflectionDump
{
// Every compiled-in package with its classes (name, base, configuration name, class flags), enumerations (values)
// and delegate signatures (parameters), in registration order.
nlohmann::ordered_json ListClasses();
// One class: as listed, with its own properties (name, type, flags) and functions (name, flags, parameters,
// result) in declaration order.
nlohmann::ordered_json DescribeClass(const UClass& Class);
} // namespace ReflectionDump
