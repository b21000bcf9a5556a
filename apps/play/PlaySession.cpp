#include "play/PlaySession.h"

#include "content/json/ContentNames.h"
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
    ActorFinder = [this](FName Name) -> UObject* { return FindTarget(Name); };
}

FPlaySession::~FPlaySession()
{
    if (GameInstance)
    {
        GameInstance->Shutdown();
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
    if (!Pack.HasMap(Map) || !GameInstance->OpenLevel(FName(Map)))
    {
        return false;
    }
    InstallInputStep();
    return true;
}

void FPlaySession::Tick(float DeltaSeconds)
{
    ++Frame;
    GameInstance->Tick(DeltaSeconds);
    // A map opened at the end of the frame has a new world, whose input step applies the script from now on.
    InstallInputStep();
}

void FPlaySession::InstallInputStep()
{
    UWorld* World = GetWorld();
    if (!World || InputStepWorld == TWeakObjectPtr<UWorld>(World))
    {
        return;
    }
    InputStepWorld = World;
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
                    if (!Found && Actor->GetFName() == Name && Actor->GetClass() == Placed.Class)
                    {
                        Found = Actor;
                    }
                });
            PlacedActors.emplace_back(Name, Found);
        }
    }
    World->OnBeforeInput = [this](float) { ApplyScript(); };
}

AActor* FPlaySession::FindActor(FName Name) const
{
    return Cast<AActor>(FindTarget(Name));
}

UObject* FPlaySession::FindTarget(FName Name) const
{
    UWorld* World = GetWorld();
    if (!World)
    {
        return nullptr;
    }
    if (const UClass* Subsystem = ContentNames::FindSubsystemTarget(Name.ToString()))
    {
        if (Subsystem->IsChildOf(UWorldSubsystem::StaticClass()))
        {
            return World->GetSubsystemBase(Subsystem);
        }
        return GameInstance ? GameInstance->GetSubsystemBase(Subsystem) : nullptr;
    }
    APlayerController* Controller = FirstPlayerController(GameInstance);
    const std::string& Text = Name.ToString();
    if (Text == "@pawn")
    {
        return Controller ? Controller->GetPawn() : nullptr;
    }
    if (Text == "@controller")
    {
        return Controller;
    }
    if (Text == "@gamemode")
    {
        return World->GetAuthGameMode();
    }
    for (const auto& [PlacedName, Actor] : PlacedActors)
    {
        if (PlacedName == Name)
        {
            return IsValid(Actor.Get()) ? Actor.Get() : nullptr;
        }
    }
    return nullptr;
}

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
        case FInputScriptEvent::EKind::Axis: ActiveAxes.push_back(&Event); break;
        case FInputScriptEvent::EKind::Action:
        {
            Target = FindTarget(FName(Event.Actor));
            if (!Target)
            {
                break;
            }
            bool bToldOfCall = false;
            const std::function<void(const UFunction&, const void*)> OnCalled =
                [this, &Event, Target, &bToldOfCall](const UFunction& Function, const void* Parms)
            {
                bToldOfCall = true;
                if (OnScriptEvent)
                {
                    const FScriptCall Call{&Function, Parms};
                    OnScriptEvent(Event, Target, &Call);
                }
            };
            const FActionContext Context{Target, nullptr, &ActorFinder, &OnCalled};
            Event.Action.Run(Target, Context);
            if (bToldOfCall)
            {
                continue;
            }
            break;
        }
        case FInputScriptEvent::EKind::OpenMap: GameInstance->RequestOpenLevel(FName(Event.Map)); break;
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
    for (FAxisState& State : AxisValues)
    {
        const bool bHeld = std::any_of(ActiveAxes.begin(), ActiveAxes.end(),
                                       [&State](const FInputScriptEvent* E) { return E->Key == State.Key; });
        if (!bHeld)
        {
            SetAxis(State.Key, 0.f);
        }
    }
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
