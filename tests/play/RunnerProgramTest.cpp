/*
 * Runs the player program as a separate process and judges it by its exit status, its two output
 * streams and the files it leaves. Most tests write a small content pack into a temporary folder,
 * play it and parse the trace as one JSON document per line. Others use the sample content of the
 * source tree or the program's listing of reflected classes. A run that works must end with status
 * 0, while refused input must end with status 2, a single line on standard error and nothing on
 * standard output.
 */
#include "RunnerProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace
{
using FJson = nlohmann::ordered_json;

// A pack of its own: a content actor that reports its begin play, plays an audio event from a component content
// adds, and whose health content scripts change; a map with two of them and a player start.
void WritePack(const FTempFolder& Pack)
{
    // The default map lets the tests leave out --map.
    Pack.Write("project.json", R"({"defaultMap": "Yard"})");
    Pack.Write("assets/audio.json", R"({"assets": [{"type": "AudioEvent", "path": "/Game/Yard/E_Hello"}]})");
    // The order of the entries matters: Root comes before Voice, so Voice is at index 1 in the
    // summary, and the two events are described in this order as the class's functions.
    Pack.Write("classes/yard.json", R"({"classes": [{
        "path": "/Game/Yard/BP_Crate", "parent": "Actor",
        "components": [{"name": "Root", "class": "SceneComponent"},
                       {"name": "Voice", "class": "FMODAudioComponent", "attachTo": "Root"}],
        "defaults": {"Voice.Event": "/Game/Yard/E_Hello", "InitialLifeSpan": 0},
        "events": {"ReceiveBeginPlay": [{"trace": "crate ready"}, {"call": "Play", "on": "Voice"}],
                   "Shout": [{"call": "SetParameter", "on": "Voice", "args": {"Name": "Volume", "Value": 0.5}}]}}]})");
    // The first three spawn lines are expected in this order. Only CrateB is turned, so its
    // rotation shows that the map's value reaches the trace.
    Pack.Write("maps/Yard.json", R"({"actors": [
        {"name": "Start", "class": "PlayerStart", "location": [0, 0, 100]},
        {"name": "CrateA", "class": "/Game/Yard/BP_Crate", "location": [300, 0, 0]},
        {"name": "CrateB", "class": "/Game/Yard/BP_Crate", "location": [0, 300, 0], "rotation": [0, 90, 0]}]})");
    // The three entries fall in different frames, which lets the test tell their lines apart by
    // frame number. CrateA goes in frame 3 of 5, so the closing summary must list CrateB without
    // it.
    Pack.Write("input/script.json", R"({"frames": 5, "events": [
        {"frame": 2, "actor": "CrateB", "call": "Shout"},
        {"frame": 3, "actor": "CrateA", "call": "K2_DestroyActor"},
        {"frame": 4, "press": "SpaceBar"}]})");
}

std::vector<FJson> ParseLines(const std::string& Text)
{
    std::vector<FJson> Lines;
    for (const std::string& Line : SplitLines(Text))
    {
        // A line that is not JSON, even an empty one, makes parse throw, which fails the calling
        // test.
        Lines.push_back(FJson::parse(Line));
    }
    return Lines;
}

// The lines of one type, in order.
std::vector<FJson> OfType(const std::vector<FJson>& Lines, const std::string& Type)
{
    std::vector<FJson> Out;
    for (const FJson& Line : Lines)
    {
        // The line is const, and the library does not allow a const lookup of a missing key, so
        // each line must have a type.
        if (Line["type"] == Type)
        {
            Out.push_back(Line);
        }
    }
    return Out;
}

TEST(RunnerProgram, PlaysAPackAndTracesWhatHappened)
{
    FTempFolder Pack;
    WritePack(Pack);
    const FRunResult Run = RunPlayer({"--content", Pack.String(), "--input", Pack / "input/script.json"});
    ASSERT_EQ(Run.ExitCode, 0) << Run.Err;
    EXPECT_EQ(Run.Err, "");
    const std::vector<FJson> Lines = ParseLines(Run.Out);
    ASSERT_FALSE(Lines.empty());

    // Every line carries its frame and time; the frames never go back.
    int64_t LastFrame = 0;
    for (const FJson& Line : Lines)
    {
        ASSERT_TRUE(Line.contains("frame") && Line.contains("time")) << Line.dump();
        EXPECT_GE(Line["frame"].get<int64_t>(), LastFrame);
        LastFrame = Line["frame"].get<int64_t>();
    }
    const std::vector<FJson> Spawns = OfType(Lines, "spawn");
    // Only the first three are pinned, in the map's order; the run may spawn more actors of its
    // own.
    ASSERT_GE(Spawns.size(), 3u);
    EXPECT_EQ(Spawns[0]["actor"], "Start");
    EXPECT_EQ(Spawns[1]["actor"], "CrateA");
    EXPECT_EQ(Spawns[2]["actor"], "CrateB");
    // The library compares numbers by value, so this holds whether the trace writes 90 or 90.0.
    EXPECT_EQ(Spawns[2]["rotation"], FJson::parse("[0.0, 90.0, 0.0]"));

    const std::vector<FJson> Prints = OfType(Lines, "print");
    // One line for each crate, from the trace step in its begin play.
    ASSERT_EQ(Prints.size(), 2u);
    EXPECT_EQ(Prints[0]["object"], "CrateA");
    EXPECT_EQ(Prints[0]["text"], "crate ready");

    // Begin play plays each crate's voice at its place; the script's shout sets a parameter of the second one;
    // destroying the first one stops its voice.
    const std::vector<FJson> Audio = OfType(Lines, "audio");
    // Two plays, one for each crate, then the parameter change, then the stop.
    ASSERT_EQ(Audio.size(), 4u);
    EXPECT_EQ(Audio[0]["kind"], "FMODPlay");
    // An asset is written as its path, a dot and its last name, so /Game/Yard/E_Hello becomes
    // /Game/Yard/E_Hello.E_Hello.
    EXPECT_EQ(Audio[0]["asset"], "/Game/Yard/E_Hello.E_Hello");
    EXPECT_EQ(Audio[0]["source"], "CrateA.Voice");
    EXPECT_EQ(Audio[0]["location"], FJson::parse("[300.0, 0.0, 0.0]"));
    EXPECT_EQ(Audio[2]["kind"], "FMODParameter");
    EXPECT_EQ(Audio[2]["frame"], 2);
    EXPECT_EQ(Audio[2]["parameter"], "Volume");
    EXPECT_EQ(Audio[2]["value"], 0.5);
    // A play line carries a record number, and later lines refer to it as their instance. Matching
    // it with the second play ties the change to CrateB's voice and not to CrateA's.
    EXPECT_EQ(Audio[2]["instance"], Audio[1]["record"]);
    EXPECT_EQ(Audio[3]["kind"], "FMODStop");
    EXPECT_EQ(Audio[3]["frame"], 3);
    EXPECT_EQ(Audio[3]["source"], "CrateA.Voice");

    const std::vector<FJson> Events = OfType(Lines, "event");
    ASSERT_FALSE(Events.empty());
    EXPECT_EQ(Events[0]["function"], "ReceiveBeginPlay");

    const std::vector<FJson> Destroys = OfType(Lines, "destroy");
    ASSERT_EQ(Destroys.size(), 1u);
    EXPECT_EQ(Destroys[0]["actor"], "CrateA");
    EXPECT_EQ(Destroys[0]["frame"], 3);
    // No --dt is given, so this pins the default frame time: three frames of 1/60 s make 0.05 s.
    EXPECT_DOUBLE_EQ(Destroys[0]["time"].get<double>(), 0.05);

    const std::vector<FJson> Inputs = OfType(Lines, "input");
    // The script has three entries, but only the key press counts as input; its two calls on
    // actors must not show up under this type.
    ASSERT_EQ(Inputs.size(), 1u);
    EXPECT_EQ(Inputs[0]["key"], "SpaceBar");

    // The summary is last: the script's frame count was played, the destroyed crate is gone, and the living one
    // shows its reflected properties and components.
    const FJson& Summary = Lines.back();
    ASSERT_EQ(Summary["type"], "summary");
    EXPECT_EQ(Summary["frame"], 5);
    EXPECT_EQ(Summary["map"], "Yard");
    // Points into Lines, which stays unchanged until the end of the test.
    const FJson* Crate = nullptr;
    for (const FJson& Actor : Summary["actors"])
    {
        EXPECT_NE(Actor["name"], "CrateA");
        if (Actor["name"] == "CrateB")
        {
            Crate = &Actor;
        }
    }
    ASSERT_NE(Crate, nullptr);
    EXPECT_EQ((*Crate)["class"], "BP_Crate_C");
    // A property that refers to a component is written as the actor's name, a dot and the
    // component's name.
    EXPECT_EQ((*Crate)["properties"]["RootComponent"], "CrateB.Root");
    EXPECT_EQ((*Crate)["location"], FJson::parse("[0.0, 300.0, 0.0]"));
    ASSERT_EQ((*Crate)["components"].size(), 2u);
    EXPECT_EQ((*Crate)["components"][1]["name"], "Voice");
    EXPECT_EQ((*Crate)["components"][1]["properties"]["Event"], "/Game/Yard/E_Hello.E_Hello");
}

// The sample pack stays valid as the game grows: it loads, plays its script, and the player gets its pawn.
TEST(RunnerProgram, TheSamplePackPlaysUnderItsScript)
{
    // VARKENDOL_SOURCE_DIR is a macro that must be defined when this is compiled, so the test
    // reads the source tree and not a copy.
    const std::string Sample = std::string(VARKENDOL_SOURCE_DIR) + "/content";
    const FRunResult Run = RunPlayer({"--content", Sample, "--input", Sample + "/input/sample.json"});
    ASSERT_EQ(Run.ExitCode, 0) << Run.Err;
    EXPECT_EQ(Run.Err, "");
    const std::vector<FJson> Lines = ParseLines(Run.Out);
    ASSERT_FALSE(Lines.empty());
    EXPECT_EQ(Lines.back()["type"], "summary");
    // The expected count is read from the script itself, so the sample can be made longer without
    // a change here.
    EXPECT_EQ(Lines.back()["frame"], FJson::parse(ReadFile(Sample + "/input/sample.json"))["frames"]);
    bool bPlayer = false;
    for (const FJson& Spawn : OfType(Lines, "spawn"))
    {
        // Once a match is found it stays true, so the pawn may be spawned at any place in the
        // trace.
        bPlayer = bPlayer || Spawn["class"] == "BP_FirstPersonCharacter_C";
    }
    EXPECT_TRUE(bPlayer);
}

TEST(RunnerProgram, TwoRunsWriteTheSameBytes)
{
    FTempFolder Pack;
    WritePack(Pack);
    // Both runs share the same pack folder, so a path that found its way into the output would not
    // make them differ. The arguments ask for 120 frames of 0.02 s, which is 2.4 s of play.
    const std::vector<std::string> Args = {"--content", Pack.String(), "--input", Pack / "input/script.json",
                                           "--frames",  "120",         "--dt",    "0.02"};
    const FRunResult First = RunPlayer(Args);
    const FRunResult Second = RunPlayer(Args);
    ASSERT_EQ(First.ExitCode, 0) << First.Err;
    // Guards against two outputs that agree only because there is hardly anything in them.
    EXPECT_GT(SplitLines(First.Out).size(), 5u);
    // Compared as raw text, so nothing that changes from run to run, such as a memory address or
    // the clock's time, may enter a trace.
    EXPECT_EQ(First.Out, Second.Out);
}

TEST(RunnerProgram, WritesTheTraceToAFileAndSaysWhatItPlayed)
{
    FTempFolder Pack;
    WritePack(Pack);
    // There is no input script here, so the length comes from --frames alone.
    const FRunResult Run = RunPlayer({"--content", Pack.String(), "--trace", Pack / "trace.jsonl", "--frames", "3"});
    ASSERT_EQ(Run.ExitCode, 0) << Run.Err;
    // With --trace the lines go to the file, and standard output carries this sentence about the
    // run instead.
    EXPECT_NE(Run.Out.find("played map Yard for 3 frames"), std::string::npos) << Run.Out;
    const std::vector<std::string> Trace = SplitLines(ReadFile(Pack / "trace.jsonl"));
    ASSERT_FALSE(Trace.empty());
    EXPECT_EQ(FJson::parse(Trace.back())["type"], "summary");
}

// One row of the table of runs that must be refused. The folder's name is known only at run time,
// so the rows use a placeholder that Replace fills in, both in the arguments and in the expected
// message.
struct FBadRun
{
    const char* What;
    std::vector<std::string> Args; // "PACK" stands for the pack's folder
    const char* Err;               // the one line on standard error; "PACK" as above
};

std::string Replace(std::string Text, const std::string& Pack)
{
    // The search goes on after the inserted text, so a folder whose own path contains PACK is not
    // replaced again and the loop ends. In "PACK/a PACK/b" both places are filled.
    for (size_t At = Text.find("PACK"); At != std::string::npos; At = Text.find("PACK", At + Pack.size()))
    {
        Text.replace(At, 4, Pack);
    }
    return Text;
}

TEST(RunnerProgram, BadInputGetsOneLineExitStatusTwoAndNoTrace)
{
    // All rows share this one pack, so a run that wrote over a content file would also spoil the
    // rows after it.
    FTempFolder Pack;
    WritePack(Pack);
    // Differs from the known key SpaceBar only in the case of one letter, so key names must match
    // exactly.
    Pack.Write("input/bad-key.json", R"({"events": [{"frame": 1, "press": "Spacebar"}]})");
    Pack.Write("input/bad-actor.json", R"({"events": [{"frame": 1, "actor": "CrateC", "call": "Shout"}]})");
    // The comma after the frame number is missing. On the second line the brace is at column 3,
    // the 1 at column 13 and the quote that opens "press" at column 15, which is the position the
    // message must give.
    Pack.Write("input/bad-syntax.json", "{\"events\": [\n  {\"frame\": 1 \"press\": \"W\"}]}");
    // A message starts with the path at fault or with the program's name. Three groups need care.
    // Words such as nan and inf can be read as numbers, so they get a message of their own apart
    // from the range. A trace path that reaches the input script through ".." is still refused, so
    // comparing the spelling is not enough. Later.json does not exist, yet its place among the
    // maps is enough to refuse it.
    const FBadRun Cases[] = {
        {"missing content folder", {"--content", "PACK/nothing"}, "PACK/nothing: is not a content folder"},
        {"unknown map",
         {"--content", "PACK", "--map", "Moon"},
         "varkendol-play: --map: unknown map \"Moon\" (maps: Yard)"},
        {"missing input script",
         {"--content", "PACK", "--input", "PACK/input/none.json"},
         "PACK/input/none.json: cannot be read"},
        {"unknown key in the script",
         {"--content", "PACK", "--input", "PACK/input/bad-key.json"},
         "PACK/input/bad-key.json: /events/0/press: unknown key \"Spacebar\""},
        {"script naming a missing actor",
         {"--content", "PACK", "--input", "PACK/input/bad-actor.json"},
         "PACK/input/bad-actor.json: /events/0/actor: no actor named \"CrateC\" in map \"Yard\""},
        {"syntax error in the script",
         {"--content", "PACK", "--input", "PACK/input/bad-syntax.json"},
         "PACK/input/bad-syntax.json: line 2, column 15: syntax error while parsing object - unexpected string "
         "literal; expected '}'"},
        {"negative frame count",
         {"--content", "PACK", "--frames", "-1"},
         "varkendol-play: --frames: Value -1 not in range 0 to 100000000"},
        {"zero frame time",
         {"--content", "PACK", "--dt", "0"},
         "varkendol-play: --dt: Value 0 not in range 0.000100 to 1.000000"},
        {"frame time that is not a number",
         {"--content", "PACK", "--dt", "nan"},
         "varkendol-play: --dt: Value nan is not a finite number"},
        {"frame time that is not a number, spelt otherwise",
         {"--content", "PACK", "--dt", "-NaN"},
         "varkendol-play: --dt: Value -NaN is not a finite number"},
        {"infinite frame time",
         {"--content", "PACK", "--dt", "inf"},
         "varkendol-play: --dt: Value inf is not a finite number"},
        {"input script that is a folder",
         {"--content", "PACK", "--input", "PACK/input"},
         "PACK/input: is a folder, not a JSON file"},
        {"trace over the input script",
         {"--content", "PACK", "--input", "PACK/input/script.json", "--trace", "PACK/input/../input/script.json"},
         "varkendol-play: --trace: PACK/input/../input/script.json is the input script"},
        {"trace over a content file",
         {"--content", "PACK", "--trace", "PACK/maps/Yard.json"},
         "varkendol-play: --trace: PACK/maps/Yard.json is a file of the content pack"},
        {"trace over a content file yet to be made",
         {"--content", "PACK", "--trace", "PACK/maps/Later.json"},
         "varkendol-play: --trace: PACK/maps/Later.json is a file of the content pack"},
        {"unknown option",
         {"--content", "PACK", "--speed", "2"},
         "varkendol-play: The following arguments were not expected: 2 --speed"},
        {"unknown class to describe",
         {"--content", "PACK", "--describe", "Spaceship"},
         "varkendol-play: --describe: unknown class \"Spaceship\""},
        {"trace that cannot be written",
         {"--content", "PACK", "--trace", "PACK/no/such/folder/trace.jsonl"},
         "PACK/no/such/folder/trace.jsonl: cannot be written"},
    };
    for (const FBadRun& Case : Cases)
    {
        std::vector<std::string> Args;
        for (const std::string& Arg : Case.Args)
        {
            Args.push_back(Replace(Arg, Pack.String()));
        }
        const FRunResult Run = RunPlayer(Args);
        EXPECT_EQ(Run.ExitCode, 2) << Case.What;
        // The whole stream is compared, so a second line or a missing line end fails the row.
        EXPECT_EQ(Run.Err, Replace(Case.Err, Pack.String()) + "\n") << Case.What;
        EXPECT_EQ(Run.Out, "") << Case.What;
    }
}

TEST(RunnerProgram, ATraceThatStopsBeingWrittenStopsTheRun)
{
    FTempFolder Pack;
    WritePack(Pack);
    // A device whose every write fails: the lines of the map's start (frame 0) cannot be kept, so no frame plays.
    const FRunResult Run = RunPlayer({"--content", Pack.String(), "--frames", "100000", "--trace", "/dev/full"});
    // The large frame count makes the early stop matter: a player that went on after the failed
    // write would have 100000 frames to get through.
    EXPECT_EQ(Run.ExitCode, 2);
    EXPECT_EQ(Run.Err, "/dev/full: write failed in frame 0; the run stopped\n");
    // Even the sentence about what was played must be missing, since the run did not finish.
    EXPECT_EQ(Run.Out, "");
}

TEST(RunnerProgram, FilesystemFaultsInThePackAreNamed)
{
    FTempFolder Pack;
    WritePack(Pack);
    // A link round in a loop, with a name the pack would read.
    std::filesystem::create_symlink("loop.json", Pack / "classes/loop.json");
    const FRunResult Run = RunPlayer({"--content", Pack.String()});
    EXPECT_EQ(Run.ExitCode, 2);
    // The words after the last colon are the system's own text for this error, so they depend on
    // the platform's C library. The slash binds before the plus, so the full path is made first
    // and the text is added to it.
    EXPECT_EQ(Run.Err, Pack / "classes/loop.json" + ": cannot be read: Too many levels of symbolic links\n");
    EXPECT_EQ(Run.Out, "");
}

TEST(RunnerProgram, BadContentIsNamedByFileAndPointer)
{
    FTempFolder Pack;
    WritePack(Pack);
    // Replaces the map that WritePack wrote. InitialLifeSpan is a number, so the string "soon" has
    // the wrong type.
    Pack.Write("maps/Yard.json", R"({"actors": [{"name": "CrateA", "class": "/Game/Yard/BP_Crate",
        "properties": {"InitialLifeSpan": "soon"}}]})");
    const FRunResult Run = RunPlayer({"--content", Pack.String()});
    EXPECT_EQ(Run.ExitCode, 2);
    // The part after the file name is a JSON pointer: 0 is the first entry of the actors array,
    // followed by the keys that lead to the bad value.
    EXPECT_EQ(Run.Err, Pack.String() +
                           "/maps/Yard.json: /actors/0/properties/InitialLifeSpan: expected a number, got a "
                           "string\n");
    EXPECT_EQ(Run.Out, "");
}

TEST(RunnerProgram, HelpNamesEveryOptionAndPlaysNothing)
{
    FTempFolder Pack;
    WritePack(Pack);
    // The other arguments would by themselves play three frames and write a trace; --help must win
    // over them.
    const FRunResult Run =
        RunPlayer({"--content", Pack.String(), "--trace", Pack / "trace.jsonl", "--frames", "3", "--help"});
    EXPECT_EQ(Run.ExitCode, 0) << Run.Err;
    EXPECT_TRUE(Run.Err.empty()) << Run.Err;
    for (const char* Option :
         {"--help", "--content", "--map", "--input", "--frames", "--dt", "--trace", "--list-classes", "--describe"})
    {
        EXPECT_NE(Run.Out.find(Option), std::string::npos) << Option;
    }
    // Checks the disc too, because a trace file opened before the help was printed would leave
    // nothing on the streams.
    EXPECT_FALSE(std::filesystem::exists(Pack / "trace.jsonl"));
}

TEST(RunnerProgram, ListsAndDescribesTheReflectedSurface)
{
    // No content folder is given: the listing must work without a pack.
    const FRunResult List = RunPlayer({"--list-classes"});
    ASSERT_EQ(List.ExitCode, 0) << List.Err;
    // Copied out of the parsed temporary, because the pointers below point into it and need it to
    // live until the end of the test.
    const FJson Packages = FJson::parse(List.Out)["packages"];
    const FJson* Game = nullptr;
    const FJson* Engine = nullptr;
    for (const FJson& Package : Packages)
    {
        // Walks the whole list and keeps the match, so the order of the packages does not matter.
        Game = Package["name"] == "/Script/VARKENDOL_Project" ? &Package : Game;
        Engine = Package["name"] == "/Script/Engine" ? &Package : Engine;
    }
    ASSERT_NE(Game, nullptr);
    ASSERT_NE(Engine, nullptr);
    ASSERT_FALSE((*Game)["enums"].empty());
    // The fixed indexes make the order part of the check: Rooms must be the first enum and Room1
    // its second value.
    EXPECT_EQ((*Game)["enums"][0]["name"], "Rooms");
    EXPECT_EQ((*Game)["enums"][0]["values"][1]["name"], "Room1");
    const FJson* Controller = nullptr;
    for (const FJson& Class : (*Engine)["classes"])
    {
        Controller = Class["cppName"] == "APlayerController" ? &Class : Controller;
    }
    ASSERT_NE(Controller, nullptr);
    EXPECT_EQ((*Controller)["base"], "AController");
    // Looks for the one flag among the others, so the class may have more flags in any order.
    EXPECT_NE(std::find((*Controller)["flags"].begin(), (*Controller)["flags"].end(), "CLASS_NotPlaceable"),
              (*Controller)["flags"].end());

    const FRunResult Describe = RunPlayer({"--describe", "APawn"});
    ASSERT_EQ(Describe.ExitCode, 0) << Describe.Err;
    const FJson Pawn = FJson::parse(Describe.Out);
    EXPECT_EQ(Pawn["config"], "Engine");
    ASSERT_FALSE(Pawn["properties"].empty());
    EXPECT_EQ(Pawn["properties"][0]["name"], "bUseControllerRotationPitch");
    // Here the whole array is compared, so an extra flag or another order fails.
    EXPECT_EQ(Pawn["properties"][0]["flags"], FJson::parse(R"(["CPF_Edit", "CPF_BlueprintVisible"])"));
    const FJson* AddMovementInput = nullptr;
    for (const FJson& Function : Pawn["functions"])
    {
        AddMovementInput = Function["name"] == "AddMovementInput" ? &Function : AddMovementInput;
    }
    ASSERT_NE(AddMovementInput, nullptr);
    EXPECT_EQ((*AddMovementInput)["params"][0]["name"], "WorldDirection");
    EXPECT_EQ((*AddMovementInput)["params"][0]["type"], "FVector");
    // A function that returns nothing is described with a null result.
    EXPECT_TRUE((*AddMovementInput)["result"].is_null());
}

// A content class is described from the pack that defines it.
TEST(RunnerProgram, DescribesContentClassesOfThePack)
{
    FTempFolder Pack;
    WritePack(Pack);
    const FRunResult Run = RunPlayer({"--content", Pack.String(), "--describe", "/Game/Yard/BP_Crate"});
    ASSERT_EQ(Run.ExitCode, 0) << Run.Err;
    const FJson Crate = FJson::parse(Run.Out);
    // The class made from content gets _C after its name, so /Game/Yard/BP_Crate becomes
    // /Game/Yard/BP_Crate.BP_Crate_C.
    EXPECT_EQ(Crate["path"], "/Game/Yard/BP_Crate.BP_Crate_C");
    // The pack writes the parent as Actor, but the description gives the C++ name.
    EXPECT_EQ(Crate["base"], "AActor");
    // Only the pack's two events are listed, not the functions the class inherits.
    ASSERT_EQ(Crate["functions"].size(), 2u);
    EXPECT_EQ(Crate["functions"][0]["name"], "ReceiveBeginPlay");
    EXPECT_EQ(Crate["functions"][1]["name"], "Shout");
}
} // namespace

// The sample's gun: one shot bounces off the east wall and expires 3 s later, one pushes the crate stack and is
// removed at that hit.
TEST(RunnerProgram, TheSampleGunShootsAWallAndACrate)
{
    // The shots depend on the sample's map and input script, so a change to either can move the
    // frames or the targets checked below.
    const std::string Sample = std::string(VARKENDOL_SOURCE_DIR) + "/content";
    const FRunResult Run = RunPlayer({"--content", Sample, "--input", Sample + "/input/sample.json"});
    ASSERT_EQ(Run.ExitCode, 0) << Run.Err;
    const std::vector<FJson> Lines = ParseLines(Run.Out);
    std::vector<FJson> Shots;
    for (const FJson& Spawn : OfType(Lines, "spawn"))
    {
        if (Spawn["class"] == "BP_FirstPersonProjectile_C")
        {
            Shots.push_back(Spawn);
        }
    }
    // Spawn lines keep the order of the trace, so the first projectile is the one for the wall and
    // the second the one for the crates.
    ASSERT_EQ(Shots.size(), 2u);
    const std::string WallShot = Shots[0]["actor"];
    const std::string CrateShot = Shots[1]["actor"];
    // Gives the frame of the first line of the type whose field has the value, or -1 if there is
    // none. Frames start at 0, so -1 fails each of the comparisons below.
    const auto FrameOf = [&](const char* Type, const std::string& Field, const std::string& Value) -> int64_t
    {
        for (const FJson& Line : OfType(Lines, Type))
        {
            if (Line[Field] == Value)
            {
                return Line["frame"];
            }
        }
        return -1;
    };
    // Strictly later than the spawn: the shot must need at least one frame to reach the wall.
    EXPECT_GT(FrameOf("hit", "other", "WallEast"), Shots[0]["frame"].get<int64_t>());
    // The projectile lives for 3 s, and at 60 frames a second that is 180 frames. The hit on the
    // wall must not shorten it.
    EXPECT_EQ(FrameOf("destroy", "actor", WallShot), Shots[0]["frame"].get<int64_t>() + 180);

    const std::vector<FJson> Impulses = OfType(Lines, "impulse");
    ASSERT_EQ(Impulses.size(), 1u);
    // rfind with position 0 can match only at the start, so this asks whether the component's name
    // begins with Crate, whichever crate of the stack was struck.
    EXPECT_EQ(Impulses[0]["component"].get<std::string>().rfind("Crate", 0), 0u) << Impulses[0];
    // Index 0 is the X part of the impulse, so the push must be towards positive X.
    EXPECT_GT(Impulses[0]["impulse"][0].get<double>(), 0.0);
    // The same frame as the impulse: this shot goes at the hit and does not wait out its 3 s.
    EXPECT_EQ(FrameOf("destroy", "actor", CrateShot), Impulses[0]["frame"].get<int64_t>());
}
