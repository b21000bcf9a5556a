/*
 * Takes actors from spawn to destruction and runs the frame they live in. SpawnActor adds each new
 * actor to the Actors list. Tick moves the clock and frame number first, then runs input, actors,
 * physics, timers and life spans, and collects last. Destruction has two phases: DestroyActor ends
 * the actor's play and sets a flag, and CollectDestroyedActors later removes the pointer, so loops
 * by index keep their places while handlers spawn or destroy. TearDown raises bIsTearingDown
 * before anything else, which turns spawning, ticking, beginning play and making subsystems into
 * refusals or no-ops.
 */
#include "framework/World.h"

#include "core/Log.h"
#include "framework/ActorComponent.h"
#include "framework/WorldCollision.h"
#include "framework/WorldObserver.h"
#include "framework/WorldSubsystem.h"

#include <algorithm>

DEFINE_LOG_CATEGORY_STATIC(LogSpawn);
DEFINE_LOG_CATEGORY_STATIC(LogWorld);

UWorld::UWorld(const FObjectInitializer& Initializer) : Super(Initializer) {}

// --- spawning

AActor* UWorld::SpawnActor(UClass* Class, const FTransform* Transform, const FActorSpawnParameters& SpawnParameters)
{
    // The checks run before any object is made, so a refused spawn leaves nothing to clean up.
    if (!Class)
    {
        UE_LOG(LogSpawn, Warning, "SpawnActor failed because no class was specified");
        return nullptr;
    }
    if (!Class->IsChildOf(AActor::StaticClass()))
    {
        UE_LOG(LogSpawn, Warning, "SpawnActor failed because %s is not an actor class", Class->GetName().c_str());
        return nullptr;
    }
    if (Class->HasAnyClassFlags(CLASS_Abstract))
    {
        UE_LOG(LogSpawn, Warning, "SpawnActor failed because class %s is abstract", Class->GetName().c_str());
        return nullptr;
    }
    if (bIsTearingDown)
    {
        UE_LOG(LogSpawn, Warning, "SpawnActor of %s failed because the world is being torn down",
               Class->GetName().c_str());
        return nullptr;
    }
    // Unlike the checks above, this one only warns: the spawn goes on without the template.
    if (SpawnParameters.Template)
    {
        UE_LOG(LogSpawn, Warning, "SpawnActor of %s: templates are not supported; the class defaults are used",
               Class->GetName().c_str());
    }
    AActor* Actor = NewObject<AActor>(this, Class, SpawnParameters.Name);
    if (!Actor)
    {
        return nullptr;
    }
    const FTransform SpawnTransform = Transform ? *Transform : FTransform::Identity;
    // Listed before it is initialized, so an actor that fails the collision check below is already
    // where CollectDestroyedActors will find it.
    Actors.Add(Actor);
    Actor->PostSpawnInitialize(SpawnTransform, SpawnParameters.Owner, SpawnParameters.Instigator);
    // The caller's choice wins; Undefined means none was made and the actor's own setting applies.
    const ESpawnActorCollisionHandlingMethod CollisionHandling =
        SpawnParameters.SpawnCollisionHandlingOverride != ESpawnActorCollisionHandlingMethod::Undefined
            ? SpawnParameters.SpawnCollisionHandlingOverride
            : Actor->SpawnCollisionHandlingMethod;
    // Runs after the actor is placed and before it is constructed or announced to observers. A
    // rejected actor goes through DestroyActor like any other, so its end-of-play handlers run and
    // its pointer stays in Actors until the next collection.
    if (!HandleSpawnCollision(Actor, CollisionHandling))
    {
        UE_LOG(LogSpawn, Log, "SpawnActor of %s failed because of collision at %s", Class->GetName().c_str(),
               SpawnTransform.GetLocation().ToString().c_str());
        DestroyActor(Actor);
        return nullptr;
    }
    // Observers hear of the actor before FinishSpawning, and of a deferred actor too, so they may
    // see one that is not constructed yet.
    if (WorldObservers::GAnyObserver)
    {
        WorldObservers::NotifyActorSpawned(Actor);
    }
    if (!SpawnParameters.bDeferConstruction)
    {
        Actor->FinishSpawning(SpawnTransform);
    }
    return Actor;
}

// A missing location or rotation becomes zero, each on its own, so the transform passed on is
// never null.
AActor* UWorld::SpawnActor(UClass* Class, const FVector* Location, const FRotator* Rotation,
                           const FActorSpawnParameters& SpawnParameters)
{
    const FTransform Transform(Rotation ? *Rotation : FRotator::ZeroRotator,
                               Location ? *Location : FVector::ZeroVector);
    return SpawnActor(Class, &Transform, SpawnParameters);
}

// Both flags are ignored. An actor already being destroyed gives true even when it belongs to
// another world, because that test comes first.
bool UWorld::DestroyActor(AActor* Actor, bool, bool)
{
    if (!Actor)
    {
        return false;
    }
    if (Actor->IsActorBeingDestroyed())
    {
        return true;
    }
    if (Actor->GetWorld() != this)
    {
        UE_LOG(LogWorld, Warning, "%s cannot destroy %s: the actor belongs to another world", GetName().c_str(),
               Actor->GetName().c_str());
        return false;
    }
    // Invalid from here on: handlers below that test the actor see it gone and cannot destroy it again.
    Actor->MarkAsBeingDestroyed();
    // The actor is marked as garbage only after both calls, so its handlers run before that mark
    // is set. The list is not touched here, only flagged for CollectDestroyedActors, as a caller
    // may be walking it.
    Actor->RouteEndPlay(EEndPlayReason::Destroyed);
    Actor->Destroyed();
    Actor->MarkAsGarbageWithComponents();
    bHasDestroyedActors = true;
    return true;
}

// --- play and frame

void UWorld::BeginPlay()
{
    if (bBegunPlay || bIsTearingDown)
    {
        return;
    }
    // Made before any actor begins play, so an actor's begin-play code can already ask for a
    // subsystem.
    InitializeSubsystems();
    bBegunPlay = true;
    // By index: actors spawned meanwhile begin play when spawned and are skipped here.
    for (int32 Index = 0; Index < Actors.Num(); ++Index)
    {
        AActor* Actor = Actors[size_t(Index)];
        if (IsValid(Actor) && Actor->IsActorInitialized())
        {
            Actor->DispatchBeginPlay();
        }
    }
}

void UWorld::Tick(float DeltaSeconds, ELevelTick TickType)
{
    if (bIsTearingDown)
    {
        return;
    }
    // Time and frame number move before any step, so all steps of a frame see the same new values:
    // life spans are tested against the time at the frame's end, and components are stamped with
    // the new number.
    DeltaTimeSeconds = DeltaSeconds;
    TimeSeconds += double(DeltaSeconds);
    ++FrameNumber;

    TickInput(DeltaSeconds);
    TickActors(DeltaSeconds, TickType);
    StepPhysics(DeltaSeconds);
    TickTimersAndLifeSpans(DeltaSeconds);
    CollectDestroyedActors();
}

void UWorld::TickInput(float DeltaSeconds)
{
    if (OnBeforeInput)
    {
        OnBeforeInput(DeltaSeconds);
    }
    // By index: a receiver registered meanwhile reads its input this frame too.
    for (int32 Index = 0; Index < PlayerInputReceivers.Num(); ++Index)
    {
        // Copied, not referenced: a receiver that registers another one can make the array grow
        // and move its entries.
        const FPlayerInputReceiver Entry = PlayerInputReceivers[size_t(Index)];
        if (IsValid(Entry.Actor.Get()))
        {
            Entry.Receiver->TickPlayerInput(DeltaSeconds, false);
        }
    }
}

void UWorld::AddPlayerInputReceiver(AActor* Actor, IPlayerInputReceiver* Receiver)
{
    // Weak pointers are compared, so registering the same actor twice keeps the first entry and
    // its place in the order. A null actor is ignored.
    const TWeakObjectPtr<AActor> Weak(Actor);
    const bool bKnown = std::any_of(PlayerInputReceivers.begin(), PlayerInputReceivers.end(),
                                    [&Weak](const FPlayerInputReceiver& Entry) { return Entry.Actor == Weak; });
    if (Actor && !bKnown)
    {
        PlayerInputReceivers.push_back({Weak, Receiver});
    }
}

void UWorld::StepPhysics(float DeltaSeconds)
{
    StepSimulatedBodies(DeltaSeconds);
}

namespace
{
// A crowd's actors and components outgrow the caches, and ticking each chases pointers through its objects. The actors
// a few places ahead are fetched in stages, each stage reading only what an earlier one fetched, so that their memory
// is there when they tick. Inlined by force: GCC drops a call to a function that only prefetches.
constexpr size_t CacheLineSize = 64;
// Fewer actors than this stay in cache from one frame to the next, and fetching ahead would only cost.
constexpr int32 PrefetchFromActors = 512;

// Touches one address per 64 bytes: a size of 200 gives offsets 0, 64, 128 and 192, and a size of
// 0 gives none.
[[gnu::always_inline]] inline void PrefetchLines(const void* Start, size_t Size)
{
    const char* Bytes = static_cast<const char*>(Start);
    for (size_t Offset = 0; Offset < Size; Offset += CacheLineSize)
    {
        __builtin_prefetch(Bytes + Offset);
    }
}

// Its first line, which names its class, was fetched a stage before.
[[gnu::always_inline]] inline void PrefetchObject(const UObject* Object)
{
    PrefetchLines(Object, size_t(Object->GetClass()->GetPropertiesSize()));
}

// The stage for the actor Ahead places after the one about to tick (1 to 4).
[[gnu::always_inline]] inline void PrefetchForTick(const AActor* Actor, int32 Ahead)
{
    if (!Actor)
    {
        return;
    }
    const TArray<UActorComponent*>& Components = Actor->GetComponents();
    switch (Ahead)
    {
    // Nothing is known to be in cache yet, so only addresses are requested: the actor's first line
    // and the header of its component array.
    case 4:
        __builtin_prefetch(Actor);
        __builtin_prefetch(&Components);
        break;
    // The class pointer and array header have arrived, which gives the actor's full size and the
    // place of its component pointers.
    case 3:
        PrefetchObject(Actor);
        PrefetchLines(Components.data(), Components.size() * sizeof(UActorComponent*));
        break;
    // The pointer array can now be read, so the first line of each component is requested.
    case 2:
        for (const UActorComponent* Component : Components)
        {
            if (Component)
            {
                __builtin_prefetch(Component);
            }
        }
        break;
    // Each component's first line now names its class, whose size tells how much more to fetch.
    default:
        for (const UActorComponent* Component : Components)
        {
            if (Component)
            {
                PrefetchObject(Component);
            }
        }
        break;
    }
}
} // namespace

void UWorld::TickActors(float DeltaSeconds, ELevelTick TickType)
{
    // Actors spawned during the ticks start ticking next frame; destroyed ones stay in the list until step 5.
    const int32 Count = Actors.Num();
    // With 600 actors, before actor 10 ticks, actors 11, 12, 13 and 14 get stages 1, 2, 3 and 4.
    // Actor 14 therefore passes through stages 4, 3, 2 and 1 while actors 10 to 13 take their
    // turns. A depth of 0 skips the inner loop.
    const int32 PrefetchDepth = Count >= PrefetchFromActors ? 4 : 0;
    for (int32 Index = 0; Index < Count; ++Index)
    {
        for (int32 Ahead = 1; Ahead <= PrefetchDepth && Index + Ahead < Count; ++Ahead)
        {
            PrefetchForTick(Actors[size_t(Index + Ahead)], Ahead);
        }
        AActor* Actor = Actors[size_t(Index)];
        if (!Actor || Actor->IsActorBeingDestroyed() || !Actor->HasActorBegunPlay())
        {
            continue;
        }
        if (Actor->PrimaryActorTick.WantsTick())
        {
            Actor->TickActor(DeltaSeconds, TickType, Actor->PrimaryActorTick);
        }
        // Outside the test above, so components tick even when their actor wants no tick of its
        // own.
        TickActorComponents(Actor, DeltaSeconds, TickType);
    }
}

void UWorld::TickActorComponents(AActor* Actor, float DeltaSeconds, ELevelTick TickType)
{
    // A reference to the live list, not a copy, so changes made by a component's tick show at
    // once; the serial tells when positions can no longer be relied on.
    const TArray<UActorComponent*>& Components = Actor->GetComponents();
    uint32 Serial = Actor->GetComponentListSerial();
    for (int32 Index = 0; Index < Components.Num(); ++Index)
    {
        // Tested on each pass, since the actor's own tick or the previous component's may have
        // destroyed it.
        if (Actor->IsActorBeingDestroyed())
        {
            return;
        }
        UActorComponent* Component = Components[size_t(Index)];
        if (!Component || Component->LastTickFrame == FrameNumber || !Component->IsRegistered() ||
            !Component->HasBegunPlay() || Component->IsBeingDestroyed() || !Component->PrimaryComponentTick.WantsTick())
        {
            continue;
        }
        // Stamped before the call, so a walk that restarts does not tick this component twice.
        // With components A, B, C, suppose B's tick removes A: the list becomes B, C and the walk
        // restarts at 0, skips B by its stamp and ticks C. Going on from index 2 would have missed
        // C.
        Component->LastTickFrame = FrameNumber;
        Component->TickComponent(DeltaSeconds, TickType, &Component->PrimaryComponentTick);
        if (Actor->GetComponentListSerial() != Serial)
        {
            // A component left the list, which moved the others: walk again, skipping those that ticked.
            Serial = Actor->GetComponentListSerial();
            Index = -1;
        }
    }
}

void UWorld::TickTimersAndLifeSpans(float DeltaSeconds)
{
    // Timers go first, so an actor that a timer callback destroys does not have its life span
    // expire as well. The loop below rereads the count and so covers actors those callbacks
    // spawned.
    TimerManager.Tick(DeltaSeconds);
    for (int32 Index = 0; Index < Actors.Num(); ++Index)
    {
        AActor* Actor = Actors[size_t(Index)];
        if (Actor && !Actor->IsActorBeingDestroyed() && Actor->IsLifeSpanOver(TimeSeconds))
        {
            Actor->LifeSpanExpired();
        }
    }
}

void UWorld::CollectDestroyedActors()
{
    if (bHasDestroyedActors)
    {
        bHasDestroyedActors = false;
        // remove_if keeps the remaining actors in their relative order, which preserves spawn
        // order.
        Actors.erase(std::remove_if(Actors.begin(), Actors.end(),
                                    [](AActor* Actor) { return !Actor || Actor->IsActorBeingDestroyed(); }),
                     Actors.end());
        // Pruned only in frames that destroyed an actor; until then TickInput skips entries whose
        // actor is no longer valid.
        PlayerInputReceivers.erase(std::remove_if(PlayerInputReceivers.begin(), PlayerInputReceivers.end(),
                                                  [](const FPlayerInputReceiver& Entry)
                                                  {
                                                      AActor* Actor = Entry.Actor.Get();
                                                      return !Actor || Actor->IsActorBeingDestroyed();
                                                  }),
                                   PlayerInputReceivers.end());
    }
    // Comes after both lists have dropped their destroyed actors, so they keep no pointer to an
    // object freed here. It runs every frame, even when no actor was destroyed.
    CollectGarbage();
}

void UWorld::TearDown(EEndPlayReason::Type Reason)
{
    if (bIsTearingDown)
    {
        return;
    }
    bIsTearingDown = true;
    // Play ends for all actors before any is marked as garbage in the second loop, so an actor's
    // end-of-play code can still reach the others and the subsystems.
    for (int32 Index = 0; Index < Actors.Num(); ++Index)
    {
        if (AActor* Actor = Actors[size_t(Index)])
        {
            Actor->RouteEndPlay(Reason);
        }
    }
    Subsystems.Deinitialize();
    for (int32 Index = 0; Index < Actors.Num(); ++Index)
    {
        AActor* Actor = Actors[size_t(Index)];
        // Actors destroyed earlier in the frame are still listed but already marked, so they are
        // skipped.
        if (Actor && !Actor->IsGarbage())
        {
            Actor->MarkAsGarbageWithComponents();
        }
    }
    // Emptied before collection, so that no list still points to a freed actor.
    Actors.Empty();
    PlayerInputReceivers.Empty();
    bHasDestroyedActors = false;
    CollectGarbage();
}

void UWorld::SetGameInstance(UObject* InGameInstance)
{
    // Held weakly: the world does not keep its game instance alive, and the getter gives null once
    // it is gone.
    OwningGameInstance = InGameInstance;
}

void UWorld::SetGameMode(AActor* InGameMode)
{
    AuthorityGameMode = InGameMode;
}

void UWorld::InitializeSubsystems()
{
    // Without this test, a call during or after TearDown could make subsystems again once they had
    // been deinitialized.
    if (!bIsTearingDown)
    {
        Subsystems.Initialize(this, UWorldSubsystem::StaticClass());
    }
}

IMPLEMENT_CLASS(UWorld, "/Script/Engine", "Engine", CLASS_Transient)
{
    // Both getters are registered as pure and const: they only read values that Tick has stored.
    Builder.Property<&UWorld::Actors>("Actors", CPF_Transient)
        .Function<&UWorld::GetDeltaSeconds>("GetDeltaSeconds",
                                            FUNC_BlueprintCallable | FUNC_BlueprintPure | FUNC_Public | FUNC_Const)
        .Function<&UWorld::GetTimeSeconds>("GetTimeSeconds",
                                           FUNC_BlueprintCallable | FUNC_BlueprintPure | FUNC_Public | FUNC_Const);
}
