/*
 * Loads the static modules, then builds the registrations pending by then.
 */
#include "object/EngineInit.h"

#include "core/ModuleManager.h"
#include "object/ObjectRegistry.h"

void InitEngine()
{
    FModuleManager::LoadAllStaticModules();
    ObjectRegistry::ProcessNewlyLoadedObjects();
}
