/*
 * Times one game tick, and counts its allocations, while an attached grapple keeps pulling the
 * player. Content classes are built once, then each run opens a level, fires the hook through real
 * input, and ticks until it attaches. The setup then turns that short pull into one that can last
 * for as many iterations as the benchmark library asks for. The loop checks after each tick that
 * the pull still holds, so a run that loses it reports an error instead of a time.
 */
#include "AllocationCounter.h"
#include "BenchBlock.h"
#include "framework/BoxComponent.h"
#include "framework/InputSettings.h"
#include "framework/StaticMesh.h"
#include "framework/StaticMeshComponent.h"
#include "framework/World.h"
#include "gameframework/GameInstance.h"
#include "gameframework/GameModeBase.h"
#include "gameframework/PlayerController.h"
#include "gameframework/PlayerStart.h"
#include "movement/ProjectileMovementComponent.h"
#include "object/ContentClass.h"
#include "object/EngineInit.h"
#include "object/ObjectRegistry.h"
#include "player/GrappleComponent.h"
#include "player/GrappleHook.h"
#include "player/QuellmarkMovementComponent.h"
#include "player/VARKENDOL_ProjectCharacter.h"

#include <benchmark/benchmark.h>

namespace
{
// Kept at namespace scope so that the game mode's captureless initializer can read it. It is read
// when that initializer runs, so MakeContent must have assigned it by then.
UClass* PawnClass = nullptr;

// The content of the range: a hook class (a small sphere that blocks all but pawns, no gravity, no bounce), a
// player class that fires it, and a game mode that spawns that player.
UClass* MakeContent()
{
    UStaticMesh* Mesh = NewObject<UStaticMesh>(nullptr, UStaticMesh::StaticClass(), FName("SM_BenchHook"));
    Mesh->CollisionShape = EStaticMeshCollisionShape::Sphere;
    Mesh->SphereRadius = 5.f;
    UClass* Hook = CreateContentClass("/Game/Bench/BP_BenchHook", AGrappleHook::StaticClass());
    Hook->AddContentInitializer(
        [Mesh](UObject* Object)
        {
            auto* Actor = static_cast<AGrappleHook*>(Object);
            auto* Sphere = Actor->GetComponentByClass<UStaticMeshComponent>();
            Sphere->SetStaticMesh(Mesh);
            Sphere->SetCollisionProfileName(FName("BlockAllDynamic"));
            // Must follow the profile, which sets the responses to the channels and would
            // overwrite this exception.
            Sphere->SetCollisionResponseToChannel(ECC_Pawn, ECR_Ignore);
            Actor->SetRootComponent(Sphere);
            auto* Projectile = Actor->GetComponentByClass<UProjectileMovementComponent>();
            Projectile->ProjectileGravityScale = 0.f;
            Projectile->bShouldBounce = false;
        });
    PawnClass = CreateContentClass("/Game/Bench/BP_BenchPlayer", AVARKENDOL_ProjectCharacter::StaticClass());
    // The default is given as text: a dotted path to the component's property, and the hook
    // class's path name as its value.
    PawnClass->AddPropertyDefault("GrappleComponent.GrappleHookDefault", Hook->GetPathName());
    UClass* Mode = CreateContentClass("/Game/Bench/BP_BenchGameMode", AGameModeBase::StaticClass());
    Mode->AddContentInitializer([](UObject* Object)
                                { static_cast<AGameModeBase*>(Object)->DefaultPawnClass = PawnClass; });
    return Mode;
}

AGrappleHook* FindHook(UWorld& World)
{
    AGrappleHook* Found = nullptr;
    // With several hooks the last one visited wins; with none the result stays null, which the
    // caller tests.
    World.ForEachActor<AGrappleHook>([&Found](AGrappleHook* Hook) { Found = Hook; });
    return Found;
}
} // namespace

// One frame of play while the grapple pulls the player: the grapple's range, pull and release tests, the timeline,
// the force on the movement and the movement's falling step. The hook is fired at a wall through the "Grapple"
// action, then put far away along the same line (and the wall taken down) so the pull goes on.
static void BM_GrapplePullFrame(benchmark::State& State)
{
    InitEngine();
    // Static because the library may call this function several times with different iteration
    // counts. Its first use must come after InitEngine.
    static UClass* Mode = MakeContent();
    constexpr float FrameTime = 1.f / 60.f;
    UGameInstance* GameInstance = NewObject<UGameInstance>();
    GameInstance->Init();
    GameInstance->GetInputSettings()->AddActionMapping("Grapple", "RightMouseButton");
    ABenchBlock* Wall = nullptr;
    // The callback fills in Wall while the level is built, so the pointer is only usable after
    // OpenLevel. The wall is centred at X 950 with an extent of 50, which puts its near face at
    // 900, in front of the player start at 0.
    GameInstance->AddMap(
        "Range", {Mode, [&Wall](UWorld& World)
                  {
                      SpawnBlock(World, FVector(0.0, 0.0, -50.0), FVector(20000.0, 20000.0, 50.0));
                      Wall = SpawnBlock(World, FVector(950.0, 0.0, 200.0), FVector(50.0, 4000.0, 400.0));
                      World.SpawnActor<APlayerStart>(APlayerStart::StaticClass(), FVector(0.0, 0.0, 100.0), FRotator());
                  }});
    UWorld* World = GameInstance->OpenLevel("Range");
    APlayerController* PC = nullptr;
    World->ForEachActor<APlayerController>([&PC](APlayerController* Found) { PC = Found; });
    auto* Player = PC->GetPawn<AVARKENDOL_ProjectCharacter>();
    UGrappleComponent* Grapple = Player->GrappleComponent;
    auto* Movement = Cast<UQuellmarkMovementComponent>(Player->GetMovementComponent());

    for (int32 I = 0; I < 10; ++I)
    {
        GameInstance->Tick(FrameTime);
    }
    PC->InputKey(FName("RightMouseButton"), IE_Pressed);
    // Waits at most 60 frames, one second of play, with the button held down throughout.
    for (int32 I = 0; I < 60 && Grapple->GetState() != EGrappleState::Attached; ++I)
    {
        GameInstance->Tick(FrameTime);
    }
    PC->InputKey(FName("RightMouseButton"), IE_Released);
    AGrappleHook* Hook = FindHook(*World);
    if (Grapple->GetState() != EGrappleState::Attached || !Hook)
    {
        State.SkipWithError("the hook did not attach");
        return;
    }
    World->DestroyActor(Wall);
    const FVector Start = Player->GetActorLocation();
    const FVector Direction = (Hook->GetActorLocation() - Start).GetSafeNormal();
    // Restores one fixed starting state, so every stretch of the pull begins alike. Start and
    // Direction are taken once, before the hook is moved, and stay the same for all later calls.
    const auto PutBack = [&]
    {
        Player->SetActorLocation(Start, false, nullptr, ETeleportType::TeleportPhysics);
        Movement->Velocity = Direction * 1200.0;
        Hook->SetActorLocation(Start + Direction * 1.e6);
    };
    PutBack();
    // Play under way: the first frames may size what they reuse.
    for (int32 I = 0; I < 3; ++I)
    {
        GameInstance->Tick(FrameTime);
    }

    long Allocations = 0;
    int64 PutBacks = 0;
    for (auto _ : State)
    {
        // Read right around the tick, so allocations made by PutBack are left out of the count.
        const long Before = GAllocations.load();
        GameInstance->Tick(FrameTime);
        Allocations += GAllocations.load() - Before;
        if (Grapple->GetState() != EGrappleState::Attached)
        {
            State.SkipWithError("the pull ended");
            break;
        }
        // The limit is squared: 1e10 means 1e5 units from Start, a tenth of the way to the hook at
        // 1e6. At a steady 1200 units per second, or 20 per frame, that takes about 5000 frames.
        // Timing is paused so that the reset doesn't count as frame time.
        if (FVector::DistSquared(Player->GetActorLocation(), Start) > 1.e10)
        {
            State.PauseTiming();
            PutBack();
            ++PutBacks;
            State.ResumeTiming();
        }
    }
    State.counters["allocs/iter"] = benchmark::Counter(double(Allocations) / double(State.iterations()));
    // A total for the run, not a rate per iteration like the counter above.
    State.counters["put backs"] = benchmark::Counter(double(PutBacks));

    GameInstance->Shutdown();
    GameInstance->MarkAsGarbage();
    CollectGarbage();
}
BENCHMARK(BM_GrapplePullFrame);
