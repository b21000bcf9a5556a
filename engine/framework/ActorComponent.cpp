/*
 * Runs a component's life as a set of flags: registered, initialised, in play, active, being
 * destroyed. The owner drives each stage through the FromOwner methods, which test the flags and
 * then call the virtual method, so asking twice for a stage already reached does nothing. The base
 * virtuals set or clear the flags for initialisation and play, and an override that skips its base
 * leaves that bookkeeping wrong. RegisterComponent goes through the same stages for a component
 * that joins a spawned actor late, and DestroyComponent undoes them in reverse.
 */
#include "framework/ActorComponent.h"

#include "core/Log.h"
#include "framework/Actor.h"
#include "framework/TickEvent.h"
#include "framework/World.h"
#include "object/Event.h"

DEFINE_LOG_CATEGORY_STATIC(LogActorComponent);

UActorComponent::UActorComponent(const FObjectInitializer& Initializer) : Super(Initializer)
{
    PrimaryComponentTick.Target = this;
}

// Walks up the outers, so a component nested inside another component still finds the actor around
// both. The walk starts at the outer and ends with null when no actor encloses it.
AActor* UActorComponent::GetOwner() const
{
    for (UObject* Outer = GetOuter(); Outer; Outer = Outer->GetOuter())
    {
        if (AActor* Actor = Cast<AActor>(Outer))
        {
            return Actor;
        }
    }
    return nullptr;
}

UWorld* UActorComponent::GetWorld() const
{
    // A destroyed component has left its world, whatever its outers say; while its play ends it is still there.
    if (bIsBeingDestroyed && !bRegistered)
    {
        return nullptr;
    }
    AActor* Owner = GetOwner();
    return Owner ? Owner->GetWorld() : Super::GetWorld();
}

void UActorComponent::PostInitProperties()
{
    Super::PostInitProperties();
    // A component made outside any actor has no owner here and joins no list.
    if (AActor* Owner = GetOwner())
    {
        Owner->AddOwnedComponent(this);
    }
}

void UActorComponent::RegisterComponent()
{
    AActor* Owner = GetOwner();
    if (bIsBeingDestroyed || !Owner || Owner->IsActorBeingDestroyed())
    {
        UE_LOG(LogActorComponent, Warning, "%s cannot be registered: %s", GetName().c_str(),
               Owner ? "its owner is being destroyed" : (bIsBeingDestroyed ? "it is being destroyed" : "no owner"));
        return;
    }
    // Comes before the spawn test below, so that a component made before the spawn is in the list
    // the spawn works from.
    Owner->AddOwnedComponent(this);
    // Components of an actor that has not been spawned yet are registered by the spawn.
    if (!Owner->HasActorSpawned() || bRegistered)
    {
        return;
    }
    RegisterFromOwner();
    if (Owner->IsActorInitialized())
    {
        InitializeFromOwner();
    }
    // The second test covers a component registered from within its owner's BeginPlay. If the
    // owner reaches it again afterwards, bHasBegunPlay stops a second start.
    if (Owner->HasActorBegunPlay() || Owner->IsActorBeginningPlay())
    {
        BeginPlayFromOwner();
    }
}

void UActorComponent::UnregisterComponent()
{
    if (!bRegistered)
    {
        return;
    }
    // The flag falls only after OnUnregister, so during destruction GetWorld still answers inside
    // that call.
    OnUnregister();
    bRegistered = false;
}

void UActorComponent::RegisterFromOwner()
{
    if (bRegistered)
    {
        return;
    }
    bRegistered = true;
    OnRegister();
}

void UActorComponent::OnRegister()
{
    // Unregistering does not deactivate, so a component that is still active when registered again
    // is not activated a second time.
    if (bAutoActivate && !bIsActive)
    {
        Activate(true);
    }
}

void UActorComponent::OnUnregister() {}

void UActorComponent::InitializeFromOwner()
{
    // Needs registration first, and skips components that did not ask for initialisation; for
    // those UninitializeComponent is not called at destruction either.
    if (bRegistered && bWantsInitializeComponent && !bHasBeenInitialized)
    {
        InitializeComponent();
    }
}

void UActorComponent::InitializeComponent()
{
    bHasBeenInitialized = true;
}

void UActorComponent::UninitializeComponent()
{
    bHasBeenInitialized = false;
}

void UActorComponent::BeginPlayFromOwner()
{
    if (bRegistered && !bHasBegunPlay && !bIsBeingDestroyed)
    {
        BeginPlay();
    }
}

void UActorComponent::BeginPlay()
{
    // Set before the event: if content destroys the component from its begin-play event,
    // EndPlayFromOwner still sees play to end.
    bHasBegunPlay = true;
    ReceiveBeginPlay();
}

void UActorComponent::TickComponent(float DeltaTime, ELevelTick, FActorComponentTickFunction*)
{
    ReceiveTick(DeltaTime);
}

void UActorComponent::EndPlayFromOwner(EEndPlayReason::Type EndPlayReason)
{
    // Registration is not required here, unlike at the start of play, so a component unregistered
    // in mid-play still gets its EndPlay.
    if (bHasBegunPlay)
    {
        EndPlay(EndPlayReason);
    }
}

void UActorComponent::EndPlay(EEndPlayReason::Type EndPlayReason)
{
    // Cleared before the event, so that destroying the component from inside it does not raise the
    // event again.
    bHasBegunPlay = false;
    ReceiveEndPlay(EndPlayReason);
}

void UActorComponent::DestroyComponent(bool)
{
    if (bIsBeingDestroyed)
    {
        return;
    }
    // Set before any callback runs, so a nested destroy call returns at once. GetWorld keeps
    // working until UnregisterComponent below clears bRegistered.
    bIsBeingDestroyed = true;
    SetFlags(RF_BeginDestroyed);
    EndPlayFromOwner(EEndPlayReason::Destroyed);
    if (bHasBeenInitialized)
    {
        UninitializeComponent();
    }
    OnComponentDestroyed(false);
    UnregisterComponent();
    // The outer does not change on unregistering, so the owner can still be found this late.
    if (AActor* Owner = GetOwner())
    {
        Owner->RemoveOwnedComponent(this);
    }
    MarkAsGarbage();
}

// Differs from DestroyComponent in three ways: it does not end play, it leaves the component in
// the owner's list, and it passes true to OnComponentDestroyed to tell that the whole actor is
// going.
void UActorComponent::DestroyFromOwner()
{
    if (bIsBeingDestroyed)
    {
        return;
    }
    bIsBeingDestroyed = true;
    SetFlags(RF_BeginDestroyed);
    if (bHasBeenInitialized)
    {
        UninitializeComponent();
    }
    OnComponentDestroyed(true);
    UnregisterComponent();
    MarkAsGarbage();
}

void UActorComponent::OnComponentDestroyed(bool) {}

void UActorComponent::SetComponentTickEnabled(bool bEnabled)
{
    PrimaryComponentTick.SetTickFunctionEnable(bEnabled);
}

void UActorComponent::Activate(bool bReset)
{
    // In the base both cases end with the component active; bReset matters only to overrides that
    // restart something.
    if (bReset || !bIsActive)
    {
        bIsActive = true;
    }
}

void UActorComponent::Deactivate()
{
    bIsActive = false;
}

void UActorComponent::SetActive(bool bNewActive, bool bReset)
{
    if (bNewActive)
    {
        Activate(bReset);
    }
    else
    {
        Deactivate();
    }
}

void UActorComponent::ReceiveBeginPlay()
{
    // The static name is built on the first call and reused by every component, which spares a
    // name lookup per call; the tick event below gains most.
    static const FName Name("ReceiveBeginPlay");
    RaiseEvent(this, Name);
}

void UActorComponent::ReceiveTick(float DeltaSeconds)
{
    static const FName Name("ReceiveTick");
    RaiseTickEvent(this, Name, DeltaSeconds);
}

void UActorComponent::ReceiveEndPlay(EEndPlayReason::Type EndPlayReason)
{
    static const FName Name("ReceiveEndPlay");
    RaiseEvent(this, Name, EndPlayReason);
}

// Content sees DestroyComponent under the name K2_DestroyComponent. The names in braces follow the
// order of each method's parameters.
IMPLEMENT_CLASS(UActorComponent, "/Script/Engine", "Engine", CLASS_None)
{
    Builder.Property<&UActorComponent::bWantsInitializeComponent>("bWantsInitializeComponent", CPF_Edit)
        .Property<&UActorComponent::bAutoActivate>("bAutoActivate", CPF_Edit | CPF_BlueprintVisible)
        .Function<&UActorComponent::GetOwner>("GetOwner", FUNC_BlueprintCallable | FUNC_BlueprintPure | FUNC_Public)
        .Function<&UActorComponent::DestroyComponent>("K2_DestroyComponent", FUNC_BlueprintCallable | FUNC_Public,
                                                      {"bPromoteChildren"})
        .Function<&UActorComponent::SetComponentTickEnabled>("SetComponentTickEnabled",
                                                             FUNC_BlueprintCallable | FUNC_Public, {"bEnabled"})
        .Function<&UActorComponent::IsComponentTickEnabled>(
            "IsComponentTickEnabled", FUNC_BlueprintCallable | FUNC_BlueprintPure | FUNC_Public | FUNC_Const)
        .Function<&UActorComponent::IsActive>("IsActive",
                                              FUNC_BlueprintCallable | FUNC_BlueprintPure | FUNC_Public | FUNC_Const)
        .Function<&UActorComponent::Activate>("Activate", FUNC_BlueprintCallable | FUNC_Public, {"bReset"})
        .Function<&UActorComponent::Deactivate>("Deactivate", FUNC_BlueprintCallable | FUNC_Public)
        .Function<&UActorComponent::SetActive>("SetActive", FUNC_BlueprintCallable | FUNC_Public,
                                               {"bNewActive", "bReset"})
        .Function<&UActorComponent::SetAutoActivate>("SetAutoActivate", FUNC_BlueprintCallable | FUNC_Public,
                                                     {"bNewAutoActivate"})
        .Event<&UActorComponent::ReceiveBeginPlay>("ReceiveBeginPlay", FUNC_Protected)
        .Event<&UActorComponent::ReceiveTick>("ReceiveTick", FUNC_Protected, {"DeltaSeconds"})
        .Event<&UActorComponent::ReceiveEndPlay>("ReceiveEndPlay", FUNC_Protected, {"EndPlayReason"});
}
