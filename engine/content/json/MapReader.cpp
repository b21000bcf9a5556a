/*
 * Reads a map description from JSON and places its actors in a world. Reading takes two passes:
 * the first gathers names, classes, transforms and attachment names, the second reads property
 * values and checks attachments, both of which may refer to actors listed later. Placing takes
 * four: spawn with construction deferred, write the values, finish spawning, attach. The list of
 * spawned actors shares its indices with Actors, and names link one actor to another.
 */
#include "content/json/MapReader.h"

#include "content/json/ContentClassReader.h"
#include "content/json/ContentNames.h"
#include "framework/Actor.h"
#include "framework/SceneComponent.h"
#include "framework/World.h"
#include "gameframework/GameModeBase.h"

#include <unordered_map>

namespace
{
bool ReadAttachment(FContentReader& Reader, const FJsonNode& Node, FMapActor& Out)
{
    // The short form names only the actor and leaves AttachComponent and AttachSocket unset, which
    // makes PlaceActors use the parent's root component.
    if (Node->is_string())
    {
        return Reader.ReadString(Node, Out.AttachActor);
    }
    std::string Component, Socket;
    if (!Reader.ExpectObject(Node, {"actor", "component", "socket"}) || !Reader.Require(Node, "actor") ||
        !Reader.ReadString(Node["actor"], Out.AttachActor) ||
        !Reader.ReadOptionalString(Node, "component", Component) || !Reader.ReadOptionalString(Node, "socket", Socket))
    {
        return false;
    }
    // Neither the actor nor the component is looked up yet, as the parent may stand later in the
    // list; CheckAttachment does it in the second pass.
    Out.AttachComponent = FName(Component);
    Out.AttachSocket = FName(Socket);
    return true;
}

bool ReadActor(FContentReader& Reader, const FJsonNode& Node, FMapActor& Out)
{
    // "properties" is allowed here so that the key check passes, but ReadMap reads it later
    // through ReadValues.
    if (!Reader.ExpectObject(Node, {"name", "class", "location", "rotation", "scale", "properties", "attachTo"}) ||
        !Reader.Require(Node, "name") || !Reader.Require(Node, "class") || !Reader.ReadString(Node["name"], Out.Name) ||
        !ReadClassName(Reader, Node["class"], AActor::StaticClass(), Out.Class))
    {
        return false;
    }
    // front() needs a non-empty name, which ReadString has ensured.
    if (Out.Name.front() == '@')
    {
        return Reader.Fail(Node["name"], "names starting with '@' are kept for the player's actors");
    }
    if (Out.Class->HasAnyClassFlags(CLASS_Abstract | CLASS_NotPlaceable))
    {
        return Reader.Fail(Node["class"],
                           ContentNames::GetCppName(Out.Class) + " cannot be placed in a map (" +
                               (Out.Class->HasAnyClassFlags(CLASS_Abstract) ? "CLASS_Abstract" : "CLASS_NotPlaceable") +
                               ")");
    }
    if (!Reader.ReadPlacement(Node, Out.Transform))
    {
        return false;
    }
    return !Node.Has("attachTo") || ReadAttachment(Reader, Node["attachTo"], Out);
}

bool ReadValues(FContentReader& Reader, const FJsonNode& Properties, const FMapDescription& Map, FMapActor& Out)
{
    if (!Properties->is_object())
    {
        return Reader.Fail(Properties, "expected an object, got " + Properties.DescribeType());
    }
    FValueScope Scope;
    // Only actor names are enabled in this scope; with SelfClass, Event and FindResult left empty,
    // a map value cannot refer to itself, an event parameter or a kept result. The lambda holds
    // Map by reference and is used only during this call.
    Scope.FindActorClass = [&Map](std::string_view Name) -> const UClass*
    {
        const FMapActor* Actor = Map.FindActor(Name);
        return Actor ? Actor->Class : nullptr;
    };
    for (auto It = Properties->begin(); It != Properties->end(); ++It)
    {
        const FJsonNode Node = Properties[It.key()];
        FMapActor::FValue Value;
        if (!ReadPropertyPath(Reader, Node, It.key(), Out.Class, EContentAccess::Instance, Value.Path))
        {
            return false;
        }
        // The value is created for the leaf property that ReadPropertyPath found, so the path has
        // to be read first.
        Value.Value = FContentValue(Value.Path.Leaf);
        if (!ReadContentValue(Reader, Node, *Value.Path.Leaf, Scope, Value.Value))
        {
            return false;
        }
        Out.Values.push_back(std::move(Value));
    }
    return true;
}

bool CheckAttachment(FContentReader& Reader, const FJsonNode& Node, const FMapDescription& Map, const FMapActor& Actor)
{
    const FJsonNode At = Node["attachTo"];
    const FMapActor* Parent = Map.FindActor(Actor.AttachActor);
    if (!Parent)
    {
        return Reader.Fail(At, "no actor named " + Quote(Actor.AttachActor) + " in this map");
    }
    // Following the parents from this actor must end somewhere other than back at it (a loop elsewhere is
    // reported at an actor on it).
    const FMapActor* Up = Parent;
    std::string Ring = Quote(Actor.Name);
    // The step limit ends the walk when the parents run into a loop that does not contain this
    // actor. For A attached to B, B to C and C to A, the walk from A visits B, C and A and reports
    // "A" -> "B" -> "C" -> "A".
    for (size_t Steps = 0; Up && Steps <= Map.Actors.size(); ++Steps)
    {
        Ring += " -> " + Quote(Up->Name);
        // Compares addresses, so Actor must be an element of Map.Actors and not a copy.
        if (Up == &Actor)
        {
            return Reader.Fail(At, Up == Parent ? Quote(Actor.Name) + " would be attached to itself"
                                                : "the attachments make a ring: " + Ring);
        }
        // An unknown name further up ends the walk here; it is an error of the actor that gives
        // it, found in that actor's own check.
        Up = Up->AttachActor.empty() ? nullptr : Map.FindActor(Up->AttachActor);
    }
    if (!Actor.AttachComponent.IsNone())
    {
        const UClass* Component = ContentClassReader::FindComponentClass(Parent->Class, Actor.AttachComponent);
        if (!Component || !Component->IsChildOf(USceneComponent::StaticClass()))
        {
            // At["component"] exists here, because AttachComponent is set only from the object
            // form of "attachTo".
            return Reader.Fail(At["component"], ContentNames::GetCppName(Parent->Class) + " has no scene component " +
                                                    Quote(Actor.AttachComponent.ToString()));
        }
    }
    return true;
}
} // namespace

const FMapActor* FMapDescription::FindActor(std::string_view ActorName) const
{
    // Returns the first match, which ReadMap uses to detect duplicates. The pointer goes into
    // Actors and is valid only while that vector is not resized.
    for (const FMapActor& Actor : Actors)
    {
        if (Actor.Name == ActorName)
        {
            return &Actor;
        }
    }
    return nullptr;
}

void FMapDescription::PlaceActors(UWorld& World) const
{
    std::vector<AActor*> Spawned;
    Spawned.reserve(Actors.size());
    for (const FMapActor& Actor : Actors)
    {
        FActorSpawnParameters Parameters;
        Parameters.Name = FName(Actor.Name);
        Parameters.bDeferConstruction = true;
        // A null result is stored as well, to keep the indices in step with Actors; the later
        // passes skip it.
        Spawned.push_back(World.SpawnActor(Actor.Class, &Actor.Transform, Parameters));
    }
    const std::function<UObject*(FName)> FindActor = [this, &Spawned](FName Name) -> UObject*
    {
        for (size_t I = 0; I < Actors.size(); ++I)
        {
            if (Spawned[I] && Spawned[I]->GetFName() == Name)
            {
                return Spawned[I];
            }
        }
        return nullptr;
    };
    // Starts only when every spawn has been tried, so a value may refer to an actor further down
    // the list.
    for (size_t I = 0; I < Actors.size(); ++I)
    {
        if (!Spawned[I])
        {
            continue;
        }
        const FValueContext Context{Spawned[I], nullptr, &FindActor, nullptr};
        for (const FMapActor::FValue& Value : Actors[I].Values)
        {
            if (UObject* Target = Value.Path.ResolveTarget(Spawned[I]))
            {
                Value.Value.WriteTo(Value.Path.Leaf->ContainerPtrToValuePtr(Target), Context);
            }
        }
    }
    // Comes after all values are written, so no actor finishes spawning while another still lacks
    // its content values.
    for (size_t I = 0; I < Actors.size(); ++I)
    {
        if (Spawned[I])
        {
            Spawned[I]->FinishSpawning(Actors[I].Transform);
        }
    }
    for (size_t I = 0; I < Actors.size(); ++I)
    {
        const FMapActor& Actor = Actors[I];
        // Parent is null when no attachment was given or the parent failed to spawn; the actor
        // then stays unattached.
        auto* Parent = Actor.AttachActor.empty() ? nullptr : Cast<AActor>(FindActor(FName(Actor.AttachActor)));
        if (!Spawned[I] || !Parent)
        {
            continue;
        }
        auto* Component =
            Actor.AttachComponent.IsNone()
                ? Parent->GetRootComponent()
                : Cast<USceneComponent>(ContentClassReader::FindAddedComponent(Parent, Actor.AttachComponent));
        if (Component)
        {
            // Keeping the relative transform makes the actor's placement in the map an offset from
            // the parent: a location of [0, 0, 100] is measured from Component or its socket, not
            // from the world's origin.
            Spawned[I]->AttachToComponent(Component, FAttachmentTransformRules::KeepRelativeTransform,
                                          Actor.AttachSocket);
        }
    }
}

namespace MapReader
{
bool ReadMap(FContentReader& Reader, const FJsonNode& Root, std::string Name, FMapDescription& Out)
{
    // Clears whatever Out held. After a failure it may be partly filled and should not be placed.
    Out = FMapDescription();
    Out.Name = std::move(Name);
    Out.File = Root.GetFile();
    if (!Reader.ExpectObject(Root, {"gameMode", "actors"}))
    {
        return false;
    }
    if (Root.Has("gameMode") && !ReadClassName(Reader, Root["gameMode"], AGameModeBase::StaticClass(), Out.GameMode))
    {
        return false;
    }
    // A map without "actors" is valid and stays empty.
    if (!Root.Has("actors"))
    {
        return true;
    }
    const FJsonNode List = Root["actors"];
    if (!Reader.ExpectArray(List))
    {
        return false;
    }
    // Names and classes first, so that values and attachments may name any actor of the map.
    Out.Actors.resize(List.Size());
    for (size_t I = 0; I < List.Size(); ++I)
    {
        if (!ReadActor(Reader, List[I], Out.Actors[I]))
        {
            return false;
        }
        // Entries not yet read have empty names and cannot match, so a different address means an
        // earlier actor has the name. With two actors called "Door", the second finds the first
        // and fails at "/actors/1/name".
        if (Out.FindActor(Out.Actors[I].Name) != &Out.Actors[I])
        {
            return Reader.Fail(List[I]["name"], "the name " + Quote(Out.Actors[I].Name) + " is given twice");
        }
    }
    for (size_t I = 0; I < List.Size(); ++I)
    {
        // A non-empty AttachActor implies that "attachTo" is present, which CheckAttachment needs
        // to look it up.
        if ((List[I].Has("properties") && !ReadValues(Reader, List[I]["properties"], Out, Out.Actors[I])) ||
            (!Out.Actors[I].AttachActor.empty() && !CheckAttachment(Reader, List[I], Out, Out.Actors[I])))
        {
            return false;
        }
    }
    return true;
}
} // namespace MapReader
