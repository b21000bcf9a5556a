/*
 * Plays short input scripts against a small content pack and checks what the trace reports about
 * watched values, script calls and the final summary. In the fixture tests, a script is read into
 * shared state first, then played by a session with a trace attached. The trace's text is split
 * into JSON lines that the assertions filter by type and watch. Scripts with mistakes stop at the
 * reading step, where their error text is compared whole. The last two tests run the player as a
 * separate program and check its exit status and both of its output streams.
 */
#include "RunnerProcess.h"
#include "engine/content/PackTestHelpers.h"
#include "engine/content/RunnerTestTypes.h"
#include "framework/Actor.h"
#include "framework/ActorComponent.h"
#include "framework/World.h"
#include "gameframework/GameInstance.h"
#include "gameframework/LocalPlayer.h"
#include "play/PlaySession.h"
#include "play/PlayTrace.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace
{
using FJson = nlohmann::ordered_json;

// Two runner actors, a player start and a data asset; a helper class for each test that spawns one, so that the
// engine's names for them (BP_WatchedHelper_C_0) do not depend on the order tests run in.
const std::vector<FPackFile> PackFiles = {
    {"project.json", R"({"defaultMap": "Field"})"},
    {"classes.json", R"({"classes": [
        {"path": "/Game/Field/BP_WatchedHelper", "parent": "RunnerActor"},
        {"path": "/Game/Field/BP_KeptHelper", "parent": "RunnerActor"},
        {"path": "/Game/Field/BP_ActedHelper", "parent": "RunnerActor"},
        {"path": "/Game/Field/BP_FollowedHelper", "parent": "RunnerActor"}]})"},
    {"assets.json",
     R"({"assets": [{"type": "DataAsset", "path": "/Game/Data/DA_Field", "class": "RunnerRecord",
                     "properties": {"Level": 4}}]})"},
    {"maps/Field.json", R"({"actors": [
        {"name": "Start", "class": "PlayerStart", "location": [0, 0, 100]},
        {"name": "A", "class": "RunnerActor"},
        {"name": "B", "class": "RunnerActor"}]})"}};

// Holds one script's run from text to parsed trace lines. Read must succeed before Play, since
// Play uses the Script that Read filled. Play is meant to be called once per test: Out and Lines
// are never cleared, so a second call would parse the first run's text again.
class Watches : public ::testing::Test
{
  protected:
    // Each test that uses the fixture asserts Pack before anything else, because Read and Play
    // dereference it without a check.
    void SetUp() override { Pack = LoadGoodPack(PackFiles); }

    // Reads Text against the pack; the error's text when it does not read.
    std::string Read(const std::string& Text)
    {
        FJsonFile File;
        FContentError Error;
        // The order matters: when the text is not valid JSON, the short circuit keeps the script
        // reader away from a File that was not filled, and Error still describes the parse
        // failure.
        if (!ParseJsonFile("script.json", Text, File, Error) ||
            !InputScriptReader::ReadInputScript(*Pack, File, "Field", Script, Error))
        {
            return Error.ToString();
        }
        // An empty string means success, which is why callers compare the result with "".
        return {};
    }

    // Plays Frames frames of the script read last, tracing them; the session stays for inspection.
    void Play(int Frames)
    {
        // The session is given the address of the Script member rather than a local, so the script
        // is still there when a test inspects the session after Play returns.
        Session = std::make_unique<FPlaySession>(*Pack, &Script);
        Trace = std::make_unique<FPlayTrace>(Out, *Pack);
        Trace->AddTracedPackage(RUNNER_TEST_PACKAGE);
        // Attached before Start, so the trace is already in place when the map starts and the
        // first frame ticks.
        Trace->Attach(*Session);
        // A failed ASSERT leaves Play only, not the test that called it. Callers therefore wrap
        // Play in ASSERT_NO_FATAL_FAILURE, so that they do not go on with a session that never
        // started.
        ASSERT_TRUE(Session->Start("Field"));
        for (int I = 0; I < Frames; ++I)
        {
            // The step is fixed, so trace times can be predicted: frame 2 ends at 2/60 of a
            // second, written as 0.0333.
            Session->Tick(1.f / 60.f);
        }
        // Written after the last tick, so the summary is the last line of the trace. Tests rely on
        // this when they take Lines.back().
        Trace->WriteSummary();
        for (const std::string& Line : SplitLines(Out.str()))
        {
            // Parses each output line as a JSON document of its own; parse throws on a malformed
            // line, which fails the test.
            Lines.push_back(FJson::parse(Line));
        }
    }

    // The lines of a type (and, for watches, of one watch) in order.
    std::vector<FJson> Of(const std::string& Type, const std::string& Watch = {}) const
    {
        std::vector<FJson> Found;
        for (const FJson& Line : Lines)
        {
            // An empty Watch accepts all lines of the type. Line is const, and looking up a
            // missing key in a const JSON object is undefined, so a Watch should only be given
            // with a type whose lines carry that key. The type is compared first, so other lines
            // never reach the lookup.
            if (Line["type"] == Type && (Watch.empty() || Line["watch"] == Watch))
            {
                Found.push_back(Line);
            }
        }
        return Found;
    }

    // Members are destroyed in reverse order of declaration: the trace goes before the session and
    // the stream it was built with, and the session before the script and the pack. Keep this
    // order when adding members.
    std::unique_ptr<FContentPack> Pack;
    FInputScript Script;
    std::ostringstream Out;
    std::unique_ptr<FPlaySession> Session;
    std::unique_ptr<FPlayTrace> Trace;
    std::vector<FJson> Lines;
};

// A watch with period N writes a line on the frames that N divides. Over the six frames played
// here, a period of 2 gives frames 2, 4 and 6, a period of 3 gives 3 and 6, a period of 4 gives
// only 4, and a watch without a period gives all six.
TEST_F(Watches, RecordEachKindOfTargetOnItsPeriodAndWhatIsAbsent)
{
    ASSERT_TRUE(Pack);
    ASSERT_EQ(Read(R"({"events": [
        {"frame": 2, "actor": "A", "call": "Heal", "args": {"Amount": 5}},
        {"frame": 3, "actor": "A", "call": "SpawnHelper",
         "args": {"Class": "/Game/Field/BP_WatchedHelper", "InHealth": 40}},
        {"frame": 3, "actor": "@subsystem/RunnerSaveSubsystem", "set": "SavedHealth", "value": 8},
        {"frame": 4, "actor": "@local-subsystem/RunnerLocalSubsystem", "set": "Presses", "value": 2},
        {"frame": 4, "actor": "@world-subsystem/RunnerWorldSubsystem", "set": "Visits", "value": 6},
        {"frame": 5, "actor": "@spawned/BP_WatchedHelper_C_0", "call": "K2_DestroyActor"}],
      "watches": [
        "A.Health",
        {"watch": "@spawned/BP_WatchedHelper_C_0.Health", "every": 2},
        {"watch": "@gamemode.DefaultPawnClass", "every": 3},
        {"watch": "@subsystem/RunnerSaveSubsystem.SavedHealth", "every": 3},
        {"watch": "@local-subsystem/RunnerLocalSubsystem.Presses", "every": 4},
        {"watch": "@world-subsystem/RunnerWorldSubsystem.Visits", "every": 4},
        "/Game/Data/DA_Field.Level"]})"),
              "");
    ASSERT_NO_FATAL_FAILURE(Play(6));

    // Every frame, read at its end: the heal of frame 2 shows from frame 2 on.
    const std::vector<FJson> Health = Of("watch", "A.Health");
    ASSERT_EQ(Health.size(), 6u);
    EXPECT_EQ(Health[0]["frame"], 1);
    // Frame 1 shows the starting health of 10; the heal of 5 on frame 2 makes it 15 by the end of
    // that same frame.
    EXPECT_EQ(Health[0]["value"], 10);
    EXPECT_EQ(Health[1]["value"], 15);
    EXPECT_EQ(Health[1]["time"], 0.0333);

    // The helper spawned on frame 3 and destroyed on frame 5: absent at 2 and 6, there at 4.
    const std::vector<FJson> Helper = Of("watch", "@spawned/BP_WatchedHelper_C_0.Health");
    ASSERT_EQ(Helper.size(), 3u);
    EXPECT_EQ(Helper[0]["frame"], 2);
    EXPECT_EQ(Helper[0]["absent"], true);
    // An absent target has no "value" key at all, so absence cannot be confused with a null or
    // zero value.
    EXPECT_FALSE(Helper[0].contains("value"));
    EXPECT_EQ(Helper[1]["frame"], 4);
    EXPECT_EQ(Helper[1]["value"], 40);
    EXPECT_EQ(Helper[2]["frame"], 6);
    EXPECT_EQ(Helper[2]["absent"], true);

    const std::vector<FJson> Pawn = Of("watch", "@gamemode.DefaultPawnClass");
    ASSERT_EQ(Pawn.size(), 2u);
    EXPECT_EQ(Pawn[0]["frame"], 3);
    EXPECT_EQ(Pawn[1]["frame"], 6);
    // A class property is traced as text, not as a nested object.
    EXPECT_TRUE(Pawn[0]["value"].is_string());

    const std::vector<FJson> Saved = Of("watch", "@subsystem/RunnerSaveSubsystem.SavedHealth");
    ASSERT_EQ(Saved.size(), 2u);
    // The value is set on frame 3, the first frame this watch reports, so 8 shows that a frame's
    // events are applied before its watches are read.
    EXPECT_EQ(Saved[0]["value"], 8);
    const std::vector<FJson> Presses = Of("watch", "@local-subsystem/RunnerLocalSubsystem.Presses");
    // The next multiple of 4 is frame 8, past the end of the run.
    ASSERT_EQ(Presses.size(), 1u);
    EXPECT_EQ(Presses[0]["frame"], 4);
    EXPECT_EQ(Presses[0]["value"], 2);
    const std::vector<FJson> Visits = Of("watch", "@world-subsystem/RunnerWorldSubsystem.Visits");
    ASSERT_EQ(Visits.size(), 1u);
    EXPECT_EQ(Visits[0]["value"], 6);
    const std::vector<FJson> Level = Of("watch", "/Game/Data/DA_Field.Level");
    // The asset is not an actor in the map, yet its watch follows the same rule: no period, so one
    // line for each of the six frames.
    ASSERT_EQ(Level.size(), 6u);
    EXPECT_EQ(Level[0]["value"], 4);
}

// A call with "as" keeps its result under that name, and a later set takes it with "result", or
// takes one of the call's out-parameters by adding "out". The set on frame 5 uses the helper's
// name after the helper was destroyed on frame 4.
TEST_F(Watches, ACallsResultAndOutParametersAreTracedAndKeptForALaterSet)
{
    ASSERT_TRUE(Pack);
    ASSERT_EQ(Read(R"({"events": [
        {"frame": 2, "actor": "A", "call": "Split", "args": {"Total": 7}, "as": "half"},
        {"frame": 2, "actor": "A", "call": "SpawnHelper", "args": {"Class": "/Game/Field/BP_KeptHelper",
         "InHealth": 3}, "as": "helper"},
        {"frame": 3, "actor": "B", "set": "Health", "value": {"result": "half"}},
        {"frame": 3, "actor": "A", "set": "Health", "value": {"result": "half", "out": "OutRest"}},
        {"frame": 3, "actor": "B", "set": "Friend", "value": {"result": "helper"}},
        {"frame": 4, "actor": "@spawned/BP_KeptHelper_C_0", "call": "K2_DestroyActor"},
        {"frame": 5, "actor": "A", "set": "Friend", "value": {"result": "helper"}}]})"),
              "");
    ASSERT_NO_FATAL_FAILURE(Play(5));
    auto* A = Cast<ARunnerActor>(Session->FindActor(FName("A")));
    auto* B = Cast<ARunnerActor>(Session->FindActor(FName("B")));
    // Both casts are checked here because the lines below dereference them.
    ASSERT_TRUE(A && B);
    // 7 splits into 3 and 1.
    EXPECT_EQ(B->Health, 3);
    EXPECT_EQ(A->Health, 1);
    // The helper was B's friend until destroyed; a kept object that is gone is None.
    EXPECT_EQ(B->Friend, nullptr);
    EXPECT_EQ(A->Friend, nullptr);

    const std::vector<FJson> Scripts = Of("script");
    // One line for each of the seven events, in script order, so index 0 is Split, 1 is
    // SpawnHelper and 2 is the first set.
    ASSERT_EQ(Scripts.size(), 7u);
    EXPECT_EQ(Scripts[0]["name"], "Split");
    EXPECT_EQ(Scripts[0]["result"], 3);
    // The nested braces build a JSON object, {"OutRest": 1}, not an array.
    EXPECT_EQ(Scripts[0]["out"], FJson({{"OutRest", 1}}));
    EXPECT_EQ(Scripts[1]["result"], "BP_KeptHelper_C_0");
    // The key is left out, not written empty, when a call has no out-parameters. In the same way a
    // set, checked next, has no result.
    EXPECT_FALSE(Scripts[1].contains("out"));
    EXPECT_FALSE(Scripts[2].contains("result"));
}

TEST_F(Watches, ActionsOnSpawnedActorsRunOnceTheyExistAndAreSkippedBefore)
{
    ASSERT_TRUE(Pack);
    ASSERT_EQ(Read(R"({"events": [
        {"frame": 1, "actor": {"spawned": "BP_ActedHelper_C_0"}, "call": "Heal", "args": {"Amount": 1}},
        {"frame": 2, "actor": "A", "call": "SpawnHelper", "args": ["/Game/Field/BP_ActedHelper", 20]},
        {"frame": 3, "actor": {"spawned": "BP_ActedHelper_C_0", "class": "RunnerActor"}, "call": "Heal",
         "args": {"Amount": 2}},
        {"frame": 3, "actor": "B", "set": "Friend", "value": {"actor": "@spawned/BP_ActedHelper_C_0"}}]})"),
              "");
    ASSERT_NO_FATAL_FAILURE(Play(3));
    auto* Helper = Cast<ARunnerActor>(Session->FindTarget(FName("@spawned/BP_ActedHelper_C_0")));
    ASSERT_NE(Helper, nullptr);
    // Spawned with 20 and healed by 2 on frame 3. The heal of 1 on frame 1 was dropped, not held
    // back until the helper appeared, or this would be 23.
    EXPECT_EQ(Helper->Health, 22);
    EXPECT_EQ(Cast<ARunnerActor>(Session->FindActor(FName("B")))->Friend, Helper);
    const std::vector<FJson> Scripts = Of("script");
    // A skipped event still gets its line, so the four events give four lines and the indexes
    // match the script.
    ASSERT_EQ(Scripts.size(), 4u);
    EXPECT_EQ(Scripts[0]["actor"], "@spawned/BP_ActedHelper_C_0");
    EXPECT_EQ(Scripts[0]["skipped"], "not spawned, or gone");
    EXPECT_FALSE(Scripts[2].contains("skipped"));
    // Being addressed too early does not make a name unseen: it appeared on frame 2, so neither
    // this list nor the summary reports it.
    EXPECT_TRUE(Session->GetUnseenSpawnedNames().empty());
    EXPECT_FALSE(Lines.back().contains("neverSpawned"));
}

// The number in a spawned name keeps rising through a destruction and a map change: the helpers of
// frames 2, 5 and 8 are C_0, C_1 and C_2. A watch on an old name therefore stays absent and never
// picks up a newer helper.
TEST_F(Watches, ASpawnedActorsWatchFollowsItThroughSpawnChangeDestructionAndAMapChange)
{
    ASSERT_TRUE(Pack);
    ASSERT_EQ(Read(R"({"events": [
        {"frame": 2, "actor": "A", "call": "SpawnHelper", "args": ["/Game/Field/BP_FollowedHelper", 40]},
        {"frame": 3, "actor": "@spawned/BP_FollowedHelper_C_0", "set": "Health", "value": 41},
        {"frame": 4, "actor": "@spawned/BP_FollowedHelper_C_0", "call": "K2_DestroyActor"},
        {"frame": 5, "actor": "A", "call": "SpawnHelper", "args": ["/Game/Field/BP_FollowedHelper", 50]},
        {"frame": 6, "open": "Field"},
        {"frame": 8, "actor": "A", "call": "SpawnHelper", "args": ["/Game/Field/BP_FollowedHelper", 60]}],
      "watches": ["@spawned/BP_FollowedHelper_C_0.Health", "@spawned/BP_FollowedHelper_C_1.Health",
                  "@spawned/BP_FollowedHelper_C_2.Health"]})"),
              "");
    ASSERT_NO_FATAL_FAILURE(Play(9));
    // The value each frame ends with; -1: absent.
    const std::pair<const char*, std::vector<int>> Cases[] = {
        {"@spawned/BP_FollowedHelper_C_0.Health", {-1, 40, 41, -1, -1, -1, -1, -1, -1}},
        {"@spawned/BP_FollowedHelper_C_1.Health", {-1, -1, -1, -1, 50, -1, -1, -1, -1}},
        {"@spawned/BP_FollowedHelper_C_2.Health", {-1, -1, -1, -1, -1, -1, -1, 60, 60}},
    };
    for (const auto& [Watch, Expected] : Cases)
    {
        // Hides the fixture's Read inside this loop.
        std::vector<int> Read;
        for (const FJson& Line : Of("watch", Watch))
        {
            // -1 can stand for absence because the healths used here are all positive.
            Read.push_back(Line.contains("absent") ? -1 : Line["value"].get<int>());
        }
        // Comparing whole vectors also checks the count: nine frames must give nine lines, absent
        // ones included.
        EXPECT_EQ(Read, Expected) << Watch;
    }
}

// Watch lines append values straight to text, while the other path builds a JSON value and dumps
// it. Both get the same property, address and namer, so a difference can only come from how they
// write the value.
TEST_F(Watches, AWatchLineHoldsTheValueAsTheSummaryWritesIt)
{
    ASSERT_TRUE(Pack);
    ASSERT_EQ(Read(R"({"events": [{"frame": 1, "actor": "A", "call": "Heal", "args": {"Amount": 5}}]})"), "");
    ASSERT_NO_FATAL_FAILURE(Play(2));
    // Every reflected property of every actor and component, written as a watch line writes it.
    const ReflectedJson::FObjectNamer Namer = [this](std::string& Out, const UObject* Object)
    { Trace->AppendNameOf(Out, Object); };
    int Compared = 0;
    auto Compare = [&](const UObject& Object)
    {
        for (const FProperty* Property : Object.GetClass()->GetAllProperties())
        {
            const void* Value = Property->ContainerPtrToValuePtr(&Object);
            std::string Appended;
            ReflectedJson::AppendValue(Appended, *Property, Value, Namer);
            // Compared as text, so number format, key order and escaping must match too. The dump
            // is compact, leaves non-ASCII characters as they are and replaces invalid UTF-8
            // instead of throwing.
            EXPECT_EQ(Appended, ReflectedJson::ValueToJson(*Property, Value, Namer)
                                    .dump(-1, ' ', false, FJson::error_handler_t::replace))
                << Object.GetName() << "." << Property->GetName();
            ++Compared;
        }
    };
    Session->GetWorld()->ForEachActor(
        [&](AActor* Actor)
        {
            Compare(*Actor);
            for (const UActorComponent* Component : Actor->GetComponents())
            {
                Compare(*Component);
            }
        });
    // Guards against an empty pass: if the walk over the world found few or no properties, the
    // comparisons above would prove nothing.
    EXPECT_GT(Compared, 100);
}

TEST_F(Watches, TheSummaryListsSubsystemsAndMarksThePlayersActors)
{
    ASSERT_TRUE(Pack);
    ASSERT_EQ(Read(R"({"events": [
        {"frame": 1, "actor": "@world-subsystem/RunnerWorldSubsystem", "set": "Visits", "value": 3}]})"),
              "");
    ASSERT_NO_FATAL_FAILURE(Play(1));
    const FJson& Summary = Lines.back();
    ASSERT_EQ(Summary["type"], "summary");
    std::map<std::string, FJson> Subsystems;
    for (const FJson& Entry : Summary["subsystems"])
    {
        // Keyed by name, so the checks do not depend on the order in which the summary lists
        // subsystems.
        Subsystems[Entry["name"]] = Entry;
    }
    // Presence is asserted first because operator[] on the map would insert a null entry for a
    // missing name and hide the real cause of a failure.
    ASSERT_TRUE(Subsystems.count("@subsystem/RunnerSaveSubsystem"));
    ASSERT_TRUE(Subsystems.count("@local-subsystem/RunnerLocalSubsystem"));
    ASSERT_TRUE(Subsystems.count("@world-subsystem/RunnerWorldSubsystem"));
    EXPECT_EQ(Subsystems["@world-subsystem/RunnerWorldSubsystem"]["class"], "URunnerWorldSubsystem");
    EXPECT_EQ(Subsystems["@world-subsystem/RunnerWorldSubsystem"]["properties"]["Visits"], 3);
    // No event sets Presses, so this shows that untouched properties are listed as well.
    EXPECT_EQ(Subsystems["@local-subsystem/RunnerLocalSubsystem"]["properties"]["Presses"], 0);

    const UObject* Pawn = Session->FindTarget(FName("@pawn"));
    const UObject* Controller = Session->FindTarget(FName("@controller"));
    ASSERT_TRUE(Pawn && Controller);
    // Counted as well as compared by name: the name checks run only on marked actors, so a summary
    // with no marks would pass them.
    int Possessed = 0, Controllers = 0;
    for (const FJson& Actor : Summary["actors"])
    {
        if (Actor.contains("possessed"))
        {
            ++Possessed;
            EXPECT_EQ(Actor["name"], Pawn->GetName());
        }
        if (Actor.contains("playerController"))
        {
            ++Controllers;
            EXPECT_EQ(Actor["name"], Controller->GetName());
        }
    }
    EXPECT_EQ(Possessed, 1);
    EXPECT_EQ(Controllers, 1);
}

// One refused script. Name becomes part of the test's name, so it must be unique and made of
// letters, digits or underscores; Message is the whole expected error, not a fragment.
struct FBadScript
{
    const char* Name;
    const char* Script;
    const char* Message;
};

class BadWatchScripts : public Watches, public ::testing::WithParamInterface<FBadScript>
{
};

// Play is never called: the mistake has to be found while reading, when only the pack and the
// map's name are known.
TEST_P(BadWatchScripts, AreRefusedBeforePlay)
{
    ASSERT_TRUE(Pack);
    EXPECT_EQ(Read(GetParam().Script), GetParam().Message);
}

// Each message names the spot as a path into the JSON, as deep as the mistake allows: a zero
// period is reported at /watches/0/every, a missing actor at /watches/0. Kept results are checked
// in event order, so a name used by event 0 and kept by event 1 is refused as if it were never
// kept. Types are checked here too: a kept ARunnerActor* cannot be set into an int32. Changing the
// wording of an error means changing it here.
const FBadScript BadScripts[] = {
    {"MisspeltMapActor", R"({"events": [], "watches": ["Door.Health"]})",
     "script.json: /watches/0: no actor named \"Door\" in map \"Field\""},
    {"WatchWithoutProperty", R"({"events": [], "watches": ["A"]})",
     "script.json: /watches/0: a watch is TARGET.PROPERTY (\"@pawn.LifeComponent.hp\"), got \"A\""},
    {"UnknownProperty", R"({"events": [], "watches": ["A.Mana"]})",
     "script.json: /watches/0: ARunnerActor has no property \"Mana\""},
    {"ZeroPeriod", R"({"events": [], "watches": [{"watch": "A.Health", "every": 0}]})",
     "script.json: /watches/0/every: 0 is out of range (1 to 100000000)"},
    {"SpawnedOfUnknownClass",
     R"({"events": [{"frame": 1, "actor": {"spawned": "Hook_3"}, "call": "Heal", "args": [1]}]})",
     "script.json: /events/0/actor/spawned: cannot tell the class of the spawned actor \"Hook_3\" from its name "
     "(CLASS_NUMBER): give its \"class\""},
    {"WorldSubsystemOfAnotherKind",
     R"({"events": [], "watches": ["@world-subsystem/RunnerSaveSubsystem.SavedHealth"]})",
     "script.json: /watches/0: \"RunnerSaveSubsystem\" is not a UWorldSubsystem"},
    {"NotADataAsset", R"({"events": [], "watches": ["/Game/Data/DA_None.Level"]})",
     "script.json: /watches/0: no asset \"/Game/Data/DA_None\""},
    {"ResultNeverKept", R"({"events": [{"frame": 1, "actor": "A", "set": "Health", "value": {"result": "x"}}]})",
     "script.json: /events/0/value: no earlier call keeps its result as \"x\""},
    {"ResultKeptLater", R"({"events": [
        {"frame": 1, "actor": "A", "set": "Health", "value": {"result": "x"}},
        {"frame": 2, "actor": "A", "call": "Split", "args": [4], "as": "x"}]})",
     "script.json: /events/0/value: no earlier call keeps its result as \"x\""},
    {"ResultOfAnotherType", R"({"events": [
        {"frame": 1, "actor": "A", "call": "SpawnHelper", "args": [null, 4], "as": "x"},
        {"frame": 2, "actor": "A", "set": "Health", "value": {"result": "x"}}]})",
     "script.json: /events/1/value: \"x\" is of type ARunnerActor*, not int32"},
    {"UnknownOutParameter", R"({"events": [
        {"frame": 1, "actor": "A", "call": "Split", "args": [4], "as": "x"},
        {"frame": 2, "actor": "A", "set": "Health", "value": {"result": "x", "out": "Total"}}]})",
     "script.json: /events/1/value: Split has no out-parameter \"Total\""},
    {"KeepWithoutCall", R"({"events": [{"frame": 1, "actor": "A", "set": "Health", "value": 1, "as": "x"}]})",
     "script.json: /events/0/as: only a \"call\" keeps its result \"as\" a name"},
    {"UnknownPlayerName", R"({"events": [{"frame": 1, "actor": "@player", "trace": "hi"}]})",
     "script.json: /events/0/actor: unknown name \"@player\" (the player's are @pawn, @controller, @gamemode, "
     "@subsystem/CLASS, @local-subsystem/CLASS, @world-subsystem/CLASS, and @spawned/NAME)"},
};

// The suffix is the case's name, so a failure reads
// Runner/BadWatchScripts.AreRefusedBeforePlay/ZeroPeriod instead of ending in an index.
INSTANTIATE_TEST_SUITE_P(Runner, BadWatchScripts, ::testing::ValuesIn(BadScripts),
                         [](const ::testing::TestParamInfo<FBadScript>& Info) { return std::string(Info.param.Name); });

// A pack of engine classes only, which the program can play.
void WritePlainPack(const FTempFolder& Pack)
{
    // The default map's name must match the map file below; the program is started without naming
    // a map.
    Pack.Write("project.json", R"({"defaultMap": "Yard"})");
    Pack.Write("maps/Yard.json", R"({"actors": [{"name": "Start", "class": "PlayerStart", "location": [0, 0, 100]},
        {"name": "Post", "class": "Actor"}]})");
}

TEST(WatchProgram, ASpawnedNameThatNeverAppearsIsExitStatusOneAndInTheSummary)
{
    FTempFolder Pack;
    WritePlainPack(Pack);
    // Actor_41 can be read as class Actor, number 41, so the script is accepted and the run goes
    // ahead; that the name never appears is known only at the end.
    Pack.Write("input/script.json", R"({"frames": 3, "events": [
        {"frame": 2, "actor": {"spawned": "Actor_41"}, "call": "K2_DestroyActor"}]})");
    // A ":2" after the property is the watch's period on the command line; the second watch has
    // none and reports on every frame.
    const FRunResult Run = RunPlayer({"--content", Pack.String(), "--input", Pack / "input/script.json", "--watch",
                                      "Post.bHidden:2", "--watch", "@spawned/Actor_42.bHidden"});
    EXPECT_EQ(Run.ExitCode, 1) << Run.Err;
    EXPECT_NE(Run.Err.find("\"Actor_41\" that never spawned"), std::string::npos) << Run.Err;
    const std::vector<std::string> Lines = SplitLines(Run.Out);
    ASSERT_FALSE(Lines.empty());
    const FJson Summary = FJson::parse(Lines.back());
    // Names from the script and from the --watch options end up in one list. A flat list of
    // strings in braces builds a JSON array, in the order given.
    EXPECT_EQ(Summary["neverSpawned"], FJson({"Actor_41", "Actor_42"}));
    int PostWatches = 0, Absent = 0;
    for (const std::string& Line : Lines)
    {
        // Every line of standard output must parse, so any stray text printed there would fail the
        // test.
        const FJson Entry = FJson::parse(Line);
        // The type is tested first so that "watch" is looked up only on lines that have it; the
        // whole condition then adds 1 or 0.
        PostWatches += Entry["type"] == "watch" && Entry["watch"] == "Post.bHidden" ? 1 : 0;
        Absent += Entry["type"] == "watch" && Entry.contains("absent") ? 1 : 0;
    }
    EXPECT_EQ(PostWatches, 1); // frame 2 of 3
    // All from the watch on Actor_42, once for each of the three frames.
    EXPECT_EQ(Absent, 3);
}

TEST(WatchProgram, ABadWatchOptionIsExitStatusTwoBeforePlay)
{
    FTempFolder Pack;
    WritePlainPack(Pack);
    const FRunResult Run = RunPlayer({"--content", Pack.String(), "--watch", "Gate.bHidden"});
    // Status 2 means the run was refused, as opposed to status 1 above, where it was played and a
    // spawned name never appeared.
    EXPECT_EQ(Run.ExitCode, 2);
    EXPECT_EQ(Run.Err, "varkendol-play: --watch \"Gate.bHidden\": no actor named \"Gate\" in map \"Yard\"\n");
    // Not even a first trace line is written, which shows that the option is checked before the
    // trace begins.
    EXPECT_EQ(Run.Out, "");
}
} // namespace
