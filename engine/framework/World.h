#pragma once

#include "framework/Actor.h"
#include "framework/EngineTypes.h"
#include "framework/SubsystemCollection.h"
#include "framework/TimerManager.h"
#include "object/Object.h"

#include <functional>

class AGameModeBase;
class UGameInstance;

// The place actors live in, and its frame. Actors are kept in spawn order; an actor destroyed during a frame stays
// in the list, not valid, until the end of that frame.
class UWorld : public UObject
{
    DECLARE_CLASS(UWorld, UObject)
  public:
    // The initializer defaults to the one NewObject is running, so derived classes need no constructor.
    explicit UWorld(const FObjectInitializer& Initializer = *FObjectInitializer::Get());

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

    // The frame's step 1; calls OnTickInput when set.
    virtual void TickInput(float DeltaSeconds);
    // The frame's step 3; calls OnStepPhysics when set.
    virtual void StepPhysics(float DeltaSeconds);
    std::function<void(float DeltaSeconds)> OnTickInput;
    std::function<void(float DeltaSeconds)> OnStepPhysics;

    // The world's timers; they fire at step 4 of the frame.
    FTimerManager& GetTimerManager() { return TimerManager; }

    // The time step of the current (or last) frame, in seconds.
    float GetDeltaSeconds() const { return DeltaTimeSeconds; }
    // World time in seconds: the sum of the frames' time steps so far.
    double GetTimeSeconds() const { return TimeSeconds; }
    // Frames ticked so far.
    uint64 GetFrameNumber() const { return FrameNumber; }

    // Ends play for every actor (in spawn order) with Reason, then marks them and their components as garbage
    // and collects it. From its start, IsTearingDown is true and nothing can be spawned.
    void TearDown(EEndPlayReason::Type Reason = EEndPlayReason::Quit);
    bool IsTearingDown() const { return bIsTearingDown; }

    // Set while the world is being torn down.
    bool bIsTearingDown = false;

    // --- game framework

    // The game instance that opened the world; null for a world made on its own.
    UGameInstance* GetGameInstance() const;
    void SetGameInstance(UGameInstance* InGameInstance);
    // The game mode the game instance spawned for the world; null when none.
    AGameModeBase* GetAuthGameMode() const;
    void SetGameMode(AGameModeBase* InGameMode);
    // Makes the world subsystems, one of each class (once; BeginPlay does it when nobody has). TearDown
    // deinitializes them after the actors' play ended; they are destroyed with the world.
    void InitializeSubsystems();
    template <typename T> T* GetSubsystem() const { return Subsystems.GetSubsystem<T>(); }
    USubsystem* GetSubsystemBase(const UClass* Class) const { return Subsystems.GetSubsystem(Class); }

  private:
    void TickActors(float DeltaSeconds, ELevelTick TickType);
    void TickActorComponents(AActor* Actor, float DeltaSeconds, ELevelTick TickType);
    void TickLifeSpans();
    void RemoveDestroyedActors();

    TArray<AActor*> Actors;
    FTimerManager TimerManager;
    double TimeSeconds = 0.0;
    float DeltaTimeSeconds = 0.f;
    uint64 FrameNumber = 0;
    bool bBegunPlay = false;
    bool bHasDestroyedActors = false;
    TWeakObjectPtr<UGameInstance> OwningGameInstance;
    TWeakObjectPtr<AGameModeBase> AuthorityGameMode;
    FSubsystemCollection Subsystems;
};
