/*
 * Feeds broken content packs to the loader, one per table row, and checks that each is refused
 * with exactly the expected message. A row holds a name, the pack's files as in-memory text and
 * the message. Small helpers wrap a fragment in a class, an event or a project file, so a row
 * shows little more than the mistake itself. The parameterised test loads the row's files, expects
 * no pack back and compares the whole error text. Rows share no state apart from constant file
 * texts, so their order does not matter, but their names must stay distinct.
 */
#include "engine/content/PackTestHelpers.h"
#include "engine/content/RunnerTestTypes.h"

#include <gtest/gtest.h>

namespace
{
// Rows are brace-initialised by position, so a new field belongs at the end or every row has to
// change. The rows of the table give the files as a nested list, which lets one case hold several
// files, as the doubly defined class does with a.json and b.json.
struct FBadCase
{
    // Becomes the test's name once punctuation and spaces are replaced, so it must not be empty,
    // and two rows may not differ only in such characters.
    const char* What;
    std::vector<FPackFile> Files;
    const char* Message; // the one line the runner prints
};

// A class file with one class derived from the tests' URunnerThing, with these members.
FPackFile Thing(const std::string& Members)
{
    // Members is pasted right after a comma and before the closing brace of the class. It must
    // therefore hold at least one "key": value pair and no trailing comma; an empty string would
    // turn the row into a syntax error instead of the mistake it is meant to show. The class is
    // the only entry, so messages about it start with /classes/0.
    return {"classes.json",
            R"({"classes": [{"path": "/Game/Bad/BP_Thing", "parent": "RunnerThing", )" + Members + "}]}"};
}
// Builds on Thing: the action becomes the whole body of BP_OnHit, so a message about the action
// itself is located at /classes/0/events/BP_OnHit/0, and one about its "call" key at the same path
// followed by /call.
FPackFile OnHit(const std::string& Action)
{
    return Thing(R"("events": {"BP_OnHit": [)" + Action + "]}");
}
// Two assets of different types, for the row that puts an audio event where a curve is wanted: the
// path resolves, so only the class check can refuse it. The row with C_Nothing leaves these out
// and gets "unknown asset" instead. It must stay above Cases, which copies it during dynamic
// initialisation; objects of one source file are initialised in the order they are written.
const FPackFile Assets = {"assets.json", R"({"assets": [{"type": "AudioEvent", "path": "/Game/Bad/E_Beep"},
                                                       {"type": "Curve", "path": "/Game/Bad/C_Ramp"}]})"};
// Unlike Thing, this adds nothing around the text: the caller writes the complete JSON object, and
// paths in the messages start at its top-level keys, as in /input/actions/0/key.
FPackFile Project(const std::string& Text)
{
    return {"project.json", Text};
}

// Needs no set-up of its own; GoogleTest makes a new instance for each row and hands the row over
// through GetParam().
class BadContent : public ::testing::TestWithParam<FBadCase>
{
};

TEST_P(BadContent, IsRefusedWithOneLocatedMessage)
{
    std::string Error;
    std::unique_ptr<FContentPack> Pack = LoadTestPack(GetParam().Files, Error);
    // An expectation rather than an assertion, so that if a bad pack is accepted the run still
    // goes on to show what Error held.
    EXPECT_FALSE(Pack);
    // Compares the full text, not a part of it: a second reported problem, a changed path or a
    // reworded hint fails the row.
    EXPECT_EQ(Error, GetParam().Message);
}

const FBadCase Cases[] = {
    {"syntax",
     {{"classes.json", "{\"classes\": [\n  {\"path\": \"/Game/X\",,}\n]}"}},
     "classes.json: line 2, column 22: syntax error while parsing object key - unexpected ','; expected string "
     "literal"},
    // The parser stops at a NUL byte as at the end of the text; what follows is not whitespace.
    {"NUL byte after the document",
     {{"classes.json", std::string("{\"classes\": []}\n\0{\"classes\": 7}", 31)}},
     "classes.json: line 2, column 1: syntax error: unexpected NUL byte after the document; expected end of input"},
    {"text after the document",
     {{"classes.json", "{\"classes\": []}\n]"}},
     "classes.json: line 2, column 1: syntax error while parsing value - unexpected ']'; expected end of input"},
    // Found by the fuzzer: a number no number type holds is an error of its own kind.
    {"number too large for any type",
     {{"classes.json", "{\"classes\": [\n  {\"path\": 1e999999}]}"}},
     "classes.json: line 2, column 12: number overflow parsing '1e999999'"},
    {"unknown parent",
     {{"classes.json", R"({"classes": [{"path": "/Game/Bad/BP_X", "parent": "NoSuchThing"}]})"}},
     "classes.json: /classes/0/parent: unknown class \"NoSuchThing\""},
    {"class path defined twice",
     {{"a.json", R"({"classes": [{"path": "/Game/Bad/BP_Twice", "parent": "RunnerThing"}]})"},
      {"b.json", R"({"classes": [{"path": "/Game/Bad/BP_Twice.BP_Twice_C", "parent": "RunnerThing"}]})"}},
     "b.json: /classes/0/path: the class \"/Game/Bad/BP_Twice.BP_Twice_C\" is defined twice; first at a.json: "
     "/classes/0/path"},
    {"cycle of parents",
     {{"classes.json", R"({"classes": [{"path": "/Game/Bad/BP_Leaf", "parent": "/Game/Bad/BP_A"},
                                       {"path": "/Game/Bad/BP_A", "parent": "/Game/Bad/BP_B"},
                                       {"path": "/Game/Bad/BP_B", "parent": "/Game/Bad/BP_A"}]})"}},
     "classes.json: /classes/1/parent: the parent classes make a cycle: /Game/Bad/BP_A.BP_A_C -> "
     "/Game/Bad/BP_B.BP_B_C -> /Game/Bad/BP_A.BP_A_C"},
    {"missing path",
     {{"classes.json", R"({"classes": [{"parent": "RunnerThing"}]})"}},
     "classes.json: /classes/0: missing \"path\""},
    {"path of a native class",
     {{"classes.json", R"({"classes": [{"path": "/Script/RunnerTests.RunnerThing", "parent": "RunnerThing"}]})"}},
     "classes.json: /classes/0/path: a class is already registered at \"/Script/RunnerTests.RunnerThing\""},
    {"unknown member of a class",
     {Thing(R"("default": {})")},
     "classes.json: /classes/0/default: unknown key \"default\""},
    {"unknown property",
     {Thing(R"("defaults": {"Nope": 1})")},
     "classes.json: /classes/0/defaults/Nope: BP_Thing_C has no property \"Nope\""},
    {"string for an integer",
     {Thing(R"("defaults": {"Count": "three"})")},
     "classes.json: /classes/0/defaults/Count: expected an integer, got a string"},
    {"fraction for an integer",
     {Thing(R"("defaults": {"Count": 1.5})")},
     "classes.json: /classes/0/defaults/Count: expected an integer, got 1.5"},
    {"int32 out of range",
     {Thing(R"("defaults": {"Count": 3000000000})")},
     "classes.json: /classes/0/defaults/Count: 3000000000 is out of range (-2147483648 to 2147483647)"},
    {"byte out of range",
     {Thing(R"("defaults": {"Small": 300})")},
     "classes.json: /classes/0/defaults/Small: 300 is out of range (0 to 255)"},
    {"unknown enumeration value",
     {Thing(R"("defaults": {"Mode": "Sleeping"})")},
     "classes.json: /classes/0/defaults/Mode: unknown value \"Sleeping\" of ERunnerMode (Idle, Busy)"},
    {"unknown asset",
     {Thing(R"("defaults": {"Curve": "/Game/Bad/C_Nothing"})")},
     "classes.json: /classes/0/defaults/Curve: unknown asset \"/Game/Bad/C_Nothing\""},
    {"asset of another class",
     {Assets, Thing(R"("defaults": {"Curve": "/Game/Bad/E_Beep"})")},
     "classes.json: /classes/0/defaults/Curve: \"/Game/Bad/E_Beep\" is a UFMODEvent, not a UCurveFloat"},
    {"class of another base",
     {Thing(R"("defaults": {"Spawns": "RunnerPart"})")},
     "classes.json: /classes/0/defaults/Spawns: URunnerPart is not a URunnerThing"},
    {"not editable",
     {Thing(R"("defaults": {"Secret": 1})")},
     "classes.json: /classes/0/defaults/Secret: \"Secret\" is not editable (no CPF_Edit)"},
    {"read-only",
     {Thing(R"("defaults": {"Locked": 2})")},
     "classes.json: /classes/0/defaults/Locked: \"Locked\" is read-only (CPF_EditConst)"},
    {"path through a number",
     {Thing(R"("defaults": {"Count.X": 1})")},
     "classes.json: /classes/0/defaults/Count.X: \"Count\" of BP_Thing_C is of type int32, not an object reference"},
    {"short vector",
     {Thing(R"("defaults": {"Offset": [1, 2]})")},
     "classes.json: /classes/0/defaults/Offset: expected 3 numbers [X, Y, Z], got 2"},
    {"default clearing a sub-object the constructor made",
     {{"classes.json", R"({"classes": [{"path": "/Game/Bad/BP_Hook", "parent": "GrappleHook",
                                       "defaults": {"ProjectileMovement": null}}]})"}},
     "classes.json: /classes/0/defaults/ProjectileMovement: \"ProjectileMovement\" holds a sub-object that its "
     "constructor made; it cannot be cleared"},
    {"placed actor clearing a sub-object the constructor made",
     {{"maps/Bad.json",
       R"({"actors": [{"name": "Hook", "class": "GrappleHook", "properties": {"ProjectileMovement": null}}]})"}},
     "maps/Bad.json: /actors/0/properties/ProjectileMovement: \"ProjectileMovement\" holds a sub-object that its "
     "constructor made; it cannot be cleared"},
    {"actor attached to itself",
     {{"maps/Bad.json", R"({"actors": [{"name": "A", "class": "RunnerActor", "attachTo": {"actor": "A"}}]})"}},
     "maps/Bad.json: /actors/0/attachTo: \"A\" would be attached to itself"},
    {"ring of attachments",
     {{"maps/Bad.json", R"({"actors": [
         {"name": "A", "class": "RunnerActor", "attachTo": {"actor": "C"}},
         {"name": "B", "class": "RunnerActor", "attachTo": {"actor": "A"}},
         {"name": "C", "class": "RunnerActor", "attachTo": {"actor": "B"}}]})"}},
     "maps/Bad.json: /actors/0/attachTo: the attachments make a ring: \"A\" -> \"C\" -> \"B\" -> \"A\""},
    {"unknown function",
     {OnHit(R"({"call": "Fly"})")},
     "classes.json: /classes/0/events/BP_OnHit/0/call: BP_Thing_C has no function \"Fly\""},
    {"function content cannot call",
     {OnHit(R"({"call": "NoteScore", "args": [1]})")},
     "classes.json: /classes/0/events/BP_OnHit/0/call: \"NoteScore\" of BP_Thing_C is not callable from content"},
    {"event replacing native code",
     {Thing(R"("events": {"AddScore": []})")},
     "classes.json: /classes/0/events/AddScore: \"AddScore\" of BP_Thing_C has a native body; content cannot replace "
     "it"},
    {"delegate content cannot raise",
     {OnHit(R"({"raise": "OnQuiet", "args": [1]})")},
     "classes.json: /classes/0/events/BP_OnHit/0/raise: \"OnQuiet\" of BP_Thing_C cannot be raised by content (no "
     "CPF_BlueprintCallable)"},
    {"unknown argument",
     {OnHit(R"({"call": "AddScore", "args": {"Amt": 1}})")},
     "classes.json: /classes/0/events/BP_OnHit/0/args/Amt: AddScore has no parameter \"Amt\""},
    {"missing argument",
     {OnHit(R"({"call": "AddScore"})")},
     "classes.json: /classes/0/events/BP_OnHit/0: missing argument \"Amount\" of AddScore"},
    {"unknown event parameter",
     {OnHit(R"({"set": "Count", "value": {"param": "Nope"}})")},
     "classes.json: /classes/0/events/BP_OnHit/0/value/param: BP_OnHit has no parameter \"Nope\""},
    {"event parameter of another type",
     {OnHit(R"({"set": "Offset", "value": {"param": "Damage"}})")},
     "classes.json: /classes/0/events/BP_OnHit/0/value/param: parameter \"Damage\" is of type int32, not FVector"},
    {"setting what content only reads",
     {OnHit(R"({"set": "Locked", "value": 1})")},
     "classes.json: /classes/0/events/BP_OnHit/0/set: \"Locked\" is read-only to content (CPF_BlueprintReadOnly)"},
    {"setting what content does not see",
     {OnHit(R"({"set": "Small", "value": 1})")},
     "classes.json: /classes/0/events/BP_OnHit/0/set: \"Small\" is not visible to content (no CPF_BlueprintVisible)"},
    {"two verbs in one action",
     {OnHit(R"({"call": "AddScore", "trace": "x"})")},
     "classes.json: /classes/0/events/BP_OnHit/0: an action has exactly one of \"set\", \"call\", \"raise\" or "
     "\"trace\""},
    {"unknown asset type",
     {{"assets.json", R"({"assets": [{"type": "Mesh", "path": "/Game/Bad/M"}]})"}},
     "assets.json: /assets/0/type: unknown asset type \"Mesh\" (AudioEvent, Sound, Curve, Montage, StaticMesh, "
     "SkeletalMesh, DataAsset)"},
    {"malformed curve key",
     {{"assets.json", R"({"assets": [{"type": "Curve", "path": "/Game/Bad/C", "keys": [[0, 1, 2]]}]})"}},
     "assets.json: /assets/0/keys/0: expected a key [time, value]"},
    {"asset path given twice",
     {{"assets.json",
       R"({"assets": [{"type": "Sound", "path": "/Game/Bad/S"}, {"type": "Sound", "path": "/Game/Bad/S"}]})"}},
     "assets.json: /assets/1/path: an asset is already registered at \"/Game/Bad/S.S\""},
    {"data asset of a class that is not one",
     {{"assets.json", R"({"assets": [{"type": "DataAsset", "path": "/Game/Bad/D", "class": "RunnerThing"}]})"}},
     "assets.json: /assets/0/class: URunnerThing is not a UDataAsset"},
    {"negative montage length",
     {{"assets.json", R"({"assets": [{"type": "Montage", "path": "/Game/Bad/AM", "length": -1}]})"}},
     "assets.json: /assets/0/length: -1 is below the least value, 0"},
    {"unknown input key",
     {Project(R"({"input": {"actions": [{"name": "Jump", "key": "Spacebar"}]}})")},
     "project.json: /input/actions/0/key: unknown key \"Spacebar\""},
    {"unknown collision response",
     {Project(R"({"collisionProfiles": [{"name": "P", "defaultResponse": "Blocks"}]})")},
     "project.json: /collisionProfiles/0/defaultResponse: unknown collision response \"Blocks\" (Ignore, Overlap, "
     "Block)"},
    {"unknown collision channel",
     {Project(R"({"collisionProfiles": [{"name": "P", "responses": {"Projectile": "Block"}}]})")},
     "project.json: /collisionProfiles/0/responses/Projectile: unknown collision channel \"Projectile\""},
    {"engine profile name",
     {Project(R"({"collisionProfiles": [{"name": "BlockAll"}]})")},
     "project.json: /collisionProfiles/0/name: the profile name \"BlockAll\" is taken"},
    {"game mode that is not one",
     {Project(R"({"defaultGameMode": "RunnerThing"})")},
     "project.json: /defaultGameMode: URunnerThing is not an AGameModeBase"},
};

// ValuesIn copies the rows, and each becomes a test of its own, so one failing row does not hide
// the others. The lambda supplies the name suffix; without it the tests would be numbered, and
// adding a row in the middle would rename those after it.
INSTANTIATE_TEST_SUITE_P(Table, BadContent, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<FBadCase>& Info)
                         {
                             std::string Name;
                             for (char C : std::string(Info.param.What))
                             {
                                 // GoogleTest accepts only letters, digits and underscores here
                                 // and rejects duplicates, so "read-only" becomes "read_only". The
                                 // cast matters because std::isalnum is undefined for negative
                                 // values, which a plain char may hold for non-ASCII text.
                                 Name += std::isalnum(static_cast<unsigned char>(C)) ? C : '_';
                             }
                             return Name;
                         });
} // namespace
