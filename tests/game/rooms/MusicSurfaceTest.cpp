/*
 * Checks the reflection data of the music manager class against rows written out by hand, so a
 * change to a listed name, type, flag or parameter has to be made here as well.
 */
#include "game/ClassSurface.h"
#include "object/ObjectRegistry.h"
#include "rooms/MusicManager.h"

#include <gtest/gtest.h>

// The music manager's reflected members as content sees them: names, types and flags, in declaration order, and
// its native table.
namespace
{
constexpr EFunctionFlags Callable = FUNC_Native | FUNC_BlueprintCallable | FUNC_Final | FUNC_Public;

TEST(MusicSurface, ReflectedMembersInDeclarationOrder)
{
    ObjectRegistry::ProcessNewlyLoadedObjects();
    // The last list names the functions again because the native table is held apart from the
    // function rows, so a new native function needs an entry in both. Only PlayStopMusic takes a
    // parameter.
    ExpectClassSurface({AMusicManager::StaticClass(),
                        {
                            {"BreakEvents", "TArray<UFMODEvent*>", CPF_Edit},
                            {"DropEvents", "TArray<UFMODEvent*>", CPF_Edit},
                            {"FadeTime", "float", CPF_Edit},
                            {"IsEntryFight", "bool", CPF_Edit | CPF_BlueprintVisible},
                            {"currentDrop_id", "int32", CPF_BlueprintVisible},
                            {"currentBreak_id", "int32", CPF_BlueprintVisible},
                        },
                        {
                            {"EndRoom", Callable, {}},
                            {"PlayStopMusic", Callable, {{"play", "bool", CPF_Parm}}},
                            {"StartRoom", Callable, {}},
                        },
                        {"EndRoom", "PlayStopMusic", "StartRoom"}});
}
} // namespace
