#include "rooms/MusicManager.h"

#include "module/VARKENDOL_Project.h"
#include "plugins/fmod/FMODAudioComponent.h"
#include "plugins/fmod/FMODEvent.h"

#include <algorithm>

namespace
{
constexpr float DefaultFadeTime = 5.f; // parameter units, and so seconds of a fade-in
constexpr float FadeInRate = 1.f;      // parameter units per second, toward 0
constexpr float FadeOutRate = 2.f;     // parameter units per second, toward FadeTime
constexpr int32 TrackCount = 3;        // the entries of each list played in turn

constexpr const char* DropParameter = "Volume";
constexpr const char* BreakParameter = "VolumeBreak";

// The entry at Index, or null where there is none: a short or empty list and an index content wrote outside the
// list read as an empty entry.
UFMODEvent* EntryAt(const TArray<UFMODEvent*>& Events, int32 Index)
{
    UFMODEvent* Event = Events.IsValidIndex(Index) ? Events[Index] : nullptr;
    return IsValid(Event) ? Event : nullptr;
}

// (Index + 1) modulo TrackCount, taken as the non-negative remainder, without overflowing at the int32 limits.
int32 NextTrack(int32 Index)
{
    return (Index % TrackCount + TrackCount + 1) % TrackCount;
}

void Play(UFMODAudioComponent* Component)
{
    if (Component)
    {
        Component->Play();
    }
}

void Stop(UFMODAudioComponent* Component)
{
    if (Component)
    {
        Component->Stop();
    }
}

void Send(UFMODAudioComponent* Component, const char* Parameter, float Value)
{
    if (Component)
    {
        Component->SetParameter(FName(Parameter), Value);
    }
}

// Raises the outgoing music's Fade by FadeOutRate; past FadeTime (strictly), stops it, moves its list to the next
// track (setting that track only when its entry is set) and rests the value at exactly FadeTime.
void FadeOut(float DeltaSeconds, float FadeTime, float& Fade, bool& bDone, UFMODAudioComponent* Component,
             const TArray<UFMODEvent*>& Events, int32& Index)
{
    Fade += FadeOutRate * DeltaSeconds;
    if (!(Fade > FadeTime))
    {
        return;
    }
    bDone = true;
    Stop(Component);
    Index = NextTrack(Index);
    if (UFMODEvent* Next = EntryAt(Events, Index); Next && Component)
    {
        Component->SetEvent(Next);
    }
    Fade = FadeTime;
}

float FadeIn(float DeltaSeconds, float Fade)
{
    return std::max(Fade - FadeInRate * DeltaSeconds, 0.f);
}
} // namespace

AMusicManager::AMusicManager(const FObjectInitializer& Initializer) : Super(Initializer)
{
    PrimaryActorTick.bCanEverTick = true;
    FadeTime = DefaultFadeTime;
    DropFade = FadeTime;
    UFMODAudioComponent* Break = CreateDefaultSubobject<UFMODAudioComponent>("BreakComponent");
    Break->SetAutoActivate(false);
    BreakComponent = Break;
    UFMODAudioComponent* Drop = CreateDefaultSubobject<UFMODAudioComponent>("DropComponent");
    Drop->SetAutoActivate(false);
    DropComponent = Drop;
}

AMusicManager::~AMusicManager() = default;

void AMusicManager::BeginPlay()
{
    Super::BeginPlay();
    UFMODAudioComponent* Drop = DropComponent.Get();
    UFMODAudioComponent* Break = BreakComponent.Get();
    if (UFMODEvent* BreakTrack = EntryAt(BreakEvents, currentBreak_id))
    {
        if (Break)
        {
            Break->SetEvent(BreakTrack);
        }
        // Given also when empty: the fight component then has no event.
        if (Drop)
        {
            Drop->SetEvent(EntryAt(DropEvents, currentDrop_id));
        }
    }
    DropFade = FadeTime;
    BreakFade = 0.f;
    Send(Drop, DropParameter, DropFade);
    Send(Break, BreakParameter, BreakFade);
    Play(Break);
}

void AMusicManager::StartRoom()
{
    DropFadeDone = false;
    IsEntryFight = true;
    UFMODAudioComponent* Drop = DropComponent.Get();
    Play(Drop);
    // DropFade stays: the next tick goes on from where the fight music stood.
    Send(Drop, DropParameter, FadeTime);
}

void AMusicManager::EndRoom()
{
    BreakFadeDone = false;
    IsEntryFight = false;
    UFMODAudioComponent* Break = BreakComponent.Get();
    Play(Break);
    Send(Break, BreakParameter, FadeTime);
}

void AMusicManager::PlayStopMusic(bool play)
{
    UFMODAudioComponent* Drop = DropComponent.Get();
    UFMODAudioComponent* Break = BreakComponent.Get();
    if (play)
    {
        Play(Break);
        Play(Drop);
    }
    else
    {
        Stop(Break);
        Stop(Drop);
    }
}

void AMusicManager::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    UFMODAudioComponent* Drop = DropComponent.Get();
    UFMODAudioComponent* Break = BreakComponent.Get();
    if (IsEntryFight)
    {
        DropFade = FadeIn(DeltaSeconds, DropFade);
        if (!BreakFadeDone)
        {
            FadeOut(DeltaSeconds, FadeTime, BreakFade, BreakFadeDone, Break, BreakEvents, currentBreak_id);
        }
    }
    else
    {
        if (!DropFadeDone)
        {
            FadeOut(DeltaSeconds, FadeTime, DropFade, DropFadeDone, Drop, DropEvents, currentDrop_id);
        }
        BreakFade = FadeIn(DeltaSeconds, BreakFade);
    }
    Send(Drop, DropParameter, DropFade);
    Send(Break, BreakParameter, BreakFade);
}

IMPLEMENT_CLASS(AMusicManager, VARKENDOL_PACKAGE, "Engine",
                CLASS_Config | CLASS_RequiredAPI | CLASS_HasInstancedReference)
{
    Builder.Property<&AMusicManager::BreakEvents>("BreakEvents", CPF_Edit)
        .Property<&AMusicManager::DropEvents>("DropEvents", CPF_Edit)
        .Property<&AMusicManager::FadeTime>("FadeTime", CPF_Edit)
        .Property<&AMusicManager::IsEntryFight>("IsEntryFight", CPF_Edit | CPF_BlueprintVisible)
        .Property<&AMusicManager::currentDrop_id>("currentDrop_id", CPF_BlueprintVisible)
        .Property<&AMusicManager::currentBreak_id>("currentBreak_id", CPF_BlueprintVisible)
        .Function<&AMusicManager::EndRoom>("EndRoom", FUNC_BlueprintCallable | FUNC_Public | FUNC_Final, {})
        .Function<&AMusicManager::PlayStopMusic>("PlayStopMusic", FUNC_BlueprintCallable | FUNC_Public | FUNC_Final,
                                                 {"play"})
        .Function<&AMusicManager::StartRoom>("StartRoom", FUNC_BlueprintCallable | FUNC_Public | FUNC_Final, {});
}
