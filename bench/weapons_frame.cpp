/*
 * Measures the time and the heap allocations of one game tick for a player who carries weapons.
 * The content is built in code: the game mode class names the pawn class, and the pawn class names
 * the weapon classes and the arms mesh. Two file-level pointers join these steps; MakeContent
 * fills them and the initializers read them when they run, so the content must exist before the
 * level is opened. The benchmark then checks that the player really is armed, lets play settle and
 * only then starts its timed loop.
 */
#include "AllocationCounter.h"
#include "BenchBlock.h"
#include "combat/AmmoComponent.h"
#include "combat/DemonicRifle.h"
#include "combat/DemonicShotgun.h"
#include "framework/InputSettings.h"
#include "framework/SkeletalMesh.h"
#include "framework/SkeletalMeshComponent.h"
#include "framework/StaticMeshComponent.h"
#include "framework/World.h"
#include "gameframework/GameInstance.h"
#include "gameframework/GameModeBase.h"
#include "gameframework/PlayerController.h"
#include "gameframework/PlayerStart.h"
#include "object/ContentClass.h"
#include "object/EngineInit.h"
#include "object/ObjectRegistry.h"
#include "player/VARKENDOL_ProjectCharacter.h"

#include <benchmark/benchmark.h>

namespace
{
// Set by MakeContent and read by the game mode's initializer at the time it runs, not when it is
// registered.
UClass* ArmedPawnClass = nullptr;
USkeletalMesh* Arms = nullptr;

// A weapon class: a mesh as its root and, for a gun, an ammunition component.
UClass* WeaponClass(const char* Path, UClass* Parent, bool bGun)
{
    UClass* Class = CreateContentClass(Path, Parent);
    // bGun is captured by value because the initializer is kept by the class and runs after this
    // function has returned. The cast needs no check as long as Parent is an actor class.
    Class->AddContentInitializer(
        [bGun](UObject* Object)
        {
            auto* Actor = static_cast<AActor*>(Object);
            auto* Mesh = NewObject<UStaticMeshComponent>(Actor, UStaticMeshComponent::StaticClass(), FName("Mesh"));
            Actor->SetRootComponent(Mesh);
            if (bGun)
            {
                auto* Ammo = NewObject<UAmmoComponent>(Actor, UAmmoComponent::StaticClass(), FName("Ammo"));
                Ammo->TotalAmmo = 100;
                Ammo->MaxLoaderAmmo = 8;
            }
        });
    return Class;
}

// The arms with the three sockets, the weapon classes, a player carrying them and a game mode that spawns it.
UClass* MakeContent()
{
    Arms = NewObject<USkeletalMesh>(nullptr, USkeletalMesh::StaticClass(), FName("SK_BenchArms"));
    Arms->AddSocket(FName("GripPoint"), FTransform(FVector(2.0, 14.0, 4.0)));
    Arms->AddSocket(FName("Second"), FTransform(FVector(-2.0, -14.0, 4.0)));
    Arms->AddSocket(FName("Melee"), FTransform(FVector(10.0, 0.0, -6.0)));
    UClass* Shotgun = WeaponClass("/Game/Bench/BP_BenchShotgun", ADemonicShotgun::StaticClass(), true);
    UClass* Rifle = WeaponClass("/Game/Bench/BP_BenchRifle", ADemonicRifle::StaticClass(), true);
    UClass* Melee = WeaponClass("/Game/Bench/BP_BenchMorningStar", AActor::StaticClass(), false);
    ArmedPawnClass = CreateContentClass("/Game/Bench/BP_BenchArmedPlayer", AVARKENDOL_ProjectCharacter::StaticClass());
    // The three weapon classes are captured by copy, since they are locals of MakeContent. Arms
    // has static storage and is read directly, so it must still point to the mesh whenever a
    // player is made.
    ArmedPawnClass->AddContentInitializer(
        [Shotgun, Rifle, Melee](UObject* Object)
        {
            auto* Player = static_cast<AVARKENDOL_ProjectCharacter*>(Object);
            Player->Mesh1P->SetSkeletalMesh(Arms);
            Player->ShotgunDefault = Shotgun;
            Player->RifleDefault = Rifle;
            Player->MeleeDefault = Melee;
        });
    UClass* Mode = CreateContentClass("/Game/Bench/BP_BenchArmedGameMode", AGameModeBase::StaticClass());
    Mode->AddContentInitializer([](UObject* Object)
                                { static_cast<AGameModeBase*>(Object)->DefaultPawnClass = ArmedPawnClass; });
    return Mode;
}
} // namespace

// One frame of play with the player walking and carrying its three weapons on the arms: the weapons and their
// ammunition components tick and follow the arms.
static void BM_ArmedPlayerFrame(benchmark::State& State)
{
    InitEngine();
    // A static local, so the classes are created once although the library may run this body
    // several times; a later run reuses them instead of creating the same paths again.
    static UClass* Mode = MakeContent();
    constexpr float FrameTime = 1.f / 60.f;
    UGameInstance* GameInstance = NewObject<UGameInstance>();
    GameInstance->Init();
    GameInstance->GetInputSettings()->AddAxisMapping("Move Right / Left", "D", 1.f);
    // The key named here must match the one fed to InputAxis below, or the player would stand
    // still and a cheaper frame would be measured.
    GameInstance->AddMap("Range", {Mode, [](UWorld& World)
                                   {
                                       SpawnBlock(World, FVector(0.0, 0.0, -50.0), FVector(200000.0, 200000.0, 50.0));
                                       World.SpawnActor<APlayerStart>(APlayerStart::StaticClass(),
                                                                      FVector(0.0, 0.0, 100.0), FRotator());
                                   }});
    UWorld* World = GameInstance->OpenLevel("Range");
    APlayerController* PC = nullptr;
    // PC stays null when the level has no player controller; the next line then leaves Player
    // null, and the check after it ends the benchmark.
    World->ForEachActor<APlayerController>([&PC](APlayerController* Found) { PC = Found; });
    auto* Player = PC ? PC->GetPawn<AVARKENDOL_ProjectCharacter>() : nullptr;
    // Without this check, a missing weapon would not stop the run but only make the frame look
    // cheaper. The attachment test is made on the shotgun alone.
    if (!Player || !Player->Shotgun || !Player->Rifle || !Player->Melee ||
        Player->Shotgun->GetAttachParentActor() != Player)
    {
        State.SkipWithError("the player is not armed");
        return;
    }
    // Given once, ahead of the warm-up; the loops below do not repeat it.
    PC->InputAxis(FName("D"), 1.f);
    // Play under way: the first frames may size what they reuse.
    for (int32 I = 0; I < 30; ++I)
    {
        GameInstance->Tick(FrameTime);
    }

    long Allocations = 0;
    for (auto _ : State)
    {
        // The counter is read on both sides of each tick, so allocations made outside the tick,
        // such as those of the setup, stay out of the sum.
        const long Before = GAllocations.load();
        GameInstance->Tick(FrameTime);
        Allocations += GAllocations.load() - Before;
    }
    // Divided as doubles so that rare allocations still show: 3 over 1,000 iterations gives 0.003,
    // where whole numbers would give 0.
    State.counters["allocs/iter"] = benchmark::Counter(double(Allocations) / double(State.iterations()));

    // The game instance is shut down before it is marked, and marked before the collection, so
    // that this run's objects can be released before the body runs again.
    GameInstance->Shutdown();
    GameInstance->MarkAsGarbage();
    CollectGarbage();
}
BENCHMARK(BM_ArmedPlayerFrame);
