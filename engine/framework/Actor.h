#pragma once

#include "framework/EngineTypes.h"
#include "object/CoreStructs.h"
#include "object/Delegate.h"
#include "object/Object.h"
#include "object/SubclassOf.h"

class AActor;
class APawn;
class FTimerManager;
class UActorComponent;
class UPrimitiveComponent;
class USceneComponent;
class UWorld;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FActorDestroyedSignature, AActor*, DestroyedActor);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_FourParams(FActorHitSignature, AActor*, SelfActor, AActor*, OtherActor, FVector,
                                              NormalImpulse, const FHitResult&, Hit);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FActorBeginOverlapSignature, AActor*, OverlappedActor, AActor*,
                                             OtherActor);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FActorEndOverlapSignature, AActor*, OverlappedActor, AActor*, OtherActor);

// Something placed in a world: spawned and destroyed through UWorld, made of components (its sub-objects, in
// creation order), placed by its root component. Its life: spawn (components registered, root placed), construction
// (OnConstruction, content's "UserConstructionScript"), component initialisation, BeginPlay, ticks, then EndPlay and
// destruction.
class AActor : public UObject
{
    DECLARE_CLASS(AActor, UObject)
  public:
    // The initializer defaults to the one NewObject is running, so derived classes need no constructor.
    explicit AActor(const FObjectInitializer& Initializer = *FObjectInitializer::Get());

    // Ticks in spawn order, before its components, while play goes on and the tick is enabled.
    FActorTickFunction PrimaryActorTick;
    // Seconds of play after which the actor destroys itself; 0: it lives until destroyed.
    float InitialLifeSpan = 0.f;
    bool bHidden = false;
    ESpawnActorCollisionHandlingMethod SpawnCollisionHandlingMethod = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;

    // Raised inside the destroying call, after the actor's play ended; the actor is no longer valid by then.
    FActorDestroyedSignature OnDestroyed;
    FActorHitSignature OnActorHit;
    FActorBeginOverlapSignature OnActorBeginOverlap;
    FActorEndOverlapSignature OnActorEndOverlap;

    // --- components

    USceneComponent* GetRootComponent() const { return RootComponent; }
    // The component must belong to this actor (or be null). Returns whether it became the root.
    bool SetRootComponent(USceneComponent* NewRootComponent);
    // Every component, in creation order.
    const TArray<UActorComponent*>& GetComponents() const { return OwnedComponents; }
    template <typename T> void GetComponents(TArray<T*>& OutComponents) const;
    // The first component of the class (or a subclass), in creation order; null when there is none.
    UActorComponent* GetComponentByClass(TSubclassOf<UActorComponent> ComponentClass) const;
    template <typename T> T* GetComponentByClass() const
    {
        return static_cast<T*>(GetComponentByClass(T::StaticClass()));
    }
    // Components add themselves when they are made inside the actor; RegisterComponent adds run-time ones.
    void AddOwnedComponent(UActorComponent* Component);
    void RemoveOwnedComponent(UActorComponent* Component);

    // --- life

    UWorld* GetWorld() const override;
    // The world's timers. Without a world (logged): a manager that never ticks.
    FTimerManager& GetWorldTimerManager() const;
    // Content construction: OnConstruction, then content's "UserConstructionScript", then component
    // initialisation, then BeginPlay when the world has begun play. For a deferred spawn: call once; later calls do
    // nothing. The root is placed at Transform first.
    void FinishSpawning(const FTransform& Transform);
    virtual void OnConstruction(const FTransform& /*Transform*/) {}
    virtual void PreInitializeComponents() {}
    // Runs InitializeComponent on the registered components that want it, in creation order.
    void InitializeComponents();
    virtual void PostInitializeComponents();

    // Begins play for its components, then raises content's "ReceiveBeginPlay"; starts the initial life span.
    // Overrides call the base first.
    virtual void BeginPlay();
    // Raises content's "ReceiveTick" with DeltaSeconds. Overrides call the base first.
    virtual void Tick(float DeltaSeconds);
    // The world's entry for one tick: calls Tick.
    virtual void TickActor(float DeltaSeconds, ELevelTick TickType, FActorTickFunction& ThisTickFunction);
    // Raises content's "ReceiveEndPlay", ends play for its components, and clears the actor's timers.
    virtual void EndPlay(EEndPlayReason::Type EndPlayReason);
    // Called by DestroyActor after EndPlay: raises content's "ReceiveDestroyed", then OnDestroyed.
    virtual void Destroyed();

    // Destroys the actor through its world (see UWorld::DestroyActor). False when it has no world.
    bool Destroy(bool bNetForce = false, bool bShouldModifyLevel = true);
    void K2_DestroyActor() { Destroy(); }
    bool IsActorBeingDestroyed() const { return bActorIsBeingDestroyed; }
    bool HasActorBegunPlay() const { return bActorHasBegunPlay; }
    bool IsActorInitialized() const { return bActorInitialized; }
    // Whether the world has registered its components (spawning has begun).
    bool HasActorSpawned() const { return bActorSpawned; }

    // Destroys the actor InLifespan seconds of world time from now; 0 or less: never. Sets InitialLifeSpan.
    void SetLifeSpan(float InLifespan);
    // Seconds left, 0 without a life span.
    float GetLifeSpan() const;
    // When the life span ends: destroys the actor.
    virtual void LifeSpanExpired();
    // Whether a life span is set and over at WorldTime (seconds).
    bool IsLifeSpanOver(double WorldTime) const;

    // The world's entries; not for gameplay code.
    void DispatchBeginPlay();
    void RouteEndPlay(EEndPlayReason::Type EndPlayReason);
    void PostSpawnInitialize(const FTransform& SpawnTransform, AActor* InOwner, AActor* InInstigator);
    // Flags the actor as being destroyed (not valid from now on).
    void MarkAsBeingDestroyed();
    // Ends its components' lives and marks them and the actor as garbage; the actor leaves its world.
    void MarkAsGarbageWithComponents();
    bool IsActorBeginningPlay() const { return bActorBeginningPlay; }
    // Changes whenever a component leaves the actor, so that a walk over the components can start again.
    uint32 GetComponentListSerial() const { return ComponentListSerial; }

    // --- owner and instigator

    AActor* GetOwner() const { return Owner; }
    virtual void SetOwner(AActor* NewOwner);
    // The pawn responsible for the actor (its spawner's choice); null when none or not a T.
    template <typename T = APawn> T* GetInstigator() const { return Cast<T>(Instigator); }
    AActor* GetInstigatorActor() const { return Instigator; }
    void SetInstigator(AActor* InInstigator) { Instigator = InInstigator; }

    // --- placement: the root component's; without a root: (0, 0, 0), the identity, (1, 0, 0), (0, 1, 0), (0, 0, 1).

    FVector GetActorLocation() const;
    FRotator GetActorRotation() const;
    FQuat GetActorQuat() const;
    FVector GetActorScale3D() const;
    FTransform GetActorTransform() const;
    FVector GetActorForwardVector() const;
    FVector GetActorRightVector() const;
    FVector GetActorUpVector() const;
    // The root component's velocity (cm/s); zero without a root.
    virtual FVector GetVelocity() const;

    // Moves the root component; false without one. A sweep is not done yet: the move always goes the whole way.
    bool SetActorLocation(const FVector& NewLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                          ETeleportType Teleport = ETeleportType::None);
    bool SetActorRotation(const FRotator& NewRotation, ETeleportType Teleport = ETeleportType::None);
    bool SetActorRotation(const FQuat& NewRotation, ETeleportType Teleport = ETeleportType::None);
    bool SetActorLocationAndRotation(const FVector& NewLocation, const FRotator& NewRotation, bool bSweep = false,
                                     FHitResult* OutSweepHitResult = nullptr,
                                     ETeleportType Teleport = ETeleportType::None);
    bool SetActorTransform(const FTransform& NewTransform, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                           ETeleportType Teleport = ETeleportType::None);
    void SetActorScale3D(const FVector& NewScale3D);
    void AddActorWorldOffset(const FVector& DeltaLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                             ETeleportType Teleport = ETeleportType::None);
    void AddActorWorldRotation(const FRotator& DeltaRotation, bool bSweep = false,
                               FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
    // Content's forms of the setters.
    bool K2_SetActorLocation(FVector NewLocation, bool bSweep, FHitResult& SweepHitResult, bool bTeleport);
    bool K2_SetActorRotation(FRotator NewRotation, bool bTeleportPhysics);

    // --- attachment: of the root component; nothing happens without a root.

    bool AttachToComponent(USceneComponent* Parent, const FAttachmentTransformRules& AttachmentRules,
                           FName SocketName = NAME_None);
    // To the other actor's root component.
    bool AttachToActor(AActor* ParentActor, const FAttachmentTransformRules& AttachmentRules,
                       FName SocketName = NAME_None);
    void DetachFromActor(const FDetachmentTransformRules& DetachmentRules);
    // The actor owning the root's attach parent; null when not attached.
    AActor* GetAttachParentActor() const;
    FName GetAttachParentSocketName() const;

    // --- state

    void SetActorHiddenInGame(bool bNewHidden) { bHidden = bNewHidden; }
    bool IsHidden() const { return bHidden; }
    void SetActorEnableCollision(bool bNewActorEnableCollision);
    bool GetActorEnableCollision() const { return bActorEnableCollision; }
    void SetActorTickEnabled(bool bEnabled) { PrimaryActorTick.SetTickFunctionEnable(bEnabled); }
    bool IsActorTickEnabled() const { return PrimaryActorTick.IsTickFunctionEnabled(); }

    // --- notifications, raised by the collision of the physics integration

    // A blocking hit of one of this actor's components: raises content's "ReceiveHit".
    virtual void NotifyHit(UPrimitiveComponent* MyComp, AActor* Other, UPrimitiveComponent* OtherComp, bool bSelfMoved,
                           FVector HitLocation, FVector HitNormal, FVector NormalImpulse, const FHitResult& Hit);
    // Raises content's "ReceiveActorBeginOverlap" / "ReceiveActorEndOverlap".
    virtual void NotifyActorBeginOverlap(AActor* OtherActor);
    virtual void NotifyActorEndOverlap(AActor* OtherActor);

    // --- content events

    void ReceiveBeginPlay();
    void ReceiveTick(float DeltaSeconds);
    void ReceiveEndPlay(EEndPlayReason::Type EndPlayReason);
    void ReceiveDestroyed();
    void UserConstructionScript();
    void ReceiveHit(UPrimitiveComponent* MyComp, AActor* Other, UPrimitiveComponent* OtherComp, bool bSelfMoved,
                    FVector HitLocation, FVector HitNormal, FVector NormalImpulse, const FHitResult& Hit);
    void ReceiveActorBeginOverlap(AActor* OtherActor);
    void ReceiveActorEndOverlap(AActor* OtherActor);

  protected:
    USceneComponent* RootComponent = nullptr;
    AActor* Owner = nullptr;
    AActor* Instigator = nullptr;
    bool bActorEnableCollision = true;

  private:
    TArray<UActorComponent*> OwnedComponents;
    FTransform RootSpawnTemplate;    // the root's relative transform as constructed, composed with spawn transforms
    FTransform GivenSpawnTransform;  // the transform the spawn was given
    double LifeSpanExpireTime = 0.0; // world time; 0: none
    uint32 ComponentListSerial = 0;
    bool bRemovedFromWorld = false;
    bool bActorIsBeingDestroyed = false;
    bool bActorHasBegunPlay = false;
    bool bActorBeginningPlay = false;
    bool bActorInitialized = false;
    bool bActorSpawned = false;
    bool bActorSpawnFinished = false;
    bool bActorEndedPlay = false;
};

template <typename T> void AActor::GetComponents(TArray<T*>& OutComponents) const
{
    OutComponents.Empty();
    for (UActorComponent* Component : OwnedComponents)
    {
        if (T* Typed = Cast<T>(Component))
        {
            OutComponents.Add(Typed);
        }
    }
}
