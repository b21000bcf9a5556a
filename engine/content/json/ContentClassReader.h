#pragma once

#include "content/json/JsonReader.h"
#include "core/Name.h"

#include <cstdint>
#include <vector>

class UClass;
class UObject;

// Content classes as content packs define them:
//   {"path": "/Game/Blueprints/BP_Pawn", "parent": "Character",
//    "components": [{"name": "Muzzle", "class": "SceneComponent", "attachTo": "FirstPersonCamera"}],
//    "defaults": {"JumpMaxCount": 2, "LifeComponent.hpMax": 150},
//    "events": {"ReceiveBeginPlay": [{"trace": "ready"}]}}
// A pack's classes are read in two passes so that they can name each other and the pack's assets in any order:
// DeclareClasses makes the class objects (parents first), DefineClass reads what each holds.
//
// Class objects live as long as the process, but a pack sees only its own: once it is gone, its classes are no
// longer found by path. A later pack (another run in the same process) that defines a path again with the same
// parent gets the class object made before, with what the new pack says it holds; with another parent, a class of
// its own. A path held by a class not made by a pack is refused.
namespace ContentClassReader
{
// Makes (or finds again) the class of every definition, in an order that puts each parent before its children.
// OutClasses[i] is the class of Definitions[i].
bool DeclareClasses(FContentReader& Reader, const std::vector<FJsonNode>& Definitions,
                    std::vector<UClass*>& OutClasses);

// Reads a declared class's components, defaults and events.
bool DefineClass(FContentReader& Reader, const FJsonNode& Definition, UClass* Class);

// Forgets what every class made by content packs holds (defaults, components, event bodies) and frees their paths,
// so that a new pack starts clean. The class objects stay, behaving as their parents. Returns the number of resets
// so far, which names the pack loaded next.
uint64_t ResetAll();
// The number of resets so far: a pack whose number this still is was the last one loaded.
uint64_t GetResetCount();

// The class of the component that content adds under Name to objects of Class (or its content bases); null when
// none.
const UClass* FindAddedComponentClass(const UClass* Class, FName Name);
// The class of the component named Name that actors of Class get from their native constructor or from content;
// null when none.
const UClass* FindComponentClass(const UClass* Class, FName Name);
// The component of actor Owner named Name (content's or native); null when none.
UObject* FindAddedComponent(UObject* Owner, FName Name);

// Writes the content defaults of Class (and its content bases, base first) into Object again: for objects made
// before their class was read (data assets).
void ApplyDefaults(const UClass* Class, UObject* Object);
} // namespace ContentClassReader
