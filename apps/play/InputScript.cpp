#include "play/InputScript.h"

#include "content/json/ContentPack.h"
#include "framework/InputKeys.h"

#include <algorithm>
#include <cfloat>

namespace
{
constexpr int64_t MaxFrame = 100000000;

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

bool ReadFrames(FContentReader& Reader, const FJsonNode& Node, FInputScriptEvent& Out)
{
    const bool bRange = Node.Has("frames");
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
    if (!Reader.ReadInteger(Range[0], 1, MaxFrame, First) || !Reader.ReadInteger(Range[1], First, MaxFrame, Last))
    {
        return false;
    }
    Out.Frame = int32(First);
    Out.LastFrame = int32(Last);
    return true;
}
} // namespace

namespace InputScriptReader
{
bool ReadInputScript(FContentReader& Reader, const FJsonNode& Root, const FInputScriptScope& Scope, FInputScript& Out)
{
    Out = FInputScript();
    Out.File = Root.GetFile();
    if (!Reader.ExpectObject(Root, {"frames", "events"}) || !Reader.Require(Root, "events"))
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
    std::vector<size_t> Order(Events.Size());
    for (size_t I = 0; I < Order.size(); ++I)
    {
        Order[I] = I;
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
    }
    auto FrameOf = [&](size_t I)
    {
        const FJsonNode Node = Events[I];
        return Node.Has("frame") ? Node["frame"]->get<int64_t>() : Node["frames"][0]->get<int64_t>();
    };
    std::stable_sort(Order.begin(), Order.end(), [&](size_t A, size_t B) { return FrameOf(A) < FrameOf(B); });

    std::string Map = Scope.FirstMap;
    std::string NextMap;
    int32 NextMapFrame = 0;
    for (size_t I : Order)
    {
        const FJsonNode Node = Events[I];
        FInputScriptEvent Event;
        Event.Pointer = Node.GetPointer();
        if (!ReadFrames(Reader, Node, Event))
        {
            return false;
        }
        // A map opened at a frame is there from the next frame on.
        if (!NextMap.empty() && Event.Frame > NextMapFrame)
        {
            Map = NextMap;
            NextMap.clear();
        }
        const bool bRange = Node.Has("frames");
        if (Node.Has("press") || Node.Has("release"))
        {
            const bool bPress = Node.Has("press");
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
            Event.Value = float(Value);
        }
        else if (Node.Has("open"))
        {
            Event.Kind = FInputScriptEvent::EKind::OpenMap;
            if (!Reader.ExpectObject(Node, {"frame", "open"}) || !Reader.ReadString(Node["open"], Event.Map))
            {
                return false;
            }
            if (!Scope.HasMap || !Scope.HasMap(Event.Map))
            {
                return Reader.Fail(Node["open"], "unknown map " + Quote(Event.Map));
            }
            NextMap = Event.Map;
            NextMapFrame = Event.Frame;
        }
        else if (Node.Has("set") || Node.Has("call") || Node.Has("raise") || Node.Has("trace"))
        {
            Event.Kind = FInputScriptEvent::EKind::Action;
            if (bRange)
            {
                return Reader.Fail(Node["frames"], "an action happens at one \"frame\"");
            }
            if (!Reader.Require(Node, "actor") || !Reader.ReadString(Node["actor"], Event.Actor))
            {
                return false;
            }
            const UClass* ActorClass = Scope.FindActorClass ? Scope.FindActorClass(Map, Event.Actor) : nullptr;
            if (!ActorClass)
            {
                return Reader.Fail(Node["actor"], "no actor named " + Quote(Event.Actor) + " in map " + Quote(Map));
            }
            FValueScope Values;
            Values.SelfClass = ActorClass;
            Values.FindActorClass = [&Scope, &Map](std::string_view Name) { return Scope.FindActorClass(Map, Name); };
            if (!ReadContentAction(Reader, Node, ActorClass, Values, {"frame", "actor"}, Event.Action))
            {
                return false;
            }
        }
        else
        {
            return Reader.Fail(Node, "an entry has one of \"press\", \"release\", \"axis\", \"set\", \"call\", "
                                     "\"raise\", \"trace\" or \"open\"");
        }
        Out.Events.push_back(std::move(Event));
    }
    return true;
}

bool ReadInputScript(const FContentPack& Pack, const FJsonFile& File, const std::string& FirstMap, FInputScript& Out,
                     FContentError& OutError)
{
    FInputScriptScope Scope;
    Scope.FirstMap = FirstMap;
    Scope.HasMap = [&Pack](std::string_view Name) { return Pack.HasMap(Name); };
    Scope.FindActorClass = [&Pack](std::string_view Map, std::string_view Name)
    { return Pack.FindMapActorClass(Map, Name); };
    FContentReader Reader;
    if (!ReadInputScript(Reader, FJsonNode(File), Scope, Out))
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
    return LoadJsonFile(Path, Path, File, OutError) && ReadInputScript(Pack, File, FirstMap, Out, OutError);
}
} // namespace InputScriptReader
