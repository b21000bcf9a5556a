#include "rooms/Checkpoint.h"

#include "framework/StaticMeshComponent.h"
#include "framework/World.h"
#include "gameframework/GameInstance.h"
#include "gameframework/GameModeBase.h"
#include "object/ContentClass.h"
#include "object/ObjectRegistry.h"
#include "object/ParamBlock.h"
#include "rooms/CheckpointsWSSystem.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// Checkpoints placed in a level register by name when play begins; content finds them with GetCp.
namespace
{
constexpr float FrameTime = 1.f / 60.f;

class Checkpoints : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ObjectRegistry::ProcessNewlyLoadedObjects();
        GameInstance = NewObject<UGameInstance>();
        GameInstance->Init();
        GameInstance->AddMap("Level", {AGameModeBase::StaticClass(), [this](UWorld& World) { Place(World); }});
        GameInstance->AddMap("Empty", {AGameModeBase::StaticClass(), nullptr});
    }
    void TearDown() override
    {
        GameInstance->Shutdown();
        GameInstance->MarkAsGarbage();
        CollectGarbage();
    }

    // Opens "Level" with checkpoints of these names, placed (and so beginning play) in this order.
    UWorld* OpenLevel(std::vector<FString> Names, UClass* Class = ACheckpoint::StaticClass())
    {
        NamesToPlace = std::move(Names);
        ClassToPlace = Class;
        Placed.clear();
        return GameInstance->OpenLevel("Level");
    }
    void Place(UWorld& World)
    {
        for (const FString& Name : NamesToPlace)
        {
            auto* Checkpoint = World.SpawnActor<ACheckpoint>(ClassToPlace);
            Checkpoint->cpName = Name;
            Placed.push_back(Checkpoint);
        }
    }
    ACheckpoint* Spawn(const FString& Name)
    {
        // Begins play at once in a world that plays: the name must be set before, as a deferred spawn does.
        auto* Checkpoint =
            Table()->GetWorld()->SpawnActorDeferred<ACheckpoint>(ACheckpoint::StaticClass(), FTransform());
        Checkpoint->cpName = Name;
        Checkpoint->FinishSpawning(FTransform());
        return Checkpoint;
    }
    UCheckpointsWSSystem* Table() const
    {
        UWorld* World = GameInstance->GetWorld();
        return World ? World->GetSubsystem<UCheckpointsWSSystem>() : nullptr;
    }
    void Frames(int32 Count)
    {
        for (int32 I = 0; I < Count; ++I)
        {
            GameInstance->Tick(FrameTime);
        }
    }

    UGameInstance* GameInstance = nullptr;
    std::vector<FString> NamesToPlace;
    UClass* ClassToPlace = nullptr;
    std::vector<ACheckpoint*> Placed;
};

// What content calls: GetCp and RegisterCheckpoint by name.
ACheckpoint* GetCp(UCheckpointsWSSystem* Table, const FString& Name)
{
    UFunction* Function = Table->FindFunction("GetCp");
    FParamBlock Block(Function);
    Block.SetParam(0, Name);
    Table->ProcessEvent(Function, Block.Data());
    return Block.GetReturnValue<ACheckpoint*>();
}
void RegisterCheckpoint(UCheckpointsWSSystem* Table, ACheckpoint* Checkpoint)
{
    UFunction* Function = Table->FindFunction("RegisterCheckpoint");
    FParamBlock Block(Function);
    Block.SetParam(0, Checkpoint);
    Table->ProcessEvent(Function, Block.Data());
}

struct FKeyCase
{
    const char* What;
    std::vector<FString> Registered; // in order of registration
    FString LookUp;
    int32 Found; // index into Registered; -1: none
};

class CheckpointKeys : public Checkpoints, public ::testing::WithParamInterface<FKeyCase>
{
};

TEST_P(CheckpointKeys, LookUpFindsTheLastCheckpointOfTheSameKey)
{
    const FKeyCase& Case = GetParam();
    ASSERT_NE(OpenLevel(Case.Registered), nullptr);
    ASSERT_NE(Table(), nullptr);
    ACheckpoint* Expected = Case.Found >= 0 ? Placed[size_t(Case.Found)] : nullptr;
    EXPECT_EQ(GetCp(Table(), Case.LookUp), Expected);
}

const FKeyCase KeyCases[] = {
    {"HallFindsTheLastOfHallAndHALL", {"Hall", "HALL"}, "Hall", 1},
    {"HALLFindsIt", {"Hall", "HALL"}, "HALL", 1},
    {"hallFindsIt", {"Hall", "HALL"}, "hall", 1},
    {"LastRegistrationWins", {"Hall", "Crypt", "hALL"}, "HALL", 2},
    {"OtherNamesKeepTheirEntries", {"Hall", "Crypt", "hALL"}, "crypt", 1},
    {"UpperAccentFindsOnlyItself", {"Salle É", "Salle é"}, "SALLE É", 0},
    {"LowerAccentFindsOnlyItself", {"Salle É", "Salle é"}, "salle é", 1},
    {"EmptyNameIsAKey", {"", "Hall"}, "", 0},
    {"SpaceIsNotTheEmptyName", {"", "Hall"}, " ", -1},
    {"MissingName", {"Hall"}, "Crypt", -1},
    {"PrefixIsMissing", {"Hall"}, "Hal", -1},
    {"TrailingSpaceIsMissing", {"Hall"}, "Hall ", -1},
    // Bytes 0x20 apart that are not A to Z must not fold: '@' and '`', '[' and '{'.
    {"AtSignIsNotBacktick", {"Room@1"}, "Room`1", -1},
    {"BracketIsNotBrace", {"Room[1]"}, "Room{1]", -1},
};
INSTANTIATE_TEST_SUITE_P(Table, CheckpointKeys, ::testing::ValuesIn(KeyCases),
                         [](const ::testing::TestParamInfo<FKeyCase>& Info) { return std::string(Info.param.What); });

TEST_F(Checkpoints, ContentBeginPlaySeesOnlyEarlierCheckpointsOfItsName)
{
    UClass* Content = CreateContentClass("/Game/Tests/BP_LookingCheckpoint", ACheckpoint::StaticClass());
    ASSERT_NE(Content, nullptr);
    std::vector<std::pair<ACheckpoint*, ACheckpoint*>> Seen; // (the checkpoint, what GetCp gave for its name)
    SetContentFunctionBody(Content, "ReceiveBeginPlay",
                           [&Seen](UObject* Self, void*)
                           {
                               auto* Checkpoint = static_cast<ACheckpoint*>(Self);
                               auto* Table = Checkpoint->GetWorld()->GetSubsystem<UCheckpointsWSSystem>();
                               Seen.emplace_back(Checkpoint, GetCp(Table, Checkpoint->cpName));
                           });
    ASSERT_NE(OpenLevel({"Hall", "HALL"}, Content), nullptr);
    ASSERT_EQ(Seen.size(), 2u);
    EXPECT_EQ(Seen[0].first, Placed[0]);
    EXPECT_EQ(Seen[0].second, nullptr);   // not yet registered
    EXPECT_EQ(Seen[1].second, Placed[0]); // the earlier one of the same key
    EXPECT_EQ(GetCp(Table(), "hall"), Placed[1]);
}

TEST_F(Checkpoints, RegistrationKeepsTheNameItWasGiven)
{
    ASSERT_NE(OpenLevel({"Hall"}), nullptr);
    Placed[0]->cpName = "Crypt";
    EXPECT_EQ(GetCp(Table(), "Hall"), Placed[0]);
    EXPECT_EQ(GetCp(Table(), "Crypt"), nullptr);
    RegisterCheckpoint(Table(), Placed[0]); // content may register again, under the new name
    EXPECT_EQ(GetCp(Table(), "crypt"), Placed[0]);
    EXPECT_EQ(GetCp(Table(), "Hall"), Placed[0]);
}

TEST_F(Checkpoints, DestroyedCheckpointIsNeverHandedOut)
{
    ASSERT_NE(OpenLevel({"Hall", "Crypt", "CRYPT"}), nullptr);
    Placed[0]->Destroy();
    EXPECT_EQ(GetCp(Table(), "Hall"), nullptr); // at once, before the collector has run
    Frames(2);
    EXPECT_EQ(GetCp(Table(), "Hall"), nullptr);

    // The entry no longer held the first Crypt: destroying it changes nothing.
    Placed[1]->Destroy();
    Frames(1);
    EXPECT_EQ(GetCp(Table(), "crypt"), Placed[2]);

    // A later registration under the key of a destroyed checkpoint works as usual.
    ACheckpoint* Again = Spawn("HALL");
    EXPECT_EQ(GetCp(Table(), "Hall"), Again);
}

TEST_F(Checkpoints, CheckpointBeingDestroyedIsNeitherFoundNorRegistered)
{
    UClass* Content = CreateContentClass("/Game/Tests/BP_EndingCheckpoint", ACheckpoint::StaticClass());
    ASSERT_NE(Content, nullptr);
    std::vector<ACheckpoint*> FoundAtEnd;
    SetContentFunctionBody(Content, "ReceiveEndPlay",
                           [&FoundAtEnd](UObject* Self, void*)
                           {
                               auto* Checkpoint = static_cast<ACheckpoint*>(Self);
                               auto* Table = Checkpoint->GetWorld()->GetSubsystem<UCheckpointsWSSystem>();
                               FoundAtEnd.push_back(GetCp(Table, Checkpoint->cpName));
                               // Would put a dying checkpoint in place of the live one of the same key.
                               RegisterCheckpoint(Table, Checkpoint);
                           });
    ASSERT_NE(OpenLevel({"Crypt", "Hall"}, Content), nullptr);
    ACheckpoint* Live = Spawn("hall"); // native: replaces the entry and ends play without content
    EXPECT_EQ(GetCp(Table(), "Hall"), Live);

    Placed[0]->Destroy();
    ASSERT_EQ(FoundAtEnd.size(), 1u);
    EXPECT_EQ(FoundAtEnd[0], nullptr); // its own entry, while it is being destroyed
    Placed[1]->Destroy();
    EXPECT_EQ(GetCp(Table(), "Hall"), Live); // its registration was refused
    EXPECT_EQ(GetCp(Table(), "Crypt"), nullptr);
}

TEST_F(Checkpoints, RegisteringNoneDoesNothing)
{
    ASSERT_NE(OpenLevel({"Hall"}), nullptr);
    RegisterCheckpoint(Table(), nullptr);
    EXPECT_EQ(GetCp(Table(), "Hall"), Placed[0]);
    EXPECT_EQ(GetCp(Table(), ""), nullptr);
}

TEST_F(Checkpoints, NewWorldStartsWithAnEmptyTableAndCurrentCheckpoint)
{
    ASSERT_NE(OpenLevel({"Hall"}), nullptr);
    TWeakObjectPtr<UCheckpointsWSSystem> First = Table();
    ASSERT_TRUE(First.IsValid());
    EXPECT_EQ(First->currentCP, "");
    First->currentCP = "Hall";

    ASSERT_NE(GameInstance->OpenLevel("Empty"), nullptr);
    EXPECT_FALSE(First.IsValid()); // gone with its world
    ASSERT_NE(Table(), nullptr);
    EXPECT_EQ(Table()->currentCP, "");
    EXPECT_EQ(GetCp(Table(), "Hall"), nullptr);

    // The same map again: only the new world's checkpoints are found.
    ASSERT_NE(OpenLevel({"hall"}), nullptr);
    EXPECT_EQ(GetCp(Table(), "Hall"), Placed[0]);
}

TEST_F(Checkpoints, CheckpointBeginningPlayWithoutTheSubsystemRegistersNowhere)
{
    UClass* Content = CreateContentClass("/Game/Tests/BP_CountingCheckpoint", ACheckpoint::StaticClass());
    ASSERT_NE(Content, nullptr);
    int32 BeginPlays = 0;
    SetContentFunctionBody(Content, "ReceiveBeginPlay", [&BeginPlays](UObject*, void*) { ++BeginPlays; });

    // A world that has not begun play has no subsystems yet.
    UWorld* World = NewObject<UWorld>(GameInstance);
    World->SetGameInstance(GameInstance);
    auto* Checkpoint = World->SpawnActor<ACheckpoint>(Content);
    ASSERT_NE(Checkpoint, nullptr);
    Checkpoint->cpName = "Hall";
    ASSERT_EQ(World->GetSubsystem<UCheckpointsWSSystem>(), nullptr);
    Checkpoint->DispatchBeginPlay();
    EXPECT_EQ(BeginPlays, 1);
    EXPECT_TRUE(Checkpoint->HasActorBegunPlay());

    World->BeginPlay(); // the subsystem is made now; the checkpoint has begun play already
    auto* Table = World->GetSubsystem<UCheckpointsWSSystem>();
    ASSERT_NE(Table, nullptr);
    EXPECT_EQ(GetCp(Table, "Hall"), nullptr);
    EXPECT_EQ(BeginPlays, 1);
    World->TearDown();
    World->MarkAsGarbage();
}

TEST_F(Checkpoints, EachCheckpointHasASpawnPositionOfItsOwn)
{
    ASSERT_NE(OpenLevel({"Hall", "Crypt"}), nullptr);
    UStaticMeshComponent* First = Placed[0]->spawnPos;
    ASSERT_NE(First, nullptr);
    EXPECT_EQ(First->GetName(), "SpawnPosition");
    EXPECT_EQ(First->GetOwner(), Placed[0]);
    EXPECT_NE(Placed[1]->spawnPos, First);
}
} // namespace
