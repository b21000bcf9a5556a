#pragma once

#include "content/json/ContentActions.h"
#include "content/json/JsonReader.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class FContentPack;
class UClass;

// One entry of an input script: what happens at a frame (frames count from 1, the first frame played).
struct FInputScriptEvent
{
    enum class EKind : uint8_t
    {
        Press,   // a key goes down
        Release, // a key goes up
        Axis,    // an axis key holds Value from Frame to LastFrame, both included
        Action,  // what content would do, on the actor named Actor
        OpenMap, // the map Map replaces the current one once this frame ends
    };
    EKind Kind = EKind::Press;
    int32 Frame = 1;
    int32 LastFrame = 1;
    FName Key;
    float Value = 0.f;
    std::string Actor;
    FContentAction Action;
    std::string Map;
    std::string Pointer; // where the entry is in its file, for messages at run time
};

// A script of input and content calls by frame:
//   {"frames": 600, "events": [
//     {"frame": 1, "press": "W"}, {"frame": 60, "release": "W"},
//     {"frames": [10, 50], "axis": "MouseX", "value": 0.5},
//     {"frame": 70, "actor": "@pawn", "call": "Jump"},
//     {"frame": 80, "actor": "Door", "on": "LifeComponent", "set": "hp", "value": 10},
//     {"frame": 90, "open": "Arena2"}]}
struct FInputScript
{
    std::string File;
    int32 Frames = 0;                      // how many frames the script is written for; 0: not said
    std::vector<FInputScriptEvent> Events; // in frame order, then file order
};

// What an input script may name, as the content it plays on knows it.
struct FInputScriptScope
{
    // The class of the actor named Actor in map Map (a map actor's name, or a name such as "@pawn"); null for a
    // name the map does not have.
    std::function<const UClass*(std::string_view Map, std::string_view Actor)> FindActorClass;
    // Whether the pack has a map of that name.
    std::function<bool(std::string_view Map)> HasMap;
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
} // namespace InputScriptReader
