/*
 * Translates between the names content uses and the objects behind them: classes, assets,
 * subsystem targets and, for messages, the C++ spelling of a class. A name with a leading slash is
 * looked up as a path; a bare one is tried in every compiled-in package and must fit exactly one
 * class. Templates of native classes are built on first request and then kept.
 */
#include "content/json/ContentNames.h"

#include "content/AssetRegistry.h"
#include "framework/WorldSubsystem.h"
#include "gameframework/GameInstanceSubsystem.h"
#include "object/ContentClass.h"
#include "object/ObjectRegistry.h"

#include <algorithm>
#include <unordered_map>

namespace ContentNames
{
// Many registrations can name one package, so repeats are left out; otherwise FindClass would find
// the same class twice and call its name ambiguous.
std::vector<UPackage*> GetCompiledInPackages()
{
    std::vector<UPackage*> Packages;
    for (const Reflection::FPendingRegistration& Pending : Reflection::GetPendingRegistrations())
    {
        UPackage* Package = ObjectRegistry::FindPackage(Pending.PackageName);
        if (Package && std::find(Packages.begin(), Packages.end(), Package) == Packages.end())
        {
            Packages.push_back(Package);
        }
    }
    return Packages;
}

UClass* FindClass(std::string_view Name, std::string& OutWhy)
{
    if (Name.empty())
    {
        OutWhy = "no class given";
        return nullptr;
    }
    if (Name.front() == '/')
    {
        UClass* Class = ObjectRegistry::FindClass(CompleteContentClassPath(std::string(Name)));
        if (!Class)
        {
            OutWhy = "unknown class \"" + std::string(Name) + "\"";
        }
        return Class;
    }
    std::vector<UClass*> Found;
    for (UPackage* Package : GetCompiledInPackages())
    {
        const std::string Prefix = Package->GetName() + ".";
        UClass* Class = ObjectRegistry::FindClass(Prefix + std::string(Name));
        // The name as written goes first. If no class is called "AActor", "Actor" is tried and
        // accepted only when its prefix is 'A', so "UActor" does not find it. The length check
        // keeps the shortened name from being empty.
        if (!Class && Name.size() > 1)
        {
            UClass* Prefixed = ObjectRegistry::FindClass(Prefix + std::string(Name.substr(1)));
            Class = Prefixed && Prefixed->CppPrefix == Name.front() ? Prefixed : nullptr;
        }
        if (Class)
        {
            Found.push_back(Class);
        }
    }
    if (Found.size() == 1)
    {
        return Found.front();
    }
    if (Found.empty())
    {
        OutWhy = "unknown class \"" + std::string(Name) + "\"";
    }
    else
    {
        OutWhy = "class name \"" + std::string(Name) + "\" is ambiguous:";
        for (const UClass* Class : Found)
        {
            OutWhy += " " + Class->GetPathName();
        }
    }
    return nullptr;
}

std::string GetCppName(const UClass* Class)
{
    std::string Name;
    AppendCppName(Name, Class);
    return Name;
}

void AppendCppName(std::string& Out, const UClass* Class)
{
    if (!Class)
    {
        Out += "None";
        return;
    }
    if (!Class->IsContentClass())
    {
        Out += Class->CppPrefix;
    }
    Out += Class->GetName();
}

UObject* FindAsset(std::string_view Path)
{
    return ObjectRegistry::FindObjectByPath(AssetRegistry::CompleteAssetPath(Path));
}

// The result is shared by all callers and stands for the class as its native constructor leaves
// it.
UObject* GetNativeTemplate(const UClass* Class)
{
    // Kept for the life of the process, as class defaults are.
    static auto& Templates = *new std::unordered_map<const UClass*, UObject*>();
    // The template is made without an outer, so a class that has to live within a particular one
    // gets none.
    if (!Class || Class->IsContentClass() || Class->HasAnyClassFlags(CLASS_Abstract) ||
        (Class->ClassWithin && Class->ClassWithin != UObject::StaticClass()))
    {
        return nullptr;
    }
    auto Found = Templates.find(Class);
    if (Found != Templates.end())
    {
        return Found->second;
    }
    UObject* Template = StaticConstructObject(const_cast<UClass*>(Class), nullptr,
                                              FName("Default__" + Class->GetName()), RF_ClassDefaultObject);
    Templates.emplace(Class, Template);
    return Template;
}
// Takes targets such as "@subsystem/Name". Anything else gives null, as does a class that is
// neither a game instance nor a world subsystem; the reason is not passed on.
const UClass* FindSubsystemTarget(std::string_view Target)
{
    constexpr std::string_view Prefix = "@subsystem/";
    if (Target.substr(0, Prefix.size()) != Prefix)
    {
        return nullptr;
    }
    std::string Why;
    const UClass* Class = FindClass(Target.substr(Prefix.size()), Why);
    return Class && (Class->IsChildOf(UGameInstanceSubsystem::StaticClass()) ||
                     Class->IsChildOf(UWorldSubsystem::StaticClass()))
               ? Class
               : nullptr;
}
} // namespace ContentNames
