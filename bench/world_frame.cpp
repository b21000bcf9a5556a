#include "AllocationCounter.h"
#include "framework/Actor.h"
#include "framework/ActorComponent.h"
#include "framework/SceneComponent.h"
#include "framework/World.h"
#include "object/EngineInit.h"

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
