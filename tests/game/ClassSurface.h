#pragma once

#include "object/Class.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// A class's reflected surface as content sees it: its own properties and functions in declaration order, with
// their types and flags, and the names of its native table.
struct FPropertyRow
{
    const char* Name;
    const char* CppType;
    EPropertyFlags Flags;
};

struct FFunctionRow
{
    const char* Name;
    EFunctionFlags Flags;
    std::vector<FPropertyRow> Params;
};

struct FClassSurface
{
    UClass* Class;
    std::vector<FPropertyRow> Properties;
    std::vector<FFunctionRow> Functions;
    std::vector<const char*> NativeTable; // the functions with native bodies, in name order
};

inline void ExpectProperty(const FProperty* Property, const FPropertyRow& Row)
{
    EXPECT_EQ(Property->GetName(), Row.Name);
    EXPECT_EQ(Property->GetCPPType(), Row.CppType) << Row.Name;
    EXPECT_EQ(Property->GetPropertyFlags(), Row.Flags) << Row.Name;
}

inline void ExpectClassSurface(const FClassSurface& Surface)
{
    SCOPED_TRACE(Surface.Class->GetName());
    const auto& Properties = Surface.Class->GetOwnProperties();
    ASSERT_EQ(Properties.size(), Surface.Properties.size());
    for (size_t I = 0; I < Properties.size(); ++I)
    {
        ExpectProperty(Properties[I].get(), Surface.Properties[I]);
    }

    const auto& Functions = Surface.Class->GetOwnFunctions();
    ASSERT_EQ(Functions.size(), Surface.Functions.size());
    for (size_t I = 0; I < Functions.size(); ++I)
    {
        const FFunctionRow& Row = Surface.Functions[I];
        const UFunction* Function = Functions[I].get();
        EXPECT_EQ(Function->GetName(), Row.Name);
        // A constant reference parameter also marks the function as having out parameters.
        EXPECT_EQ(EFunctionFlags(Function->FunctionFlags & ~uint32(FUNC_HasOutParms)), Row.Flags) << Row.Name;
        ASSERT_EQ(size_t(Function->NumParms()), Row.Params.size()) << Row.Name;
        for (size_t P = 0; P < Row.Params.size(); ++P)
        {
            ExpectProperty(Function->GetParams()[P], Row.Params[P]);
        }
    }

    // The functions with native bodies, in name order.
    std::vector<std::string> NativeNames;
    for (const auto& Function : Functions)
    {
        if (Function->NativeFunc)
        {
            NativeNames.push_back(Function->GetName());
        }
    }
    std::sort(NativeNames.begin(), NativeNames.end());
    EXPECT_EQ(NativeNames, std::vector<std::string>(Surface.NativeTable.begin(), Surface.NativeTable.end()));
}
