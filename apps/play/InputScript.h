#pragma once

#include "content/json/ContentActions.h"
#include "content/json/JsonReader.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class FContentPack;
class UClass;

// What a script action or a watch names, as its text says it:
//   "Door"                           an actor of the current map (checked when the script is read)
//   "@pawn", "@controller"           the player's pawn and player controller
//   "@gamemode"                      the game mode
//   "@subsystem/NAME"                the game instance's subsystem of class NAME
//   "@local-subsystem/NAME"          the first local player's subsystem of class NAME
//   "@world-subsystem/NAME"          the current world's subsystem of class NAME
//   "@spawned/NAME"                  an actor spawned during play, by the engine's name ("BP_Hook_C_0"), looked up
//                                    when the action runs
//   "/Game/Data/DA_Room1"            a data asset by path
struct FScriptTarget
{
    enum class EKind : uint8_t
    {
        MapActor,
        Pawn,
        Controller,
        GameMode,
        Subsystem,
        LocalSubsystem,
        WorldSubsystem,
        Spawned,
        Asset,
    };
    EKind Kind = EKind::MapActor;
    FName Name;                    // the actor's name, or the asset's completed path
    const UClass* Class = nullptr; // the class it was checked against; for subsystems, the class looked up
    std::string Describe() const;  // the text that names it
    void AppendDescription(std::string& Out) const; // Describe(), appended to Out
    // What Text names, unchecked (a map actor by any other name; a subsystem of an unknown class has no Class).
    static FScriptTarget FromText(std::string_view Text);
};

// One entry of an input script: what happens at a frame (frames count from 1, the first frame played). Held
// small, as long scripts are mostly key and axis entries: an action's body is kept beside, in the script.
struct FInputScriptEvent
{
    enum class EKind : uint8_t
    {
        Press,   // a key goes down
        Release, // a key goes up
        Axis,    // an axis key holds Value from Frame to LastFrame, both included
        Action,  // what content would do, on Target
        OpenMap, // the map Map replaces the current one once this frame ends
    };
    EKind Kind = EKind::Press;
    int32 Frame = 1;
    int32 LastFrame = 1;
    uint32 Entry = 0; // its index in the file's "events", for messages at run time
    FName Key;
    float Value = 0.f;
    FName Map;
    FScriptTarget Target;
    int32 ActionIndex = -1; // in FInputScript::Actions, for an action
};

// An action of a script, with the name its call's result is kept under ("as"), none when not kept.
struct FInputScriptAction
{
    FContentAction Action;
    FName ResultName;
};

// A value recorded into the trace: a property path on a target, every Period frames (frames Period, 2 Period ...).
struct FWatch
{
    std::string Text; // as the script or --watch wrote it: "@pawn.LifeComponent.hp"
    FScriptTarget Target;
    FPropertyPath Path; // from the target to the property
    int32 Period = 1;
};

// A script of input and content calls by frame:
//   {"frames": 600, "events": [
//     {"frame": 1, "press": "W"}, {"frame": 60, "release": "W"},
//     {"frames": [10, 50], "axis": "MouseX", "value": 0.5},
//     {"frame": 70, "actor": "@pawn", "call": "Jump"},
//     {"frame": 80, "actor": "Door", "on": "LifeComponent", "set": "hp", "value": 10},
//     {"frame": 85, "actor": {"spawned": "BP_Hook_C_0"}, "call": "K2_DestroyActor"},
//     {"frame": 90, "open": "Arena2"}],
//    "watches": ["@pawn.LifeComponent.hp", {"watch": "Door.Health", "every": 10}]}
struct FInputScript
{
    std::string File;
    int32 Frames = 0;                        // how many frames the script is written for; 0: not said
    std::vector<FInputScriptEvent> Events;   // in frame order, then file order
    std::vector<FInputScriptAction> Actions; // the actions' bodies, referred to by index
    std::vector<FWatch> Watches;             // in file order
    std::vector<FName> SpawnedNames;         // every spawned actor the script names, once each
    // What the actions' values name ({"actor": "@subsystem/Scores", "property": "Best"}), read once with the script
    // as FScriptTarget::FromText reads it: a value finds its object through these each time it runs. Their classes
    // are those of the pack the script was read against, as the events' targets are.
    std::unordered_map<FName, FScriptTarget> ValueTargets;

    const FContentAction& GetAction(const FInputScriptEvent& Event) const
    {
        return Actions[size_t(Event.ActionIndex)].Action;
    }
    // "/events/12": where an entry is in its file.
    static std::string Pointer(const FInputScriptEvent& Event) { return "/events/" + std::to_string(Event.Entry); }
};

// What an input script may name, as the content it plays on knows it.
struct FInputScriptScope
{
    // The class of the actor named Actor in map Map (a map actor's name, or "@pawn", "@controller", "@gamemode");
    // null for a name the map does not have.
    std::function<const UClass*(std::string_view Map, std::string_view Actor)> FindActorClass;
    // Whether the pack has a map of that name.
    std::function<bool(std::string_view Map)> HasMap;
    // The class whose objects the engine names NAME_0, NAME_1 ... ("BP_Hook_C", "GrappleHook"); null when none.
    std::function<const UClass*(std::string_view ObjectClassName)> FindClassByObjectName;
    std::string FirstMap; // the map the script starts in
};

namespace InputScriptReader
{
bool ReadInputScript(FContentReader& Reader, const FJsonNode& Root, const FInputScriptScope& Scope, FInputScript& Out);
// Reads an input script against a pack (its maps and their actors), starting in map FirstMap.
bool ReadInputScript(const FContentPack& Pack, const FJsonFile& File, const std::string& FirstMap, FInputScript& Out,
                     FContentError& OutError);
// The same for the script in the file at Path.
bool LoadInputScript(const FContentPack& Pack, const std::string& Path, const std::string& FirstMap, FInputScript& Out,
                     FContentError& OutError);
// Reads one watch given on the command line, "TARGET.PROPERTY.PATH" with an optional ":PERIOD", against a pack's
// map FirstMap, and adds it to Out. False, with the reason in OutError (named after Option), when it does not fit.
bool ReadWatchOption(const FContentPack& Pack, const std::string& Option, const std::string& Text,
                     const std::string& FirstMap, FInputScript& Out, FContentError& OutError);
// The scope of a pack's maps, starting in FirstMap.
FInputScriptScope MakeScope(const FContentPack& Pack, const std::string& FirstMap);
} // namespace InputScriptReader
