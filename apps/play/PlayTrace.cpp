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
} // namespace

FPlayTrace::FPlayTrace(std::ostream& InOut, const FContentPack& InPack) : Out(InOut), Pack(InPack)
{
    Namer = [this](const UObject* Object) { return NameOf(Object); };
}

FPlayTrace::~FPlayTrace()
{
    FlushWatchLines();
    if (bAttached)
    {
        ObjectObservers::Remove(this);
        WorldObservers::Remove(this);
        Log::SetSink(std::move(PreviousLogSink));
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

void FPlayTrace::Attach(FPlaySession& InSession)
{
    Session = &InSession;
    bAttached = true;
    ObjectObservers::Add(this);
    WorldObservers::Add(this);
    UGameInstance* GameInstance = Session->GetGameInstance();
    GameInstance->SetPlaybackBackend(this);
    GameInstance->SetPrintSink(
        [this](UObject* Self, const std::string& Text) {
            Write("print", FJson{{"object", NameOf(Self)}, {"text", Text}});
        });
    Session->OnScriptEvent = [this](const FInputScriptEvent& Event, UObject* Target, const FScriptCall* Call)
    { OnScriptEvent(Event, Target, Call); };
    Session->OnWatch = [this](const FWatch& Watch, size_t Index, const FProperty* Property, const void* Value)
    { WriteWatch(Watch, Index, Property, Value); };
    Session->OnWatchesRead = [this] { FlushWatchLines(); };
    PreviousLogSink = Log::SetSink(
        [this](const FLogCategory& Category, ELogVerbosity Verbosity, std::string_view Message)
        {
            Write("log", FJson{{"category", Category.Name.ToString()},
                               {"verbosity", Log::GetVerbosityName(Verbosity)},
                               {"text", std::string(Message)}});
        });
}

void FPlayTrace::Write(const char* Type, FJson Fields)
{
    FlushWatchLines();
    const UWorld* World = Session ? Session->GetWorld() : nullptr;
    FJson Line = FJson::object();
    Line["frame"] = Session ? Session->GetFrame() : 0;
    Line["time"] = ReflectedJson::Round(World ? World->GetTimeSeconds() : 0.0);
    Line["type"] = Type;
    for (auto It = Fields.begin(); It != Fields.end(); ++It)
    {
        Line[It.key()] = std::move(It.value());
    }
    Out << Line.dump(-1, ' ', false, FJson::error_handler_t::replace) << '\n';
    ++Counts[Type];
}

void FPlayTrace::WriteWatch(const FWatch& Watch, size_t Index, const FProperty* Property, const void* Value)
{
    // Written as Write would write it, without building the line as a document: watches may be many per frame.
    const int32 Frame = Session ? Session->GetFrame() : 0;
    const UWorld* World = Session ? Session->GetWorld() : nullptr;
    const double Time = World ? World->GetTimeSeconds() : 0.0;
    if (Frame != WatchLineStartFrame || std::bit_cast<uint64>(Time) != std::bit_cast<uint64>(WatchLineStartTime))
    {
        WatchLineStartFrame = Frame;
        WatchLineStartTime = Time;
        WatchLineStart.assign("{\"frame\":");
        ReflectedJson::AppendInteger(WatchLineStart, Frame);
        WatchLineStart += ",\"time\":";
        ReflectedJson::AppendRounded(WatchLineStart, Time);
        WatchLineStart += ",\"type\":\"watch\",\"watch\":";
    }
    if (Index >= WatchTexts.size())
    {
        WatchTexts.resize(Index + 1);
    }
    FWatchText& Text = WatchTexts[Index];
    if (Text.Name.empty())
    {
        ReflectedJson::AppendString(Text.Name, Watch.Text);
    }
    WatchLines += WatchLineStart;
    const size_t Size = Property ? ReflectedJson::PlainValueSize(*Property) : 0;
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
        WatchCount = &Counts["watch"];
    }
    ++*WatchCount;
}

void FPlayTrace::FlushWatchLines()
{
    if (!WatchLines.empty())
    {
        Out.write(WatchLines.data(), std::streamsize(WatchLines.size()));
        WatchLines.clear();
    }
}

std::string FPlayTrace::NameOf(const UObject* Object) const
{
    if (!Object)
    {
        return "None";
    }
    if (Object->IsA<AActor>())
    {
        return Object->GetName();
    }
    // What an actor holds is named from the actor down.
    std::string Name = Object->GetName();
    for (const UObject* Outer = Object->GetOuter(); Outer; Outer = Outer->GetOuter())
    {
        Name = Outer->GetName() + "." + Name;
        if (Outer->IsA<AActor>())
        {
            return Name;
        }
    }
    const std::string Path = Pack.GetAssetPath(Object);
    return Path.empty() ? Object->GetName() : Path;
}

void FPlayTrace::OnProcessEvent(UObject* Object, const UFunction* Function, const void* Parms)
{
    if (!Function->HasAnyFunctionFlags(FUNC_BlueprintEvent))
    {
        return;
    }
    // Engine events without content behind them (ticks, begin play of every actor) are left out.
    const bool bContentBody = static_cast<bool>(Function->ScriptBody);
    const UFunction* Declared = Function;
    while (Declared->GetSuperFunction())
    {
        Declared = Declared->GetSuperFunction();
    }
    if (!bContentBody && !IsInPackages(Declared->GetOwnerClass(), TracedPackages))
    {
        return;
    }
    Write("event", FJson{{"object", NameOf(Object)},
                         {"function", Function->GetName()},
                         {"params", ReflectedJson::ParamsToJson(*Function, Parms, Namer)}});
}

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
        if (Address < Start || Address >= Start + Object->GetClass()->GetPropertiesSize())
        {
            return false;
        }
        for (const FProperty* Property : Object->GetClass()->GetAllProperties())
        {
            if (Property->GetKind() == EPropertyKind::MulticastInlineDelegate &&
                Property->ContainerPtrToValuePtr(Object) == Address)
            {
                OutProperty = Property;
                return true;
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

void FPlayTrace::OnBroadcast(const FMulticastScriptDelegate& Delegate, const UFunction* Signature, const void* Parms)
{
    if (!Signature)
    {
        return;
    }
    if (Signature == FActorDestroyedSignature::GetSignatureFunction())
    {
        Write("destroy", FJson{{"actor", NameOf(*static_cast<UObject* const*>(Parms))}});
        return;
    }
    const bool bOverlap = Signature == FComponentBeginOverlapSignature::GetSignatureFunction();
    if (bOverlap || Signature == FComponentHitSignature::GetSignatureFunction())
    {
        FJson Params = ReflectedJson::ParamsToJson(*Signature, Parms, Namer);
        FJson Fields{{"component", Params[bOverlap ? "OverlappedComponent" : "HitComponent"]},
                     {"other", Params["OtherActor"]},
                     {"otherComponent", Params["OtherComp"]}};
        if (!bOverlap)
        {
            const FProperty* HitParam = Signature->GetParams().back();
            const auto& Hit = *static_cast<const FHitResult*>(HitParam->ContainerPtrToValuePtr(Parms));
            Fields["location"] = ReflectedJson::Vector(Hit.ImpactPoint);
            Fields["normal"] = ReflectedJson::Vector(Hit.ImpactNormal);
        }
        Write(bOverlap ? "overlap" : "hit", std::move(Fields));
        return;
    }
    if (!IsInPackages(Signature, TracedPackages))
    {
        return;
    }
    const FProperty* Property = nullptr;
    const UObject* Owner = FindDelegateOwner(Delegate, Property);
    std::string SignatureName = Signature->GetName();
    SignatureName = SignatureName.substr(0, SignatureName.find("__DelegateSignature"));
    Write("broadcast", FJson{{"object", Owner ? FJson(NameOf(Owner)) : FJson(nullptr)},
                             {"delegate", Property ? Property->GetName() : SignatureName},
                             {"signature", SignatureName},
                             {"params", ReflectedJson::ParamsToJson(*Signature, Parms, Namer)}});
}

void FPlayTrace::OnImpulseAtLocation(UPrimitiveComponent* Component, const FVector& Impulse, const FVector& Location)
{
    Write("impulse", FJson{{"component", NameOf(Component)},
                           {"impulse", ReflectedJson::Vector(Impulse)},
                           {"location", ReflectedJson::Vector(Location)}});
}

void FPlayTrace::OnActorSpawned(AActor* Actor)
{
    FJson Fields{{"actor", NameOf(Actor)},
                 {"class", ContentNames::GetCppName(Actor->GetClass())},
                 {"location", ReflectedJson::Vector(Actor->GetActorLocation())},
                 {"rotation", ReflectedJson::Rotator(Actor->GetActorRotation())}};
    if (Actor->GetOwner())
    {
        Fields["owner"] = NameOf(Actor->GetOwner());
    }
    Write("spawn", std::move(Fields));
}

int32 FPlayTrace::Record(const FPlaybackRecord& Record)
{
    FJson Fields{{"kind", Record.Kind.ToString()}};
    const UObject* Asset = Record.Asset.Get();
    Fields["asset"] = Asset ? FJson(NameOf(Asset)) : FJson(nullptr);
    Fields["source"] = Record.Source.Get() ? FJson(NameOf(Record.Source.Get())) : FJson(nullptr);
    Fields["location"] = ReflectedJson::Vector(Record.Transform.GetLocation());
    if (!Record.Parameter.IsNone())
    {
        Fields["parameter"] = Record.Parameter.ToString();
    }
    if (!Record.Parameter.IsNone() || Record.Kind == FName("Montage"))
    {
        Fields["value"] = ReflectedJson::Round(Record.Value);
    }
    if (Record.Instance != 0)
    {
        Fields["instance"] = Record.Instance;
    }
    UGameInstance* GameInstance = Session ? Session->GetGameInstance() : nullptr;
    const int32 Number = GameInstance ? GameInstance->GetPlaybackRecorder().Record(Record) : 0;
    Fields["record"] = Number;
    Write("audio", std::move(Fields));
    return Number;
}

void FPlayTrace::OnScriptEvent(const FInputScriptEvent& Event, UObject* Target, const FScriptCall* Call)
{
    switch (Event.Kind)
    {
    case FInputScriptEvent::EKind::Press:
    case FInputScriptEvent::EKind::Release:
        Write("input", FJson{{"key", Event.Key.ToString()},
                             {"event", Event.Kind == FInputScriptEvent::EKind::Press ? "pressed" : "released"}});
        return;
    case FInputScriptEvent::EKind::Axis:
        Write("input", FJson{{"key", Event.Key.ToString()},
                             {"event", "axis"},
                             {"value", ReflectedJson::Round(Event.Value)},
                             {"lastFrame", Event.LastFrame}});
        return;
    case FInputScriptEvent::EKind::Action:
    {
        const FContentAction& Action = Session->GetScript()->GetAction(Event);
        FJson Fields{{"actor", Event.Target.Describe()}, {"action", ScriptVerb(Action)}};
        if (!Action.GetName().IsNone())
        {
            Fields["name"] = Action.GetName().ToString();
        }
        if (!Target)
        {
            Fields["skipped"] =
                Event.Target.Kind == FScriptTarget::EKind::Spawned ? "not spawned, or gone" : "no such actor";
        }
        // What a look-up found is what the script asked for; and what a call hands back through its parameters.
        if (const FProperty* Result = Call ? Call->Function->GetReturnProperty() : nullptr)
        {
            Fields["params"] = ReflectedJson::ParamsToJson(*Call->Function, Call->Parms, Namer);
            Fields["result"] = ReflectedJson::ValueToJson(*Result, Result->ContainerPtrToValuePtr(Call->Parms), Namer);
        }
        FJson Out = FJson::object();
        for (const FProperty* Param : Call ? Call->Function->GetParams() : std::vector<FProperty*>())
        {
            if (Param->HasAnyPropertyFlags(CPF_OutParm) && !Param->HasAnyPropertyFlags(CPF_ReturnParm | CPF_ConstParm))
            {
                Out[Param->GetName()] =
                    ReflectedJson::ValueToJson(*Param, Param->ContainerPtrToValuePtr(Call->Parms), Namer);
            }
        }
        if (!Out.empty())
        {
            Fields["out"] = std::move(Out);
        }
        Write("script", std::move(Fields));
        return;
    }
    case FInputScriptEvent::EKind::OpenMap: Write("open", FJson{{"map", Event.Map.ToString()}}); return;
    }
}

void FPlayTrace::WriteSummary()
{
    const UWorld* World = Session ? Session->GetWorld() : nullptr;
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
                    if (IsValid(Component))
                    {
                        Components.push_back(FJson{
                            {"name", Component->GetName()},
                            {"class", ContentNames::GetCppName(Component->GetClass())},
                            {"properties", ReflectedJson::PropertiesToJson(*Component->GetClass(), Component, Namer)}});
                    }
                }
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
    if (!Unseen.empty())
    {
        FJson Names = FJson::array();
        for (FName Name : Unseen)
        {
            Names.push_back(Name.ToString());
        }
        Fields["neverSpawned"] = std::move(Names);
    }
    Write("summary", std::move(Fields));
}
