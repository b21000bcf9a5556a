#include <cstdio>

#include "core/ModuleManager.h"
#include "module/VARKENDOL_Project.h"
#include "object/EngineInit.h"
#include "object/ObjectRegistry.h"

// Starts the engine and prints the game module's registered package.
int main()
{
    InitEngine();
    const UPackage* Package = ObjectRegistry::FindPackage(VARKENDOL_PACKAGE);
    if (!Package)
    {
        std::fprintf(stderr, "%s: the game module's package is not registered\n", GInternalGameName);
        return 1;
    }
    std::printf("%s: package %s (%s), %zu classes, %zu enumerations, %zu delegate signatures\n", GInternalGameName,
                Package->GetName().c_str(), Package->HasAnyPackageFlags(PKG_CompiledIn) ? "compiled in" : "content",
                ObjectRegistry::GetClassesInPackage(Package).size(), ObjectRegistry::GetEnumsInPackage(Package).size(),
                ObjectRegistry::GetDelegateSignaturesInPackage(Package).size());
    return 0;
}
