/*
 * Builds a small playable arena for player tests and lets them drive it with key presses and fixed
 * time steps. Assets and classes are made on the first request and shared, while each test gets
 * its own game instance. A test may set Place, then calls OpenArena, which picks the pawn class,
 * opens the map, finds the controller and player and lets them settle. After that it sends keys
 * through the controller, advances time with Frames, and reads results from the player's
 * components, reflected properties or the playback recorder.
 */
#pragma once

#include "framework/BoxComponent.h"
#include "framework/CurveFloat.h"
#include "framework/InputSettings.h"
#include "framework/StaticMesh.h"
#include "framework/StaticMeshComponent.h"
#include "framework/World.h"
#include "game/PlayerBlueprint.h"
#include "game/player/PlayerTestTypes.h"
#include "gameframework/GameInstance.h"
#include "gameframework/PlayerController.h"
#include "gameframework/PlayerStart.h"
#include "movement/ProjectileMovementComponent.h"
#include "object/ContentClass.h"
#include "player/GrappleCable.h"
#include "player/GrappleComponent.h"
#include "player/GrappleHook.h"
#include "player/QuellmarkMovementComponent.h"
#include "player/VARKENDOL_ProjectCharacter.h"
#include "plugins/fmod/FMODEvent.h"
#include "rooms/VARKENDOL_ProjectGameMode.h"

#include <functional>
#include <gtest/gtest.h>

// An asset registered under its content path, as a content pack would.
template <typename T> T* MakeTestAsset(const char* Path)
{
    // The object is named with its full path. Registering it under the same path lets a property
    // default written as text, such as "/Game/Tests/FMOD/Dash", refer to it.
    T* Object = NewObject<T>(nullptr, T::StaticClass(), FName(Path));
    ObjectRegistry::RegisterObjectPath(Path, Object);
    return Object;
}

// The content the player tests play with, made once: sound events, the field-of-view curve (0 to 1 over 0.5 s),
// a hook class (a small sphere that blocks all but pawns, flying without gravity or bounce), a cable class, the
// player classes (with and without the curve) and a game mode that spawns the pawn class a test chooses.
struct FPlayerTestContent
{
    UFMODEvent* DoubleJumpEvent = nullptr;
    UFMODEvent* DashEvent = nullptr;
    UFMODEvent* ChainSoundEvent = nullptr;
    UFMODEvent* ImpactSoundEvent = nullptr;
    UCurveFloat* FOVCurve = nullptr;
    UStaticMesh* HookMesh = nullptr;
    UClass* Hook = nullptr;
    UClass* Cable = nullptr;
    UClass* Player = nullptr;
    UClass* PlayerWithoutCurve = nullptr;
    UClass* GameMode = nullptr;

    // The pawn class the game mode spawns for the next map opened.
    inline static UClass* PawnClass = nullptr;

    static const FPlayerTestContent& Get()
    {
        static const FPlayerTestContent Content = Make();
        return Content;
    }

  private:
    static FPlayerTestContent Make()
    {
        EnsurePlayerBlueprint();
        FPlayerTestContent C;
        C.DoubleJumpEvent = MakeTestAsset<UFMODEvent>("/Game/Tests/FMOD/DoubleJump");
        C.DashEvent = MakeTestAsset<UFMODEvent>("/Game/Tests/FMOD/Dash");
        C.ChainSoundEvent = MakeTestAsset<UFMODEvent>("/Game/Tests/FMOD/Chain");
        C.ImpactSoundEvent = MakeTestAsset<UFMODEvent>("/Game/Tests/FMOD/Impact");
        C.FOVCurve = MakeTestAsset<UCurveFloat>("/Game/Tests/Curve_FOV");
        C.FOVCurve->AddKey(0.f, 0.f);
        C.FOVCurve->AddKey(0.5f, 1.f);
        C.HookMesh = MakeTestAsset<UStaticMesh>("/Game/Tests/SM_Hook");
        C.HookMesh->CollisionShape = EStaticMeshCollisionShape::Sphere;
        C.HookMesh->SphereRadius = 5.f;

        C.Hook = CreateContentClass("/Game/Tests/BP_TestHook", AGrappleHook::StaticClass());
        // The initializer outlives this function, so it captures the mesh pointer by value instead
        // of referring to the local C.
        UStaticMesh* Mesh = C.HookMesh;
        C.Hook->AddContentInitializer(
            [Mesh](UObject* Object)
            {
                auto* Hook = static_cast<AGrappleHook*>(Object);
                auto* Sphere = Hook->GetComponentByClass<UStaticMeshComponent>();
                Sphere->SetStaticMesh(Mesh);
                // The profile sets the response to every channel, so the exception for pawns has
                // to come after it; in the other order the profile would overwrite it.
                Sphere->SetCollisionProfileName(FName("BlockAllDynamic"));
                Sphere->SetCollisionResponseToChannel(ECC_Pawn, ECR_Ignore);
                Hook->SetRootComponent(Sphere);
                auto* Projectile = Hook->GetComponentByClass<UProjectileMovementComponent>();
                Projectile->ProjectileGravityScale = 0.f;
                Projectile->bShouldBounce = false;
            });
        C.Cable = CreateContentClass("/Game/Tests/BP_TestCable", AGrappleCable::StaticClass());

        // A plain name sets a property of the character; a dotted one such as
        // CharacterMovement.DashEvent sets a property of the component named before the dot. The
        // asset paths must match those given to MakeTestAsset above.
        C.Player = CreateContentClass("/Game/Tests/BP_TestPlayer", EnsurePlayerBlueprint());
        C.Player->AddPropertyDefault("DoubleJumpEvent", "/Game/Tests/FMOD/DoubleJump");
        C.Player->AddPropertyDefault("CharacterMovement.DashEvent", "/Game/Tests/FMOD/Dash");
        C.Player->AddPropertyDefault("GrappleComponent.GrappleHookDefault", C.Hook->GetPathName());
        C.Player->AddPropertyDefault("GrappleComponent.GrappleCableDefault", C.Cable->GetPathName());
        C.Player->AddPropertyDefault("GrappleComponent.CurveFOV", "/Game/Tests/Curve_FOV");
        C.Player->AddPropertyDefault("GrappleComponent.ChainSoundEvent", "/Game/Tests/FMOD/Chain");
        C.Player->AddPropertyDefault("GrappleComponent.ImpactSoundEvent", "/Game/Tests/FMOD/Impact");
        C.PlayerWithoutCurve = CreateContentClass("/Game/Tests/BP_TestPlayerNoCurve", C.Player);
        C.PlayerWithoutCurve->AddPropertyDefault("GrappleComponent.CurveFOV", "None");

        C.GameMode = CreateContentClass("/Game/Tests/BP_TestGameMode", AVARKENDOL_ProjectGameMode::StaticClass());
        // PawnClass is read when the initializer runs, not when it is added, so one game mode
        // class serves tests with different pawns. OpenArena has to set it before the map opens.
        C.GameMode->AddContentInitializer([](UObject* Object)
                                          { static_cast<AGameModeBase*>(Object)->DefaultPawnClass = PawnClass; });
        return C;
    }
};

// A game instance with the project's input names mapped to keys, and a map "Arena": a floor whose top is at z = 0
// with a player start at (0, 0, 100) facing +X, plus what the test adds (Place). The player is spawned by the
// project's plain game mode with the pawn class the test chooses.
class PlayerFixture : public ::testing::Test
{
  protected:
    static constexpr float FrameTime = 1.f / 60.f;

    void SetUp() override
    {
        Content = &FPlayerTestContent::Get();
        GameInstance = NewObject<UGameInstance>();
        GameInstance->Init();
        UInputSettings* Input = GameInstance->GetInputSettings();
        Input->AddActionMapping("Jump", "SpaceBar");
        Input->AddActionMapping("PrimaryAction", "LeftMouseButton");
        Input->AddActionMapping("Grapple", "RightMouseButton");
        Input->AddActionMapping("Dash", "LeftShift");
        // The last argument scales the key's value, so W and S drive the same axis in opposite
        // directions: W gives +1 and S gives -1.
        Input->AddAxisMapping("Move Forward / Backward", "W", 1.f);
        Input->AddAxisMapping("Move Forward / Backward", "S", -1.f);
        Input->AddAxisMapping("Move Right / Left", "D", 1.f);
        Input->AddAxisMapping("Move Right / Left", "A", -1.f);
        Input->AddAxisMapping("Turn Right / Left Mouse", "MouseX", 1.f);
        Input->AddAxisMapping("Look Up / Down Mouse", "MouseY", 1.f);
        Input->AddAxisMapping("Turn Right / Left Gamepad", "Gamepad_RightX", 1.f);
        Input->AddAxisMapping("Look Up / Down Gamepad", "Gamepad_RightY", 1.f);
        // The lambda runs when the level is opened, not here, so a test can still assign Place
        // after SetUp and before OpenArena.
        GameInstance->AddMap("Arena", {Content->GameMode, [this](UWorld& World)
                                       {
                                           // Extents are half sizes: a centre at z = -50 with 50
                                           // to each side spans -100 to 0, which puts the top at
                                           // 0.
                                           SpawnBlock(World, FVector(0.0, 0.0, -50.0), FVector(20000.0, 20000.0, 50.0));
                                           World.SpawnActor<APlayerStart>(APlayerStart::StaticClass(),
                                                                          FVector(0.0, 0.0, 100.0), FRotator());
                                           // Place is empty unless a test sets it, and calling an
                                           // empty std::function throws.
                                           if (Place)
                                           {
                                               Place(World);
                                           }
                                       }});
    }

    void TearDown() override
    {
        GameInstance->Shutdown();
        GameInstance->MarkAsGarbage();
        CollectGarbage();
    }

    // Opens the arena with a pawn of PawnClass (the test player class by default) and settles it on the floor.
    AVARKENDOL_ProjectCharacter* OpenArena(UClass* PawnClass = nullptr, int32 SettleFrames = 10)
    {
        FPlayerTestContent::PawnClass = PawnClass ? PawnClass : Content->Player;
        UWorld* World = GameInstance->OpenLevel("Arena");
        // Drops plays recorded while the level opened, so Plays counts from here on. Sounds
        // started during the settling frames below still count.
        GameInstance->GetPlaybackRecorder().Clear();
        if (!World)
        {
            return nullptr;
        }
        // The lambda keeps the first controller it meets, so a pointer left by an earlier
        // OpenArena must be cleared, or it would be kept in place of the new one.
        PC = nullptr;
        World->ForEachActor<APlayerController>([this](APlayerController* Found) { PC = PC ? PC : Found; });
        Player = PC ? PC->GetPawn<AVARKENDOL_ProjectCharacter>() : nullptr;
        if (Player)
        {
            Movement = Cast<UQuellmarkMovementComponent>(Player->GetMovementComponent());
            Grapple = Player->GrappleComponent;
        }
        // Ten frames of 1/60 s give about 0.17 s to come to rest. A test that needs the state
        // right after spawning can pass 0.
        Frames(SettleFrames);
        return Player;
    }

    // Takes the world explicitly so that the map callback and Place can use it with the world they
    // are handed. Returns null if the spawn yields no actor.
    static ATestBlock* SpawnBlock(UWorld& World, const FVector& Center, const FVector& Extent,
                                  const FRotator& Rotation = FRotator())
    {
        ATestBlock* Block = World.SpawnActor<ATestBlock>(ATestBlock::StaticClass(), Center, Rotation);
        if (Block)
        {
            Block->Box->SetBoxExtent(Extent);
        }
        return Block;
    }
    ATestBlock* SpawnBlock(const FVector& Center, const FVector& Extent, const FRotator& Rotation = FRotator())
    {
        return SpawnBlock(*GetWorld(), Center, Extent, Rotation);
    }

    UWorld* GetWorld() const { return GameInstance->GetWorld(); }

    // Simulated time is Count * DeltaSeconds: at the default step, 30 frames make 0.5 s. A count
    // of 0 does nothing.
    void Frames(int32 Count, float DeltaSeconds = FrameTime)
    {
        for (int32 I = 0; I < Count; ++I)
        {
            GameInstance->Tick(DeltaSeconds);
        }
    }
    // Takes the key, such as "LeftShift", not the action it is mapped to. PC is dereferenced, so
    // OpenArena must have found a controller first.
    void Press(const char* Key) { PC->InputKey(FName(Key), IE_Pressed); }
    void Release(const char* Key) { PC->InputKey(FName(Key), IE_Released); }
    // A press handled in the next frame, released the frame after.
    void Tap(const char* Key, float DeltaSeconds = FrameTime)
    {
        // Only one frame runs here. The release is sent after it and waits for the caller's next
        // frame, so effects of letting go do not show on return.
        Press(Key);
        Frames(1, DeltaSeconds);
        Release(Key);
    }
    void Axis(const char* Key, float Value) { PC->InputAxis(FName(Key), Value); }

    // One-shot plays of an audio event so far.
    int32 Plays(const UFMODEvent* Event)
    {
        int32 Count = 0;
        for (const FPlaybackRecord& Record : GameInstance->GetPlaybackRecorder().GetRecords(FName("FMODOneShot")))
        {
            Count += Record.Asset.Get() == Event ? 1 : 0;
        }
        return Count;
    }

    bool IsDashing() const { return Movement && Movement->IsCustomMovementMode(CMOVE_Dashing); }

    // Writes a reflected property of Object by name, as content does.
    template <typename T> static void SetProperty(UObject* Object, const char* Name, const T& Value)
    {
        FProperty* Property = Object->GetClass()->FindPropertyByName(FName(Name));
        // This assert returns from the helper alone: after an unknown name the failure is
        // recorded, but the calling test goes on. T must be the member's real type, since the
        // pointer is converted without a check.
        ASSERT_NE(Property, nullptr) << Name;
        *Property->ContainerPtrToValuePtr<T>(Object) = Value;
    }
    template <typename T> static T GetProperty(UObject* Object, const char* Name)
    {
        // An unknown name yields T{}, that is 0 or null, without a failure, because gtest's fatal
        // asserts need a function returning void.
        FProperty* Property = Object->GetClass()->FindPropertyByName(FName(Name));
        return Property ? *Property->ContainerPtrToValuePtr<T>(Object) : T{};
    }

    const FPlayerTestContent* Content = nullptr;
    UGameInstance* GameInstance = nullptr;
    APlayerController* PC = nullptr;
    AVARKENDOL_ProjectCharacter* Player = nullptr;
    UQuellmarkMovementComponent* Movement = nullptr;
    UGrappleComponent* Grapple = nullptr;
    // Extra actors for the arena, placed before the player spawns.
    std::function<void(UWorld&)> Place;
};
