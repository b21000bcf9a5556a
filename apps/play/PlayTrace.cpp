/*
 * Writes what happens in a play session as a stream of JSON objects, one per line. Attach
 * registers the trace as observer, playback backend, print sink, log sink and receiver of the
 * session's callbacks; the destructor undoes this. A handler opens a line with BeginLine, adds
 * fields through Key, and closes it with EndLine, which counts and writes it. Watch lines are
 * gathered in a buffer of their own and flushed before any other line, so the output keeps its
 * order. WriteSummary puts the state of the world and the subsystems into one last document.
 */
#include "play/PlayTrace.h"

#include "content/json/ContentActions.h"
#include "content/json/ContentNames.h"
#include "content/json/ContentPack.h"
#include "framework/Actor.h"
#include "framework/ActorComponent.h"
#include "framework/PrimitiveComponent.h"
#include "framework/World.h"
#include "framework/WorldSubsystem.h"
#include "gameframework/GameInstance.h"
#include "gameframework/GameInstanceSubsystem.h"
#include "gameframework/LocalPlayer.h"
#include "gameframework/PlayerController.h"
#include "object/Delegate.h"
#include "object/ObjectRegistry.h"
#include "play/PlaySession.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace
{
// A null field or one without a package counts as outside. Names are compared whole, so a package
// does not stand for those below it.
bool IsInPackages(const UField* Field, const std::vector<std::string>& Packages)
{
    const UPackage* Package = Field ? Field->GetPackage() : nullptr;
    return Package && std::find(Packages.begin(), Packages.end(), Package->GetName()) != Packages.end();
}

const char* ScriptVerb(const FContentAction& Action)
{
    switch (Action.GetKind())
    {
    case FContentAction::EKind::Set: return "set";
    case FContentAction::EKind::Call: return "call";
    case FContentAction::EKind::Raise: return "raise";
    case FContentAction::EKind::Trace: return "trace";
    }
    return "";
}

// Starts a field of a line: ,"Name":
std::string& Key(std::string& Line, const char* Name)
{
    // The comma comes first, so a line must already hold a field, as AppendLineStart sees to. Name
    // goes in unescaped and must need no escaping.
    Line += ",\"";
    Line += Name;
    Line += "\":";
    return Line;
}

// Object's name from Actor, which holds it, down: "Actor.Component".
void AppendPathFrom(std::string& Out, const UObject* Actor, const UObject* Object)
{
    // Climbs the outers up to the actor and writes the names on the way back, so the outermost
    // comes first: a Mesh in Door_1 gives "Door_1.Mesh". Actor must be on Object's chain of
    // outers, or the climb would run past its end.
    if (Object != Actor)
    {
        AppendPathFrom(Out, Actor, Object->GetOuter());
        Out += '.';
    }
    Out += Object->GetName();
}

// The name ContentNames::GetCppName gives Class, quoted.
void AppendQuotedCppName(std::string& Out, const UClass* Class)
{
    ReflectedJson::AppendQuoted(Out, [Class](std::string& Text) { ContentNames::AppendCppName(Text, Class); });
}

// The parameter of Function named Name, as AppendParams writes it: null when there is none or no block.
void AppendParam(std::string& Out, const UFunction& Function, const void* Parms, FName Name,
                 const ReflectedJson::FObjectNamer& Namer)
{
    for (const FProperty* Param : Function.GetParams())
    {
        // The return value is left out, so a result that shares the name cannot be taken for the
        // parameter.
        if (Parms && Param->GetFName() == Name && !Param->HasAnyPropertyFlags(CPF_ReturnParm))
        {
            ReflectedJson::AppendValue(Out, *Param, Param->ContainerPtrToValuePtr(Parms), Namer);
            return;
        }
    }
    // The caller has already written the key, so a value has to follow for the line to stay valid
    // JSON.
    Out += "null";
}
} // namespace

FPlayTrace::FPlayTrace(std::ostream& InOut, const FContentPack& InPack) : Out(InOut), Pack(InPack)
{
    // Captures this, so the trace must stay at its address as long as the namer is used.
    Namer = [this](std::string& Text, const UObject* Object) { AppendNameOf(Text, Object); };
}

FPlayTrace::~FPlayTrace()
{
    // Watch lines still in the buffer would be lost otherwise.
    FlushWatchLines();
    if (bAttached)
    {
        ObjectObservers::Remove(this);
        WorldObservers::Remove(this);
        // Gives the log back to the sink that was there before Attach. Where sinks are stacked,
        // they have to be taken down in the reverse order.
        Log::SetSink(std::move(PreviousLogSink));
        // The session is reached through a plain pointer here, so it must outlive an attached
        // trace. Its callbacks and the sinks on the game instance point to this object and have to
        // be cleared before it goes.
        if (Session)
        {
            Session->OnScriptEvent = nullptr;
            Session->OnWatch = nullptr;
            Session->OnWatchesRead = nullptr;
            if (UGameInstance* GameInstance = Session->GetGameInstance())
            {
                GameInstance->SetPlaybackBackend(nullptr);
                GameInstance->SetPrintSink(nullptr);
            }
        }
    }
}

// Call this once per trace: a second call would take the trace's own log sink for the previous
// one, and the destructor would then put that back.
void FPlayTrace::Attach(FPlaySession& InSession)
{
    Session = &InSession;
    bAttached = true;
    ObjectObservers::Add(this);
    WorldObservers::Add(this);
    UGameInstance* GameInstance = Session->GetGameInstance();
    // As playback backend, the trace receives each record in Record, which also passes it on to
    // the game instance's own recorder.
    GameInstance->SetPlaybackBackend(this);
    GameInstance->SetPrintSink(
        [this](UObject* Self, const std::string& Text)
        {
            std::string& Line = BeginLine("print");
            AppendName(Key(Line, "object"), Self);
            ReflectedJson::AppendString(Key(Line, "text"), Text);
            EndLine("print");
        });
    Session->OnScriptEvent = [this](const FInputScriptEvent& Event, UObject* Target, const FScriptCall* Call)
    { OnScriptEvent(Event, Target, Call); };
    Session->OnWatch = [this](const FWatch& Watch, size_t Index, const FProperty* Property, const void* Value)
    { WriteWatch(Watch, Index, Property, Value); };
    Session->OnWatchesRead = [this] { FlushWatchLines(); };
    PreviousLogSink = Log::SetSink(
        [this](const FLogCategory& Category, ELogVerbosity Verbosity, std::string_view Message)
        {
            std::string& Line = BeginLine("log");
            ReflectedJson::AppendString(Key(Line, "category"), Category.Name.ToString());
            ReflectedJson::AppendString(Key(Line, "verbosity"), Log::GetVerbosityName(Verbosity));
            ReflectedJson::AppendString(Key(Line, "text"), Message);
            EndLine("log");
        });
}

// Leaves the object open for more fields, for example {"frame":12,"time":0.2,"type":"spawn".
// Without a session the frame is 0, and without a world the time is 0.
void FPlayTrace::AppendLineStart(std::string& Line, const char* Type) const
{
    const UWorld* World = Session ? Session->GetWorld() : nullptr;
    Line += "{\"frame\":";
    ReflectedJson::AppendInteger(Line, Session ? Session->GetFrame() : 0);
    Line += ",\"time\":";
    ReflectedJson::AppendRounded(Line, World ? World->GetTimeSeconds() : 0.0);
    Line += ",\"type\":";
    ReflectedJson::AppendString(Line, Type);
}

std::string& FPlayTrace::BeginLine(const char* Type)
{
    // A line written while another is being made (the log, from what the other line reads) gets its own buffer.
    if (OpenLines == Lines.size())
    {
        Lines.emplace_back();
    }
    // OpenLines is the depth of nesting. If a log message arrives while an event line is being
    // built, the event has buffer 0 and the log takes buffer 1; the log line is finished and
    // written first. The outer line's reference is still in use when Lines grows, so Lines must be
    // a container whose growth leaves references valid.
    std::string& Line = Lines[OpenLines++];
    Line.clear();
    AppendLineStart(Line, Type);
    return Line;
}

void FPlayTrace::EndLine(const char* Type)
{
    // Closes the line opened last, so each BeginLine needs one EndLine, in reverse order of
    // opening.
    std::string& Line = Lines[--OpenLines];
    Line += "}\n";
    // Watch lines gathered so far are older than this line and must reach the stream ahead of it.
    FlushWatchLines();
    Out.write(Line.data(), std::streamsize(Line.size()));
    ++Counts[Type];
}

void FPlayTrace::AppendName(std::string& Line, const UObject* Object) const
{
    ReflectedJson::AppendQuoted(Line, [this, Object](std::string& Text) { AppendNameOf(Text, Object); });
}

// Writes a bare JSON null for no object, where AppendName would write the string "None".
void FPlayTrace::AppendNameOrNull(std::string& Line, const UObject* Object) const
{
    if (Object)
    {
        AppendName(Line, Object);
    }
    else
    {
        Line += "null";
    }
}

// For fields already built as a document, which must be a JSON object, since its keys are read.
void FPlayTrace::Write(const char* Type, const FJson& Fields)
{
    std::string& Line = BeginLine(Type);
    for (auto It = Fields.begin(); It != Fields.end(); ++It)
    {
        Line += ',';
        ReflectedJson::AppendString(Line, It.key());
        Line += ':';
        // An indent of -1 keeps the value on one line, which the one-object-per-line format needs.
        // Invalid UTF-8 is replaced, where the default handler would throw.
        Line += It.value().dump(-1, ' ', false, FJson::error_handler_t::replace);
    }
    EndLine(Type);
}

// Reuses text at three levels: the line start is shared by watches with the same frame and time,
// the quoted name is made once per watch, and the value's text is kept as long as its bytes do not
// change. Index must stand for the same watch throughout, as the name is not checked again.
void FPlayTrace::WriteWatch(const FWatch& Watch, size_t Index, const FProperty* Property, const void* Value)
{
    // Written as Write would write it, without building the line as a document: watches may be many per frame.
    const int32 Frame = Session ? Session->GetFrame() : 0;
    const UWorld* World = Session ? Session->GetWorld() : nullptr;
    const double Time = World ? World->GetTimeSeconds() : 0.0;
    // The times are compared bit by bit, so any difference at all gives a new start, and a NaN
    // equals itself instead of forcing a rebuild for each watch.
    if (Frame != WatchLineStartFrame || std::bit_cast<uint64>(Time) != std::bit_cast<uint64>(WatchLineStartTime))
    {
        WatchLineStartFrame = Frame;
        WatchLineStartTime = Time;
        WatchLineStart.clear();
        AppendLineStart(WatchLineStart, "watch");
        WatchLineStart += ",\"watch\":";
    }
    if (Index >= WatchTexts.size())
    {
        WatchTexts.resize(Index + 1);
    }
    FWatchText& Text = WatchTexts[Index];
    // Empty means not made yet: once made, the text holds at least its quotes.
    if (Text.Name.empty())
    {
        ReflectedJson::AppendString(Text.Name, Watch.Text);
    }
    WatchLines += WatchLineStart;
    const size_t Size = Property ? ReflectedJson::PlainValueSize(*Property) : 0;
    // A size of 0 marks a property whose value cannot be judged by its bytes, and a value larger
    // than the Bytes buffer cannot be remembered. An absent value has no property and goes to the
    // other branch, where its text can be kept too.
    if (Property && (Size == 0 || Size > Text.Bytes.size()))
    {
        // The text of strings, names, objects and containers is more than their bytes: written afresh each time.
        WatchLines += Text.Name;
        WatchLines += ",\"value\":";
        ReflectedJson::AppendValue(WatchLines, *Property, Value, Namer);
        WatchLines += "}\n";
    }
    else
    {
        // The text is made anew on the first use, when the property differs, which includes a
        // change between present and absent, and when the bytes differ. The test of Property
        // guards memcmp, as Value is null when the property is. A float that stays at 1.0 for ten
        // readings is formatted once and copied ten times.
        if (!Text.bWritten || Text.Property != Property ||
            (Property && std::memcmp(Text.Bytes.data(), Value, Size) != 0))
        {
            Text.bWritten = true;
            Text.Property = Property;
            Text.Rest.assign(Text.Name);
            if (Property)
            {
                std::memcpy(Text.Bytes.data(), Value, Size);
                Text.Rest += ",\"value\":";
                ReflectedJson::AppendValue(Text.Rest, *Property, Value, Namer);
            }
            else
            {
                Text.Rest += ",\"absent\":true";
            }
            Text.Rest += "}\n";
        }
        WatchLines += Text.Rest;
    }
    if (!WatchCount)
    {
        // Saves looking the count up by its key for each watch line. The pointer is kept, so
        // Counts must be a map whose elements stay in place as others are added.
        WatchCount = &Counts["watch"];
    }
    ++*WatchCount;
}

// Called by EndLine, at the end of the frame's watches and on destruction. With nothing gathered
// it does not touch the stream.
void FPlayTrace::FlushWatchLines()
{
    if (!WatchLines.empty())
    {
        Out.write(WatchLines.data(), std::streamsize(WatchLines.size()));
        WatchLines.clear();
    }
}

// Picks the most telling name there is: "None" for null, the path from the nearest enclosing actor
// for what an actor holds, the pack's path for an asset, and otherwise the plain object name. An
// actor skips the middle steps and gives its own name.
void FPlayTrace::AppendNameOf(std::string& Out, const UObject* Object) const
{
    if (!Object)
    {
        Out += "None";
        return;
    }
    if (!Object->IsA<AActor>())
    {
        // What an actor holds is named from the actor down.
        for (const UObject* Outer = Object->GetOuter(); Outer; Outer = Outer->GetOuter())
        {
            if (Outer->IsA<AActor>())
            {
                AppendPathFrom(Out, Outer, Object);
                return;
            }
        }
        // An empty path means that the pack does not know the object as an asset.
        if (const std::string& Path = Pack.GetAssetPath(Object); !Path.empty())
        {
            Out += Path;
            return;
        }
    }
    Out += Object->GetName();
}

void FPlayTrace::OnProcessEvent(UObject* Object, const UFunction* Function, const void* Parms)
{
    if (!Function->HasAnyFunctionFlags(FUNC_BlueprintEvent))
    {
        return;
    }
    // Engine events without content behind them (ticks, begin play of every actor) are left out.
    const bool bContentBody = static_cast<bool>(Function->ScriptBody);
    // Follows an override up to the function it first came from. The package of the class that
    // declared the event decides below, not that of the class that overrides it.
    const UFunction* Declared = Function;
    while (Declared->GetSuperFunction())
    {
        Declared = Declared->GetSuperFunction();
    }
    // An event with a script body is written wherever it was declared. One without is written only
    // if its first declaration is in a traced package, so a native override of an engine event
    // stays out.
    if (!bContentBody && !IsInPackages(Declared->GetOwnerClass(), TracedPackages))
    {
        return;
    }
    std::string& Line = BeginLine("event");
    AppendName(Key(Line, "object"), Object);
    ReflectedJson::AppendString(Key(Line, "function"), Function->GetName());
    ReflectedJson::AppendParams(Key(Line, "params"), *Function, Parms, Namer);
    EndLine("event");
}

// Finds the owner by address, as the delegate itself is all the caller has: the owner is the
// object whose memory contains it. Only the world's actors and their components are searched. A
// delegate held elsewhere, such as in a subsystem, gives null and leaves OutProperty as it was.
const UObject* FPlayTrace::FindDelegateOwner(const FMulticastScriptDelegate& Delegate,
                                             const FProperty*& OutProperty) const
{
    const UWorld* World = Session ? Session->GetWorld() : nullptr;
    if (!World)
    {
        return nullptr;
    }
    const auto* Address = reinterpret_cast<const uint8*>(&Delegate);
    auto Holds = [&](const UObject* Object) -> bool
    {
        const auto* Start = reinterpret_cast<const uint8*>(Object);
        // A cheap range test first, so that the properties are walked only for an object whose
        // memory spans the address.
        if (Address < Start || Address >= Start + Object->GetClass()->GetPropertiesSize())
        {
            return false;
        }
        // GetOwnProperties is asked at each level, so the walk up the super structs is needed to
        // find a delegate that a base class declares.
        for (const UStruct* Struct = Object->GetClass(); Struct; Struct = Struct->GetSuperStruct())
        {
            for (const auto& Property : Struct->GetOwnProperties())
            {
                // The address must be exactly that of a multicast delegate property. Lying
                // somewhere inside the object is not enough.
                if (Property->GetKind() == EPropertyKind::MulticastInlineDelegate &&
                    Property->ContainerPtrToValuePtr(Object) == Address)
                {
                    OutProperty = Property.get();
                    return true;
                }
            }
        }
        return false;
    };
    for (const AActor* Actor : World->GetActors())
    {
        if (!Actor)
        {
            continue;
        }
        if (Holds(Actor))
        {
            return Actor;
        }
        for (const UActorComponent* Component : Actor->GetComponents())
        {
            if (Component && Holds(Component))
            {
                return Component;
            }
        }
    }
    return nullptr;
}

// Sorts broadcasts by their signature. Destroy, overlap and hit have line types of their own and
// are written whatever the traced packages are; other signatures must belong to one of those
// packages.
void FPlayTrace::OnBroadcast(const FMulticastScriptDelegate& Delegate, const UFunction* Signature, const void* Parms)
{
    if (!Signature)
    {
        return;
    }
    if (Signature == FActorDestroyedSignature::GetSignatureFunction())
    {
        std::string& Line = BeginLine("destroy");
        // The destroyed actor is the first parameter, so the start of the block is read as an
        // object pointer.
        AppendName(Key(Line, "actor"), *static_cast<UObject* const*>(Parms));
        EndLine("destroy");
        return;
    }
    const bool bOverlap = Signature == FComponentBeginOverlapSignature::GetSignatureFunction();
    // Overlap and hit share most of their fields. Their own component goes by a different
    // parameter name in each signature, so the name is chosen to match and the output key is
    // "component" for both.
    if (bOverlap || Signature == FComponentHitSignature::GetSignatureFunction())
    {
        static const FName OverlappedComponent("OverlappedComponent");
        static const FName HitComponent("HitComponent");
        static const FName OtherActor("OtherActor");
        static const FName OtherComp("OtherComp");
        const char* Type = bOverlap ? "overlap" : "hit";
        std::string& Line = BeginLine(Type);
        AppendParam(Key(Line, "component"), *Signature, Parms, bOverlap ? OverlappedComponent : HitComponent, Namer);
        AppendParam(Key(Line, "other"), *Signature, Parms, OtherActor, Namer);
        AppendParam(Key(Line, "otherComponent"), *Signature, Parms, OtherComp, Namer);
        if (!bOverlap)
        {
            // The hit result is taken as the last parameter of the signature, and is read as an
            // FHitResult without a check of its type.
            const FProperty* HitParam = Signature->GetParams().back();
            const auto& Hit = *static_cast<const FHitResult*>(HitParam->ContainerPtrToValuePtr(Parms));
            ReflectedJson::AppendVector(Key(Line, "location"), Hit.ImpactPoint);
            ReflectedJson::AppendVector(Key(Line, "normal"), Hit.ImpactNormal);
        }
        EndLine(Type);
        return;
    }
    if (!IsInPackages(Signature, TracedPackages))
    {
        return;
    }
    const FProperty* Property = nullptr;
    // The search walks the actors of the world, so it is done only after the package test has let
    // the signature through.
    const UObject* Owner = FindDelegateOwner(Delegate, Property);
    const std::string_view FullName = Signature->GetName();
    // OnOpened__DelegateSignature becomes OnOpened. Without the suffix, find gives npos and the
    // whole name is kept.
    const std::string_view SignatureName = FullName.substr(0, FullName.find("__DelegateSignature"));
    std::string& Line = BeginLine("broadcast");
    AppendNameOrNull(Key(Line, "object"), Owner);
    // The property's name is preferred, since several delegates may share one signature. If no
    // owner was found, the signature's name stands in and "object" is null.
    ReflectedJson::AppendString(Key(Line, "delegate"),
                                Property ? std::string_view(Property->GetName()) : SignatureName);
    ReflectedJson::AppendString(Key(Line, "signature"), SignatureName);
    ReflectedJson::AppendParams(Key(Line, "params"), *Signature, Parms, Namer);
    EndLine("broadcast");
}

void FPlayTrace::OnImpulseAtLocation(UPrimitiveComponent* Component, const FVector& Impulse, const FVector& Location)
{
    std::string& Line = BeginLine("impulse");
    AppendName(Key(Line, "component"), Component);
    ReflectedJson::AppendVector(Key(Line, "impulse"), Impulse);
    ReflectedJson::AppendVector(Key(Line, "location"), Location);
    EndLine("impulse");
}

void FPlayTrace::OnActorSpawned(AActor* Actor)
{
    std::string& Line = BeginLine("spawn");
    AppendName(Key(Line, "actor"), Actor);
    AppendQuotedCppName(Key(Line, "class"), Actor->GetClass());
    ReflectedJson::AppendVector(Key(Line, "location"), Actor->GetActorLocation());
    ReflectedJson::AppendRotator(Key(Line, "rotation"), Actor->GetActorRotation());
    // The field is left out when there is no owner, unlike "asset" and "source" in Record, which
    // are written as null.
    if (Actor->GetOwner())
    {
        AppendName(Key(Line, "owner"), Actor->GetOwner());
    }
    EndLine("spawn");
}

int32 FPlayTrace::Record(const FPlaybackRecord& Record)
{
    static const FName Montage("Montage");
    UGameInstance* GameInstance = Session ? Session->GetGameInstance() : nullptr;
    // Recorded before the line is begun, so the line can carry the number that the caller gets
    // back and the two can be matched. Without a game instance the number is 0.
    const int32 Number = GameInstance ? GameInstance->GetPlaybackRecorder().Record(Record) : 0;
    std::string& Line = BeginLine("audio");
    ReflectedJson::AppendString(Key(Line, "kind"), Record.Kind.ToString());
    AppendNameOrNull(Key(Line, "asset"), Record.Asset.Get());
    AppendNameOrNull(Key(Line, "source"), Record.Source.Get());
    ReflectedJson::AppendVector(Key(Line, "location"), Record.Transform.GetLocation());
    if (!Record.Parameter.IsNone())
    {
        ReflectedJson::AppendString(Key(Line, "parameter"), Record.Parameter.ToString());
    }
    // A montage uses the value even when it has no parameter name, so it is written for that kind
    // too.
    if (!Record.Parameter.IsNone() || Record.Kind == Montage)
    {
        ReflectedJson::AppendRounded(Key(Line, "value"), Record.Value);
    }
    // An instance of 0 is taken to mean none, and the field is left out.
    if (Record.Instance != 0)
    {
        ReflectedJson::AppendInteger(Key(Line, "instance"), Record.Instance);
    }
    ReflectedJson::AppendInteger(Key(Line, "record"), Number);
    EndLine("audio");
    return Number;
}

// The session reports an entry after applying it, so lines for what a key press or a call set off
// at once come before the line for the entry itself.
void FPlayTrace::OnScriptEvent(const FInputScriptEvent& Event, UObject* Target, const FScriptCall* Call)
{
    switch (Event.Kind)
    {
    case FInputScriptEvent::EKind::Press:
    case FInputScriptEvent::EKind::Release:
    {
        std::string& Line = BeginLine("input");
        ReflectedJson::AppendString(Key(Line, "key"), Event.Key.ToString());
        ReflectedJson::AppendString(Key(Line, "event"),
                                    Event.Kind == FInputScriptEvent::EKind::Press ? "pressed" : "released");
        EndLine("input");
        return;
    }
    case FInputScriptEvent::EKind::Axis:
    {
        std::string& Line = BeginLine("input");
        ReflectedJson::AppendString(Key(Line, "key"), Event.Key.ToString());
        Key(Line, "event") += "\"axis\"";
        // An axis range gives one line, in the frame where it is taken up. The value and the last
        // frame describe the rest of it, so no line follows when it ends.
        ReflectedJson::AppendRounded(Key(Line, "value"), Event.Value);
        ReflectedJson::AppendInteger(Key(Line, "lastFrame"), Event.LastFrame);
        EndLine("input");
        return;
    }
    case FInputScriptEvent::EKind::Action:
    {
        const FContentAction& Action = Session->GetScript()->GetAction(Event);
        std::string& Line = BeginLine("script");
        ReflectedJson::AppendQuoted(Key(Line, "actor"),
                                    [&Event](std::string& Text) { Event.Target.AppendDescription(Text); });
        ReflectedJson::AppendString(Key(Line, "action"), ScriptVerb(Action));
        if (!Action.GetName().IsNone())
        {
            ReflectedJson::AppendString(Key(Line, "name"), Action.GetName().ToString());
        }
        // No target means that the action did not run. The reason given depends on the kind of
        // target, as a spawned actor may be yet to come or already gone.
        if (!Target)
        {
            ReflectedJson::AppendString(Key(Line, "skipped"), Event.Target.Kind == FScriptTarget::EKind::Spawned
                                                                  ? "not spawned, or gone"
                                                                  : "no such actor");
        }
        if (Call)
        {
            // What a look-up found is what the script asked for; and what a call hands back through its parameters.
            if (const FProperty* Result = Call->Function->GetReturnProperty())
            {
                ReflectedJson::AppendParams(Key(Line, "params"), *Call->Function, Call->Parms, Namer);
                ReflectedJson::AppendValue(Key(Line, "result"), *Result, Result->ContainerPtrToValuePtr(Call->Parms),
                                           Namer);
            }
            // Remembers the length so that the "out" field can be taken back if the function turns
            // out to have no such parameters.
            const size_t Unwritten = Line.size();
            Key(Line, "out") += '{';
            bool bAny = false;
            for (const FProperty* Param : Call->Function->GetParams())
            {
                // The return value is left out because it has its own field, and const parameters
                // because the call cannot hand anything back through them. For a function with an
                // input A, an output B and a result, only B is listed.
                if (Param->HasAnyPropertyFlags(CPF_OutParm) &&
                    !Param->HasAnyPropertyFlags(CPF_ReturnParm | CPF_ConstParm))
                {
                    if (bAny)
                    {
                        Line += ',';
                    }
                    bAny = true;
                    ReflectedJson::AppendString(Line, Param->GetName());
                    Line += ':';
                    ReflectedJson::AppendValue(Line, *Param, Param->ContainerPtrToValuePtr(Call->Parms), Namer);
                }
            }
            if (bAny)
            {
                Line += '}';
            }
            else
            {
                // Cuts off the key and the opening brace, which leaves the line as it was before
                // the attempt.
                Line.resize(Unwritten);
            }
        }
        EndLine("script");
        return;
    }
    case FInputScriptEvent::EKind::OpenMap:
    {
        std::string& Line = BeginLine("open");
        ReflectedJson::AppendString(Key(Line, "map"), Event.Map.ToString());
        EndLine("open");
        return;
    }
    }
}

// Works without a session or a world as well: the lists are then empty and the map name is blank.
void FPlayTrace::WriteSummary()
{
    const UWorld* World = Session ? Session->GetWorld() : nullptr;
    // Resolved by the names a script would use, then compared by address with each actor below to
    // mark the pawn and the controller.
    const UObject* Pawn = Session ? Session->FindTarget(FName("@pawn")) : nullptr;
    const UObject* Controller = Session ? Session->FindTarget(FName("@controller")) : nullptr;
    FJson Actors = FJson::array();
    if (World)
    {
        World->ForEachActor(
            [&](AActor* Actor)
            {
                FJson Components = FJson::array();
                for (const UActorComponent* Component : Actor->GetComponents())
                {
                    // Skips null components and those already marked as garbage, whose properties
                    // are no longer of interest to a final state.
                    if (IsValid(Component))
                    {
                        Components.push_back(FJson{
                            {"name", Component->GetName()},
                            {"class", ContentNames::GetCppName(Component->GetClass())},
                            {"properties", ReflectedJson::PropertiesToJson(*Component->GetClass(), Component, Namer)}});
                    }
                }
                // A list of pairs that each start with a string becomes a JSON object, not an
                // array.
                FJson Entry{{"name", Actor->GetName()}, {"class", ContentNames::GetCppName(Actor->GetClass())}};
                if (Actor == Pawn)
                {
                    Entry["possessed"] = true;
                }
                if (Actor == Controller)
                {
                    Entry["playerController"] = true;
                }
                Entry["location"] = ReflectedJson::Vector(Actor->GetActorLocation());
                Entry["rotation"] = ReflectedJson::Rotator(Actor->GetActorRotation());
                Entry["properties"] = ReflectedJson::PropertiesToJson(*Actor->GetClass(), Actor, Namer);
                Entry["components"] = std::move(Components);
                Actors.push_back(std::move(Entry));
            });
    }
    // Every subsystem, by the name a script gives it.
    FJson Subsystems = FJson::array();
    // Describe turns the kind and the class into text that can be used in a script, so Kind must
    // match the collection passed in: the game instance's, the local player's or the world's.
    auto AddSubsystems = [&](const FSubsystemCollection& Collection, FScriptTarget::EKind Kind)
    {
        for (const USubsystem* Subsystem : Collection.GetAll())
        {
            FScriptTarget Target;
            Target.Kind = Kind;
            Target.Class = Subsystem->GetClass();
            Subsystems.push_back(
                FJson{{"name", Target.Describe()},
                      {"class", ContentNames::GetCppName(Subsystem->GetClass())},
                      {"properties", ReflectedJson::PropertiesToJson(*Subsystem->GetClass(), Subsystem, Namer)}});
        }
    };
    const UGameInstance* GameInstance = Session ? Session->GetGameInstance() : nullptr;
    if (GameInstance)
    {
        AddSubsystems(GameInstance->GetSubsystems(), FScriptTarget::EKind::Subsystem);
        if (const ULocalPlayer* Player = GameInstance->GetFirstGamePlayer())
        {
            AddSubsystems(Player->GetSubsystems(), FScriptTarget::EKind::LocalSubsystem);
        }
    }
    if (World)
    {
        AddSubsystems(World->GetSubsystems(), FScriptTarget::EKind::WorldSubsystem);
    }
    FJson Fields{{"map", GameInstance ? GameInstance->GetCurrentMapName().ToString() : ""},
                 {"actors", std::move(Actors)},
                 {"subsystems", std::move(Subsystems)}};
    const std::vector<FName> Unseen = Session ? Session->GetUnseenSpawnedNames() : std::vector<FName>();
    // The field appears only when a name the script waits for was never seen, so its absence means
    // that all of them were spawned or that there were none.
    if (!Unseen.empty())
    {
        FJson Names = FJson::array();
        for (FName Name : Unseen)
        {
            Names.push_back(Name.ToString());
        }
        Fields["neverSpawned"] = std::move(Names);
    }
    Write("summary", Fields);
}
