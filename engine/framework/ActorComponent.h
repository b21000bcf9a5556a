#pragma once

#include "framework/EngineTypes.h"
#include "object/Object.h"

class AActor;
class UWorld;

// A piece of behaviour owned by an actor (its outer). Components are registered with their owner when the owner
// is spawned (or by RegisterComponent when made at run time), initialised, begin play with their owner, tick after
// it, and end play before it is destroyed.
class UActorComponent : public UObject
{
    DECLARE_CLASS(UActorComponent, UObject)
  public:
    // The initializer defaults to the one NewObject is running, so derived classes need no constructor.
    explicit UActorComponent(const FObjectInitializer& Initializer = *FObjectInitializer::Get());

    // Ticks after the owner's Tick, in creation order, while play goes on and the tick is enabled.
    FActorComponentTickFunction PrimaryComponentTick;
    // Whether InitializeComponent runs (after registration, before begin play).
    bool bWantsInitializeComponent = false;
    // Whether the component is activated when it is registered.
    bool bAutoActivate = false;

    // The actor the component belongs to: its nearest actor outer.
    AActor* GetOwner() const;
    // Null once the component has been destroyed (it still has its world while its play ends).
    UWorld* GetWorld() const override;
    // Adds the new component to its owner's components.
    void PostInitProperties() override;

    // Adds the component to its owner (when the owner does not have it yet) and, once the owner is in a world,
    // registers it: it then initialises, and begins play at once when its owner already has.
    void RegisterComponent();
    void UnregisterComponent();
    bool IsRegistered() const { return bRegistered; }

    // Once, after registration and before BeginPlay, for components with bWantsInitializeComponent.
    virtual void InitializeComponent();
    virtual void UninitializeComponent();
    bool HasBeenInitialized() const { return bHasBeenInitialized; }

    // Raises the content event "ReceiveBeginPlay". Overrides call the base first.
    virtual void BeginPlay();
    // Raises the content event "ReceiveTick" with DeltaTime (seconds).
    virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction);
    // Raises the content event "ReceiveEndPlay" with the reason.
    virtual void EndPlay(EEndPlayReason::Type EndPlayReason);
    bool HasBegunPlay() const { return bHasBegunPlay; }

    // Ends its play, detaches it from its owner and marks it as garbage; freed at the end of the frame.
    void DestroyComponent(bool bPromoteChildren = false);
    bool IsBeingDestroyed() const { return bIsBeingDestroyed; }
    // Called by DestroyComponent (and when the owner is destroyed), after the component's play ended.
    virtual void OnComponentDestroyed(bool bDestroyingHierarchy);

    void SetComponentTickEnabled(bool bEnabled);
    bool IsComponentTickEnabled() const { return PrimaryComponentTick.IsTickFunctionEnabled(); }

    bool IsActive() const { return bIsActive; }
    virtual void Activate(bool bReset = false);
    virtual void Deactivate();
    void SetActive(bool bNewActive, bool bReset = false);
    // Takes effect at the next registration.
    void SetAutoActivate(bool bNewAutoActivate) { bAutoActivate = bNewAutoActivate; }

    // Content events.
    void ReceiveBeginPlay();
    void ReceiveTick(float DeltaSeconds);
    void ReceiveEndPlay(EEndPlayReason::Type EndPlayReason);

    // Engine side of the owner's play; called by AActor.
    void BeginPlayFromOwner();
    void EndPlayFromOwner(EEndPlayReason::Type EndPlayReason);
    void InitializeFromOwner();
    void RegisterFromOwner();
    // The owner is being destroyed: the component's life ends with it (its play has already ended).
    void DestroyFromOwner();

  protected:
    // After the component joined its owner's world.
    virtual void OnRegister();
    virtual void OnUnregister();

  private:
    friend class UWorld;
    uint64 LastTickFrame = 0; // the world frame in which it last ticked

    bool bRegistered = false;
    bool bHasBeenInitialized = false;
    bool bHasBegunPlay = false;
    bool bIsActive = false;
    bool bIsBeingDestroyed = false;
};
