#pragma once

#include "object/ObjectFlags.h"

#include <string>
#include <vector>

// The names of the flags set in a flag word, in the order of their bits: "CLASS_Config", "CPF_Edit", "FUNC_Public".
namespace FlagNames
{
std::vector<std::string> Class(EClassFlags Flags);
std::vector<std::string> Property(EPropertyFlags Flags);
std::vector<std::string> Function(EFunctionFlags Flags);
} // namespace FlagNames
