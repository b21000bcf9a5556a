#pragma once

#include "framework/Actor.h"
#include "framework/EngineTypes.h"
#include "framework/PlayerInputReceiver.h"
#include "framework/SubsystemCollection.h"
#include "framework/TimerManager.h"
#include "object/Object.h"
#include "object/ScriptExecution.h"
#include "physics/CollisionQueryParams.h"

#include <functional>
#include <memory>

class AGameModeBase;
class FPhysicsScene;
class FWorldCollision;
class UGameInstance;
class UPrimitiveComponent;
struct FCollisionShape;

// The place actors live in, and its frame. Actors are kept in spawn order; an actor destroyed during a frame stays
// in the list, not valid, until the end of that frame.
class UWorld : public UObject
{
    DECLARE_CLASS(UWorld, UObject)
  public:
    // The initializer defaults to the one NewObject is running, so derived classes need no constructor.
    explicit UWorld(const FObjectInitializer& Initializer = *FObjectInitializer::Get());

    ~UWorld() override;

    UWorld* GetWorld() const override { return const_cast<UWorld*>(this); }

    // --- spawning

    // Spawns an actor of Class at Transform (the root's own relative transform composed with it), or at the
    // origin when Transform is null. Null, logged, for a null class, a class that is not an actor, an abstract
    // class, or a world being torn down. Without bDeferConstruction the actor is constructed and, once the world
    // has begun play, has begun play when this returns.
    AActor* SpawnActor(UClass* Class, const FTransform* Transform, const FActorSpawnParameters& SpawnParameters = {});
    AActor* SpawnActor(UClass* Class, const FVector* Location = nullptr, const FRotator* Rotation = nullptr,
                       const FActorSpawnParameters& SpawnParameters = {});

    template <typename T> T* SpawnActor(const FActorSpawnParameters& SpawnParameters = {})
    {
        return Cast<T>(SpawnActor(T::StaticClass(), static_cast<const FTransform*>(nullptr), SpawnParameters));
    }
    template <typename T> T* SpawnActor(UClass* Class, const FActorSpawnParameters& SpawnParameters = {})
    {
        return Cast<T>(SpawnActor(Class, static_cast<const FTransform*>(nullptr), SpawnParameters));
    }
    template <typename T>
    T* SpawnActor(const FVector& Location, const FRotator& Rotation, const FActorSpawnParameters& SpawnParameters = {})
    {
        return Cast<T>(SpawnActor(T::StaticClass(), &Location, &Rotation, SpawnParameters));
    }
    template <typename T>
    T* SpawnActor(UClass* Class, const FVector& Location, const FRotator& Rotation,
                  const FActorSpawnParameters& SpawnParameters = {})
    {
        return Cast<T>(SpawnActor(Class, &Location, &Rotation, SpawnParameters));
    }
    template <typename T>
    T* SpawnActor(UClass* Class, const FTransform& Transform, const FActorSpawnParameters& SpawnParameters = {})
    {
        return Cast<T>(SpawnActor(Class, &Transform, SpawnParameters));
    }

    // Spawns without construction or begin play: the caller sets the actor up, then calls FinishSpawning.
    template <typename T>
    T* SpawnActorDeferred(
        UClass* Class, const FTransform& Transform, AActor* Owner = nullptr, AActor* Instigator = nullptr,
        ESpawnActorCollisionHandlingMethod CollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::Undefined)
    {
        FActorSpawnParameters Parameters;
        Parameters.Owner = Owner;
        Parameters.Instigator = Instigator;
        Parameters.SpawnCollisionHandlingOverride = CollisionHandlingOverride;
        Parameters.bDeferConstruction = true;
        return Cast<T>(SpawnActor(Class, &Transform, Parameters));
    }

    // Ends the actor's play, raises its OnDestroyed before returning, and marks it and its components as garbage.
    // From the start of the call the actor is not valid (IsValid false, IsActorBeingDestroyed true), so handlers
    // that test it see it gone and cannot destroy it again. Destroying an actor again does nothing and returns
    // true; false for an actor of another world.
    bool DestroyActor(AActor* Actor, bool bNetForce = false, bool bShouldModifyLevel = true);

    // --- actors

    // In spawn order, including those destroyed this frame (not valid) until the frame ends.
    const TArray<AActor*>& GetActors() const { return Actors; }
    // Calls Fn(T*) for each valid actor of class T, in spawn order; spawning or destroying inside Fn is safe
    // (actors spawned meanwhile are visited too).
    template <typename T = AActor, typename F> void ForEachActor(F&& Fn) const
    {
        for (int32 Index = 0; Index < Actors.Num(); ++Index)
        {
            AActor* Actor = Actors[size_t(Index)];
            if (IsValid(Actor))
            {
                if (T* Typed = Cast<T>(Actor))
                {
                    Fn(Typed);
                }
            }
        }
    }

    // --- play and frame

    // Begins play for every actor, in spawn order. Actors spawned afterwards begin play when spawned.
    void BeginPlay();
    bool HasBegunPlay() const { return bBegunPlay; }

    // One frame, in this order: (1) input, (2) actor ticks in spawn order, each actor's Tick before its
    // components' TickComponent in creation order, (3) the physics step, (4) timers, then life spans, (5) the
    // collection of what was destroyed. Allocates nothing once play is under way.
    void Tick(float DeltaSeconds, ELevelTick TickType = LEVELTICK_All);

    // The frame's step 1: OnBeforeInput when set, then each valid player input receiver, in registration order.
    void TickInput(float DeltaSeconds);
    // The frame's step 3: the simulated bodies step and their components take the bodies' new places.
    void StepPhysics(float DeltaSeconds);
    // Called at the start of the input step, for the host's own input (the runner's script).
    std::function<void(float DeltaSeconds)> OnBeforeInput;

    // Makes Receiver (an actor of this world) read its input at each input step from now on; again does nothing.
    // A receiver is dropped when it is destroyed.
    template <typename T> void AddPlayerInputReceiver(T* Receiver) { AddPlayerInputReceiver(Receiver, Receiver); }

    // The world's timers; they fire at step 4 of the frame.
    FTimerManager& GetTimerManager() { return TimerManager; }

    // The time step of the current (or last) frame, in seconds.
    float GetDeltaSeconds() const { return DeltaTimeSeconds; }
    // World time in seconds: the sum of the frames' time steps so far.
    double GetTimeSeconds() const { return TimeSeconds; }
    // Frames ticked so far.
    uint64 GetFrameNumber() const { return FrameNumber; }
    // What the content bodies running on the world's objects have used up of their limits this event and frame.
    FScriptExecutionState& GetScriptExecutionState() { return ScriptExecution; }

    // Ends play for every actor (in spawn order) with Reason, then marks them and their components as garbage
    // and collects it. From its start, IsTearingDown is true and nothing can be spawned.
    void TearDown(EEndPlayReason::Type Reason = EEndPlayReason::Quit);
    bool IsTearingDown() const { return bIsTearingDown; }

    // Set while the world is being torn down.
    bool bIsTearingDown = false;

    // --- game framework

    // The game framework sits above the world, which keeps its game instance and game mode as objects: T is the
    // framework's class (or one derived from it), complete where these are called.

    // The game instance that opened the world; null for a world made on its own.
    template <typename T = UGameInstance> T* GetGameInstance() const { return Cast<T>(OwningGameInstance.Get()); }
    void SetGameInstance(UObject* InGameInstance);
    // The game mode the game instance spawned for the world; null when none.
    template <typename T = AGameModeBase> T* GetAuthGameMode() const { return Cast<T>(AuthorityGameMode.Get()); }
    void SetGameMode(AActor* InGameMode);
    // Makes the world subsystems, one of each class (once; BeginPlay does it when nobody has). TearDown
    // deinitializes them after the actors' play ended; they are destroyed with the world.
    void InitializeSubsystems();
    template <typename T> T* GetSubsystem() const { return Subsystems.GetSubsystem<T>(); }
    USubsystem* GetSubsystemBase(const UClass* Class) const { return Subsystems.GetSubsystem(Class); }
    const FSubsystemCollection& GetSubsystems() const { return Subsystems; }

    // --- collision (framework/WorldCollision.cpp). A hit names the component hit and its owner.

    // The world's collision and its physics scene, made on first use.
    FWorldCollision& GetCollision() const;
    FPhysicsScene& GetPhysicsScene() const;

    // The nearest blocking hit along Start to End: a body that blocks TraceChannel and whose object type
    // ResponseParam blocks. A segment that starts inside a shape does not hit that shape. OutHit is always filled
    // (TraceStart, TraceEnd; without a hit, Time 1 and Location End).
    bool LineTraceSingleByChannel(
        FHitResult& OutHit, const FVector& Start, const FVector& End, ECollisionChannel TraceChannel,
        const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam,
        const FCollisionResponseParams& ResponseParam = FCollisionResponseParams::DefaultResponseParam) const;
    // As the trace, for a shape (turned by Rot) swept from Start to End. A shape that starts inside a blocking body
    // hits it at once (bStartPenetrating).
    bool SweepSingleByChannel(
        FHitResult& OutHit, const FVector& Start, const FVector& End, const FQuat& Rot, ECollisionChannel TraceChannel,
        const FCollisionShape& CollisionShape,
        const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam,
        const FCollisionResponseParams& ResponseParam = FCollisionResponseParams::DefaultResponseParam) const;
    // The component's body (its shape, rotation and collision settings) swept from Start to End; it never hits
    // itself. Finds nothing for a component without a body.
    bool ComponentSweepSingle(FHitResult& OutHit, const UPrimitiveComponent* Component, const FVector& Start,
                              const FVector& End, const FCollisionQueryParams& Params) const;
    // Whether the shape at Pos overlaps something that blocks TraceChannel (touching is not overlapping).
    bool OverlapBlockingTestByChannel(
        const FVector& Pos, const FQuat& Rot, ECollisionChannel TraceChannel, const FCollisionShape& CollisionShape,
        const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam,
        const FCollisionResponseParams& ResponseParam = FCollisionResponseParams::DefaultResponseParam) const;

    // Whether TestActor's root primitive, placed at TestLocation, would overlap something it blocks (its own
    // components aside). ProposedAdjustment, when given, gets a move out of the deepest such body.
    bool EncroachingBlockingGeometry(const AActor* TestActor, const FVector& TestLocation, const FRotator& TestRotation,
                                     FVector* ProposedAdjustment = nullptr) const;
    // Moves TestLocation out of what TestActor would be stuck in, a few steps at most; false when it is still
    // blocked there. True at once when the place is free or the actor's root does not collide.
    bool FindTeleportSpot(const AActor* TestActor, FVector& TestLocation, const FRotator& TestRotation) const;

  private:
    // The spawn's collision handling for an actor just placed; false when the actor must not spawn.
    bool HandleSpawnCollision(AActor* Actor, ESpawnActorCollisionHandlingMethod Method);
    void StepSimulatedBodies(float DeltaSeconds);
    void AddPlayerInputReceiver(AActor* Actor, IPlayerInputReceiver* Receiver);

    void TickActors(float DeltaSeconds, ELevelTick TickType);
    void TickActorComponents(AActor* Actor, float DeltaSeconds, ELevelTick TickType);
    void TickTimersAndLifeSpans(float DeltaSeconds);
    void CollectDestroyedActors();

    TArray<AActor*> Actors;
    struct FPlayerInputReceiver
    {
        TWeakObjectPtr<AActor> Actor;
        IPlayerInputReceiver* Receiver = nullptr;
    };
    TArray<FPlayerInputReceiver> PlayerInputReceivers;
    FTimerManager TimerManager;
    double TimeSeconds = 0.0;
    float DeltaTimeSeconds = 0.f;
    uint64 FrameNumber = 0;
    FScriptExecutionState ScriptExecution;
    bool bBegunPlay = false;
    bool bHasDestroyedActors = false;
    TWeakObjectPtr<UObject> OwningGameInstance;
    TWeakObjectPtr<AActor> AuthorityGameMode;
    FSubsystemCollection Subsystems;
    mutable std::unique_ptr<FWorldCollision> Collision;
};
