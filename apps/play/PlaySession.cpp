/*
 * Plays the maps of a content pack frame by frame and feeds an input script into the world being
 * played. Start opens a map and hangs ApplyScript on the world's OnBeforeInput. Tick then advances
 * the frame number, ticks the game instance, reads the watches, and moves the hook to the new
 * world if the map has changed. Names in the script are resolved to live objects by FindTarget
 * when they are used, so they follow map changes and respawns. What a scripted call returned is
 * kept by KeepCall, for later actions to read through FindKeptResult.
 */
#include "play/PlaySession.h"

#include "content/json/ContentNames.h"
#include "framework/Actor.h"
#include "framework/World.h"
#include "framework/WorldSubsystem.h"
#include "gameframework/GameInstance.h"
#include "gameframework/GameModeBase.h"
#include "gameframework/LocalPlayer.h"
#include "gameframework/Pawn.h"
#include "gameframework/PlayerController.h"

#include <algorithm>

namespace
{
// Null when there is no game instance, no player, or a controller that is missing or marked as
// garbage, so callers need a single null check.
APlayerController* FirstPlayerController(const UGameInstance* GameInstance)
{
    const ULocalPlayer* Player = GameInstance ? GameInstance->GetFirstGamePlayer() : nullptr;
    return Player && IsValid(Player->PlayerController) ? Player->PlayerController : nullptr;
}
} // namespace

FPlaySession::FPlaySession(const FContentPack& InPack, const FInputScript* InScript) : Pack(InPack), Script(InScript)
{
    GameInstance = NewObject<UGameInstance>(nullptr, UGameInstance::StaticClass(), FName("GameInstance"));
    Pack.ConfigureGameInstance(*GameInstance);
    // Both finders are members because ApplyScript passes pointers to them in its FActionContext.
    // They capture this, so they are bound to this one session.
    ActorFinder = [this](FName Name) -> UObject* { return FindTarget(Name); };
    ResultFinder = [this](FName Result, const FProperty* Param) { return FindKeptResult(Result, Param); };
    // Spawns are observed only for a script that names spawned actors; OnActorSpawned relies on
    // this and uses Script without a null check.
    if (Script && !Script->SpawnedNames.empty())
    {
        WorldObservers::Add(this);
    }
}

FPlaySession::~FPlaySession()
{
    // This must give the same answer as the test in the constructor, so SpawnedNames must not
    // change while the session lives. Observing stops before the shutdown below.
    if (Script && !Script->SpawnedNames.empty())
    {
        WorldObservers::Remove(this);
    }
    if (GameInstance)
    {
        GameInstance->Shutdown();
        // The mark has to come before the collection, so that the instance already counts as
        // garbage when the collector runs.
        GameInstance->MarkAsGarbage();
        CollectGarbage();
    }
}

UWorld* FPlaySession::GetWorld() const
{
    return GameInstance ? GameInstance->GetWorld() : nullptr;
}

bool FPlaySession::Start(const std::string& Map)
{
    // The pack is asked first, so an unknown name never reaches OpenLevel. The hook is installed
    // once the map is open, so script events of frame 0 and frame 1 are both applied in the first
    // Tick.
    if (!Pack.HasMap(Map) || !GameInstance->OpenLevel(FName(Map)))
    {
        return false;
    }
    InstallInputStep();
    return true;
}

void FPlaySession::Tick(float DeltaSeconds)
{
    // Counted up before the game instance ticks, so that the script, the watches and the trace see
    // the number of the frame being played.
    ++Frame;
    GameInstance->Tick(DeltaSeconds);
    RecordWatches();
    // A map opened at the end of the frame has a new world, whose input step applies the script from now on.
    InstallInputStep();
}

void FPlaySession::InstallInputStep()
{
    UWorld* World = GetWorld();
    // Runs after each frame, and returns here as long as the world is the one that already has the
    // hook.
    if (!World || InputStepWorld == TWeakObjectPtr<UWorld>(World))
    {
        return;
    }
    InputStepWorld = World;
    // The new world's controller has been sent no axis values yet. With the record cleared, a
    // range that is still in ActiveAxes is sent again by SetAxis instead of being taken for
    // unchanged. ActiveAxes and NextEvent carry over, so the script goes on where it was.
    AxisValues.clear();
    PlacedActors.clear();
    if (const FMapDescription* Map = Pack.FindMap(GameInstance->GetCurrentMapName().ToString()))
    {
        for (const FMapActor& Placed : Map->Actors)
        {
            const FName Name(Placed.Name);
            AActor* Found = nullptr;
            World->ForEachActor(
                [&Found, &Placed, Name](AActor* Actor)
                {
                    // The class must match as well as the name, so an actor of another class with
                    // the same name is not taken for the placed one. The first match stands.
                    if (!Found && Actor->GetFName() == Name && Actor->GetClass() == Placed.Class)
                    {
                        Found = Actor;
                    }
                });
            // Added even when nothing was found: the name then resolves to null.
            PlacedActors.emplace_back(Name, Found);
        }
    }
    World->OnBeforeInput = [this](float) { ApplyScript(); };
}

AActor* FPlaySession::FindActor(FName Name) const
{
    // The cast turns a target that is no actor, such as a subsystem or an asset, into null.
    return Cast<AActor>(FindTarget(Name));
}

UObject* FPlaySession::FindTarget(FName Name) const
{
    // Content looks actors up by name as it runs: the script's values name what was read with it; any other
    // name's text is read once per session.
    if (Script)
    {
        if (const auto Named = Script->ValueTargets.find(Name); Named != Script->ValueTargets.end())
        {
            return FindTarget(Named->second);
        }
    }
    // What is cached is the parsed target, not the object it stands for. The object is looked up
    // afresh on each call, so an entry stays good across map changes.
    auto Found = TargetsByName.find(Name);
    if (Found == TargetsByName.end())
    {
        Found = TargetsByName.emplace(Name, FScriptTarget::FromText(Name.ToString())).first;
    }
    return FindTarget(Found->second);
}

UObject* FPlaySession::FindTarget(const FScriptTarget& Target) const
{
    // Without a world nothing resolves, not even assets or game instance subsystems, which do not
    // need one.
    UWorld* World = GetWorld();
    if (!World)
    {
        return nullptr;
    }
    APlayerController* Controller = FirstPlayerController(GameInstance);
    switch (Target.Kind)
    {
    case FScriptTarget::EKind::Pawn: return Controller ? Controller->GetPawn() : nullptr;
    case FScriptTarget::EKind::Controller: return Controller;
    case FScriptTarget::EKind::GameMode: return World->GetAuthGameMode();
    case FScriptTarget::EKind::Subsystem:
        // This kind covers two homes, and the class decides: a class derived from UWorldSubsystem
        // is asked of the world, any other of the game instance.
        if (Target.Class && Target.Class->IsChildOf(UWorldSubsystem::StaticClass()))
        {
            return World->GetSubsystemBase(Target.Class);
        }
        return GameInstance && Target.Class ? GameInstance->GetSubsystemBase(Target.Class) : nullptr;
    case FScriptTarget::EKind::LocalSubsystem:
    {
        const ULocalPlayer* Player = GameInstance ? GameInstance->GetFirstGamePlayer() : nullptr;
        return Player && Target.Class ? Player->GetSubsystemBase(Target.Class) : nullptr;
    }
    case FScriptTarget::EKind::WorldSubsystem: return Target.Class ? World->GetSubsystemBase(Target.Class) : nullptr;
    case FScriptTarget::EKind::Asset: return ContentNames::FindAsset(Target.Name.ToString());
    case FScriptTarget::EKind::MapActor:
        // Only the actor the map placed under that name, never one the engine made, even once the placed one is gone.
        for (const auto& [PlacedName, Actor] : PlacedActors)
        {
            if (PlacedName == Target.Name)
            {
                return IsValid(Actor.Get()) ? Actor.Get() : nullptr;
            }
        }
        return nullptr;
    case FScriptTarget::EKind::Spawned: break;
    }
    // Spawned actors are found by name alone among the actors of the current world; the first one
    // that ForEachActor visits wins.
    AActor* Found = nullptr;
    World->ForEachActor(
        [&Found, &Target](AActor* Actor)
        {
            if (!Found && Actor->GetFName() == Target.Name)
            {
                Found = Actor;
            }
        });
    return Found;
}

void FPlaySession::OnActorSpawned(AActor* Actor)
{
    const std::vector<FName>& Names = Script->SpawnedNames;
    if (std::find(Names.begin(), Names.end(), Actor->GetFName()) != Names.end())
    {
        SeenSpawnedNames.insert(Actor->GetFName());
        // Counts repeats too, while the set above holds a name once. FindWatchedSpawned compares
        // this number with the one it stored to learn that a name may now stand for a new actor.
        ++NamedSpawns;
    }
}

std::vector<FName> FPlaySession::GetUnseenSpawnedNames() const
{
    std::vector<FName> Unseen;
    if (Script)
    {
        for (FName Name : Script->SpawnedNames)
        {
            if (!SeenSpawnedNames.count(Name))
            {
                Unseen.push_back(Name);
            }
        }
    }
    return Unseen;
}

void FPlaySession::RecordWatches()
{
    // With no OnWatch receiver nothing is read, and OnWatchesRead is not called either.
    if (!Script || !OnWatch)
    {
        return;
    }
    for (size_t Index = 0; Index < Script->Watches.size(); ++Index)
    {
        const FWatch& Watch = Script->Watches[Index];
        // Period must be at least 1, as it divides. With a period of 5 the watch is read in frames
        // 5, 10, 15 and so on; with 1 it is read in each frame.
        if (Frame % Watch.Period != 0)
        {
            continue;
        }
        // The name may stand for an object of another class by now (another map's actor): read only what the
        // path was checked against.
        UObject* Root = Watch.Target.Kind == FScriptTarget::EKind::Spawned ? FindWatchedSpawned(Index, Watch.Target)
                                                                           : FindTarget(Watch.Target);
        UObject* Object = Root && Root->IsA(Watch.Target.Class) ? Watch.Path.ResolveTarget(Root) : nullptr;
        // The path may lead to an object of another class than expected, and the leaf's address
        // has a meaning only inside an object of TargetClass, so the class is tested before the
        // address is taken.
        if (Object && Object->IsA(Watch.Path.TargetClass))
        {
            OnWatch(Watch, Index, Watch.Path.Leaf, Watch.Path.Leaf->ContainerPtrToValuePtr(Object));
        }
        else
        {
            // A watch that is due but has no value is still reported, so the receiver can tell
            // "absent" from "not due".
            OnWatch(Watch, Index, nullptr, nullptr);
        }
    }
    if (OnWatchesRead)
    {
        OnWatchesRead();
    }
}

UObject* FPlaySession::FindWatchedSpawned(size_t Index, const FScriptTarget& Target)
{
    UWorld* World = GetWorld();
    if (!World)
    {
        return nullptr;
    }
    // New entries have no world, so they cannot match below and the first use does a real search.
    if (Index >= SpawnedLookups.size())
    {
        SpawnedLookups.resize(Index + 1);
    }
    FSpawnedLookup& Lookup = SpawnedLookups[Index];
    // As long as the world and the count of named spawns are unchanged, the last answer can be
    // used without walking the actors. If the count was 3 at the last search and is 4 now, the
    // search is repeated.
    if (Lookup.World == TWeakObjectPtr<UWorld>(World) && Lookup.Spawns == NamedSpawns)
    {
        // Explicitly null means that the search found nothing, which still holds. A pointer that
        // was set but has since gone stale is a different state and falls through to a new search.
        if (Lookup.Actor.IsExplicitlyNull())
        {
            return nullptr;
        }
        if (AActor* Actor = Lookup.Actor.Get(); IsValid(Actor))
        {
            return Actor;
        }
        // Gone: another actor may have the name too.
    }
    AActor* Found = Cast<AActor>(FindTarget(Target));
    Lookup.World = World;
    Lookup.Spawns = NamedSpawns;
    Lookup.Actor = Found;
    return Found;
}

// The caller's parameter block lasts only for the call, so the values are copied into a block of
// their own. An action without a result name keeps nothing.
void FPlaySession::KeepCall(const FInputScriptAction& Action, const UFunction& Function, const void* Parms)
{
    if (Action.ResultName.IsNone())
    {
        return;
    }
    auto Kept = std::make_shared<FCallRecord>(Function);
    const std::vector<FProperty*>& Params = Function.GetParams();
    Kept->Objects.resize(Params.size());
    for (size_t I = 0; I < Params.size(); ++I)
    {
        void* Value = Kept->Block.GetParamAddress(int32(I));
        Params[I]->CopyValue(Value, Params[I]->ContainerPtrToValuePtr(Parms));
        if (Params[I]->GetKind() == EPropertyKind::Object)
        {
            // The copied pointer does not tell whether its object is still alive, so a weak one is
            // stored beside it under the same index.
            Kept->Objects[I] = FObjectProperty::GetObjectPropertyValue(Value);
        }
    }
    // A later call that is kept under the same name replaces the earlier one.
    KeptCalls[Action.ResultName] = std::move(Kept);
}

// Param must not be null: its name and kind pick the value. The pointer returned leads into the
// kept record and holds until another call is kept under that name. Null means that no such call
// was kept or that none of its parameters fits.
const void* FPlaySession::FindKeptResult(FName Result, const FProperty* Param) const
{
    const auto Found = KeptCalls.find(Result);
    if (Found == KeptCalls.end())
    {
        return nullptr;
    }
    FCallRecord& Record = *Found->second;
    const std::vector<FProperty*>& Params = Record.Block.GetFunction()->GetParams();
    for (size_t I = 0; I < Params.size(); ++I)
    {
        // The kinds must agree as well, or the caller would read the bytes of one kind of value as
        // another.
        if (Params[I]->GetFName() != Param->GetFName() || Params[I]->GetKind() != Param->GetKind())
        {
            continue;
        }
        void* Value = Record.Block.GetParamAddress(int32(I));
        if (Params[I]->GetKind() == EPropertyKind::Object)
        {
            // An object destroyed since the call is None by now.
            FObjectProperty::SetObjectPropertyValue(Value, Record.Objects[I].Get());
        }
        return Value;
    }
    return nullptr;
}

// Sends a value to the controller only when it changes. A key seen for the first time counts as 0,
// so a first value of 0 is recorded but not sent; 0.5 is then sent once and not repeated while it
// stays.
void FPlaySession::SetAxis(FName Key, float Value)
{
    auto It = std::find_if(AxisValues.begin(), AxisValues.end(), [Key](const FAxisState& S) { return S.Key == Key; });
    if (It == AxisValues.end())
    {
        It = AxisValues.insert(AxisValues.end(), FAxisState{Key, 0.f});
    }
    if (It->Value == Value)
    {
        return;
    }
    It->Value = Value;
    if (APlayerController* Controller = FirstPlayerController(GameInstance))
    {
        Controller->InputAxis(Key, Value);
    }
}

void FPlaySession::ApplyScript()
{
    if (!Script)
    {
        return;
    }
    APlayerController* Controller = FirstPlayerController(GameInstance);
    // Events must be sorted by frame, as the loop stops at the first one still to come. With
    // events at frames 1, 3 and 3, frame 2 applies none and frame 3 applies the last two.
    // NextEvent never goes back, so no event is applied twice.
    for (; NextEvent < Script->Events.size() && Script->Events[NextEvent].Frame <= Frame; ++NextEvent)
    {
        const FInputScriptEvent& Event = Script->Events[NextEvent];
        UObject* Target = nullptr;
        switch (Event.Kind)
        {
        case FInputScriptEvent::EKind::Press:
        case FInputScriptEvent::EKind::Release:
            if (Controller)
            {
                Controller->InputKey(Event.Key,
                                     Event.Kind == FInputScriptEvent::EKind::Press ? IE_Pressed : IE_Released);
            }
            break;
        // Keeps a pointer into the script's events, which must therefore stay in place. The value
        // is sent after the loop, once it is known which ranges hold.
        case FInputScriptEvent::EKind::Axis: ActiveAxes.push_back(&Event); break;
        case FInputScriptEvent::EKind::Action:
        {
            Target = FindTarget(Event.Target);
            if (!Target)
            {
                break;
            }
            // What the call below is told of, behind one pointer: so small a function keeps it without allocating.
            struct FCalled
            {
                const FInputScriptEvent& Event;
                const FInputScriptAction& Action;
                UObject* Target;
                bool bToldOfCall;
            } Called{Event, Script->Actions[size_t(Event.ActionIndex)], Target, false};
            const std::function<void(const UFunction&, const void*)> OnCalled =
                [this, &Called](const UFunction& Function, const void* Parms)
            {
                // Keeping comes before telling, so the result is already stored when the receiver
                // hears of the call.
                Called.bToldOfCall = true;
                KeepCall(Called.Action, Function, Parms);
                if (OnScriptEvent)
                {
                    const FScriptCall Call{&Function, Parms};
                    OnScriptEvent(Called.Event, Called.Target, &Call);
                }
            };
            const FActionContext Context{Target, nullptr, &ActorFinder, &OnCalled, &ResultFinder};
            Called.Action.Action.Run(Target, Context);
            // The entry has been reported with its call, so this goes on with the next event and
            // skips the plain report below the switch.
            if (Called.bToldOfCall)
            {
                continue;
            }
            break;
        }
        // This only asks for the map; the remaining events of this frame are still applied.
        case FInputScriptEvent::EKind::OpenMap: GameInstance->RequestOpenLevel(Event.Map); break;
        }
        if (OnScriptEvent)
        {
            OnScriptEvent(Event, Target, nullptr);
        }
    }
    // Each axis key takes the value of the last range that holds it this frame, and 0 once none does.
    ActiveAxes.erase(std::remove_if(ActiveAxes.begin(), ActiveAxes.end(),
                                    [this](const FInputScriptEvent* E) { return E->LastFrame < Frame; }),
                     ActiveAxes.end());
    // SetAxis may be called inside this loop because these keys already have an entry, so it
    // inserts nothing that would move the elements.
    for (FAxisState& State : AxisValues)
    {
        const bool bHeld = std::any_of(ActiveAxes.begin(), ActiveAxes.end(),
                                       [&State](const FInputScriptEvent* E) { return E->Key == State.Key; });
        if (!bHeld)
        {
            SetAxis(State.Key, 0.f);
        }
    }
    // Where ranges of one key overlap, only the last is sent. With 0.5 for frames 1 to 10 and 1.0
    // for frames 5 to 6, frame 5 sends 1.0 and frame 7 sends 0.5 again, with no 0 in between.
    // Sending every range in turn would make the value jump back and forth within each frame.
    for (const FInputScriptEvent* Axis : ActiveAxes)
    {
        const auto Last = std::find_if(ActiveAxes.rbegin(), ActiveAxes.rend(),
                                       [Axis](const FInputScriptEvent* E) { return E->Key == Axis->Key; });
        if (*Last == Axis)
        {
            SetAxis(Axis->Key, Axis->Value);
        }
    }
}
