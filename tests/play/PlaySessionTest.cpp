#include "play/PlaySession.h"

#include "LogCapture.h"
#include "engine/content/PackTestHelpers.h"
#include "engine/content/RunnerTestTypes.h"
#include "framework/SceneComponent.h"
#include "framework/World.h"
#include "gameframework/PlayerController.h"
#include "gameframework/PlayerInput.h"
#include "play/PlayTrace.h"
#include "player/GrappleHook.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

namespace
{
// Two maps of content actors with a scene component root, friends and an attachment.
const std::vector<FPackFile> PackFiles = {
    {"classes.json", R"({"classes": [
        {"path": "/Game/Session/BP_Body", "parent": "RunnerActor",
         "components": [{"name": "Root", "class": "SceneComponent"},
                        {"name": "Tip", "class": "SceneComponent", "attachTo": "Root"}],
         "defaults": {"Tip.RelativeLocation": [0, 0, 50]},
         "events": {"BP_OnHealed": [{"trace": "healed"}]}}]})"},
    {"project.json", R"({"defaultMap": "First"})"},
    {"maps/First.json", R"({"actors": [
        {"name": "A", "class": "/Game/Session/BP_Body", "location": [100, 0, 0],
         "properties": {"Health": 5, "Friend": {"actor": "B"}}},
        {"name": "B", "class": "/Game/Session/BP_Body", "location": [0, 200, 0]},
        {"name": "C", "class": "/Game/Session/BP_Body", "location": [1, 0, 0],
         "attachTo": {"actor": "B", "component": "Tip"}}]})"},
    {"maps/Second.json", R"({"actors": [{"name": "Z", "class": "RunnerActor"}]})"}};

class PlaySession : public ::testing::Test
{
  protected:
    void SetUp() override { Pack = LoadGoodPack(PackFiles); }

    // Reads a script against the pack, starting in the first map.
    bool ReadScript(const std::string& Text, FInputScript& Out, std::string& OutError)
    {
        FJsonFile File;
        FContentError Error;
        if (!ParseJsonFile("script.json", Text, File, Error) ||
            !InputScriptReader::ReadInputScript(*Pack, File, "First", Out, Error))
        {
            OutError = Error.ToString();
            return false;
        }
        return true;
    }

    std::unique_ptr<FContentPack> Pack;
};

TEST_F(PlaySession, MapActorsGetTheirValuesFriendsAndAttachment)
{
    ASSERT_TRUE(Pack);
    FPlaySession Session(*Pack, nullptr);
    ASSERT_TRUE(Session.Start("First"));
    auto* A = Cast<ARunnerActor>(Session.FindActor(FName("A")));
    auto* B = Cast<ARunnerActor>(Session.FindActor(FName("B")));
    auto* C = Cast<ARunnerActor>(Session.FindActor(FName("C")));
    ASSERT_TRUE(A && B && C);
    EXPECT_EQ(A->Health, 5);
    EXPECT_EQ(B->Health, 10);
    EXPECT_EQ(A->Friend, B);
    EXPECT_EQ(A->GetActorLocation(), FVector(100, 0, 0));
    // Content's root came first; the tip is 50 above it, and C is placed relative to B's tip.
    ASSERT_NE(B->GetRootComponent(), nullptr);
    EXPECT_EQ(B->GetRootComponent()->GetName(), "Root");
    EXPECT_EQ(C->GetAttachParentActor(), B);
    EXPECT_EQ(C->GetRootComponent()->GetAttachParent()->GetName(), "Tip");
    EXPECT_TRUE(C->GetActorLocation().Equals(FVector(1, 200, 50), 1e-6)) << C->GetActorLocation().ToString();
}

TEST_F(PlaySession, ScriptActionsRunAtTheirFrameAndAreTraced)
{
    ASSERT_TRUE(Pack);
    FInputScript Script;
    std::string Error;
    ASSERT_TRUE(ReadScript(R"({"events": [{"frame": 3, "actor": "A", "call": "Heal", "args": {"Amount": 7}},
                                          {"frame": 4, "actor": "B", "set": "Friend", "value": {"actor": "A"}}]})",
                           Script, Error))
        << Error;
    std::ostringstream Out;
    FPlaySession Session(*Pack, &Script);
    FPlayTrace Trace(Out, *Pack);
    Trace.AddTracedPackage(RUNNER_TEST_PACKAGE);
    Trace.Attach(Session);
    ASSERT_TRUE(Session.Start("First"));
    auto* A = Cast<ARunnerActor>(Session.FindActor(FName("A")));
    auto* B = Cast<ARunnerActor>(Session.FindActor(FName("B")));
    Session.Tick(1.f / 60.f);
    Session.Tick(1.f / 60.f);
    EXPECT_EQ(A->Health, 5);
    Session.Tick(1.f / 60.f);
    EXPECT_EQ(A->Health, 12);
    EXPECT_EQ(B->Friend, nullptr);
    Session.Tick(1.f / 60.f);
    EXPECT_EQ(B->Friend, A);

    const std::string Text = Out.str();
    const std::string Event = R"({"frame":3,"time":0.05,"type":"event","object":"A","function":"BP_OnHealed",)"
                              R"("params":{"NewHealth":12}})";
    const std::string Print = R"({"frame":3,"time":0.05,"type":"print","object":"A","text":"healed"})";
    const std::string Broadcast = R"({"frame":3,"time":0.05,"type":"broadcast","object":"A","delegate":"OnScore",)"
                                  R"("signature":"OnRunnerScore","params":{"Score":12}})";
    const std::string Script3 = R"({"frame":3,"time":0.05,"type":"script","actor":"A","action":"call","name":"Heal"})";
    // The event, its content body and the broadcast happen inside the call, so they come before its script line.
    const size_t EventAt = Text.find(Event), PrintAt = Text.find(Print), BroadcastAt = Text.find(Broadcast),
                 ScriptAt = Text.find(Script3);
    ASSERT_NE(EventAt, std::string::npos) << Text;
    ASSERT_NE(PrintAt, std::string::npos) << Text;
    ASSERT_NE(BroadcastAt, std::string::npos) << Text;
    ASSERT_NE(ScriptAt, std::string::npos) << Text;
    EXPECT_LT(EventAt, PrintAt);
    EXPECT_LT(PrintAt, BroadcastAt);
    EXPECT_LT(BroadcastAt, ScriptAt);
}

TEST_F(PlaySession, AxisRangesHoldTheirValueThenReturnToZero)
{
    ASSERT_TRUE(Pack);
    FInputScript Script;
    std::string Error;
    ASSERT_TRUE(ReadScript(R"({"events": [{"frames": [2, 3], "axis": "MouseX", "value": 0.5},
                                          {"frames": [3, 3], "axis": "MouseX", "value": -1},
                                          {"frame": 2, "press": "W"}, {"frame": 4, "release": "W"}]})",
                           Script, Error))
        << Error;
    FPlaySession Session(*Pack, &Script);
    ASSERT_TRUE(Session.Start("First"));
    auto* Controller = Cast<APlayerController>(Session.FindActor(FName("@controller")));
    ASSERT_NE(Controller, nullptr);
    // The later range wins where two hold the same key.
    const float Expected[] = {0.f, 0.5f, -1.f, 0.f, 0.f};
    const bool Down[] = {false, true, true, false, false};
    for (int Frame = 1; Frame <= 5; ++Frame)
    {
        Session.Tick(1.f / 60.f);
        EXPECT_FLOAT_EQ(Controller->PlayerInput->GetKeyValue(FName("MouseX")), Expected[Frame - 1])
            << "frame " << Frame;
        EXPECT_EQ(Controller->IsInputKeyDown(FName("W")), Down[Frame - 1]) << "frame " << Frame;
    }
}

TEST_F(PlaySession, AnOpenedMapReplacesTheWorldOnceItsFrameEnds)
{
    ASSERT_TRUE(Pack);
    FInputScript Script;
    std::string Error;
    // "Z" is only in the second map: the script may name it from the frame after the change.
    ASSERT_TRUE(ReadScript(R"({"events": [{"frame": 2, "open": "Second"},
                                          {"frame": 3, "actor": "Z", "call": "Heal", "args": [1]}]})",
                           Script, Error))
        << Error;
    FPlaySession Session(*Pack, &Script);
    ASSERT_TRUE(Session.Start("First"));
    Session.Tick(1.f / 60.f);
    Session.Tick(1.f / 60.f);
    EXPECT_EQ(Session.FindActor(FName("A")), nullptr);
    Session.Tick(1.f / 60.f);
    auto* Z = Cast<ARunnerActor>(Session.FindActor(FName("Z")));
    ASSERT_NE(Z, nullptr);
    EXPECT_EQ(Z->Health, 11);
}

// As content stores a value for the next level: a subsystem of the game instance takes a property of an actor, read
// when the entry runs, and keeps it across the map change.
TEST_F(PlaySession, ScriptCopiesAnActorsPropertyIntoAGameInstanceSubsystem)
{
    ASSERT_TRUE(Pack);
    FInputScript Script;
    std::string Error;
    ASSERT_TRUE(ReadScript(R"({"events": [
        {"frame": 2, "actor": "@subsystem/RunnerSaveSubsystem", "set": "SavedHealth",
         "value": {"actor": "A", "property": "Health"}},
        {"frame": 2, "open": "Second"}]})",
                           Script, Error))
        << Error;
    FPlaySession Session(*Pack, &Script);
    ASSERT_TRUE(Session.Start("First"));
    auto* A = Cast<ARunnerActor>(Session.FindActor(FName("A")));
    ASSERT_NE(A, nullptr);
    auto* Saved = Cast<URunnerSaveSubsystem>(Session.FindTarget(FName("@subsystem/RunnerSaveSubsystem")));
    ASSERT_NE(Saved, nullptr);
    Session.Tick(1.f / 60.f);
    A->Health = 42; // after the script was read: the value is the one the actor holds when the entry runs
    Session.Tick(1.f / 60.f);
    EXPECT_EQ(Saved->SavedHealth, 42);
    Session.Tick(1.f / 60.f);
    EXPECT_EQ(Session.FindActor(FName("A")), nullptr);
    EXPECT_EQ(Session.FindTarget(FName("@subsystem/RunnerSaveSubsystem")), Saved);
    EXPECT_EQ(Saved->SavedHealth, 42);
}

// A world subsystem is the current map's: the script reaches a new one after the map change. A call that gives a
// result is traced with its parameters and that result.
TEST_F(PlaySession, ScriptCallsAWorldSubsystemAndTracesWhatTheCallGave)
{
    ASSERT_TRUE(Pack);
    FInputScript Script;
    std::string Error;
    ASSERT_TRUE(ReadScript(R"({"events": [
        {"frame": 1, "actor": "@subsystem/RunnerTallySubsystem", "call": "Bump", "args": {"By": 2}},
        {"frame": 1, "actor": "@subsystem/RunnerTallySubsystem", "call": "Bump",
         "args": {"By": {"actor": "@subsystem/RunnerTallySubsystem", "property": "Tally"}}},
        {"frame": 1, "open": "Second"},
        {"frame": 2, "actor": "@subsystem/RunnerTallySubsystem", "call": "Bump", "args": {"By": 5}}]})",
                           Script, Error))
        << Error;
    std::ostringstream Out;
    FPlaySession Session(*Pack, &Script);
    FPlayTrace Trace(Out, *Pack);
    Trace.Attach(Session);
    ASSERT_TRUE(Session.Start("First"));
    TWeakObjectPtr<URunnerTallySubsystem> First =
        Cast<URunnerTallySubsystem>(Session.FindTarget(FName("@subsystem/RunnerTallySubsystem")));
    ASSERT_TRUE(First.IsValid());
    EXPECT_EQ(First.Get(), Session.GetWorld()->GetSubsystem<URunnerTallySubsystem>());
    Session.Tick(1.f / 60.f);
    EXPECT_FALSE(First.IsValid()); // gone with its map when the frame ended
    Session.Tick(1.f / 60.f);
    auto* Second = Cast<URunnerTallySubsystem>(Session.FindTarget(FName("@subsystem/RunnerTallySubsystem")));
    ASSERT_NE(Second, nullptr);
    EXPECT_EQ(Second->Tally, 5);

    const std::string Text = Out.str();
    for (const char* Line :
         {R"("type":"script","actor":"@subsystem/RunnerTallySubsystem","action":"call","name":"Bump",)"
          R"("params":{"By":2},"result":2})",
          R"("type":"script","actor":"@subsystem/RunnerTallySubsystem","action":"call","name":"Bump",)"
          R"("params":{"By":2},"result":4})",
          R"({"frame":2,"time":0.0167,"type":"script","actor":"@subsystem/RunnerTallySubsystem","action":"call",)"
          R"("name":"Bump","params":{"By":5},"result":5})"})
    {
        EXPECT_NE(Text.find(Line), std::string::npos) << Line << "\n" << Text;
    }

    // The summary ends with the subsystems: the game instance's, then the current world's.
    Trace.WriteSummary();
    std::string Last = Out.str();
    Last.pop_back();
    const FJson Summary = FJson::parse(Last.substr(Last.rfind('\n') + 1));
    ASSERT_EQ(Summary["type"], "summary");
    std::vector<std::string> Classes;
    for (const FJson& Subsystem : Summary["subsystems"])
    {
        Classes.push_back(Subsystem["class"]);
        if (Subsystem["class"] == "URunnerTallySubsystem")
        {
            EXPECT_EQ(Subsystem["properties"]["Tally"], 5);
        }
    }
    const auto Save = std::find(Classes.begin(), Classes.end(), "URunnerSaveSubsystem");
    const auto Tally = std::find(Classes.begin(), Classes.end(), "URunnerTallySubsystem");
    ASSERT_NE(Save, Classes.end());
    ASSERT_NE(Tally, Classes.end());
    EXPECT_LT(Save, Tally);
}

// Two boxes of one collision profile, "Still" at the origin and "Mover" 1000 units away; at frame 2 the script moves
// Mover to NewLocation. Plays two frames and keeps the trace and, per line type, the count after each frame.
struct FTwoBoxRun
{
    void Play(const char* Profile, bool bOverlapEvents, const char* NewLocation, bool bSweep)
    {
        const std::string Classes = std::string(R"({"classes": [{"path": "/Game/Session/BP_Box", "parent": "Actor",
        "components": [{"name": "Box", "class": "BoxComponent"}],
        "defaults": {"Box.BoxExtent": [50, 50, 50], "Box.bGenerateOverlapEvents": )") +
                                    (bOverlapEvents ? "true" : "false") + R"(},
        "events": {"UserConstructionScript": [
            {"call": "SetCollisionProfileName", "on": "Box", "args": {"InCollisionProfileName": ")" +
                                    Profile + R"("}}]}}]})";
        auto Pack = LoadGoodPack({{"classes.json", Classes}, {"maps/Boxes.json", R"({"actors": [
        {"name": "Still", "class": "/Game/Session/BP_Box"},
        {"name": "Mover", "class": "/Game/Session/BP_Box", "location": [1000, 0, 0]}]})"}});
        ASSERT_TRUE(Pack);
        const std::string ScriptText =
            std::string(R"({"events": [{"frame": 2, "actor": "Mover", "call": "K2_SetActorLocation",
        "args": {"NewLocation": )") +
            NewLocation + R"(, "bSweep": )" + (bSweep ? "true" : "false") + R"(, "bTeleport": )" +
            (bSweep ? "false" : "true") + "}}]}";
        FJsonFile File;
        FContentError Error;
        ASSERT_TRUE(ParseJsonFile("script.json", ScriptText, File, Error)) << Error.ToString();
        FInputScript Script;
        ASSERT_TRUE(InputScriptReader::ReadInputScript(*Pack, File, "Boxes", Script, Error)) << Error.ToString();
        std::ostringstream Out;
        FPlaySession Session(*Pack, &Script);
        FPlayTrace Trace(Out, *Pack);
        Trace.Attach(Session);
        ASSERT_TRUE(Session.Start("Boxes"));
        Session.Tick(1.f / 60.f);
        CountsAfterFirstFrame = Trace.GetCounts();
        Session.Tick(1.f / 60.f);
        Counts = Trace.GetCounts();
        Text = Out.str();
    }

    std::map<std::string, int> CountsAfterFirstFrame;
    std::map<std::string, int> Counts;
    std::string Text;
};

// Two boxes that overlap everything: moving one onto the other is traced as a begin-overlap of each.
TEST(PlaySessionContent, AHookWhoseBeginPlayClearsItsProjectileMovementBeginsPlayWithoutIt)
{
    // The graph may clear the reference, as its flags allow; the hook's own begin-play then goes without it.
    std::unique_ptr<FContentPack> Pack =
        LoadGoodPack({{"classes.json", R"({"classes": [{"path": "/Game/Session/BP_Hook", "parent": "GrappleHook",
            "events": {"ReceiveBeginPlay": [{"set": "ProjectileMovement", "value": null}]}}]})"},
                      {"maps/Hook.json", R"({"actors": [{"name": "Hook", "class": "/Game/Session/BP_Hook"}]})"}});
    ASSERT_TRUE(Pack);
    FPlaySession Session(*Pack, nullptr);
    ASSERT_TRUE(Session.Start("Hook"));
    Session.Tick(1.f / 60.f);
    auto* Hook = Cast<AGrappleHook>(Session.FindActor(FName("Hook")));
    ASSERT_NE(Hook, nullptr);
    EXPECT_TRUE(Hook->HasActorBegunPlay());
    const FProperty* Movement = Hook->GetClass()->FindPropertyByName(FName("ProjectileMovement"));
    ASSERT_NE(Movement, nullptr);
    EXPECT_EQ(FObjectProperty::GetObjectPropertyValue(Movement->ContainerPtrToValuePtr(Hook)), nullptr);
}

// A pack whose player is a character, with a bare pawn placed beside it and a content actor named Placed.
std::vector<FPackFile> SwapPack(const std::string& Placed)
{
    return {{"classes.json", R"({"classes": [{"path": "/Game/Session/BP_GM", "parent": "GameModeBase",
                "defaults": {"DefaultPawnClass": "Character"}}]})"},
            {"project.json", R"({"defaultMap": "Swap", "defaultGameMode": "/Game/Session/BP_GM"})"},
            {"maps/Swap.json", R"({"actors": [{"name": "Start", "class": "PlayerStart", "location": [0, 0, 100]},
                {"name": "Spare", "class": "Pawn", "location": [500, 0, 100]},
                {"name": ")" + Placed +
                                   R"(", "class": "RunnerActor", "location": [0, 500, 0]}]})"}};
}

// Plays Frames frames of map Map of a pack made of Files under Script, then checks the session; the pack is freed
// once the check returns.
void PlayPack(const std::vector<FPackFile>& Files, const std::string& Map, const std::string& Script, int32 Frames,
              const std::function<void(FPlaySession&)>& Check)
{
    std::unique_ptr<FContentPack> Pack = LoadGoodPack(Files);
    ASSERT_TRUE(Pack);
    FJsonFile File;
    FContentError Error;
    FInputScript Parsed;
    ASSERT_TRUE(ParseJsonFile("script.json", Script, File, Error) &&
                InputScriptReader::ReadInputScript(*Pack, File, Map, Parsed, Error))
        << Error.ToString();
    FPlaySession Session(*Pack, &Parsed);
    ASSERT_TRUE(Session.Start(Map));
    for (int32 Frame = 0; Frame < Frames; ++Frame)
    {
        Session.Tick(1.f / 60.f);
    }
    Check(Session);
}

// The same on the swap pack.
void PlaySwap(const std::string& Placed, const std::string& Script, int32 Frames,
              const std::function<void(FPlaySession&)>& Check)
{
    PlayPack(SwapPack(Placed), "Swap", Script, Frames, Check);
}

TEST(PlaySessionContent, AnActionOnAPawnOfAnotherClassThanItWasReadForIsSkipped)
{
    // "@pawn" is read as the game mode's character; once the controller possesses the bare pawn, setting a
    // character's property on it would write past it.
    FLogCapture Log;
    PlaySwap(
        "Crate",
        R"({"events": [{"frame": 1, "actor": "@controller", "call": "Possess", "args": {"InPawn": {"actor": "Spare"}}},
                            {"frame": 2, "actor": "@pawn", "set": "JumpMaxCount", "value": 3}]})",
        3,
        [&Log](FPlaySession& Session)
        {
            EXPECT_EQ(Session.FindTarget(FName("@pawn")), Session.FindActor(FName("Spare")));
            EXPECT_EQ(Log.Count("\"set JumpMaxCount\" skipped: Spare is an APawn, not an ACharacter"), 1);
        });
}

TEST(PlaySessionContent, APlacedActorsNameNeverFindsWhatTheEngineMade)
{
    // The engine names what it makes by class and count: the next character it makes is named from the count the
    // last one shows. A placed actor takes that name, and is destroyed; the script's name is the placed actor's and
    // then finds nothing, not the engine's character.
    std::string EngineName;
    PlaySwap("Crate", R"({"events": []})", 0,
             [&EngineName](FPlaySession& Session) { EngineName = Session.FindActor(FName("@pawn"))->GetName(); });
    const size_t Underscore = EngineName.rfind('_');
    ASSERT_NE(Underscore, std::string::npos);
    const std::string Next = "Character_" + std::to_string(std::stoi(EngineName.substr(Underscore + 1)) + 1);
    PlaySwap(Next,
             R"({"events": [{"frame": 1, "actor": ")" + Next + R"(", "call": "K2_DestroyActor"},
                      {"frame": 2, "actor": ")" +
                 Next + R"(", "call": "K2_SetActorLocation",
                       "args": {"NewLocation": [0, 0, 5000], "bSweep": false, "bTeleport": true}}]})",
             3,
             [&Next](FPlaySession& Session)
             {
                 const AActor* Player = Session.FindActor(FName("@pawn"));
                 ASSERT_NE(Player, nullptr);
                 EXPECT_EQ(Player->GetName(), Next);
                 EXPECT_EQ(Session.FindActor(FName(Next)), nullptr);
                 EXPECT_LT(Player->GetActorLocation().Z, 1000.0);
             });
}

struct FValueTargetCase
{
    const char* Name;
    bool bPossessSpare; // the controller possesses the bare pawn at frame 1
    int32 Health;       // what the crate's health is once the pawn's jump count has been copied into it
};

class ValueTargetReadWithTheScript : public ::testing::TestWithParam<FValueTargetCase>
{
};

// "@pawn" in a value is read once, with the script, as the game mode's character; when the value runs, the object it
// finds still has to have the property the value reads, or the value is the property's default.
TEST_P(ValueTargetReadWithTheScript, StillRefusesAnObjectOfAnotherClassWhenItRuns)
{
    const FValueTargetCase& Case = GetParam();
    const std::string Possess =
        Case.bPossessSpare
            ? R"({"frame": 1, "actor": "@controller", "call": "Possess", "args": {"InPawn": {"actor": "Spare"}}},)"
            : "";
    PlaySwap("Crate",
             R"({"events": [{"frame": 1, "actor": "@pawn", "set": "JumpMaxCount", "value": 3}, )" + Possess +
                 R"({"frame": 2, "actor": "Crate", "set": "Health",
                     "value": {"actor": "@pawn", "property": "JumpMaxCount"}}]})",
             3,
             [&Case](FPlaySession& Session)
             {
                 ASSERT_NE(Session.GetScript(), nullptr);
                 EXPECT_EQ(Session.GetScript()->ValueTargets.count(FName("@pawn")), 1u);
                 auto* Crate = Cast<ARunnerActor>(Session.FindActor(FName("Crate")));
                 ASSERT_NE(Crate, nullptr);
                 EXPECT_EQ(Crate->Health, Case.Health);
             });
}

const FValueTargetCase ValueTargetCases[] = {
    {"TheCharacterItWasReadAs", false, 3},
    // A bare pawn has no jump count: the copy gives an int32's default.
    {"ABarePawnPossessedSince", true, 0},
};

INSTANTIATE_TEST_SUITE_P(PlaySessionContent, ValueTargetReadWithTheScript, ::testing::ValuesIn(ValueTargetCases),
                         [](const ::testing::TestParamInfo<FValueTargetCase>& Info)
                         { return std::string(Info.param.Name); });

// A script is read against one pack: once that pack is freed, the same text read against another finds the other's
// actors, of the other's classes.
TEST(PlaySessionContent, AScriptReadAgainstAnotherPackResolvesItsValuesAfresh)
{
    struct FPackCase
    {
        std::string ClassPath; // of the actor A
        int32 Health;          // A's
    };
    for (const FPackCase& Case : {FPackCase{"/Game/Session/BP_First", 5}, FPackCase{"/Game/Session/BP_Second", 8}})
    {
        SCOPED_TRACE(Case.ClassPath);
        PlayPack({{"classes.json", R"({"classes": [{"path": ")" + Case.ClassPath + R"(", "parent": "RunnerActor"}]})"},
                  {"maps/Yard.json", R"({"actors": [{"name": "A", "class": ")" + Case.ClassPath +
                                         R"(", "properties": {"Health": )" + std::to_string(Case.Health) +
                                         R"(}}, {"name": "B", "class": "RunnerActor"}]})"}},
                 "Yard", R"({"events": [{"frame": 1, "actor": "B", "set": "Health",
                     "value": {"actor": "A", "property": "Health"}}]})",
                 1,
                 [&Case](FPlaySession& Session)
                 {
                     ASSERT_NE(Session.GetScript(), nullptr);
                     EXPECT_EQ(Session.GetScript()->ValueTargets.count(FName("A")), 1u);
                     const AActor* A = Session.FindActor(FName("A"));
                     auto* B = Cast<ARunnerActor>(Session.FindActor(FName("B")));
                     ASSERT_TRUE(A && B);
                     EXPECT_EQ(A->GetClass()->GetPathName().substr(0, Case.ClassPath.size() + 1), Case.ClassPath + ".");
                     EXPECT_EQ(B->Health, Case.Health);
                 });
    }
}

TEST(PlaySessionContent, ContentActionsInOneFrameAreBounded)
{
    // Each begin-play fans out without end and is cut off at its own bound; ten of them spend the frame's, so the
    // eleventh does nothing.
    std::string Actors;
    for (int32 I = 0; I < 11; ++I)
    {
        Actors += std::string(I ? ", " : "") + R"({"name": "Fan)" + std::to_string(I) +
                  R"(", "class": "/Game/Session/BP_Fan"})";
    }
    std::unique_ptr<FContentPack> Pack =
        LoadGoodPack({{"classes.json", R"({"classes": [{"path": "/Game/Session/BP_Fan", "parent": "RunnerActor",
            "events": {"ReceiveBeginPlay": [{"call": "Fan"}], "Fan": [{"call": "Fan"}, {"call": "Fan"}]}}]})"},
                      {"maps/Fans.json", R"({"actors": [)" + Actors + "]}"}});
    ASSERT_TRUE(Pack);
    FLogCapture Log;
    FPlaySession Session(*Pack, nullptr);
    ASSERT_TRUE(Session.Start("Fans"));
    EXPECT_EQ(Log.Count("actions for one event; the rest is skipped"), 10);
    EXPECT_EQ(Log.Count("Fan10: content ran more than 100000 actions in one frame; its events do nothing more this "
                        "frame"),
              1);
    EXPECT_EQ(Log.Count("content events nested deeper than 64"), 10);
    EXPECT_EQ(Log.Lines.size(), 21u);
}

TEST(PlaySessionTrace, BeginOverlapsAreTracedForBothComponents)
{
    FTwoBoxRun Run;
    ASSERT_NO_FATAL_FAILURE(Run.Play("OverlapAll", true, "[20, 0, 0]", false));
    EXPECT_EQ(Run.CountsAfterFirstFrame.count("overlap"), 0u);
    const std::string& Text = Run.Text;
    EXPECT_NE(Text.find(R"("type":"overlap","component":"Mover.Box","other":"Still","otherComponent":"Still.Box")"),
              std::string::npos)
        << Text;
    EXPECT_NE(Text.find(R"("type":"overlap","component":"Still.Box","other":"Mover","otherComponent":"Mover.Box")"),
              std::string::npos)
        << Text;
}

struct FScriptCase
{
    const char* Script;
    const char* Message;
};

// Script entries are checked against the map open when they happen.
TEST_F(PlaySession, ScriptsNamingWhatTheMapLacksAreRefused)
{
    ASSERT_TRUE(Pack);
    const FScriptCase Cases[] = {
        {R"({"events": [{"frame": 1, "actor": "Z", "call": "Heal", "args": [1]}]})",
         "script.json: /events/0/actor: no actor named \"Z\" in map \"First\""},
        {R"({"events": [{"frame": 1, "open": "Second"}, {"frame": 1, "actor": "Z", "call": "Heal", "args": [1]}]})",
         "script.json: /events/1/actor: no actor named \"Z\" in map \"First\""},
        {R"({"events": [{"frame": 2, "open": "Nowhere"}]})", "script.json: /events/0/open: unknown map \"Nowhere\""},
        {R"({"events": [{"frame": 1, "press": "Spacebar"}]})",
         "script.json: /events/0/press: unknown key \"Spacebar\""},
        {R"({"events": [{"frames": [1, 5], "axis": "W", "value": 1}]})",
         "script.json: /events/0/axis: \"W\" is not an axis key"},
        {R"({"events": [{"frame": 1, "press": "MouseX"}]})",
         "script.json: /events/0/press: \"MouseX\" is an axis key: give it an \"axis\" value"},
        {R"({"events": [{"frame": 0, "press": "W"}]})",
         "script.json: /events/0/frame: 0 is out of range (1 to 100000000)"},
        {R"({"events": [{"frames": [5, 2], "axis": "MouseX", "value": 1}]})",
         "script.json: /events/0/frames/1: 2 is out of range (5 to 100000000)"},
        {R"({"events": [{"frame": 1, "actor": "A", "call": "Heal", "args": {"Amount": "lots"}}]})",
         "script.json: /events/0/args/Amount: expected an integer, got a string"},
        {R"({"events": [{"frame": 1, "actor": "A", "set": "Friend", "value": {"actor": "Nobody"}}]})",
         "script.json: /events/0/value/actor: no actor named \"Nobody\""},
        {R"({"events": [{"frame": 1, "actor": "A", "set": "Health", "value": {"actor": "B", "property": "Mana"}}]})",
         "script.json: /events/0/value/property: BP_Body_C has no property \"Mana\" that content can read"},
        {R"({"events": [{"frame": 1, "actor": "A", "set": "Health", "value": {"actor": "B", "property": "Friend"}}]})",
         "script.json: /events/0/value/property: \"Friend\" is of type AActor*, not int32"},
        {R"({"events": [{"frame": 1, "actor": "A", "set": "Health", "value": {"property": "Health"}}]})",
         "script.json: /events/0/value: missing \"actor\""},
        {R"({"events": [{"frame": 1, "actor": "@subsystem/RunnerActor", "set": "Health", "value": 1}]})",
         "script.json: /events/0/actor: \"RunnerActor\" is not a game-instance or world subsystem"},
        {R"({"events": [{"frame": 1, "jump": true}]})",
         "script.json: /events/0: an entry has one of \"press\", \"release\", \"axis\", \"set\", \"call\", \"raise\", "
         "\"trace\" or \"open\""},
    };
    for (const FScriptCase& Case : Cases)
    {
        FInputScript Script;
        std::string Error;
        EXPECT_FALSE(ReadScript(Case.Script, Script, Error)) << Case.Script;
        EXPECT_EQ(Error, Case.Message);
    }
}
} // namespace

TEST(PlaySessionTrace, BlockingHitsOfASweptMoveAreTracedWithWhereAndWhichWay)
{
    FTwoBoxRun Run;
    ASSERT_NO_FATAL_FAILURE(Run.Play("BlockAll", false, "[0, 0, 0]", true));
    EXPECT_EQ(Run.CountsAfterFirstFrame.count("hit"), 0u);
    ASSERT_EQ(Run.Counts.count("hit"), 1u);
    EXPECT_EQ(Run.Counts.at("hit"), 2); // both sides of the one hit
    // Each side's line names it, the other side, and the impact on the wall's face with that side's normal.
    std::vector<nlohmann::json> Hits;
    std::istringstream Lines(Run.Text);
    for (std::string Line; std::getline(Lines, Line);)
    {
        nlohmann::json Entry = nlohmann::json::parse(Line);
        if (Entry["type"] == "hit")
        {
            Hits.push_back(std::move(Entry));
        }
    }
    ASSERT_EQ(Hits.size(), 2u);
    const char* Sides[2][3] = {{"Mover.Box", "Still", "Still.Box"}, {"Still.Box", "Mover", "Mover.Box"}};
    for (int Side = 0; Side < 2; ++Side)
    {
        const nlohmann::json& Hit = Hits[Side];
        EXPECT_EQ(Hit["frame"], 2);
        EXPECT_EQ(Hit["component"], Sides[Side][0]);
        EXPECT_EQ(Hit["other"], Sides[Side][1]);
        EXPECT_EQ(Hit["otherComponent"], Sides[Side][2]);
        EXPECT_DOUBLE_EQ(Hit["location"][0].get<double>(), 50.0);
        EXPECT_LE(std::abs(Hit["location"][2].get<double>()), 50.0);
        EXPECT_EQ(Hit["normal"], nlohmann::json::array({Side == 0 ? 1.0 : -1.0, 0.0, 0.0}));
    }
}
