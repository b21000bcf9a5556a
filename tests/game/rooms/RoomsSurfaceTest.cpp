/*
 * Holds a hand-written table of what reflection should report for the room classes and compares
 * each entry with the live class. One test registers the classes, builds the table and passes its
 * entries one by one to the shared checker. A change to a reflected member of these classes
 * therefore has to be repeated in the table, in the same position.
 */
#include "game/ClassSurface.h"
#include "object/ObjectRegistry.h"
#include "rooms/Checkpoint.h"
#include "rooms/CheckpointsWSSystem.h"
#include "rooms/ClassSpawnerSalle.h"
#include "rooms/ComponentRoom.h"
#include "rooms/DARoom.h"
#include "rooms/GISubsystemRoomsManagement.h"
#include "rooms/GM_Varkendol2.h"
#include "rooms/SpawnerSalle.h"
#include "rooms/TimerGISubSys.h"
#include "rooms/VARKENDOL_ProjectGameMode.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// The reflected members of the game modes, the play-time subsystem, the checkpoints and the room data as content sees
// them: names, types and
// flags, in declaration order, and the native tables.
namespace
{
// The common base of the property flags: editable in defaults and on placed actors, and visible to
// graphs. Rows add to it where access is narrower, as cpName does with CPF_BlueprintReadOnly to
// stop graphs from writing it.
constexpr EPropertyFlags EditVisible = CPF_Edit | CPF_BlueprintVisible;
constexpr EFunctionFlags Callable = FUNC_Native | FUNC_BlueprintCallable | FUNC_Final | FUNC_Public;

// The four spawn numbers that the room data asset and the room-management subsystem share.
std::vector<FPropertyRow> SpawnNumbers()
{
    // Both classes must match these rows in this order. If one of them gains or loses a number, it
    // needs a list of its own.
    return {
        {"maxTimeSpawn", "float", EditVisible},
        {"nbMobsPerRound", "int32", EditVisible},
        {"minNbMobsPerRound", "int32", EditVisible},
        {"nbMobsPerRoom", "int32", EditVisible},
    };
}

// A function and not a constant, so that StaticClass() is first called after the test has
// registered the classes. An entry holds the class, its properties, its functions with flags and
// parameters, and the names in its native table. An empty list states that nothing is expected
// there, so AVARKENDOL_ProjectGameMode must add no reflected member of its own.
std::vector<FClassSurface> Surfaces()
{
    // A return value is written as the last parameter, named ReturnValue and marked with
    // CPF_OutParm and CPF_ReturnParm, as for GetCp. A native function stands twice, in the
    // function rows and in the native table.
    return {
        {ACheckpoint::StaticClass(),
         {
             {"cpName", "FString", EditVisible | CPF_BlueprintReadOnly},
             {"spawnPos", "UStaticMeshComponent*",
              EditVisible | CPF_BlueprintReadOnly | CPF_EditConst | CPF_DisableEditOnInstance | CPF_InstancedReference |
                  CPF_ExportObject},
         },
         {},
         {}},
        {UCheckpointsWSSystem::StaticClass(),
         {{"currentCP", "FString", CPF_BlueprintVisible}},
         {
             {"GetCp",
              Callable,
              {{"cpname", "FString", CPF_Parm},
               {"ReturnValue", "ACheckpoint*", CPF_Parm | CPF_OutParm | CPF_ReturnParm}}},
             {"RegisterCheckpoint", Callable, {{"cp", "ACheckpoint*", CPF_Parm}}},
         },
         {"GetCp", "RegisterCheckpoint"}},
        {AClassSpawnerSalle::StaticClass(),
         {
             {"myGameModeVarkendol", "AGM_Varkendol2*", CPF_BlueprintVisible},
             {"start", "bool", CPF_BlueprintVisible},
             {"currentRound", "int32", CPF_BlueprintVisible},
             {"myRoom", "Rooms", EditVisible | CPF_BlueprintReadOnly},
         },
         {},
         {}},
        {UComponentRoom::StaticClass(), {{"dataAssetRoom", "TArray<UDARoom*>", EditVisible}}, {}, {}},
        {UDARoom::StaticClass(), SpawnNumbers(), {}, {}},
        {UGISubsystemRoomsManagement::StaticClass(), SpawnNumbers(), {}, {}},
        {ASpawnerSalle::StaticClass(), {{"myRoom", "Rooms", CPF_Edit}}, {}, {}},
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
    // Must come before Surfaces(), which asks for the class objects.
    ObjectRegistry::ProcessNewlyLoadedObjects();
    for (const FClassSurface& Surface : Surfaces())
    {
        ExpectClassSurface(Surface);
    }
}
} // namespace
