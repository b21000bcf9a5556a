/*
 * Loads small content packs from JSON held in strings and checks which properties of the room
 * classes they can set. The good pack combines class defaults, data assets and a map, opens the
 * level and reads the values back from the spawned actors. The refused cases each break one rule
 * and compare the whole error text, which comes from loading the pack or, if the case has a
 * script, from reading that script against a pack that loaded.
 */
#include "engine/content/PackTestHelpers.h"
#include "framework/World.h"
#include "gameframework/GameInstance.h"
#include "play/InputScript.h"
#include "rooms/Checkpoint.h"
#include "rooms/CheckpointsWSSystem.h"
#include "rooms/ClassSpawnerSalle.h"
#include "rooms/ComponentRoom.h"
#include "rooms/DARoom.h"
#include "rooms/SpawnerSalle.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// What content packs may set on the checkpoints and the room classes: class defaults, assets and placed actors set
// every editable property; graphs and scripts are refused what the flags keep from them.
namespace
{
// BP_Spawner adds a component and fills its array through the dotted key "RoomData.dataAssetRoom",
// so the component name and the key have to match.
const FPackFile Classes = {"classes.json", R"({"classes": [
    {"path": "/Game/Rooms/BP_Checkpoint", "parent": "Checkpoint", "defaults": {"cpName": "Hall"}},
    {"path": "/Game/Rooms/BP_Spawner", "parent": "ClassSpawnerSalle",
     "components": [{"name": "RoomData", "class": "ComponentRoom"}],
     "defaults": {"myRoom": "Room1", "RoomData.dataAssetRoom": ["/Game/Rooms/DA_Calm", "/Game/Rooms/DA_Wild"]}},
    {"path": "/Game/Rooms/BP_SpawnPoint", "parent": "SpawnerSalle", "defaults": {"myRoom": "Room2"}}]})"};
// DA_Wild gives no properties on purpose, to show what an unedited asset holds.
const FPackFile Assets = {"assets.json", R"({"assets": [
    {"type": "DataAsset", "path": "/Game/Rooms/DA_Calm", "class": "DARoom",
     "properties": {"maxTimeSpawn": 2.5, "nbMobsPerRound": 3, "minNbMobsPerRound": 1, "nbMobsPerRoom": 9}},
    {"type": "DataAsset", "path": "/Game/Rooms/DA_Wild", "class": "DARoom"}]})"};
// The actors cover both sources of a value: "Default" and "DefaultSpawn" rely on their class
// defaults, "Crypt" and "Spawn" set a native class directly, and "Spawner" overrides the Room1 of
// its class with Room7.
const FPackFile Map = {"maps/Rooms.json", R"({"actors": [
    {"name": "Default", "class": "/Game/Rooms/BP_Checkpoint"},
    {"name": "Crypt", "class": "Checkpoint", "properties": {"cpName": "Crypt"}},
    {"name": "Spawner", "class": "/Game/Rooms/BP_Spawner", "properties": {"myRoom": "Room7"}},
    {"name": "Spawn", "class": "SpawnerSalle", "properties": {"myRoom": "Room8"}},
    {"name": "DefaultSpawn", "class": "/Game/Rooms/BP_SpawnPoint"}]})"};

// Returns null if no actor of type T has the name. The walk doesn't stop at a match, so with
// duplicates the last one visited would win.
template <typename T> T* FindActor(UWorld* World, const char* Name)
{
    T* Found = nullptr;
    World->ForEachActor<T>(
        [&](T* Actor)
        {
            if (Actor->GetName() == Name)
            {
                Found = Actor;
            }
        });
    return Found;
}

TEST(RoomsContent, DefaultsAssetsAndPlacedActorsSetEveryEditableProperty)
{
    std::unique_ptr<FContentPack> Pack = LoadGoodPack({Classes, Assets, Map});
    ASSERT_TRUE(Pack);
    UGameInstance* GameInstance = NewObject<UGameInstance>();
    // Has to come before OpenLevel, since the "Rooms" map is known to the game instance only
    // through the pack.
    Pack->ConfigureGameInstance(*GameInstance);
    UWorld* World = GameInstance->OpenLevel("Rooms");
    ASSERT_NE(World, nullptr);

    auto* Table = World->GetSubsystem<UCheckpointsWSSystem>();
    ASSERT_NE(Table, nullptr);
    auto* Default = FindActor<ACheckpoint>(World, "Default");
    auto* Crypt = FindActor<ACheckpoint>(World, "Crypt");
    ASSERT_TRUE(Default && Crypt);
    EXPECT_EQ(Default->cpName, "Hall");
    EXPECT_EQ(Table->GetCp("HALL"), Default); // registered under the name content gave it
    // Both lookups use a different case from the stored names ("HALL" for "Hall", "crypt" for
    // "Crypt"), so they also show that the table ignores case.
    EXPECT_EQ(Table->GetCp("crypt"), Crypt);

    auto* Spawner = FindActor<AClassSpawnerSalle>(World, "Spawner");
    ASSERT_NE(Spawner, nullptr);
    EXPECT_EQ(Spawner->myRoom, Rooms::Room7); // the placed value over the class default
    auto* RoomData = Spawner->GetComponentByClass<UComponentRoom>();
    ASSERT_NE(RoomData, nullptr);
    ASSERT_EQ(RoomData->dataAssetRoom.Num(), 2);
    // The array keeps the order of the JSON list, so index 0 is DA_Calm and index 1 is DA_Wild.
    const UDARoom* Calm = RoomData->dataAssetRoom[0];
    const UDARoom* Wild = RoomData->dataAssetRoom[1];
    ASSERT_TRUE(Calm && Wild);
    EXPECT_EQ(Calm->GetName(), "DA_Calm");
    EXPECT_EQ(Calm->maxTimeSpawn, 2.5f);
    EXPECT_EQ(Calm->nbMobsPerRound, 3);
    EXPECT_EQ(Calm->minNbMobsPerRound, 1);
    EXPECT_EQ(Calm->nbMobsPerRoom, 9);
    // An asset made without edits holds the defaults.
    EXPECT_EQ(Wild->maxTimeSpawn, 0.f);
    EXPECT_EQ(Wild->nbMobsPerRound + Wild->minNbMobsPerRound + Wild->nbMobsPerRoom, 0);

    auto* Spawn = FindActor<ASpawnerSalle>(World, "Spawn");
    auto* DefaultSpawn = FindActor<ASpawnerSalle>(World, "DefaultSpawn");
    ASSERT_TRUE(Spawn && DefaultSpawn);
    EXPECT_EQ(Spawn->myRoom, Rooms::Room8);
    EXPECT_EQ(DefaultSpawn->myRoom, Rooms::Room2);

    GameInstance->Shutdown();
    GameInstance->MarkAsGarbage();
    CollectGarbage();
}

struct FRefusedCase
{
    const char* What;
    std::vector<FPackFile> Files;
    const char* Script; // an input script for map "Rooms"; null: none
    // The full expected text: the file, a path to the offending JSON value, then the reason.
    const char* Message;
};

class RoomsContentRefused : public ::testing::TestWithParam<FRefusedCase>
{
};

TEST_P(RoomsContentRefused, WithOneLocatedMessage)
{
    const FRefusedCase& Case = GetParam();
    std::string Error;
    std::unique_ptr<FContentPack> Pack = LoadTestPack(Case.Files, Error);
    // With a script the pack itself must load, so that the refusal can only come from the script.
    // Without one the pack must fail to load and Error already holds its message.
    if (Case.Script)
    {
        ASSERT_TRUE(Pack) << Error;
        FJsonFile File;
        FContentError ScriptError;
        FInputScript Script;
        ASSERT_TRUE(ParseJsonFile("script.json", Case.Script, File, ScriptError)) << ScriptError.ToString();
        // The reader gets the pack and the map name because the script names actors, whose classes
        // decide which properties it may use.
        EXPECT_FALSE(InputScriptReader::ReadInputScript(*Pack, File, "Rooms", Script, ScriptError));
        Error = ScriptError.ToString();
    }
    else
    {
        EXPECT_FALSE(Pack);
    }
    // Compares the whole string, so a second message or a changed location fails the case too.
    EXPECT_EQ(Error, Case.Message);
}

// Builds a pack file with one class derived from Parent and a single begin-play action. That fixes
// the location in the messages: class 0, action 0, hence /classes/0/events/ReceiveBeginPlay/0.
FPackFile Graph(const char* Parent, const char* Action)
{
    const std::string Path = std::string("/Game/Bad/BP_") + Parent;
    return {"classes.json", R"({"classes": [{"path": ")" + Path + R"(", "parent": ")" + Parent +
                                R"(", "events": {"ReceiveBeginPlay": [)" + Action + "]}}]}"};
}
// Builds a map with the single actor "X", so a refused property is located under
// /actors/0/properties. Properties must be a complete JSON object.
FPackFile Placed(const char* Class, const char* Properties)
{
    return {"maps/Rooms.json", std::string(R"({"actors": [{"name": "X", "class": ")") + Class + R"(", "properties": )" +
                                   Properties + "}]}"};
}

// The two myRoom members differ: the one of ClassSpawnerSalle can be read but not written by
// graphs, while the one of SpawnerSalle is hidden from them, so even reading it in a script is
// refused. In that script case currentRound is a valid target, which leaves the value side as the
// only error. The null values serve the same end, as the messages concern the property and not its
// value.
const FRefusedCase RefusedCases[] = {
    {"CheckpointNameWrittenByAGraph",
     {Graph("Checkpoint", R"({"set": "cpName", "value": "Hall"})")},
     nullptr,
     "classes.json: /classes/0/events/ReceiveBeginPlay/0/set: \"cpName\" is read-only to content "
     "(CPF_BlueprintReadOnly)"},
    {"SpawnerRoomWrittenByAGraph",
     {Graph("ClassSpawnerSalle", R"({"set": "myRoom", "value": "Room1"})")},
     nullptr,
     "classes.json: /classes/0/events/ReceiveBeginPlay/0/set: \"myRoom\" is read-only to content "
     "(CPF_BlueprintReadOnly)"},
    {"SpawnPointRoomWrittenByAGraph",
     {Graph("SpawnerSalle", R"({"set": "myRoom", "value": "Room1"})")},
     nullptr,
     "classes.json: /classes/0/events/ReceiveBeginPlay/0/set: \"myRoom\" is not visible to content (no "
     "CPF_BlueprintVisible)"},
    {"SpawnPointRoomReadByAScript",
     {{"maps/Rooms.json", R"({"actors": [{"name": "Spawner", "class": "ClassSpawnerSalle"},
                                          {"name": "Spawn", "class": "SpawnerSalle"}]})"}},
     R"({"events": [{"frame": 1, "actor": "Spawner", "set": "currentRound",
                     "value": {"actor": "Spawn", "property": "myRoom"}}]})",
     "script.json: /events/0/value/property: ASpawnerSalle has no property \"myRoom\" that content can read"},
    {"SpawnerStartInClassDefaults",
     {{"classes.json", R"({"classes": [{"path": "/Game/Bad/BP_Started", "parent": "ClassSpawnerSalle",
                                         "defaults": {"start": true}}]})"}},
     nullptr,
     "classes.json: /classes/0/defaults/start: \"start\" is not editable (no CPF_Edit)"},
    {"SpawnPositionOnAPlacedCheckpoint",
     {Placed("Checkpoint", R"({"spawnPos": null})")},
     nullptr,
     "maps/Rooms.json: /actors/0/properties/spawnPos: \"spawnPos\" is read-only (CPF_EditConst)"},
    {"SpawnerGameModeOnAPlacedSpawner",
     {Placed("ClassSpawnerSalle", R"({"myGameModeVarkendol": null})")},
     nullptr,
     "maps/Rooms.json: /actors/0/properties/myGameModeVarkendol: \"myGameModeVarkendol\" is not editable (no "
     "CPF_Edit)"},
};
// The What text becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Table, RoomsContentRefused, ::testing::ValuesIn(RefusedCases),
                         [](const ::testing::TestParamInfo<FRefusedCase>& Info)
                         { return std::string(Info.param.What); });
} // namespace
