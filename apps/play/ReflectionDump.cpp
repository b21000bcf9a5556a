/*
 * Builds JSON documents from the reflection data of the compiled-in packages or of one class.
 * ListClasses walks the packages and turns each one's classes, enumerations and delegate
 * signatures into arrays; DescribeClass starts from the same class summary and adds bases,
 * properties and functions. The helpers return finished values that are moved into their parent,
 * and nothing here keeps state between calls. Keys come out in the order they are written here,
 * because the JSON type is the ordered one.
 */
#include "play/ReflectionDump.h"

#include "content/json/ContentNames.h"
#include "object/Class.h"
#include "object/ObjectRegistry.h"
#include "play/FlagNames.h"

using FJson = nlohmann::ordered_json;

namespace
{
FJson ClassSummary(const UClass& Class)
{
    // A class without a base or a configuration name keeps the key with null as its value, so each
    // summary has the same six keys.
    return FJson{{"name", Class.GetName()},
                 {"cppName", ContentNames::GetCppName(&Class)},
                 {"path", Class.GetPathName()},
                 {"base", Class.GetSuperClass() ? FJson(ContentNames::GetCppName(Class.GetSuperClass())) : FJson()},
                 {"config", Class.ClassConfigName.IsNone() ? FJson() : FJson(Class.ClassConfigName.ToString())},
                 {"flags", FlagNames::Class(Class.ClassFlags)}};
}

// Also used for a class's own properties, which are FProperty objects just as parameters are.
FJson ParamJson(const FProperty& Param)
{
    return FJson{{"name", Param.GetName()},
                 {"type", Param.GetCPPType()},
                 {"flags", FlagNames::Property(Param.GetPropertyFlags())}};
}

FJson FunctionJson(const UFunction& Function)
{
    FJson Params = FJson::array();
    // Stays null when no parameter carries the return flag, so "result" is present either way.
    FJson Result;
    for (const FProperty* Param : Function.GetParams())
    {
        // The return value sits among the parameters and is told apart by its flag alone; the
        // others keep their order.
        if (Param->HasAnyPropertyFlags(CPF_ReturnParm))
        {
            Result = ParamJson(*Param);
        }
        else
        {
            Params.push_back(ParamJson(*Param));
        }
    }
    return FJson{{"name", Function.GetName()},
                 {"flags", FlagNames::Function(Function.FunctionFlags)},
                 {"params", std::move(Params)},
                 {"result", std::move(Result)}};
}

FJson EnumJson(const UEnum& Enum)
{
    FJson Values = FJson::array();
    for (const UEnum::FEntry& Entry : Enum.GetEntries())
    {
        Values.push_back(FJson{{"name", Entry.Name.ToString()}, {"value", Entry.Value}});
    }
    return FJson{{"name", Enum.GetName()},
                 {"path", Enum.GetPathName()},
                 {"form", Enum.GetCppForm() == UEnum::ECppForm::EnumClass ? "EnumClass" : "Regular"},
                 {"values", std::move(Values)}};
}
} // namespace

namespace ReflectionDump
{
FJson ListClasses()
{
    FJson Packages = FJson::array();
    for (const UPackage* Package : ContentNames::GetCompiledInPackages())
    {
        // Made anew for each package because they are moved away below. Starting from array()
        // makes a package without, say, enumerations print [] and not null.
        FJson Classes = FJson::array(), Enums = FJson::array(), Delegates = FJson::array();
        for (const UClass* Class : ObjectRegistry::GetClassesInPackage(Package))
        {
            Classes.push_back(ClassSummary(*Class));
        }
        for (const UEnum* Enum : ObjectRegistry::GetEnumsInPackage(Package))
        {
            Enums.push_back(EnumJson(*Enum));
        }
        for (const UFunction* Signature : ObjectRegistry::GetDelegateSignaturesInPackage(Package))
        {
            Delegates.push_back(FunctionJson(*Signature));
        }
        Packages.push_back(FJson{{"name", Package->GetName()},
                                 {"classes", std::move(Classes)},
                                 {"enums", std::move(Enums)},
                                 {"delegates", std::move(Delegates)}});
    }
    // The double braces matter: one inner pair makes an object, while single braces would make an
    // array of two elements.
    return FJson{{"packages", std::move(Packages)}};
}

FJson DescribeClass(const UClass& Class)
{
    FJson Out = ClassSummary(Class);
    FJson Bases = FJson::array();
    // Starts at the direct base, so the class itself is left out: for C derived from B derived
    // from A the list is B, A. A class without a base gets an empty array.
    for (const UClass* Base = Class.GetSuperClass(); Base; Base = Base->GetSuperClass())
    {
        Bases.push_back(ContentNames::GetCppName(Base));
    }
    FJson Properties = FJson::array(), Functions = FJson::array();
    for (const std::unique_ptr<FProperty>& Property : Class.GetOwnProperties())
    {
        Properties.push_back(ParamJson(*Property));
    }
    for (const std::unique_ptr<UFunction>& Function : Class.GetOwnFunctions())
    {
        Functions.push_back(FunctionJson(*Function));
    }
    // Assigned after the summary, so these three keys follow its six in the printed text.
    Out["bases"] = std::move(Bases);
    Out["properties"] = std::move(Properties);
    Out["functions"] = std::move(Functions);
    return Out;
}
} // namespace ReflectionDump
