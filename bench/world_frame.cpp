#include "AllocationCounter.h"
#include "framework/Actor.h"
#include "framework/ActorComponent.h"
#include "framework/SceneComponent.h"
#include "framework/World.h"
#include "gameframework/GameInstance.h"
#include "gameframework/GameModeBase.h"
#include "object/EngineInit.h"
#include "plugins/fmod/FMODEvent.h"
#include "rooms/MusicManager.h"

#include <benchmark/benchmark.h>

// A ticking component that does a little work, as gameplay components do.
class UBenchTickComponent : public UActorComponent
{
    DECLARE_CLASS(UBenchTickComponent, UActorComponent)
  public:
    explicit UBenchTickComponent(const FObjectInitializer& Initializer) : Super(Initializer)
    {
        PrimaryComponentTick.bCanEverTick = true;
    }
    void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override
    {
        Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
        Accumulated += DeltaTime;
    }
    float Accumulated = 0.f;
};
IMPLEMENT_CLASS(UBenchTickComponent, "/Script/Bench", nullptr, CLASS_None) {}

// A ticking actor with a root and two ticking components; its tick moves it a little.
class ABenchTickActor : public AActor
{
    DECLARE_CLASS(ABenchTickActor, AActor)
  public:
    explicit ABenchTickActor(const FObjectInitializer& Initializer) : Super(Initializer)
    {
        PrimaryActorTick.bCanEverTick = true;
        RootComponent = CreateDefaultSubobject<USceneComponent>("Root");
        CreateDefaultSubobject<UBenchTickComponent>("First");
        CreateDefaultSubobject<UBenchTickComponent>("Second");
    }
    void Tick(float DeltaSeconds) override
    {
        Super::Tick(DeltaSeconds);
        AddActorWorldOffset(FVector(DeltaSeconds, 0.0, 0.0));
    }
};
IMPLEMENT_CLASS(ABenchTickActor, "/Script/Bench", nullptr, CLASS_None) {}

// One frame of a world with N ticking actors, each with two ticking components.
static void BM_WorldFrame(benchmark::State& State)
{
    InitEngine();
    UWorld* World = NewObject<UWorld>();
    for (int64 I = 0; I < State.range(0); ++I)
    {
        World->SpawnActor<ABenchTickActor>(FVector(double(I), 0.0, 0.0), FRotator::ZeroRotator);
    }
    World->BeginPlay();
    // Play under way: the first frames may size what they reuse.
    for (int32 I = 0; I < 3; ++I)
    {
        World->Tick(1.f / 60.f);
    }

    const long Before = GAllocations.load();
    for (auto _ : State)
    {
        World->Tick(1.f / 60.f);
    }
    ReportAllocations(State, Before);
    State.SetItemsProcessed(State.iterations() * State.range(0));

    World->TearDown();
    World->MarkAsGarbage();
    CollectGarbage();
}
BENCHMARK(BM_WorldFrame)->Arg(1)->Arg(100)->Arg(1000);

namespace
{
// Counts the records and keeps none, so that what is measured is the frame and not the record keeping.
class FCountingBackend : public IPlaybackBackend
{
  public:
    int32 Record(const FPlaybackRecord&) override { return ++Count; }
    int32 Count = 0;
};
} // namespace

// One frame of a level with a music manager: its tick moves the fades and sends both parameters. Rooms start and
// end every 200 frames, so the frames cover both states, the fade-outs with their stops and track changes, and
// the resting values.
static void BM_MusicManagerFrame(benchmark::State& State)
{
    InitEngine();
    constexpr float FrameTime = 1.f / 60.f;
    constexpr int32 FramesPerRoom = 200;
    // Three break tracks, then three fight tracks.
    TArray<UFMODEvent*> Events;
    for (int32 I = 0; I < 6; ++I)
    {
        Events.Add(NewObject<UFMODEvent>());
    }
    UGameInstance* GameInstance = NewObject<UGameInstance>();
    GameInstance->Init();
    FCountingBackend Backend;
    GameInstance->SetPlaybackBackend(&Backend);
    AMusicManager* Manager = nullptr;
    GameInstance->AddMap("Music", {AGameModeBase::StaticClass(), [&](UWorld& World)
                                   {
                                       Manager = World.SpawnActor<AMusicManager>();
                                       Manager->BreakEvents.assign(Events.begin(), Events.begin() + 3);
                                       Manager->DropEvents.assign(Events.begin() + 3, Events.end());
                                   }});
    GameInstance->OpenLevel("Music");
    // Play under way: the first frames may size what they reuse.
    for (int32 I = 0; I < 3; ++I)
    {
        GameInstance->Tick(FrameTime);
    }

    const long Before = GAllocations.load();
    int64 Frame = 0;
    for (auto _ : State)
    {
        if (Frame++ % FramesPerRoom == 0)
        {
            Manager->IsEntryFight ? Manager->EndRoom() : Manager->StartRoom();
        }
        GameInstance->Tick(FrameTime);
    }
    ReportAllocations(State, Before);
    State.counters["records/iter"] = benchmark::Counter(double(Backend.Count) / double(State.iterations()));

    GameInstance->Shutdown();
    GameInstance->MarkAsGarbage();
    for (UFMODEvent* Event : Events)
    {
        Event->MarkAsGarbage();
    }
    CollectGarbage();
}
BENCHMARK(BM_MusicManagerFrame);
