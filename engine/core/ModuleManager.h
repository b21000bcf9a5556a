#pragma once

#include "core/Name.h"

#include <memory>
#include <vector>

// A module of code linked into the program. The default does nothing at any point of its life.
class IModuleInterface
{
  public:
    virtual ~IModuleInterface() = default;
    virtual void StartupModule() {}
    virtual void PreUnloadCallback() {}
    virtual void PostLoadCallback() {}
    virtual void ShutdownModule() {}
    virtual bool SupportsDynamicReloading() { return true; }
    virtual bool SupportsAutomaticShutdown() { return true; }
    virtual bool IsGameModule() const { return false; }
};

class FDefaultModuleImpl : public IModuleInterface
{
};

class FDefaultGameModuleImpl : public FDefaultModuleImpl
{
  public:
    bool IsGameModule() const override { return true; }
};

// Statically linked modules: registered from static initialisers before the engine starts, created when the
// engine loads them.
class FModuleManager
{
  public:
    using FInitializeModuleFunction = std::unique_ptr<IModuleInterface> (*)();

    struct FPendingModule
    {
        FName Name;
        FInitializeModuleFunction Create;
    };

    static void RegisterStaticallyLinkedModule(FName ModuleName, FInitializeModuleFunction Create);
    static const std::vector<FPendingModule>& GetPendingStaticModules();

    // Creates each pending module once and runs its start-up; returns the loaded module, or null.
    static IModuleInterface* LoadModule(FName ModuleName);
    static void LoadAllStaticModules();
    static IModuleInterface* GetModule(FName ModuleName);
};

// The name of the running game: holds "UnrealGame" until the game module replaces it when the process starts.
extern char GInternalGameName[64];
// The project's name, defined by the primary game module.
extern char GInternalProjectName[64];
