#pragma once

#include "framework/Actor.h"
#include "framework/CurveFloat.h"
#include "framework/DataAsset.h"
#include "framework/WorldSubsystem.h"
#include "gameframework/GameInstanceSubsystem.h"
#include "gameframework/LocalPlayerSubsystem.h"
#include "object/CoreStructs.h"
#include "object/Delegate.h"
#include "object/Object.h"

#define RUNNER_TEST_PACKAGE "/Script/RunnerTests"

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnRunnerScore, int32, Score);

DECLARE_ENUM_CLASS(ERunnerMode, uint8, Idle, Busy)

class URunnerPart : public UObject
{
    DECLARE_CLASS(URunnerPart, UObject)
  public:
    int32 Level = 1;
};

class URunnerPartLarge : public URunnerPart
{
    DECLARE_CLASS(URunnerPartLarge, URunnerPart)
  public:
    float Extra = 0.f;
};

// The reflected surface the runner's tests give content to work on.
class URunnerThing : public UObject
{
    DECLARE_CLASS(URunnerThing, UObject)
  public:
    explicit URunnerThing(const FObjectInitializer& Initializer);

    void AddScore(int32 Amount);
    void NoteScore(int32 InScore);                 // bound to delegates by name; not callable from content
    void BP_OnHit(int32 Damage, URunnerThing* By); // implemented by content

    int32 Count = 3;
    float Speed = 1.f;
    bool bArmed = false;
    uint8 Small = 0;
    ERunnerMode Mode = ERunnerMode::Idle;
    FName Tag;
    FString Label;
    FVector Offset;
    FRotator Facing;
    UCurveFloat* Curve = nullptr;
    TSubclassOf<URunnerThing> Spawns;
    TArray<int32> Levels;
    URunnerPart* Part = nullptr;
    int32 Score = 0;
    int32 Secret = 5;       // not editable
    int32 Locked = 1;       // shown, not editable
    FOnRunnerScore OnScore; // content may raise it
    FOnRunnerScore OnQuiet; // content may only bind to it

    // Native observations, not reflected.
    int32 NotedScores = 0;
    int32 LastNotedScore = 0;
};

// Its "Part" is a URunnerPartLarge.
class URunnerThingLarge : public URunnerThing
{
    DECLARE_CLASS(URunnerThingLarge, URunnerThing)
  public:
    explicit URunnerThingLarge(const FObjectInitializer& Initializer);
};

// An actor for maps and scripts: its health, a friend, and a score delegate content may raise.
class ARunnerActor : public AActor
{
    DECLARE_CLASS(ARunnerActor, AActor)
  public:
    explicit ARunnerActor(const FObjectInitializer& Initializer);

    // Adds Amount to Health, raises BP_OnHealed, then broadcasts OnScore with the new health.
    void Heal(int32 Amount);
    void BP_OnHealed(int32 NewHealth); // implemented by content
    // Half of Total, with what is left over in OutRest.
    int32 Split(int32 Total, int32& OutRest);
    // Spawns an actor of Class (the engine names it CLASS_N) owned by this one, with InHealth.
    ARunnerActor* SpawnHelper(TSubclassOf<ARunnerActor> Class, int32 InHealth);

    int32 Health = 10;
    AActor* Friend = nullptr;
    FOnRunnerScore OnScore;
};

// A game-instance subsystem that scripts address as "@subsystem/RunnerSaveSubsystem".
class URunnerSaveSubsystem : public UGameInstanceSubsystem
{
    DECLARE_CLASS(URunnerSaveSubsystem, UGameInstanceSubsystem)
  public:
    int32 SavedHealth = 0;
};

// A world subsystem that scripts address as "@subsystem/RunnerTallySubsystem": new with each map.
class URunnerTallySubsystem : public UWorldSubsystem
{
    DECLARE_CLASS(URunnerTallySubsystem, UWorldSubsystem)
  public:
    // Adds By to the tally and returns the new tally.
    int32 Bump(int32 By);
    int32 Tally = 0;
};

// A local-player subsystem: "@local-subsystem/RunnerLocalSubsystem".
class URunnerLocalSubsystem : public ULocalPlayerSubsystem
{
    DECLARE_CLASS(URunnerLocalSubsystem, ULocalPlayerSubsystem)
  public:
    int32 Presses = 0;
};

// A world subsystem: "@world-subsystem/RunnerWorldSubsystem".
class URunnerWorldSubsystem : public UWorldSubsystem
{
    DECLARE_CLASS(URunnerWorldSubsystem, UWorldSubsystem)
  public:
    int32 Visits = 0;
};

// A data asset class for packs: {"type": "DataAsset", "class": "RunnerRecord"}.
class URunnerRecord : public UDataAsset
{
    DECLARE_CLASS(URunnerRecord, UDataAsset)
  public:
    int32 Level = 1;
};
