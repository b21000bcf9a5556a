/*
 * Measures the time and heap allocations of one game frame with 100 walking monsters and 100
 * pick-ups. MakeContent creates the content classes and leaves them in file-wide pointers, which
 * the benchmark and the game mode's initializer read later, so it has to run first. The benchmark
 * then builds a map, plays some frames untimed, and times movement input together with the game
 * tick. A final check rejects the result if the first monster has not moved, as the frames would
 * then not have measured walking.
 */
#include "AllocationCounter.h"
#include "BenchBlock.h"
#include "combat/AmmoPickUp.h"
#include "combat/Monster.h"
#include "framework/CapsuleComponent.h"
#include "framework/StaticMesh.h"
#include "framework/StaticMeshComponent.h"
#include "framework/World.h"
#include "gameframework/GameInstance.h"
#include "gameframework/GameModeBase.h"
#include "gameframework/PlayerStart.h"
#include "object/ContentClass.h"
#include "object/EngineInit.h"
#include "object/ObjectRegistry.h"
#include "player/VARKENDOL_ProjectCharacter.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace
{
UClass* PawnClass = nullptr;
UClass* MonsterClass = nullptr;
UClass* AmmoClass = nullptr;

// A monster whose capsule overlaps pawns, an ammunition pick-up with a box to touch, the player and a game mode.
UClass* MakeContent()
{
    UStaticMesh* Box = NewObject<UStaticMesh>(nullptr, UStaticMesh::StaticClass(), FName("SM_BenchAmmo"));
    Box->CollisionShape = EStaticMeshCollisionShape::Box;
    Box->BoxExtent = FVector(30.0, 30.0, 30.0);
    MonsterClass = CreateContentClass("/Game/Bench/BP_BenchMonster", AMonster::StaticClass());
    MonsterClass->AddContentInitializer(
        [](UObject* Object) {
            static_cast<AMonster*>(Object)->GetCapsuleComponent()->SetCollisionResponseToChannel(ECC_Pawn, ECR_Overlap);
        });
    AmmoClass = CreateContentClass("/Game/Bench/BP_BenchAmmo", AAmmoPickUp::StaticClass());
    // Box is captured as a pointer by value, because the initializer can run after MakeContent has
    // returned and its locals are gone.
    AmmoClass->AddContentInitializer(
        [Box](UObject* Object)
        {
            auto* PickUp = static_cast<AAmmoPickUp*>(Object);
            auto* Mesh = PickUp->GetComponentByClass<UStaticMeshComponent>();
            Mesh->SetStaticMesh(Box);
            Mesh->SetCollisionProfileName(FName("OverlapAllDynamic"));
            PickUp->SetRootComponent(Mesh);
            PickUp->MeshComponent = Mesh;
            PickUp->VisualMesh = Box;
        });
    PawnClass = CreateContentClass("/Game/Bench/BP_BenchCombatPlayer", AVARKENDOL_ProjectCharacter::StaticClass());
    UClass* Mode = CreateContentClass("/Game/Bench/BP_BenchCombatMode", AGameModeBase::StaticClass());
    // Needs no capture: PawnClass has file scope and was assigned just above.
    Mode->AddContentInitializer([](UObject* Object)
                                { static_cast<AGameModeBase*>(Object)->DefaultPawnClass = PawnClass; });
    ObjectRegistry::ProcessNewlyLoadedObjects();
    return Mode;
}
} // namespace

// One frame of play with 100 monsters walking about on the floor and 100 ammunition pick-ups placed: their ticks,
// the monsters' walking steps and overlap updates, and the character's overlap handler untouched by them.
static void BM_MonstersAndPickUpsFrame(benchmark::State& State)
{
    InitEngine();
    // The library may call this function several times while it looks for an iteration count. The
    // static makes the classes once per process, so the same content paths are not created again.
    static UClass* Mode = MakeContent();
    constexpr float FrameTime = 1.f / 60.f;
    constexpr int32 Count = 100;
    UGameInstance* GameInstance = NewObject<UGameInstance>();
    GameInstance->Init();
    GameInstance->AddMap("Field", {Mode, [](UWorld& World)
                                   {
                                       // The second vector holds half extents: a centre at Z -50
                                       // with a half height of 50 puts the floor's top at Z 0.
                                       SpawnBlock(World, FVector(0.0, 0.0, -50.0), FVector(20000.0, 20000.0, 50.0));
                                       World.SpawnActor<APlayerStart>(APlayerStart::StaticClass(),
                                                                      FVector(0.0, 0.0, 100.0), FRotator());
                                   }});
    UWorld* World = GameInstance->OpenLevel("Field");
    std::vector<AMonster*> Monsters;
    for (int32 I = 0; I < Count; ++I)
    {
        // A grid of ten by ten: I = 0 stands at (-4500, 1000) and I = 99 at (3600, 3700). Each
        // pick-up lies 2500 lower in Y and at Z 40, so its box of half height 30 ends 10 above the
        // floor.
        const FVector Place(-4500.0 + 900.0 * double(I % 10), 1000.0 + 300.0 * double(I / 10), 100.0);
        Monsters.push_back(World->SpawnActor<AMonster>(MonsterClass, Place, FRotator()));
        World->SpawnActor<AAmmoPickUp>(AmmoClass, Place - FVector(0.0, 2500.0, 60.0), FRotator());
    }
    // Play under way: the first frames may size what they reuse.
    for (int32 I = 0; I < 30; ++I)
    {
        GameInstance->Tick(FrameTime);
    }

    // Taken after the warm-up, so that settling or moving during those 30 frames cannot pass for
    // walking in the timed part.
    const FVector Start = Monsters[0]->GetActorLocation();
    long Allocations = 0;
    // Counts timed frames to choose the direction: 0 to 119 give Sign 1, 120 to 239 give -1, and
    // 240 starts over with 1.
    int64 Frame = 0;
    for (auto _ : State)
    {
        // Each monster walks to and fro along X, turning every two seconds.
        const double Sign = (Frame++ / 120) % 2 == 0 ? 1.0 : -1.0;
        // Read inside the loop and summed per frame, so the count covers the input calls and the
        // tick but not the loop's own bookkeeping.
        const long Before = GAllocations.load();
        for (AMonster* Monster : Monsters)
        {
            Monster->AddMovementInput(FVector(Sign, 0.0, 0.0), 1.f);
        }
        GameInstance->Tick(FrameTime);
        Allocations += GAllocations.load() - Before;
    }
    State.counters["allocs/iter"] = benchmark::Counter(double(Allocations) / double(State.iterations()));
    if (Monsters[0]->GetActorLocation() == Start)
    {
        State.SkipWithError("the monsters did not walk");
    }

    // The game is shut down before it is marked and collected, so that a repeated call starts
    // without this run's world.
    GameInstance->Shutdown();
    GameInstance->MarkAsGarbage();
    CollectGarbage();
}
BENCHMARK(BM_MonstersAndPickUpsFrame);
