#include "module/VARKENDOL_Project.h"

#include "core/ModuleManager.h"
#include "object/ObjectRegistry.h"

#include <cstring>

// The project's name, which the engine reads.
char GInternalProjectName[64] = "VARKENDOL_Project";

namespace
{
// The primary game module: it has no work of its own at start-up or shut-down.
struct FVarkendolModuleRegistrant
{
    FVarkendolModuleRegistrant()
    {
        // The running game's name replaces the engine's "UnrealGame", terminator included.
        std::memcpy(GInternalGameName, "VARKENDOL_Project", sizeof("VARKENDOL_Project"));
        FModuleManager::RegisterStaticallyLinkedModule(FName("VARKENDOL_Project"),
                                                       []() -> std::unique_ptr<IModuleInterface>
                                                       { return std::make_unique<FDefaultGameModuleImpl>(); });
    }
} VarkendolModuleRegistrant;
} // namespace

IMPLEMENT_PACKAGE(VARKENDOL_Project, VARKENDOL_PACKAGE)
