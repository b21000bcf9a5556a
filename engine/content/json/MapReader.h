#pragma once

#include "content/json/ContentValue.h"
#include "content/json/JsonReader.h"
#include "content/json/PropertyPath.h"

#include <string>
#include <string_view>
#include <vector>

class AActor;
class UClass;
class UWorld;

// One actor placed in a map.
struct FMapActor
{
    struct FValue
    {
        FPropertyPath Path;
        FContentValue Value;
    };

    std::string Name;
    UClass* Class = nullptr;
    FTransform Transform;       // world space
    std::vector<FValue> Values; // written before the actor's construction
    std::string AttachActor;    // empty: not attached
    FName AttachComponent;      // of the parent; none: its root
    FName AttachSocket;
};

// A map as a content pack gives it in maps/NAME.json:
//   {"gameMode": "GM_Arena",
//    "actors": [{"name": "Start", "class": "PlayerStart", "location": [0, 0, 100], "rotation": [0, 90, 0]},
//               {"name": "Floor", "class": "/Game/Arena/BP_Block", "scale": [20, 20, 0.2],
//                "properties": {"Mesh.RelativeLocation": [0, 0, -50]}},
//               {"name": "Lamp", "class": "/Game/BP_Lamp", "location": [0, 0, 310],
//                "attachTo": {"actor": "Pillar", "component": "Mesh", "socket": "Top"}}]}
// An attached actor's placement is relative to what it is attached to.
struct FMapDescription
{
    std::string Name;
    std::string File;
    UClass* GameMode = nullptr; // null: the project's
    std::vector<FMapActor> Actors;

    const FMapActor* FindActor(std::string_view ActorName) const;
    // Spawns the actors into World in map order: each one deferred, its values written (references to other map
    // actors resolved), then all of them finished in order, then attached.
    void PlaceActors(UWorld& World) const;
};

namespace MapReader
{
bool ReadMap(FContentReader& Reader, const FJsonNode& Root, std::string Name, FMapDescription& Out);
} // namespace MapReader
