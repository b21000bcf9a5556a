/*
 * Keeps two process-wide tables: creation functions registered by name, and the modules already
 * created from them. Loading looks in the second table first, then creates the module from the
 * first. Registering alone creates nothing.
 */
#include "core/ModuleManager.h"

#include <unordered_map>

char GInternalGameName[64] = "UnrealGame";

namespace
{
// A function-local static is built on first use, so static initialisers in other files can
// register whatever order they run in.
std::vector<FModuleManager::FPendingModule>& Pending()
{
    static std::vector<FModuleManager::FPendingModule> List;
    return List;
}

std::unordered_map<FName, std::unique_ptr<IModuleInterface>>& Loaded()
{
    static std::unordered_map<FName, std::unique_ptr<IModuleInterface>> Modules;
    return Modules;
}
} // namespace

void FModuleManager::RegisterStaticallyLinkedModule(FName ModuleName, FInitializeModuleFunction Create)
{
    Pending().push_back({ModuleName, Create});
}

const std::vector<FModuleManager::FPendingModule>& FModuleManager::GetPendingStaticModules()
{
    return Pending();
}

IModuleInterface* FModuleManager::LoadModule(FName ModuleName)
{
    if (IModuleInterface* Existing = GetModule(ModuleName))
    {
        return Existing;
    }
    // Where a name is registered twice, the first entry wins.
    for (const FPendingModule& Module : Pending())
    {
        if (Module.Name == ModuleName)
        {
            std::unique_ptr<IModuleInterface> Instance = Module.Create();
            IModuleInterface* Raw = Instance.get();
            // Stored before start-up runs, so a lookup of the same name from within StartupModule
            // finds this instance instead of creating another.
            Loaded().emplace(ModuleName, std::move(Instance));
            Raw->StartupModule();
            return Raw;
        }
    }
    return nullptr;
}

void FModuleManager::LoadAllStaticModules()
{
    for (const FPendingModule& Module : Pending())
    {
        LoadModule(Module.Name);
    }
}

IModuleInterface* FModuleManager::GetModule(FName ModuleName)
{
    auto Found = Loaded().find(ModuleName);
    return Found == Loaded().end() ? nullptr : Found->second.get();
}
