#include "LogCapture.h"
#include "engine/content/PackTestHelpers.h"
#include "engine/content/RunnerTestTypes.h"
#include "framework/World.h"
#include "gameframework/GameInstance.h"

#include <gtest/gtest.h>

// Two plays in one process (tests, the fuzz target) keep apart what their content does: where its lines go, and
// what it has spent of its limits.
namespace
{
// Two game instances, each with a world open on an empty map, and the pack of content classes a test loads.
class TwoPlays : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        for (UGameInstance*& Play : Plays)
        {
            Play = NewObject<UGameInstance>();
            Play->Init();
            Play->AddMap("Empty", {});
            ASSERT_NE(Play->OpenLevel("Empty"), nullptr);
        }
    }
    void TearDown() override
    {
        for (UObject* Object : Outside)
        {
            Object->MarkAsGarbage();
        }
        for (UGameInstance* Play : Plays)
        {
            if (Play)
            {
                Play->Shutdown();
                Play->MarkAsGarbage();
            }
        }
        CollectGarbage();
        Pack.reset();
    }

    void LoadClasses(const std::string& Classes)
    {
        Pack = LoadGoodPack({{"classes.json", R"({"classes": [)" + Classes + "]}"}});
        ASSERT_TRUE(Pack);
    }
    static UClass* ContentClass(const std::string& Name)
    {
        UClass* Class = ObjectRegistry::FindClass("/Game/Tests/" + Name + "." + Name + "_C");
        EXPECT_NE(Class, nullptr) << Name;
        return Class;
    }
    UWorld* World(int32 Play) const { return Plays[Play]->GetWorld(); }
    ARunnerActor* Spawn(int32 Play, const std::string& ClassName)
    {
        UClass* Class = ContentClass(ClassName);
        return Class ? World(Play)->SpawnActor<ARunnerActor>(Class) : nullptr;
    }

    UGameInstance* Plays[2] = {};
    std::vector<UObject*> Outside; // objects outside the plays' worlds, freed after the test
    std::unique_ptr<FContentPack> Pack;
};

// Writes "hello" when hit.
constexpr const char* WriterClass =
    R"({"path": "/Game/Tests/BP_Writer", "parent": "RunnerThing", "events": {"BP_OnHit": [{"trace": "hello"}]}})";
// Writes "marked" when healed.
constexpr const char* MarkClass =
    R"({"path": "/Game/Tests/BP_Mark", "parent": "RunnerActor", "events": {"BP_OnHealed": [{"trace": "marked"}]}})";

// --- where content's lines go

enum class EWriterPlace : uint8_t
{
    PlayA,
    PlayB,
    PlayAAfterALevelChange,
    WorldWithoutAGame,
    // outside any world
    ActorTakenOutOfPlayA,
    PlayAWithNoWorldOpen,
    NoWorld,
};
enum class ELineGoes : uint8_t
{
    ToSinkA,
    ToSinkB,
    ToTheLog,
};

struct FPrintCase
{
    const char* Name;
    EWriterPlace Place; // where the object that writes lives
    ELineGoes Expected;
};

class ContentLines : public TwoPlays, public ::testing::WithParamInterface<FPrintCase>
{
  protected:
    UObject* OuterFor(EWriterPlace Place)
    {
        switch (Place)
        {
        case EWriterPlace::PlayA: return World(0);
        case EWriterPlace::PlayB: return World(1);
        case EWriterPlace::PlayAAfterALevelChange: return Plays[0]->OpenLevel("Empty");
        case EWriterPlace::ActorTakenOutOfPlayA:
        {
            ARunnerActor* Actor = World(0)->SpawnActor<ARunnerActor>();
            EXPECT_TRUE(Actor && Actor->Destroy());
            return Actor;
        }
        case EWriterPlace::PlayAWithNoWorldOpen: Plays[0]->Shutdown(); return Plays[0];
        case EWriterPlace::WorldWithoutAGame: return Outside.emplace_back(NewObject<UWorld>());
        case EWriterPlace::NoWorld: return nullptr;
        }
        return nullptr;
    }
};

TEST_P(ContentLines, GoToTheSinkOfTheWritersGameInstanceElseToTheLog)
{
    ASSERT_NO_FATAL_FAILURE(LoadClasses(WriterClass));
    struct FLine
    {
        UObject* Self = nullptr;
        std::string Text;
    };
    std::vector<FLine> Sinks[2];
    for (int32 Play = 0; Play < 2; ++Play)
    {
        Plays[Play]->SetPrintSink(
            [&Sinks, Play](UObject* Self, const std::string& Text) {
                Sinks[Play].push_back({Self, Text});
            });
    }
    UObject* Outer = OuterFor(GetParam().Place);
    ASSERT_EQ(Outer == nullptr, GetParam().Place == EWriterPlace::NoWorld);
    auto* Writer = NewObject<URunnerThing>(Outer, ContentClass("BP_Writer"));
    ASSERT_EQ(Writer->GetWorld() == nullptr, GetParam().Place >= EWriterPlace::ActorTakenOutOfPlayA);
    if (!Outer)
    {
        Outside.push_back(Writer);
    }
    FLogCapture Log;

    Writer->BP_OnHit(0, nullptr);

    for (int32 Play = 0; Play < 2; ++Play)
    {
        const bool bHere = int32(GetParam().Expected) == Play;
        ASSERT_EQ(Sinks[Play].size(), bHere ? 1u : 0u) << "sink of play " << Play;
        if (bHere)
        {
            EXPECT_EQ(Sinks[Play][0].Self, Writer);
            EXPECT_EQ(Sinks[Play][0].Text, "hello");
        }
    }
    EXPECT_EQ(Log.CountExact("LogBlueprintUserMessages", Writer->GetName() + ": hello"),
              GetParam().Expected == ELineGoes::ToTheLog ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Writers, ContentLines,
    ::testing::Values(FPrintCase{"InPlayA", EWriterPlace::PlayA, ELineGoes::ToSinkA},
                      FPrintCase{"InPlayB", EWriterPlace::PlayB, ELineGoes::ToSinkB},
                      // The sink belongs to the game instance, not to the world it opened first.
                      FPrintCase{"InPlayAAfterALevelChange", EWriterPlace::PlayAAfterALevelChange, ELineGoes::ToSinkA},
                      // Outside any world, the writer still plays in A through its outers.
                      FPrintCase{"InAnActorTakenOutOfPlayA", EWriterPlace::ActorTakenOutOfPlayA, ELineGoes::ToSinkA},
                      FPrintCase{"InPlayAWithNoWorldOpen", EWriterPlace::PlayAWithNoWorldOpen, ELineGoes::ToSinkA},
                      FPrintCase{"InAWorldWithoutAGame", EWriterPlace::WorldWithoutAGame, ELineGoes::ToTheLog},
                      FPrintCase{"OutsideAnyWorld", EWriterPlace::NoWorld, ELineGoes::ToTheLog}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// An empty sink gives the lines back to the log.
TEST_F(TwoPlays, ContentLinesReturnToTheLogWhenTheSinkIsRemoved)
{
    ASSERT_NO_FATAL_FAILURE(LoadClasses(MarkClass));
    int32 Sunk = 0;
    Plays[0]->SetPrintSink([&Sunk](UObject*, const std::string&) { ++Sunk; });
    ARunnerActor* Mark = Spawn(0, "BP_Mark");
    ASSERT_NE(Mark, nullptr);
    FLogCapture Log;
    Mark->Heal(1);
    Plays[0]->SetPrintSink(nullptr);
    Mark->Heal(1);
    EXPECT_EQ(Sunk, 1);
    EXPECT_EQ(Log.CountExact("LogBlueprintUserMessages", Mark->GetName() + ": marked"), 1);
}

// --- the limits of content, per world

// Content of play A that runs into its limit, and on the way heals an actor of play B, whose content marks it.
struct FLimitCase
{
    const char* Name;
    const char* Events; // of A's class; "Go" is raised from native code
    const char* Limit;  // what A's content is cut off by, as logged
};

class ContentLimitsAcrossWorlds : public TwoPlays, public ::testing::WithParamInterface<FLimitCase>
{
};

TEST_P(ContentLimitsAcrossWorlds, AWorldsContentIsNotCutByTheLimitsAnotherWorldReached)
{
    // A class per case: a class keeps the events of its own that an earlier pack gave it.
    const std::string LimitedClass = std::string("BP_") + GetParam().Name;
    ASSERT_NO_FATAL_FAILURE(LoadClasses(std::string(MarkClass) + R"(, {"path": "/Game/Tests/)" + LimitedClass +
                                        R"(", "parent": "RunnerActor", "events": {)" + GetParam().Events + "}}"));
    ARunnerActor* Limited = Spawn(0, LimitedClass);
    ARunnerActor* Mark = Spawn(1, "BP_Mark");
    ASSERT_TRUE(Limited && Mark);
    ASSERT_EQ(World(0)->GetFrameNumber(), World(1)->GetFrameNumber());
    // Each heal of A's actor heals B's, from inside A's content.
    Limited->OnScore.AddDynamic(Mark, &ARunnerActor::Heal);
    const int32 HealthBefore = Limited->Health;
    FLogCapture Log;

    Limited->ProcessEvent(Limited->FindFunction("Go"), nullptr);

    EXPECT_EQ(Log.Count(Limited->GetName() + ": " + GetParam().Limit), 1);
    const int32 HealsOfB = Limited->Health - HealthBefore;
    EXPECT_GT(HealsOfB, 0);
    EXPECT_EQ(Log.CountExact("LogBlueprintUserMessages", Mark->GetName() + ": marked"), HealsOfB);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, ContentLimitsAcrossWorlds,
    ::testing::Values(
        // The heal spends A's event in content that fans out without end; B's content then runs all the same.
        FLimitCase{"EventBudget",
                   R"("Go": [{"call": "Heal", "args": [1]}], "BP_OnHealed": [{"call": "Fan"}],
                      "Fan": [{"call": "Fan"}, {"call": "Fan"}])",
                   "content ran more than 10000 actions for one event; the rest is skipped"},
        // Each level of A's nesting heals once; the deepest heals at the limit, where B's content begins its own.
        FLimitCase{"Depth", R"("Go": [{"call": "Go"}, {"call": "Heal", "args": [1]}])",
                   "content events nested deeper than 64; the rest is skipped"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// A body on an object outside any world, run from a world's content, spends from that world's event: such a body
// that fans out without end cuts the rest of the world's event, rather than running a fresh budget, bounded by no
// frame, for each of the world's actions. Run from native code, it has an event of its own.
TEST_F(TwoPlays, ContentOutsideAnyWorldSpendsFromTheEventOfTheWorldItRunsIn)
{
    ASSERT_NO_FATAL_FAILURE(LoadClasses(R"({"path": "/Game/Tests/BP_LooseFan", "parent": "RunnerActor",
        "events": {"BP_OnHealed": [{"call": "Fan"}], "Fan": [{"call": "Fan"}, {"call": "Fan"}]}},
        {"path": "/Game/Tests/BP_Healer", "parent": "RunnerActor", "events": {"Go": [
            {"call": "Heal", "args": [1]}, {"call": "Heal", "args": [1]}, {"call": "Heal", "args": [1]}]}})"));
    ARunnerActor* Healer = Spawn(0, "BP_Healer");
    UClass* LooseClass = ContentClass("BP_LooseFan");
    ASSERT_TRUE(Healer && LooseClass);
    auto* Loose = NewObject<ARunnerActor>(nullptr, LooseClass);
    Outside.push_back(Loose);
    ASSERT_EQ(Loose->GetWorld(), nullptr);
    // Each heal of the world's actor heals the loose one by its new health, and the loose one's content fans out.
    Healer->OnScore.AddDynamic(Loose, &ARunnerActor::Heal);
    const int32 HealerBefore = Healer->Health;
    const int32 LooseBefore = Loose->Health;
    FLogCapture Log;
    const std::string Spent = Loose->GetName() + ": content ran more than 10000 actions for one event";

    Healer->ProcessEvent(Healer->FindFunction("Go"), nullptr);
    EXPECT_EQ(Healer->Health - HealerBefore, 1);
    EXPECT_EQ(Loose->Health - LooseBefore, Healer->Health);
    EXPECT_EQ(Log.Count(Spent), 1);

    Loose->Heal(1);
    EXPECT_EQ(Log.Count(Spent), 2);
}

using ContentFrameBudget = TwoPlays;

// A world's frame budget, once spent, stays spent to the frame's end whatever another world runs meanwhile, and
// the other world's content in the same frame number runs in full.
TEST_F(ContentFrameBudget, IsEachWorldsOwn)
{
    ASSERT_NO_FATAL_FAILURE(LoadClasses(std::string(MarkClass) + R"(, {"path": "/Game/Tests/BP_Fan",
        "parent": "RunnerActor", "events": {"BP_OnHealed": [{"call": "Fan"}],
                                            "Fan": [{"call": "Fan"}, {"call": "Fan"}]}})"));
    ARunnerActor* Fan = Spawn(0, "BP_Fan");
    ARunnerActor* MarkA = Spawn(0, "BP_Mark");
    ARunnerActor* MarkB = Spawn(1, "BP_Mark");
    ASSERT_TRUE(Fan && MarkA && MarkB);
    ASSERT_EQ(World(0)->GetFrameNumber(), World(1)->GetFrameNumber());
    FLogCapture Log;
    const auto Marks = [&Log](const ARunnerActor* Mark)
    { return Log.CountExact("LogBlueprintUserMessages", Mark->GetName() + ": marked"); };

    // Ten events, each cut at its own bound, spend the frame's.
    for (int32 I = 0; I < 10; ++I)
    {
        Fan->Heal(1);
    }
    ASSERT_EQ(Log.Count(Fan->GetName() + ": content ran more than 10000 actions for one event"), 10);
    MarkB->Heal(1);
    MarkA->Heal(1);
    MarkB->Heal(1);
    MarkA->Heal(1);
    EXPECT_EQ(Marks(MarkB), 2);
    EXPECT_EQ(Marks(MarkA), 0);
    EXPECT_EQ(Log.Count("content ran more than 100000 actions in one frame; its events do nothing more this frame"), 1);
    EXPECT_EQ(Log.Count(MarkA->GetName() + ": content ran more than 100000 actions in one frame"), 1);

    // A's next frame has a budget of its own.
    Plays[0]->Tick(1.f / 60.f);
    MarkA->Heal(1);
    EXPECT_EQ(Marks(MarkA), 1);
}
} // namespace
