#include "AllocationCounter.h"
#include "BenchBlock.h"
#include "framework/BoxComponent.h"
#include "framework/SphereComponent.h"
#include "framework/World.h"
#include "gameframework/Character.h"
#include "movement/ProjectileMovementComponent.h"
#include "object/EngineInit.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

// A small sphere bouncing around at a steady speed, as the game's projectiles do.
class ABenchProjectile : public AActor
{
    DECLARE_CLASS(ABenchProjectile, AActor)
  public:
    explicit ABenchProjectile(const FObjectInitializer& Initializer) : Super(Initializer)
    {
        Sphere = CreateDefaultSubobject<USphereComponent>("Sphere");
        Sphere->InitSphereRadius(5.f);
        Sphere->SetCollisionProfileName(FName("BlockAllDynamic"));
        SetRootComponent(Sphere);
        Movement = CreateDefaultSubobject<UProjectileMovementComponent>("Movement");
        Movement->SetUpdatedComponent(Sphere);
        Movement->InitialSpeed = 1500.f;
        Movement->bShouldBounce = true;
        Movement->Bounciness = 1.f;
        Movement->Friction = 0.f;
        Movement->ProjectileGravityScale = 0.f;
        Movement->bRotationFollowsVelocity = true;
    }
    USphereComponent* Sphere = nullptr;
    UProjectileMovementComponent* Movement = nullptr;
};
IMPLEMENT_CLASS(ABenchProjectile, "/Script/Bench", nullptr, CLASS_None) {}

namespace
{
constexpr float FrameTime = 1.f / 60.f;

// A walled room with the player, Characters walking characters and Projectiles bouncing projectiles, its floor
// growing with the count so that the crowd is as dense at every size.
struct FRoom
{
    FRoom(int32 Characters, int32 Projectiles)
    {
        InitEngine();
        World = NewObject<UWorld>();
        const double Half = 150.0 * std::sqrt(double(Characters + 1)) + 500.0;
        SpawnBlock(*World, {0, 0, -50}, {Half, Half, 50});
        SpawnBlock(*World, {Half, 0, 200}, {20, Half, 200});
        SpawnBlock(*World, {-Half, 0, 200}, {20, Half, 200});
        SpawnBlock(*World, {0, Half, 200}, {Half, 20, 200});
        SpawnBlock(*World, {0, -Half, 200}, {Half, 20, 200});
        const int32 Side = int32(std::ceil(std::sqrt(double(Characters + 1))));
        const double Spacing = 2.0 * (Half - 200.0) / double(Side);
        for (int32 Index = 0; Index <= Characters; ++Index)
        {
            const FVector Place(-Half + 200.0 + Spacing * (Index % Side), -Half + 200.0 + Spacing * (Index / Side),
                                90.15);
            Walkers.push_back(World->SpawnActor<ACharacter>(Place, FRotator::ZeroRotator)); // the first is the player
        }
        for (int32 Index = 0; Index < Projectiles; ++Index)
        {
            const FVector Place(-Half + 300.0 + Spacing * (Index % Side) + 0.5 * Spacing,
                                -Half + 300.0 + Spacing * ((2 * Index / Side) % Side), 150.0);
            World->SpawnActor<ABenchProjectile>(Place, FRotator(0.0, 37.0 * Index, 0.0));
        }
        World->BeginPlay();
        // Play under way: the first frames size what is reused later.
        for (int32 Frame = 0; Frame < 60; ++Frame)
        {
            Step();
        }
    }
    ~FRoom()
    {
        World->TearDown();
        World->MarkAsGarbage();
        CollectGarbage();
    }
    // One frame: every character gets movement input along a direction that turns slowly, then the world ticks.
    void Step()
    {
        ++Frame;
        for (size_t Index = 0; Index < Walkers.size(); ++Index)
        {
            const double Angle = 2.399963 * double(Index) + 0.02 * double(Frame);
            Walkers[Index]->AddMovementInput(FVector(std::cos(Angle), std::sin(Angle), 0.0));
        }
        World->Tick(FrameTime);
    }

    UWorld* World = nullptr;
    std::vector<ACharacter*> Walkers;
    int64_t Frame = 0;
};

void RunFrames(benchmark::State& State, int32 Characters, int32 Projectiles)
{
    FRoom Room(Characters, Projectiles);
    const long Before = GAllocations.load();
    for (auto _ : State)
    {
        Room.Step();
    }
    ReportAllocations(State, Before);
    State.SetItemsProcessed(State.iterations() * (Characters + 1 + Projectiles));
}
} // namespace

// One frame of the room with the player, N walking characters and N / 2 bouncing projectiles.
static void BM_MovementFrame(benchmark::State& State)
{
    RunFrames(State, int32(State.range(0)), int32(State.range(0) / 2));
}
BENCHMARK(BM_MovementFrame)->Arg(20)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

// One frame of the room with the player and N walking characters.
static void BM_MovementFrameCharacters(benchmark::State& State)
{
    RunFrames(State, int32(State.range(0)), 0);
}
BENCHMARK(BM_MovementFrameCharacters)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);
