#include "AllocationCounter.h"
#include "BenchBlock.h"
#include "combat/VARKENDOL_ProjectProjectile.h"
#include "framework/World.h"
#include "movement/ProjectileMovementComponent.h"
#include "object/EngineInit.h"
#include "physics/CollisionProfile.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr double RoomHalfSize = 1000.0; // cm, inside the walls
constexpr double Spacing = 100.0;       // cm between spawn points
constexpr float FrameTime = 1.f / 60.f;

// The game's "Projectile" profile: its own object type, blocking everything but the camera, so projectiles bounce
// off each other too.
void RegisterProjectileProfile()
{
    FCollisionProfileTable& Profiles = FCollisionProfileTable::Get();
    Profiles.SetChannelName(ECC_GameTraceChannel1, FName("Projectile"));
    FCollisionProfile Projectile;
    Projectile.Name = FName("Projectile");
    Projectile.Settings.ObjectType = ECC_GameTraceChannel1;
    Projectile.Settings.Responses.SetAllChannels(ECR_Block);
    Projectile.Settings.Responses.SetResponse(ECC_Camera, ECR_Ignore);
    Profiles.RegisterProfile(Projectile);
}

// A closed room: floor, ceiling and four walls.
void BuildRoom(UWorld& World)
{
    const double H = RoomHalfSize;
    SpawnBlock(World, FVector(0.0, 0.0, -50.0), FVector(H, H, 50.0));
    SpawnBlock(World, FVector(0.0, 0.0, 2.0 * H + 50.0), FVector(H, H, 50.0));
    SpawnBlock(World, FVector(H + 50.0, 0.0, H), FVector(50.0, H, H));
    SpawnBlock(World, FVector(-H - 50.0, 0.0, H), FVector(50.0, H, H));
    SpawnBlock(World, FVector(0.0, H + 50.0, H), FVector(H, 50.0, H));
    SpawnBlock(World, FVector(0.0, -H - 50.0, H), FVector(H, 50.0, H));
}

// Count projectiles on a grid in the room, each flying its own way; they live and bounce for as long as the
// benchmark runs (no life span, no gravity, no loss at a bounce).
void SpawnProjectiles(UWorld& World, int64 Count)
{
    const int64 PerRow = int64(2.0 * (RoomHalfSize - Spacing) / Spacing) + 1;
    for (int64 I = 0; I < Count; ++I)
    {
        const FVector Location(-RoomHalfSize + Spacing + Spacing * double(I % PerRow),
                               -RoomHalfSize + Spacing + Spacing * double((I / PerRow) % PerRow),
                               Spacing + Spacing * double(I / (PerRow * PerRow)));
        const FRotator Direction(double((I * 37) % 120) - 60.0, double((I * 53) % 360), 0.0);
        auto* Projectile = World.SpawnActor<AVARKENDOL_ProjectProjectile>(AVARKENDOL_ProjectProjectile::StaticClass(),
                                                                          Location, Direction);
        if (!Projectile)
        {
            continue;
        }
        Projectile->SetLifeSpan(0.f);
        UProjectileMovementComponent* Movement = Projectile->GetProjectileMovement();
        Movement->ProjectileGravityScale = 0.f;
        Movement->Bounciness = 1.f;
        Movement->Friction = 0.f;
    }
}
} // namespace

// One frame of a room with N projectiles bouncing off the walls and each other: their sweeps, bounces and hit
// notifications. Items are projectiles, so the time per item is the cost of one projectile in a frame.
static void BM_ProjectileFrame(benchmark::State& State)
{
    InitEngine();
    static const bool bProfile = (RegisterProjectileProfile(), true);
    (void)bProfile;
    UWorld* World = NewObject<UWorld>();
    BuildRoom(*World);
    World->BeginPlay();
    SpawnProjectiles(*World, State.range(0));
    // Play under way: the first frames may size what they reuse.
    for (int32 I = 0; I < 30; ++I)
    {
        World->Tick(FrameTime);
    }
    int64 Live = 0;
    World->ForEachActor<AVARKENDOL_ProjectProjectile>([&Live](AVARKENDOL_ProjectProjectile*) { ++Live; });

    const long Before = GAllocations.load();
    for (auto _ : State)
    {
        World->Tick(FrameTime);
    }
    ReportAllocations(State, Before);
    State.counters["projectiles"] = benchmark::Counter(double(Live));
    State.SetItemsProcessed(State.iterations() * Live);

    World->TearDown();
    World->MarkAsGarbage();
    CollectGarbage();
}
BENCHMARK(BM_ProjectileFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
