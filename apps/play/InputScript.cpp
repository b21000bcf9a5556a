/*
 * Reads a JSON input script into events, actions and watches, checking the names in it against the
 * content it will play on. LoadInputScript parses the file, the overload taking a pack wraps that
 * pack in a scope of lookup functions, and the overload taking a reader does the work. Events are
 * handled in the order they happen, because the map open at that moment decides which actors exist
 * and because a call's kept result can be used only by later entries. Watches follow, since they
 * may name an actor of any map the events open. Reading stops at the first error, and
 * ReadWatchOption adds a further watch to a script already read.
 */
#include "play/InputScript.h"

#include "content/json/ContentNames.h"
#include "content/json/ContentPack.h"
#include "framework/Actor.h"
#include "framework/DataAsset.h"
#include "framework/InputKeys.h"
#include "framework/WorldSubsystem.h"
#include "gameframework/GameInstanceSubsystem.h"
#include "gameframework/LocalPlayerSubsystem.h"
#include "object/Function.h"

#include <algorithm>
#include <cfloat>
#include <unordered_map>

namespace
{
// Upper bound for frame numbers and periods. It lies well below the int32 maximum of 2147483647,
// so the casts from int64_t to int32 after a checked read cannot overflow.
constexpr int64_t MaxFrame = 100000000;

// Reads a key name and checks that it is of the kind the entry needs. bAxis tells which kind that
// is, and a mismatch is refused both ways: an axis key cannot be pressed, and a button cannot be
// given an axis value.
bool ReadKey(FContentReader& Reader, const FJsonNode& Node, bool bAxis, FName& Out)
{
    std::string Key;
    if (!Reader.ReadString(Node, Key))
    {
        return false;
    }
    Out = FName(Key);
    if (!EKeys::IsValidKey(Out))
    {
        return Reader.Fail(Node, "unknown key " + Quote(Key));
    }
    if (bAxis != EKeys::IsAxisKey(Out))
    {
        return Reader.Fail(Node, bAxis ? Quote(Key) + " is not an axis key"
                                       : Quote(Key) + " is an axis key: give it an \"axis\" value");
    }
    return true;
}

// Fills in the frames of Out and leaves its other fields alone, so it serves both for the ordering
// pass and for the full read of an entry. A single frame is stored as a range of one, with Frame
// equal to LastFrame.
bool ReadFrames(FContentReader& Reader, const FJsonNode& Node, FInputScriptEvent& Out)
{
    const bool bRange = Node.Has("frames");
    // The two flags are equal when the entry has both keys or neither, so this one comparison
    // refuses both cases.
    if (bRange == Node.Has("frame"))
    {
        return Reader.Fail(Node, "an entry has either \"frame\" or \"frames\": [first, last]");
    }
    int64_t First = 0, Last = 0;
    if (!bRange)
    {
        if (!Reader.ReadInteger(Node["frame"], 1, MaxFrame, First))
        {
            return false;
        }
        Out.Frame = Out.LastFrame = int32(First);
        return true;
    }
    const FJsonNode Range = Node["frames"];
    if (!Range->is_array() || Range.Size() != 2)
    {
        return Reader.Fail(Range, "expected [first, last] frames");
    }
    // First must be read before Last, because it is the lower bound for Last: [10, 50] and [10,
    // 10] pass, while [50, 10] fails on its second number.
    if (!Reader.ReadInteger(Range[0], 1, MaxFrame, First) || !Reader.ReadInteger(Range[1], First, MaxFrame, Last))
    {
        return false;
    }
    Out.Frame = int32(First);
    Out.LastFrame = int32(Last);
    return true;
}

// One row of the table that ReadTargetText, FromText and AppendDescription share, so that reading
// and writing a target use the same spelling. No prefix in the table begins another, so the order
// of the rows does not matter.
struct FTargetPrefix
{
    std::string_view Prefix;
    FScriptTarget::EKind Kind;
};
constexpr FTargetPrefix TargetPrefixes[] = {
    {"@subsystem/", FScriptTarget::EKind::Subsystem},
    {"@local-subsystem/", FScriptTarget::EKind::LocalSubsystem},
    {"@world-subsystem/", FScriptTarget::EKind::WorldSubsystem},
    {"@spawned/", FScriptTarget::EKind::Spawned},
};

// Gives null for a kind that is not a subsystem. IsSubsystemOfKind passes the result straight on
// to IsChildOf, so callers have to deal with the other kinds first, as ReadTargetText does by
// returning early for spawned actors.
const UClass* SubsystemBase(FScriptTarget::EKind Kind)
{
    switch (Kind)
    {
    case FScriptTarget::EKind::Subsystem: return UGameInstanceSubsystem::StaticClass();
    case FScriptTarget::EKind::LocalSubsystem: return ULocalPlayerSubsystem::StaticClass();
    case FScriptTarget::EKind::WorldSubsystem: return UWorldSubsystem::StaticClass();
    default: return nullptr;
    }
}

// Whether Class is a subsystem that a target of Kind names; "@subsystem/" names the game instance's and, as
// content has long named them so, the world's.
bool IsSubsystemOfKind(const UClass* Class, FScriptTarget::EKind Kind)
{
    // Class must not be null here; both callers test it first.
    return Class->IsChildOf(SubsystemBase(Kind)) ||
           (Kind == FScriptTarget::EKind::Subsystem && Class->IsChildOf(UWorldSubsystem::StaticClass()));
}

// The class of the spawned actor Name ("BP_Hook_C_0": objects of BP_Hook_C), or of ClassName when given.
bool ReadSpawnedClass(FContentReader& Reader, const FJsonNode& Node, const FInputScriptScope& Scope,
                      std::string_view Name, const FJsonNode* ClassNode, FScriptTarget& Out)
{
    // A given class settles the matter, and the name is then not parsed at all. This is the way to
    // name a spawned actor whose name does not end in a number.
    if (ClassNode)
    {
        UClass* Class = nullptr;
        if (!ReadClassName(Reader, *ClassNode, AActor::StaticClass(), Class))
        {
            return false;
        }
        Out.Class = Class;
        return true;
    }
    const size_t Underscore = Name.rfind('_');
    // For "BP_Hook_C_0" the last underscore is at index 9 and only digits follow, so the class
    // looked up is "BP_Hook_C". For "BP_Hook_C" the part after the last underscore is "C", so no
    // class can be told. The size test is needed for a name ending in an underscore: the search
    // for a non-digit would find nothing there and the empty number would pass.
    const bool bNumbered = Underscore != std::string_view::npos && Underscore + 1 < Name.size() &&
                           Name.find_first_not_of("0123456789", Underscore + 1) == std::string_view::npos;
    const UClass* Class =
        bNumbered && Scope.FindClassByObjectName ? Scope.FindClassByObjectName(Name.substr(0, Underscore)) : nullptr;
    if (!Class || !Class->IsChildOf(AActor::StaticClass()))
    {
        return Reader.Fail(Node, "cannot tell the class of the spawned actor " + Quote(Name) +
                                     " from its name (CLASS_NUMBER): give its \"class\"");
    }
    Out.Class = Class;
    return true;
}

// A target named by Text in map Map (see FScriptTarget); fails at Node.
bool ReadTargetText(FContentReader& Reader, const FJsonNode& Node, const FInputScriptScope& Scope,
                    const std::string& Map, std::string_view Text, FScriptTarget& Out)
{
    // Clears what an earlier attempt left, as ReadWatch calls this repeatedly with the same
    // target, once for each map it tries.
    Out = FScriptTarget();
    for (const FTargetPrefix& Prefix : TargetPrefixes)
    {
        if (Text.substr(0, Prefix.Prefix.size()) != Prefix.Prefix)
        {
            continue;
        }
        const std::string_view Rest = Text.substr(Prefix.Prefix.size());
        // The kind is set before the checks that can fail, because ReadWatch looks at it after a
        // failure to decide whether another map is worth trying.
        Out.Kind = Prefix.Kind;
        if (Rest.empty())
        {
            return Reader.Fail(Node, Quote(Text) + " names nothing after " + Quote(Prefix.Prefix));
        }
        if (Prefix.Kind == FScriptTarget::EKind::Spawned)
        {
            Out.Name = FName(std::string(Rest));
            return ReadSpawnedClass(Reader, Node, Scope, Rest, nullptr, Out);
        }
        std::string Why;
        const UClass* Class = ContentNames::FindClass(Rest, Why);
        const UClass* Base = SubsystemBase(Prefix.Kind);
        // "@subsystem/" accepts two base classes, so its message names both, while the other
        // prefixes name their single base. Kind stays as the prefix gave it, even when the class
        // turns out to be a world subsystem.
        if (!Class || !IsSubsystemOfKind(Class, Prefix.Kind))
        {
            return Reader.Fail(Node, !Class ? Why
                                     : Prefix.Kind == FScriptTarget::EKind::Subsystem
                                         ? Quote(Rest) + " is not a game-instance or world subsystem"
                                         : Quote(Rest) + " is not " + WithArticle(ContentNames::GetCppName(Base)));
        }
        Out.Class = Class;
        return true;
    }
    // A leading slash marks an asset path. The asset itself is looked up now, and its concrete
    // class is kept, so that properties declared in a derived data asset class can be checked too.
    if (!Text.empty() && Text.front() == '/')
    {
        Out.Kind = FScriptTarget::EKind::Asset;
        UObject* Asset = ContentNames::FindAsset(Text);
        if (!Asset || !Asset->IsA<UDataAsset>())
        {
            return Reader.Fail(Node, Asset ? Quote(Text) + " is not a data asset" : "no asset " + Quote(Text));
        }
        Out.Name = FName(std::string(Text));
        Out.Class = Asset->GetClass();
        return true;
    }
    Out.Kind = Text == "@pawn"         ? FScriptTarget::EKind::Pawn
               : Text == "@controller" ? FScriptTarget::EKind::Controller
               : Text == "@gamemode"   ? FScriptTarget::EKind::GameMode
                                       : FScriptTarget::EKind::MapActor;
    // Without this test a misspelt name such as "@pwan" would be reported as an actor missing from
    // the map, rather than as an unknown name with the list of valid ones.
    if (Out.Kind == FScriptTarget::EKind::MapActor && !Text.empty() && Text.front() == '@')
    {
        return Reader.Fail(Node, "unknown name " + Quote(Text) +
                                     " (the player's are @pawn, @controller, @gamemode, @subsystem/CLASS, "
                                     "@local-subsystem/CLASS, @world-subsystem/CLASS, and @spawned/NAME)");
    }
    // The player's names go through the same lookup as map actors, so the class found for "@pawn"
    // depends on Map. A scope without this function fails every name that gets this far.
    Out.Class = Scope.FindActorClass ? Scope.FindActorClass(Map, Text) : nullptr;
    if (!Out.Class)
    {
        return Reader.Fail(Node, "no actor named " + Quote(Text) + " in map " + Quote(Map));
    }
    Out.Name = FName(std::string(Text));
    return true;
}

// An action's "actor": a name (above), or {"spawned": "NAME"} with an optional "class".
bool ReadActionTarget(FContentReader& Reader, const FJsonNode& Node, const FInputScriptScope& Scope,
                      const std::string& Map, FScriptTarget& Out)
{
    if (!Node->is_object())
    {
        std::string Text;
        return Reader.ReadString(Node, Text) && ReadTargetText(Reader, Node, Scope, Map, Text, Out);
    }
    std::string Name;
    if (!Reader.ExpectObject(Node, {"spawned", "class"}) || !Reader.Require(Node, "spawned") ||
        !Reader.ReadString(Node["spawned"], Name))
    {
        return false;
    }
    Out = FScriptTarget();
    Out.Kind = FScriptTarget::EKind::Spawned;
    Out.Name = FName(Name);
    // When there is no "class", this copy of Node is only a placeholder: the call below then
    // passes null instead of its address, and ReadSpawnedClass falls back to the name.
    const FJsonNode ClassNode = Node.Has("class") ? Node["class"] : Node;
    return ReadSpawnedClass(Reader, Node["spawned"], Scope, Name, Node.Has("class") ? &ClassNode : nullptr, Out);
}

// Whether values of Property hold object references other than the property's own (in structures, in arrays):
// those cannot be kept safely past the frame.
bool HoldsInnerObjects(const FProperty& Property)
{
    if (const auto* Array = CastField<FArrayProperty>(&Property))
    {
        return Array->Inner->GetKind() == EPropertyKind::Object || HoldsInnerObjects(*Array->Inner);
    }
    if (const auto* Struct = CastField<FStructProperty>(&Property))
    {
        for (const FProperty* Member : Struct->Struct->GetAllProperties())
        {
            if (Member->GetKind() == EPropertyKind::Object || HoldsInnerObjects(*Member))
            {
                return true;
            }
        }
    }
    return false;
}

// A watch: "TARGET.PROPERTY.PATH" (the target ends at the first dot after its last slash), or
// {"watch": "TARGET.PROPERTY.PATH", "every": N, "class": CLASS (of a spawned target)}.
bool ReadWatch(FContentReader& Reader, const FJsonNode& Node, const FInputScriptScope& Scope,
               const std::vector<std::string>& Maps, FWatch& Out)
{
    // Both forms of a watch end up as one text node, so the rest of the function, error positions
    // included, does not care which was used. Without "every" the period keeps its default of 1.
    FJsonNode TextNode = Node;
    if (Node->is_object())
    {
        if (!Reader.ExpectObject(Node, {"watch", "every", "class"}) || !Reader.Require(Node, "watch"))
        {
            return false;
        }
        TextNode = Node["watch"];
        if (Node.Has("every"))
        {
            int64_t Period = 1;
            if (!Reader.ReadInteger(Node["every"], 1, MaxFrame, Period))
            {
                return false;
            }
            Out.Period = int32(Period);
        }
    }
    if (!Reader.ReadString(TextNode, Out.Text))
    {
        return false;
    }
    const std::string_view Text = Out.Text;
    const size_t Slash = Text.rfind('/');
    // The search starts at the last slash so that dots earlier in a path do not end the target.
    // "@pawn.LifeComponent.hp" has no slash and its first dot is at index 5, giving the target
    // "@pawn" and the path "LifeComponent.hp". "@subsystem/Scores.Best" gives "@subsystem/Scores"
    // and "Best".
    const size_t Dot = Text.find('.', Slash == std::string_view::npos ? 0 : Slash);
    if (Dot == std::string_view::npos || Dot + 1 >= Text.size())
    {
        return Reader.Fail(TextNode, "a watch is TARGET.PROPERTY (\"@pawn.LifeComponent.hp\"), got " + Quote(Text));
    }
    const std::string_view TargetText = Text.substr(0, Dot);
    if (Node->is_object() && Node.Has("class"))
    {
        // 9 is the length of "@spawned/". The target is filled in by hand in this branch because
        // ReadTargetText has no way to take a class node.
        if (TargetText.substr(0, 9) != "@spawned/")
        {
            return Reader.Fail(Node["class"], "only a spawned actor's watch takes a \"class\"");
        }
        Out.Target = FScriptTarget();
        Out.Target.Kind = FScriptTarget::EKind::Spawned;
        Out.Target.Name = FName(std::string(TargetText.substr(9)));
        const FJsonNode ClassNode = Node["class"];
        if (!ReadSpawnedClass(Reader, TextNode, Scope, TargetText.substr(9), &ClassNode, Out.Target))
        {
            return false;
        }
    }
    else
    {
        // A map actor may be one of any map the script plays.
        bool bFound = false;
        // Maps must not be empty, or the target would go on without a class; both callers put the
        // first map in it. The first map that has the actor wins, and the property path is then
        // checked against that actor's class.
        for (size_t I = 0; I < Maps.size() && !bFound; ++I)
        {
            // A reader of its own keeps a failed attempt from leaving an error in Reader when a
            // later map succeeds.
            FContentReader Probe;
            bFound = ReadTargetText(Probe, TextNode, Scope, Maps[I], TargetText, Out.Target);
            // Only a map actor is worth trying in the next map; other kinds report their error at
            // once. With two maps, "Door" missing from the first is tried in the second, and if it
            // is missing there too, the error names the second map.
            if (!bFound && (Out.Target.Kind != FScriptTarget::EKind::MapActor || I + 1 == Maps.size()))
            {
                return Reader.SetError(Probe.GetError());
            }
        }
    }
    return ReadPropertyPath(Reader, TextNode, Text.substr(Dot + 1), Out.Target.Class, EContentAccess::Inspect,
                            Out.Path);
}
// Adds a spawned target's name unless the list has it already, which keeps the names unique and in
// the order they were first noted. Targets of other kinds are ignored.
void NoteSpawnedName(const FScriptTarget& Target, FInputScript& Out)
{
    if (Target.Kind == FScriptTarget::EKind::Spawned &&
        std::find(Out.SpawnedNames.begin(), Out.SpawnedNames.end(), Target.Name) == Out.SpawnedNames.end())
    {
        Out.SpawnedNames.push_back(Target.Name);
    }
}
} // namespace

// Follows the same order of tests as ReadTargetText but needs no scope and reports nothing. An
// unknown name starting with "@" therefore becomes a map actor of that name instead of an error.
FScriptTarget FScriptTarget::FromText(std::string_view Text)
{
    FScriptTarget Target;
    for (const FTargetPrefix& Prefix : TargetPrefixes)
    {
        if (Text.substr(0, Prefix.Prefix.size()) == Prefix.Prefix)
        {
            const std::string_view Rest = Text.substr(Prefix.Prefix.size());
            Target.Kind = Prefix.Kind;
            std::string Why;
            const UClass* Class = Prefix.Kind == EKind::Spawned ? nullptr : ContentNames::FindClass(Rest, Why);
            // A class of the wrong kind is dropped just like an unknown one, so a Class that is
            // set on a subsystem target has passed the same test as in ReadTargetText.
            Target.Class = Class && IsSubsystemOfKind(Class, Prefix.Kind) ? Class : nullptr;
            Target.Name = Prefix.Kind == EKind::Spawned ? FName(std::string(Rest)) : FName();
            return Target;
        }
    }
    Target.Kind = Text == "@pawn"                        ? EKind::Pawn
                  : Text == "@controller"                ? EKind::Controller
                  : Text == "@gamemode"                  ? EKind::GameMode
                  : !Text.empty() && Text.front() == '/' ? EKind::Asset
                                                         : EKind::MapActor;
    Target.Name = FName(std::string(Text));
    return Target;
}

std::string FScriptTarget::Describe() const
{
    std::string Text;
    AppendDescription(Text);
    return Text;
}

// Player targets are written from their kind alone. A subsystem is written with its class's own
// name, not with the text it was read from, and without a class it ends in "None", as in
// "@world-subsystem/None".
void FScriptTarget::AppendDescription(std::string& Out) const
{
    switch (Kind)
    {
    case EKind::MapActor:
    case EKind::Asset: Out += Name.ToString(); return;
    case EKind::Pawn: Out += "@pawn"; return;
    case EKind::Controller: Out += "@controller"; return;
    case EKind::GameMode: Out += "@gamemode"; return;
    case EKind::Spawned:
        Out += "@spawned/";
        Out += Name.ToString();
        return;
    case EKind::Subsystem:
    case EKind::LocalSubsystem:
    case EKind::WorldSubsystem:
        for (const FTargetPrefix& Prefix : TargetPrefixes)
        {
            if (Prefix.Kind == Kind)
            {
                Out += Prefix.Prefix;
                Out += Class ? Class->GetName() : std::string_view("None");
                return;
            }
        }
    }
}

namespace InputScriptReader
{
// Works in two passes: the first reads just the frames and sorts the entries, the second reads
// them fully in that order. Out is reset at the start and filled as reading goes on, so after a
// failure it holds an incomplete script and should not be used.
bool ReadInputScript(FContentReader& Reader, const FJsonNode& Root, const FInputScriptScope& Scope, FInputScript& Out)
{
    Out = FInputScript();
    Out.File = Root.GetFile();
    if (!Reader.ExpectObject(Root, {"frames", "events", "watches"}) || !Reader.Require(Root, "events"))
    {
        return false;
    }
    if (Root.Has("frames"))
    {
        int64_t Frames = 0;
        if (!Reader.ReadInteger(Root["frames"], 0, MaxFrame, Frames))
        {
            return false;
        }
        Out.Frames = int32(Frames);
    }
    const FJsonNode Events = Root["events"];
    if (!Reader.ExpectArray(Events))
    {
        return false;
    }
    // Entries are checked in the order they happen, so that actor names are looked up in the map open then.
    std::vector<std::pair<int32, uint32>> Order(Events.Size()); // (frame, entry)
    for (size_t I = 0; I < Order.size(); ++I)
    {
        const FJsonNode Node = Events[I];
        if (!Node->is_object())
        {
            return Reader.Fail(Node, "expected an object, got " + Node.DescribeType());
        }
        FInputScriptEvent Probe;
        if (!ReadFrames(Reader, Node, Probe))
        {
            return false;
        }
        // A range is placed by its first frame; its last frame has no part in the order.
        Order[I] = {Probe.Frame, uint32(I)};
    }
    // The sort has to be stable so that entries of the same frame stay in file order. Entries 0, 1
    // and 2 at frames 5, 2 and 5 are read as 1, 0, 2.
    std::stable_sort(Order.begin(), Order.end(), [](const auto& A, const auto& B) { return A.first < B.first; });

    std::string Map = Scope.FirstMap;
    std::vector<std::string> Maps = {Map}; // every map the script plays, in order
    std::string NextMap;
    int32 NextMapFrame = 0;
    // The calls whose results are kept, by name: the function as the script's checks saw it.
    std::unordered_map<std::string, const UFunction*> Kept;
    Out.Events.reserve(Order.size());
    for (const auto& [EventFrame, Entry] : Order)
    {
        const FJsonNode Node = Events[Entry];
        FInputScriptEvent Event;
        // This is the position in the file, not in the sorted order, so that a message at run time
        // points at the right entry.
        Event.Entry = Entry;
        if (!ReadFrames(Reader, Node, Event))
        {
            return false;
        }
        // A map opened at a frame is there from the next frame on.
        if (!NextMap.empty() && Event.Frame > NextMapFrame)
        {
            // After an open at frame 90, another entry at frame 90 is still checked against the
            // old map and one at frame 91 against the new one. One pending map is enough, because
            // the entries are sorted: any entry of a later frame applies it before it can set
            // another.
            Map = NextMap;
            NextMap.clear();
        }
        const bool bRange = Node.Has("frames");
        if (Node.Has("press") || Node.Has("release"))
        {
            const bool bPress = Node.Has("press");
            // The allowed keys below list just "frame" and the one key action, so a range or a
            // press together with a release does not belong in such an entry.
            Event.Kind = bPress ? FInputScriptEvent::EKind::Press : FInputScriptEvent::EKind::Release;
            if (!Reader.ExpectObject(Node, {"frame", bPress ? "press" : "release"}) ||
                !ReadKey(Reader, Node[bPress ? "press" : "release"], false, Event.Key))
            {
                return false;
            }
        }
        else if (Node.Has("axis"))
        {
            Event.Kind = FInputScriptEvent::EKind::Axis;
            double Value = 0;
            if (!Reader.ExpectObject(Node, {bRange ? "frames" : "frame", "axis", "value"}) ||
                !ReadKey(Reader, Node["axis"], true, Event.Key) || !Reader.Require(Node, "value") ||
                !Reader.ReadNumber(Node["value"], -FLT_MAX, FLT_MAX, Value))
            {
                return false;
            }
            // The bounds of ±FLT_MAX given to ReadNumber keep the value within a float's range, so
            // this cast can lose precision but not overflow.
            Event.Value = float(Value);
        }
        else if (Node.Has("open"))
        {
            Event.Kind = FInputScriptEvent::EKind::OpenMap;
            std::string MapName;
            if (!Reader.ExpectObject(Node, {"frame", "open"}) || !Reader.ReadString(Node["open"], MapName))
            {
                return false;
            }
            if (!Scope.HasMap || !Scope.HasMap(MapName))
            {
                return Reader.Fail(Node["open"], "unknown map " + Quote(MapName));
            }
            Event.Map = FName(MapName);
            // If two entries open a map at the same frame, the later one in the file replaces the
            // earlier here, and later names are checked against it.
            NextMap = MapName;
            NextMapFrame = Event.Frame;
            // Collects each map once for the watches, which are read after all events and may name
            // an actor from any of these maps.
            if (std::find(Maps.begin(), Maps.end(), MapName) == Maps.end())
            {
                Maps.push_back(MapName);
            }
        }
        else if (Node.Has("set") || Node.Has("call") || Node.Has("raise") || Node.Has("trace"))
        {
            Event.Kind = FInputScriptEvent::EKind::Action;
            if (bRange)
            {
                return Reader.Fail(Node["frames"], "an action happens at one \"frame\"");
            }
            // The target is read before the action's body because its class is what the body and
            // its values are checked against.
            if (!Reader.Require(Node, "actor") || !ReadActionTarget(Reader, Node["actor"], Scope, Map, Event.Target))
            {
                return false;
            }
            FInputScriptAction Action;
            std::string As;
            if (!Reader.ReadOptionalString(Node, "as", As))
            {
                return false;
            }
            if (!As.empty() && !Node.Has("call"))
            {
                return Reader.Fail(Node["as"], "only a \"call\" keeps its result \"as\" a name");
            }
            FValueScope Values;
            Values.SelfClass = Event.Target.Class;
            // Resolves an actor named inside a value. The separate reader turns a miss into a null
            // result instead of an error in Reader. As a side effect, a name that resolves is
            // recorded in ValueTargets, once however often it is used. The lambda holds locals of
            // this iteration by reference, so Values must not outlive it.
            Values.FindActorClass = [&](std::string_view Name) -> const UClass*
            {
                FContentReader Probe;
                FScriptTarget Found;
                if (!ReadTargetText(Probe, Node, Scope, Map, Name, Found))
                {
                    return nullptr;
                }
                Out.ValueTargets.try_emplace(FName(Name), FScriptTarget::FromText(Name));
                return Found.Class;
            };
            // Finds the property behind a kept result by searching the parameters of the call that
            // was stored under that name. An empty Param asks for the return value, otherwise for
            // an out-parameter of that name.
            Values.FindResult = [&Kept](std::string_view Result, std::string_view Param,
                                        std::string& OutWhy) -> const FProperty*
            {
                const auto Found = Kept.find(std::string(Result));
                if (Found == Kept.end())
                {
                    OutWhy = "no earlier call keeps its result as " + Quote(Result);
                    return nullptr;
                }
                for (const FProperty* P : Found->second->GetParams())
                {
                    const bool bResult = P->HasAnyPropertyFlags(CPF_ReturnParm);
                    // A const parameter is an input even when it carries the out flag, so it is
                    // not offered as a result. The test below also excludes the return value,
                    // which is reached by leaving the parameter name empty.
                    const bool bOut = P->HasAnyPropertyFlags(CPF_OutParm) && !P->HasAnyPropertyFlags(CPF_ConstParm);
                    if (Param.empty() ? bResult : (bOut && !bResult && P->GetName() == Param))
                    {
                        if (HoldsInnerObjects(*P))
                        {
                            OutWhy = Quote(P->GetName()) + " holds object references inside a " + P->GetCPPType() +
                                     ", which cannot be kept";
                            return nullptr;
                        }
                        return P;
                    }
                }
                OutWhy = Found->second->GetName() +
                         (Param.empty() ? std::string(" returns nothing") : " has no out-parameter " + Quote(Param));
                return nullptr;
            };
            if (!ReadContentAction(Reader, Node, Event.Target.Class, Values, {"frame", "actor", "as"}, Action.Action))
            {
                return false;
            }
            // Stored after the body has been read, so a call cannot refer to its own result, and
            // before the action is moved away below. A name used again stands for the latest call
            // from then on.
            if (!As.empty())
            {
                Action.ResultName = FName(As);
                Kept[As] = Action.Action.GetSignature();
            }
            NoteSpawnedName(Event.Target, Out);
            // The index is taken before the push, when the size equals the position the action is
            // about to get.
            Event.ActionIndex = int32(Out.Actions.size());
            Out.Actions.push_back(std::move(Action));
        }
        else
        {
            return Reader.Fail(Node, "an entry has one of \"press\", \"release\", \"axis\", \"set\", \"call\", "
                                     "\"raise\", \"trace\" or \"open\"");
        }
        // Events are appended in sorted order, which is what gives the script its order by frame
        // and then by file position.
        Out.Events.push_back(std::move(Event));
    }
    if (Root.Has("watches"))
    {
        const FJsonNode Watches = Root["watches"];
        if (!Reader.ExpectArray(Watches))
        {
            return false;
        }
        for (size_t I = 0; I < Watches.Size(); ++I)
        {
            FWatch Watch;
            if (!ReadWatch(Reader, Watches[I], Scope, Maps, Watch))
            {
                return false;
            }
            NoteSpawnedName(Watch.Target, Out);
            Out.Watches.push_back(std::move(Watch));
        }
    }
    Out.Events.shrink_to_fit();
    Out.Actions.shrink_to_fit();
    return true;
}

// The lookups hold Pack by reference, so the pack must outlive the scope.
FInputScriptScope MakeScope(const FContentPack& Pack, const std::string& FirstMap)
{
    FInputScriptScope Scope;
    Scope.FirstMap = FirstMap;
    Scope.HasMap = [&Pack](std::string_view Name) { return Pack.HasMap(Name); };
    Scope.FindActorClass = [&Pack](std::string_view Map, std::string_view Name)
    { return Pack.FindMapActorClass(Map, Name); };
    Scope.FindClassByObjectName = [&Pack](std::string_view Name) -> const UClass*
    {
        // Classes of the pack are compared by exact name first and so win over a class that the
        // general lookup would find under the same name. The reason for a failed lookup is
        // dropped, since ReadSpawnedClass writes its own message.
        for (const UClass* Class : Pack.GetClasses())
        {
            if (Class->GetName() == Name)
            {
                return Class;
            }
        }
        std::string Why;
        return ContentNames::FindClass(Name, Why);
    };
    return Scope;
}

// OutError is written only on failure.
bool ReadInputScript(const FContentPack& Pack, const FJsonFile& File, const std::string& FirstMap, FInputScript& Out,
                     FContentError& OutError)
{
    FContentReader Reader;
    if (!ReadInputScript(Reader, FJsonNode(File), MakeScope(Pack, FirstMap), Out))
    {
        OutError = Reader.GetError();
        return false;
    }
    return true;
}

bool LoadInputScript(const FContentPack& Pack, const std::string& Path, const std::string& FirstMap, FInputScript& Out,
                     FContentError& OutError)
{
    FJsonFile File;
    // A file that cannot be loaded stops here, before Out is reset, so Out keeps its earlier
    // contents in that case.
    return LoadJsonFile(Path, Path, File, OutError) && ReadInputScript(Pack, File, FirstMap, Out, OutError);
}

// Wraps the option's text in a small JSON document of the same shape as a script's object form, so
// that ReadWatch does all the checking. It has to run after the script is read, because reading a
// script resets Out and because the opened maps are taken from its events. On failure Out is
// unchanged.
bool ReadWatchOption(const FContentPack& Pack, const std::string& Option, const std::string& Text,
                     const std::string& FirstMap, FInputScript& Out, FContentError& OutError)
{
    // "TARGET.PATH:PERIOD": the period is the part after the last colon, when it is a number.
    FJsonFile File;
    File.Name = Option + " " + Quote(Text);
    const size_t Colon = Text.rfind(':');
    // "@pawn.LifeComponent.hp:10" is split into the watch and a period of 10. When something other
    // than digits, or nothing, follows the last colon, the whole text is taken as the watch.
    const bool bPeriod = Colon != std::string::npos && Colon + 1 < Text.size() &&
                         Text.find_first_not_of("0123456789", Colon + 1) == std::string::npos;
    File.Document = FJson::object();
    File.Document["watch"] = bPeriod ? Text.substr(0, Colon) : Text;
    if (bPeriod)
    {
        // Cutting the number to 12 digits keeps std::stoll from throwing on a very long one. A
        // longer number without leading zeros still gives at least 100000000000, which is above
        // MaxFrame, so ReadWatch refuses it.
        File.Document["every"] = std::stoll(Text.substr(Colon + 1, 12));
    }
    FContentReader Reader;
    FWatch Watch;
    std::vector<std::string> Maps = {FirstMap};
    for (const FInputScriptEvent& Event : Out.Events)
    {
        if (Event.Kind == FInputScriptEvent::EKind::OpenMap &&
            std::find(Maps.begin(), Maps.end(), Event.Map.ToString()) == Maps.end())
        {
            Maps.push_back(Event.Map.ToString());
        }
    }
    if (!ReadWatch(Reader, FJsonNode(File), MakeScope(Pack, FirstMap), Maps, Watch))
    {
        OutError = Reader.GetError();
        // The pointer would lead into the document built above, which the user never wrote; the
        // name set on File already quotes the option.
        OutError.Pointer.clear();
        return false;
    }
    NoteSpawnedName(Watch.Target, Out);
    Out.Watches.push_back(std::move(Watch));
    return true;
}
} // namespace InputScriptReader
