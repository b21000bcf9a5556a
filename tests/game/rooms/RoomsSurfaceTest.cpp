#include "game/ClassSurface.h"
#include "object/ObjectRegistry.h"
#include "rooms/GM_Varkendol2.h"
#include "rooms/TimerGISubSys.h"
#include "rooms/VARKENDOL_ProjectGameMode.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// The reflected members of the game modes and the play-time subsystem as content sees them: names, types and
// flags, in declaration order, and the native tables.
namespace
{
constexpr EPropertyFlags EditVisible = CPF_Edit | CPF_BlueprintVisible;
constexpr EFunctionFlags Callable = FUNC_Native | FUNC_BlueprintCallable | FUNC_Final | FUNC_Public;

std::vector<FClassSurface> Surfaces()
{
    return {
        {AGM_Varkendol2::StaticClass(),
         {
             {"delegateRoom", "FDelegateRoom", CPF_BlueprintAssignable | CPF_InstancedReference},
             {"nbEnnemiesAlive", "int32", EditVisible},
             {"currentRoom", "Rooms", EditVisible},
             {"maxTimeToSpawn", "int32", EditVisible},
             {"nbEnemiesSpawned", "int32", EditVisible},
             {"timerPlayTime", "float", EditVisible},
             {"isTimerActive", "bool", EditVisible | CPF_BlueprintReadOnly},
         },
         {
             {"ActivateTimer", Callable, {}},
             {"CallOnDelegateRoom", Callable, {{"_room", "Rooms", CPF_Parm}}},
             {"DecrementNbEnnemiesAlive", Callable, {}},
             {"DesactivateTimer", Callable, {}},
             {"FlipFlopTimer", Callable, {}},
             {"IncrementNbEnnemiesAlive", Callable, {}},
             // Native only and overridable: not callable from content, not final.
             {"Tick", FUNC_Native | FUNC_Public, {{"deltatime", "float", CPF_Parm}}},
         },
         {"ActivateTimer", "CallOnDelegateRoom", "DecrementNbEnnemiesAlive", "DesactivateTimer", "FlipFlopTimer",
          "IncrementNbEnnemiesAlive", "Tick"}},
        {AVARKENDOL_ProjectGameMode::StaticClass(), {}, {}, {}},
        {UTimerGISubSys::StaticClass(),
         {
             {"savedTimerValue", "float", EditVisible},
             {"oldSchoolMode", "bool", EditVisible},
         },
         {{"ResetTimer", Callable, {}}},
         {"ResetTimer"}},
    };
}

TEST(RoomsSurface, ReflectedMembersInDeclarationOrder)
{
    ObjectRegistry::ProcessNewlyLoadedObjects();
    for (const FClassSurface& Surface : Surfaces())
    {
        ExpectClassSurface(Surface);
    }
}
} // namespace
