/*
 * Runs the room classes in a real game instance and level and checks their starting values, the
 * lifetime of the room-management numbers and the content events. The fixture registers one map
 * whose setup spawns the class a test has chosen, so a test sets ClassToPlace, opens the level,
 * then ticks frames and looks at Placed. The parameterized suite reuses that path with content
 * classes whose events count their calls.
 */
#include "framework/World.h"
#include "gameframework/GameInstance.h"
#include "gameframework/GameModeBase.h"
#include "object/ContentClass.h"
#include "object/ObjectRegistry.h"
#include "rooms/Checkpoint.h"
#include "rooms/ClassSpawnerSalle.h"
#include "rooms/ComponentRoom.h"
#include "rooms/DARoom.h"
#include "rooms/GISubsystemRoomsManagement.h"
#include "rooms/SpawnerSalle.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

// The room classes hold only their defaults; the room-management subsystem keeps content's numbers across levels;
// the actors and the component tick, and content's begin-play and tick events of them run.
namespace
{
constexpr float FrameTime = 1.f / 60.f;

class RoomData : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ObjectRegistry::ProcessNewlyLoadedObjects();
        GameInstance = NewObject<UGameInstance>();
        GameInstance->Init();
        // The setup function runs when the level opens, not here, and reads ClassToPlace through
        // this. A test can therefore pick the class after SetUp, as long as it does so before
        // OpenLevel.
        GameInstance->AddMap("Level", {AGameModeBase::StaticClass(), [this](UWorld& World) { Place(World); }});
    }
    void TearDown() override
    {
        GameInstance->Shutdown();
        GameInstance->MarkAsGarbage();
        CollectGarbage();
    }
    void Place(UWorld& World)
    {
        // With no class chosen the level opens without an extra actor and Placed stays null, which
        // the room-management test relies on.
        if (ClassToPlace)
        {
            Placed = World.SpawnActor(ClassToPlace);
        }
    }
    void Frames(int32 Count)
    {
        for (int32 I = 0; I < Count; ++I)
        {
            GameInstance->Tick(FrameTime);
        }
    }

    UGameInstance* GameInstance = nullptr;
    UClass* ClassToPlace = nullptr;
    AActor* Placed = nullptr;
};

TEST_F(RoomData, NewObjectsHoldOnlyTheirDefaults)
{
    ClassToPlace = AClassSpawnerSalle::StaticClass();
    ASSERT_NE(GameInstance->OpenLevel("Level"), nullptr);
    // Two frames pass first, so a begin-play or tick that filled in a member would show in the
    // checks below.
    Frames(2);
    auto* Spawner = Cast<AClassSpawnerSalle>(Placed);
    ASSERT_NE(Spawner, nullptr);
    EXPECT_EQ(Spawner->myGameModeVarkendol, nullptr); // the world's game mode is not filled in
    EXPECT_FALSE(Spawner->start);
    EXPECT_EQ(Spawner->currentRound, 0);
    EXPECT_EQ(Spawner->myRoom, Rooms::None);

    auto* Spawn = GameInstance->GetWorld()->SpawnActor<ASpawnerSalle>();
    ASSERT_NE(Spawn, nullptr);
    EXPECT_EQ(Spawn->myRoom, Rooms::None);

    auto* Component = NewObject<UComponentRoom>(Spawner, UComponentRoom::StaticClass(), "RoomData");
    ASSERT_NE(Component, nullptr);
    EXPECT_TRUE(Component->dataAssetRoom.IsEmpty());

    auto* Asset = NewObject<UDARoom>();
    EXPECT_EQ(Asset->maxTimeSpawn, 0.f);
    EXPECT_EQ(Asset->nbMobsPerRound, 0);
    EXPECT_EQ(Asset->minNbMobsPerRound, 0);
    EXPECT_EQ(Asset->nbMobsPerRoom, 0);
    // The asset was created without an outer and belongs to no level, so the test marks it for
    // collection itself.
    Asset->MarkAsGarbage();
}

TEST_F(RoomData, RoomManagementKeepsContentsNumbersAcrossLevels)
{
    auto* Rooms = GameInstance->GetSubsystem<UGISubsystemRoomsManagement>();
    ASSERT_NE(Rooms, nullptr);
    EXPECT_EQ(Rooms->maxTimeSpawn, 0.f);
    EXPECT_EQ(Rooms->nbMobsPerRound, 0);
    EXPECT_EQ(Rooms->minNbMobsPerRound, 0);
    EXPECT_EQ(Rooms->nbMobsPerRoom, 0);

    ASSERT_NE(GameInstance->OpenLevel("Level"), nullptr);
    // Four different values, none of them 0, so a reset or a mix-up between members would show
    // after the second OpenLevel.
    Rooms->maxTimeSpawn = 1.5f;
    Rooms->nbMobsPerRound = 4;
    Rooms->minNbMobsPerRound = 2;
    Rooms->nbMobsPerRoom = 12;
    Frames(2);
    ASSERT_NE(GameInstance->OpenLevel("Level"), nullptr);
    Frames(2);
    // The same pointer as before shows that the subsystem itself lived on, not that a new one
    // received copied numbers.
    EXPECT_EQ(GameInstance->GetSubsystem<UGISubsystemRoomsManagement>(), Rooms);
    EXPECT_EQ(Rooms->maxTimeSpawn, 1.5f);
    EXPECT_EQ(Rooms->nbMobsPerRound, 4);
    EXPECT_EQ(Rooms->minNbMobsPerRound, 2);
    EXPECT_EQ(Rooms->nbMobsPerRoom, 12);

    // A new game instance starts again from 0.
    UGameInstance* Next = NewObject<UGameInstance>();
    Next->Init();
    auto* NextRooms = Next->GetSubsystem<UGISubsystemRoomsManagement>();
    ASSERT_NE(NextRooms, nullptr);
    EXPECT_NE(NextRooms, Rooms);
    EXPECT_EQ(NextRooms->nbMobsPerRoom, 0);
    Next->Shutdown();
    Next->MarkAsGarbage();
}

// A content class of the class under test whose begin-play and tick events count; for the component, an actor
// class that holds one.
struct FTickCase
{
    const char* What;
    // A function and not a class pointer, because the table below is built during static
    // initialization, before SetUp has registered the classes. StaticClass() is called only once
    // the test body runs.
    std::function<UClass*()> NativeClass;
    bool bComponent;
};

class RoomClassesTick : public RoomData, public ::testing::WithParamInterface<FTickCase>
{
};

TEST_P(RoomClassesTick, ContentEventsOfBeginPlayAndTickRun)
{
    const FTickCase& Case = GetParam();
    // The case name keeps the class paths apart: "Checkpoint" gives
    // /Game/Tests/BP_TickingCheckpoint.
    const std::string Name = std::string("/Game/Tests/BP_Ticking") + Case.What;
    UClass* Content = CreateContentClass(Name, Case.NativeClass());
    ASSERT_NE(Content, nullptr);
    int32 BeginPlays = 0;
    int32 Ticks = 0;
    // The counters are captured by reference, so these bodies may run only while this test
    // function is active.
    SetContentFunctionBody(Content, "ReceiveBeginPlay", [&BeginPlays](UObject*, void*) { ++BeginPlays; });
    SetContentFunctionBody(Content, "ReceiveTick", [&Ticks](UObject*, void*) { ++Ticks; });
    ClassToPlace = Content;
    // A component can't be spawned into a world by itself, so a second content class, derived from
    // AActor, carries it and becomes the class to place.
    if (Case.bComponent)
    {
        ClassToPlace = CreateContentClass(Name + "Owner", AActor::StaticClass());
        ASSERT_NE(ClassToPlace, nullptr);
        ClassToPlace->AddContentInitializer([Content](UObject* Actor)
                                            { NewObject<UActorComponent>(Actor, Content, "RoomData"); });
    }
    ASSERT_NE(GameInstance->OpenLevel("Level"), nullptr);
    ASSERT_NE(Placed, nullptr);
    // Begin-play has already run when OpenLevel returns. The count is checked again after the
    // frames to show that ticking doesn't repeat it.
    EXPECT_EQ(BeginPlays, 1);
    Frames(3);
    EXPECT_EQ(Ticks, 3);
    EXPECT_EQ(BeginPlays, 1);
}

const FTickCase TickCases[] = {
    {"Checkpoint", [] { return ACheckpoint::StaticClass(); }, false},
    {"Spawner", [] { return AClassSpawnerSalle::StaticClass(); }, false},
    {"SpawnPoint", [] { return ASpawnerSalle::StaticClass(); }, false},
    {"RoomComponent", [] { return UComponentRoom::StaticClass(); }, true},
};
INSTANTIATE_TEST_SUITE_P(Table, RoomClassesTick, ::testing::ValuesIn(TickCases),
                         [](const ::testing::TestParamInfo<FTickCase>& Info) { return std::string(Info.param.What); });
} // namespace
