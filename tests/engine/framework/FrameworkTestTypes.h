#pragma once

#include "framework/Actor.h"
#include "framework/ActorComponent.h"
#include "framework/BoxComponent.h"
#include "framework/PlayerInputReceiver.h"
#include "framework/SceneComponent.h"
#include "framework/SkeletalMeshComponent.h"
#include "framework/World.h"

#include <functional>
#include <string>
#include <vector>

#define FRAMEWORK_TEST_PACKAGE "/Script/FrameworkTests"

// What the test classes saw, in order ("Actor.Tick", "CompA.TickComponent" ...).
extern std::vector<std::string> GFrameworkCalls;
// The reason the last ARecorderActor ended play for (read after the actor is freed).
extern EEndPlayReason::Type GLastEndPlayReason;

// A component that records its life.
class URecorderComponent : public UActorComponent
{
    DECLARE_CLASS(URecorderComponent, UActorComponent)
  public:
    explicit URecorderComponent(const FObjectInitializer& Initializer);

    void InitializeComponent() override;
    void BeginPlay() override;
    void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;
    void EndPlay(EEndPlayReason::Type EndPlayReason) override;

    float LastDeltaTime = 0.f;
    FActorComponentTickFunction* LastTickFunction = nullptr;
    ELevelTick LastTickType = LEVELTICK_TimeOnly;
    int32 TickCount = 0;
    bool bHadWorldAtEndPlay = false;
    // Destroyed by this component's next tick.
    TWeakObjectPtr<UActorComponent> ComponentToDestroyOnTick;
};

// An actor that ticks, with two ticking components, recording its life.
class ARecorderActor : public AActor
{
    DECLARE_CLASS(ARecorderActor, AActor)
  public:
    explicit ARecorderActor(const FObjectInitializer& Initializer);

    void OnConstruction(const FTransform& Transform) override;
    void PostInitializeComponents() override;
    void BeginPlay() override;
    void Tick(float DeltaSeconds) override;
    void EndPlay(EEndPlayReason::Type EndPlayReason) override;

    USceneComponent* Root = nullptr;
    URecorderComponent* CompA = nullptr;
    URecorderComponent* CompB = nullptr;
    EEndPlayReason::Type LastEndPlayReason = EEndPlayReason::Quit;
    int32 TickCount = 0;
    // Runs at the end of each Tick (not reflected; a test's own action).
    std::function<void(ARecorderActor* Self)> OnTickAction;
};

// A plain actor with a scene root and a skeletal mesh under it.
class AMeshActor : public AActor
{
    DECLARE_CLASS(AMeshActor, AActor)
  public:
    explicit AMeshActor(const FObjectInitializer& Initializer);

    USceneComponent* Root = nullptr;
    USkeletalMeshComponent* Mesh = nullptr;
};

// An actor without components.
class ABareActor : public AActor
{
    DECLARE_CLASS(ABareActor, AActor)
  public:
    AActor* Target = nullptr; // reflected: nulled by the collector
    // A timer callback that removes the actor from its world.
    void DestroySelf();
};

// Reads player input at its world's input step, as a player controller does, recording "Name.Input".
class AInputRecorderActor : public AActor, public IPlayerInputReceiver
{
    DECLARE_CLASS(AInputRecorderActor, AActor)
  public:
    void PostInitializeComponents() override;
    void TickPlayerInput(float DeltaSeconds, bool bGamePaused) override;

    float LastDeltaTime = 0.f;
    // Runs at the end of each input tick (not reflected; a test's own action).
    std::function<void(AInputRecorderActor* Self)> OnInputAction;
};

// A box that records each move of its world transform ("Actor.Box.Moved"), which for a simulated body is the
// physics step writing the body's new place back.
class URecorderBoxComponent : public UBoxComponent
{
    DECLARE_CLASS(URecorderBoxComponent, UBoxComponent)
  protected:
    void OnUpdateTransform(ETeleportType Teleport) override;
};

// An actor whose root is a recording box.
class ARecorderBoxActor : public AActor
{
    DECLARE_CLASS(ARecorderBoxActor, AActor)
  public:
    explicit ARecorderBoxActor(const FObjectInitializer& Initializer);

    URecorderBoxComponent* Box = nullptr;
};

// Listens to actors' notifications by name and records what it saw at that moment.
class UFrameworkListener : public UObject
{
    DECLARE_CLASS(UFrameworkListener, UObject)
  public:
    void OnActorDestroyed(AActor* DestroyedActor);
    void OnTimer();
    void OnHit(AActor* SelfActor, AActor* OtherActor, FVector NormalImpulse, const FHitResult& Hit);

    int32 DestroyedCalls = 0;
    const void* SeenDestroyedActor = nullptr; // identity only
    bool bSeenValid = true;
    bool bSeenBeingDestroyed = false;
    bool bSeenEndedPlay = false;
    std::vector<std::string> CallsAtDestroyed;
    int32 HitCalls = 0;
    float SeenHitTime = 0.f;
};

// Not an actor.
class UNotAnActor : public UObject
{
    DECLARE_CLASS(UNotAnActor, UObject)
};
