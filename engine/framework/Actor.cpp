/*
 * Carries an actor from spawn through play to garbage, and forwards placement and attachment calls
 * to its root component. PostSpawnInitialize places and registers the components, then
 * FinishSpawning runs construction and initialisation and, in a world already playing,
 * DispatchBeginPlay. RouteEndPlay guards EndPlay, and MarkAsGarbageWithComponents takes the actor
 * out of its world. These stages share OwnedComponents and a set of state flags that turn repeated
 * or nested calls into no-ops. The Receive functions raise named events for content, and the class
 * table at the end registers those events with the properties and functions.
 */
#include "framework/Actor.h"

#include "core/Log.h"
#include "framework/ActorComponent.h"
#include "framework/PrimitiveComponent.h"
#include "framework/SceneComponent.h"
#include "framework/TickEvent.h"
#include "framework/World.h"
#include "object/Event.h"

DEFINE_LOG_CATEGORY_STATIC(LogActor);

namespace
{
// World time is a sum of frame steps; a life span ending "at" a time may land a rounding error short of it.
constexpr double LifeSpanTolerance = 1e-6;
} // namespace

AActor::AActor(const FObjectInitializer& Initializer) : Super(Initializer)
{
    PrimaryActorTick.Target = this;
}

// --- components

bool AActor::SetRootComponent(USceneComponent* NewRootComponent)
{
    // Null passes this check and clears the root. A refused component leaves the old root in
    // place.
    if (NewRootComponent && NewRootComponent->GetOwner() != this)
    {
        UE_LOG(LogActor, Warning, "%s: %s belongs to another actor and cannot be its root", GetName().c_str(),
               NewRootComponent->GetName().c_str());
        return false;
    }
    RootComponent = NewRootComponent;
    return true;
}

// The first match in OwnedComponents order wins, and IsA also accepts classes derived from the one
// asked for. Null means no class was given or nothing matched.
UActorComponent* AActor::GetComponentByClass(TSubclassOf<UActorComponent> ComponentClass) const
{
    UClass* Class = ComponentClass.Get();
    if (!Class)
    {
        return nullptr;
    }
    for (UActorComponent* Component : OwnedComponents)
    {
        if (Component && Component->IsA(Class))
        {
            return Component;
        }
    }
    return nullptr;
}

void AActor::AddOwnedComponent(UActorComponent* Component)
{
    if (Component && Component->GetOwner() == this)
    {
        // AddUnique makes a second call for the same component harmless; a component with another
        // owner never gets this far.
        OwnedComponents.AddUnique(Component);
    }
}

void AActor::RemoveOwnedComponent(UActorComponent* Component)
{
    if (OwnedComponents.Remove(Component) > 0)
    {
        // Moves only when an entry really left the list, so removing an unknown component does not
        // count as a change.
        ++ComponentListSerial;
    }
    // A root that leaves must not stay referenced here. No other component is promoted, so the
    // placement functions fall back to their rootless defaults until a new root is set.
    if (Component && Component == RootComponent)
    {
        RootComponent = nullptr;
    }
}

// --- life

UWorld* AActor::GetWorld() const
{
    // Once the actor is removed, its world is hidden even if the base class could still find one.
    // Life span, timers and Destroy rely on this to take their no-world branches.
    return bRemovedFromWorld ? nullptr : Super::GetWorld();
}

FTimerManager& AActor::GetWorldTimerManager() const
{
    if (UWorld* World = GetWorld())
    {
        return World->GetTimerManager();
    }
    UE_LOG(LogActor, Warning, "%s has no world: its timers never fire", GetName().c_str());
    // The return type is a reference, so something has to be handed out. This one instance is
    // shared by the actors that ask without having a world.
    static FTimerManager Idle;
    return Idle;
}

void AActor::PostSpawnInitialize(const FTransform& SpawnTransform, AActor* InOwner, AActor* InInstigator)
{
    // FinishSpawning refuses to run until this is set.
    bActorSpawned = true;
    // Kept so that FinishSpawning can tell whether its caller asks for a different place.
    GivenSpawnTransform = SpawnTransform;
    SetOwner(InOwner);
    Instigator = InInstigator;
    if (!RootComponent)
    {
        // A root made by content: the first scene component attached to nothing.
        for (UActorComponent* Component : OwnedComponents)
        {
            USceneComponent* Scene = Cast<USceneComponent>(Component);
            if (Scene && !Scene->GetAttachParent())
            {
                RootComponent = Scene;
                break;
            }
        }
    }
    if (RootComponent)
    {
        // The root's own offset is saved before the spawn transform is applied, so that
        // FinishSpawning can start from it again. The product applies the template first: an
        // offset of (0, 0, 50) spawned unrotated and unscaled at (100, 0, 0) ends at (100, 0, 50).
        RootSpawnTemplate = RootComponent->GetRelativeTransform();
        RootComponent->SetRelativeTransform(RootSpawnTemplate * SpawnTransform, false, nullptr,
                                            ETeleportType::TeleportPhysics);
    }
    // By index: registering may make further components.
    for (int32 Index = 0; Index < OwnedComponents.Num(); ++Index)
    {
        if (UActorComponent* Component = OwnedComponents[size_t(Index)])
        {
            // Registration follows the placing of the root, so components register with the spawn
            // transform already applied.
            Component->RegisterFromOwner();
        }
    }
    if (RootComponent)
    {
        RootComponent->UpdateComponentToWorld(ETeleportType::TeleportPhysics);
    }
}

void AActor::FinishSpawning(const FTransform& Transform)
{
    // Runs at most once, after PostSpawnInitialize and only while the actor is not being
    // destroyed.
    if (bActorSpawnFinished || !bActorSpawned || bActorIsBeingDestroyed)
    {
        return;
    }
    // Set before the calls below, so that a nested FinishSpawning from a construction script
    // returns at once.
    bActorSpawnFinished = true;
    // The same transform as the spawn's keeps the root where the spawn's collision handling may have moved it.
    if (RootComponent && !Transform.Equals(GivenSpawnTransform, 0.0))
    {
        // Built from the saved template, not from the current relative transform, which already
        // contains the first spawn transform. Spawning at (100, 0, 0) and finishing at (200, 0, 0)
        // therefore gives 200 and not 300. The zero tolerance above makes the slightest difference
        // count.
        RootComponent->SetRelativeTransform(RootSpawnTemplate * Transform, false, nullptr,
                                            ETeleportType::TeleportPhysics);
    }
    OnConstruction(Transform);
    UserConstructionScript();
    // Construction runs content, which may have destroyed the actor; its components must not be
    // initialised then.
    if (bActorIsBeingDestroyed)
    {
        return;
    }
    PreInitializeComponents();
    InitializeComponents();
    PostInitializeComponents();
    bActorInitialized = true;
    // Looked up only now, since the calls above can change whether the actor still has a world. If
    // the world has not begun play, the actor stays initialised and play is left to a later
    // DispatchBeginPlay.
    UWorld* World = GetWorld();
    if (World && World->HasBegunPlay() && !bActorIsBeingDestroyed)
    {
        DispatchBeginPlay();
    }
}

void AActor::InitializeComponents()
{
    // Num is read again on every pass, so components appended during initialisation are reached
    // too.
    for (int32 Index = 0; Index < OwnedComponents.Num(); ++Index)
    {
        if (UActorComponent* Component = OwnedComponents[size_t(Index)])
        {
            Component->InitializeFromOwner();
        }
    }
}

void AActor::PostInitializeComponents() {}

void AActor::DispatchBeginPlay()
{
    // Covers play that is over and done with starting, play that is just starting, and an actor on
    // its way out. The middle flag stops a BeginPlay handler from starting play a second time.
    if (bActorHasBegunPlay || bActorBeginningPlay || bActorIsBeingDestroyed)
    {
        return;
    }
    bActorBeginningPlay = true;
    BeginPlay();
    bActorBeginningPlay = false;
    // Set only after BeginPlay returns; until then bActorBeginningPlay stands in for it, and
    // RouteEndPlay checks both.
    bActorHasBegunPlay = true;
    // Overlaps start once play has begun, so that the bindings BeginPlay made hear of the first ones.
    for (int32 Index = 0; Index < OwnedComponents.Num() && !bActorIsBeingDestroyed; ++Index)
    {
        if (auto* Primitive = Cast<UPrimitiveComponent>(OwnedComponents[size_t(Index)]))
        {
            Primitive->UpdateComponentOverlaps(false);
        }
    }
}

void AActor::BeginPlay()
{
    // The life span counts from the start of play, not from the spawn. This also applies a value
    // that was stored while the actor had no world.
    SetLifeSpan(InitialLifeSpan);
    for (int32 Index = 0; Index < OwnedComponents.Num(); ++Index)
    {
        if (UActorComponent* Component = OwnedComponents[size_t(Index)])
        {
            Component->BeginPlayFromOwner();
        }
    }
    // Raised after the components have begun play, so content finds them running.
    ReceiveBeginPlay();
}

void AActor::Tick(float DeltaSeconds)
{
    ReceiveTick(DeltaSeconds);
}

// Passes the frame on to Tick, which raises the content event. The tick kind and the tick function
// are not used here.
void AActor::TickActor(float DeltaSeconds, ELevelTick, FActorTickFunction&)
{
    Tick(DeltaSeconds);
}

void AActor::RouteEndPlay(EEndPlayReason::Type EndPlayReason)
{
    if (bActorEndedPlay)
    {
        return;
    }
    // Set before EndPlay, so a handler that leads back here does not end play twice. An actor that
    // never began play is marked as ended too, but gets no EndPlay.
    bActorEndedPlay = true;
    if (bActorHasBegunPlay || bActorBeginningPlay)
    {
        EndPlay(EndPlayReason);
    }
}

// Runs in the reverse order of BeginPlay: content hears of the end first, while the components are
// still in play, and the components follow.
void AActor::EndPlay(EEndPlayReason::Type EndPlayReason)
{
    bActorHasBegunPlay = false;
    ReceiveEndPlay(EndPlayReason);
    for (int32 Index = 0; Index < OwnedComponents.Num(); ++Index)
    {
        if (UActorComponent* Component = OwnedComponents[size_t(Index)])
        {
            Component->EndPlayFromOwner(EndPlayReason);
        }
    }
    // Timers go last, so that those set by the handlers above are cleared as well.
    if (UWorld* World = GetWorld())
    {
        World->GetTimerManager().ClearAllTimersForObject(this);
    }
}

void AActor::Destroyed()
{
    // Content is told before the listeners bound to OnDestroyed.
    ReceiveDestroyed();
    OnDestroyed.Broadcast(this);
}

bool AActor::Destroy(bool bNetForce, bool bShouldModifyLevel)
{
    if (bActorIsBeingDestroyed)
    {
        // A destruction under way counts as success, so handlers may call Destroy again without
        // starting a second one.
        return true;
    }
    UWorld* World = GetWorld();
    if (!World)
    {
        UE_LOG(LogActor, Warning, "%s cannot be destroyed: it is in no world", GetName().c_str());
        return false;
    }
    // The world does the actual work; its answer is passed on unchanged.
    return World->DestroyActor(this, bNetForce, bShouldModifyLevel);
}

void AActor::MarkAsBeingDestroyed()
{
    bActorIsBeingDestroyed = true;
    SetFlags(RF_BeginDestroyed);
}

void AActor::MarkAsGarbageWithComponents()
{
    // Marked before the components go, so that a Destroy call made during their teardown returns
    // early.
    MarkAsBeingDestroyed();
    for (int32 Index = 0; Index < OwnedComponents.Num(); ++Index)
    {
        if (UActorComponent* Component = OwnedComponents[size_t(Index)])
        {
            Component->DestroyFromOwner();
        }
    }
    LifeSpanExpireTime = 0.0;
    Owner = nullptr;
    // Set after the loop: GetWorld still answers while the components are torn down and returns
    // null from here on.
    bRemovedFromWorld = true;
    MarkAsGarbage();
}

void AActor::SetLifeSpan(float InLifespan)
{
    InitialLifeSpan = InLifespan;
    UWorld* World = GetWorld();
    // Zero stands for no expiry, which is what a zero or negative span or a missing world leads
    // to. A span of 5 set at world time 12 expires at 17. InitialLifeSpan is stored in either
    // case, so BeginPlay can apply it later.
    LifeSpanExpireTime = (InLifespan > 0.f && World) ? World->GetTimeSeconds() + double(InLifespan) : 0.0;
}

float AActor::GetLifeSpan() const
{
    UWorld* World = GetWorld();
    if (LifeSpanExpireTime <= 0.0 || !World)
    {
        return 0.f;
    }
    const double Left = LifeSpanExpireTime - World->GetTimeSeconds();
    // Zero means either that no life span is set or that it has run out. With expiry at 17, world
    // time 15 leaves 2.
    return Left > 0.0 ? float(Left) : 0.f;
}

bool AActor::IsLifeSpanOver(double WorldTime) const
{
    // The first test keeps actors without a life span from expiring at once. With expiry at 17, a
    // world time of 16.9999995 already counts, because adding the tolerance takes it past 17.
    return LifeSpanExpireTime > 0.0 && WorldTime + LifeSpanTolerance >= LifeSpanExpireTime;
}

void AActor::LifeSpanExpired()
{
    // Takes the ordinary route, so an expired actor ends the same way as one destroyed by a
    // caller.
    Destroy();
}

void AActor::SetOwner(AActor* NewOwner)
{
    Owner = NewOwner;
}

// --- placement

FVector AActor::GetActorLocation() const
{
    // Without a root the actor reads as an unrotated, unscaled one at the origin; the getters
    // below follow the same rule.
    return RootComponent ? RootComponent->GetComponentLocation() : FVector::ZeroVector;
}

FRotator AActor::GetActorRotation() const
{
    return RootComponent ? RootComponent->GetComponentRotation() : FRotator::ZeroRotator;
}

FQuat AActor::GetActorQuat() const
{
    return RootComponent ? RootComponent->GetComponentQuat() : FQuat::Identity;
}

FVector AActor::GetActorScale3D() const
{
    return RootComponent ? RootComponent->GetComponentScale() : FVector::OneVector;
}

FTransform AActor::GetActorTransform() const
{
    return RootComponent ? RootComponent->GetComponentTransform() : FTransform::Identity;
}

FVector AActor::GetActorForwardVector() const
{
    return RootComponent ? RootComponent->GetForwardVector() : FVector::ForwardVector;
}

FVector AActor::GetActorRightVector() const
{
    return RootComponent ? RootComponent->GetRightVector() : FVector::RightVector;
}

FVector AActor::GetActorUpVector() const
{
    return RootComponent ? RootComponent->GetUpVector() : FVector::UpVector;
}

FVector AActor::GetVelocity() const
{
    return RootComponent ? RootComponent->GetComponentVelocity() : FVector::ZeroVector;
}

bool AActor::SetActorLocation(const FVector& NewLocation, bool bSweep, FHitResult* OutSweepHitResult,
                              ETeleportType Teleport)
{
    if (!RootComponent)
    {
        return false;
    }
    // The true returned below says only that there was a root to move. Whether a sweep was stopped
    // on the way has to be read from OutSweepHitResult.
    RootComponent->SetWorldLocation(NewLocation, bSweep, OutSweepHitResult, Teleport);
    return true;
}

bool AActor::SetActorRotation(const FRotator& NewRotation, ETeleportType Teleport)
{
    if (!RootComponent)
    {
        return false;
    }
    RootComponent->SetWorldRotation(NewRotation, false, nullptr, Teleport);
    return true;
}

bool AActor::SetActorRotation(const FQuat& NewRotation, ETeleportType Teleport)
{
    if (!RootComponent)
    {
        return false;
    }
    RootComponent->SetWorldRotation(NewRotation, false, nullptr, Teleport);
    return true;
}

bool AActor::SetActorLocationAndRotation(const FVector& NewLocation, const FRotator& NewRotation, bool bSweep,
                                         FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    if (!RootComponent)
    {
        return false;
    }
    RootComponent->SetWorldLocationAndRotation(NewLocation, NewRotation, bSweep, OutSweepHitResult, Teleport);
    return true;
}

bool AActor::SetActorTransform(const FTransform& NewTransform, bool bSweep, FHitResult* OutSweepHitResult,
                               ETeleportType Teleport)
{
    if (!RootComponent)
    {
        return false;
    }
    RootComponent->SetWorldTransform(NewTransform, bSweep, OutSweepHitResult, Teleport);
    return true;
}

void AActor::SetActorScale3D(const FVector& NewScale3D)
{
    // Without a root this does nothing and, unlike the setters above, gives the caller no sign of
    // it.
    if (RootComponent)
    {
        RootComponent->SetWorldScale3D(NewScale3D);
    }
}

void AActor::AddActorWorldOffset(const FVector& DeltaLocation, bool bSweep, FHitResult* OutSweepHitResult,
                                 ETeleportType Teleport)
{
    if (RootComponent)
    {
        RootComponent->AddWorldOffset(DeltaLocation, bSweep, OutSweepHitResult, Teleport);
    }
}

void AActor::AddActorWorldRotation(const FRotator& DeltaRotation, bool bSweep, FHitResult* OutSweepHitResult,
                                   ETeleportType Teleport)
{
    if (RootComponent)
    {
        RootComponent->AddWorldRotation(DeltaRotation, bSweep, OutSweepHitResult, Teleport);
    }
}

// Form of SetActorLocation registered for content: the hit result is a reference instead of an
// optional pointer, and a bool chooses the teleport type. Without a root it returns false and
// leaves SweepHitResult as it was.
bool AActor::K2_SetActorLocation(FVector NewLocation, bool bSweep, FHitResult& SweepHitResult, bool bTeleport)
{
    return SetActorLocation(NewLocation, bSweep, &SweepHitResult,
                            bTeleport ? ETeleportType::TeleportPhysics : ETeleportType::None);
}

bool AActor::K2_SetActorRotation(FRotator NewRotation, bool bTeleportPhysics)
{
    return SetActorRotation(NewRotation, bTeleportPhysics ? ETeleportType::TeleportPhysics : ETeleportType::None);
}

// --- attachment

bool AActor::AttachToComponent(USceneComponent* Parent, const FAttachmentTransformRules& AttachmentRules,
                               FName SocketName)
{
    // The root is what gets attached, so an actor without one cannot be. Otherwise the answer is
    // the component's own.
    return RootComponent && RootComponent->AttachToComponent(Parent, AttachmentRules, SocketName);
}

bool AActor::AttachToActor(AActor* ParentActor, const FAttachmentTransformRules& AttachmentRules, FName SocketName)
{
    // Attaching to an actor means attaching to its root, so both sides need one.
    if (!RootComponent || !ParentActor || !ParentActor->GetRootComponent())
    {
        return false;
    }
    return RootComponent->AttachToComponent(ParentActor->GetRootComponent(), AttachmentRules, SocketName);
}

void AActor::DetachFromActor(const FDetachmentTransformRules& DetachmentRules)
{
    if (RootComponent)
    {
        RootComponent->DetachFromComponent(DetachmentRules);
    }
}

AActor* AActor::GetAttachParentActor() const
{
    // Only the root's parent matters; attachments among the other components are not looked at.
    USceneComponent* Parent = RootComponent ? RootComponent->GetAttachParent() : nullptr;
    return Parent ? Parent->GetOwner() : nullptr;
}

FName AActor::GetAttachParentSocketName() const
{
    return RootComponent ? RootComponent->GetAttachSocketName() : NAME_None;
}

void AActor::SetActorEnableCollision(bool bNewActorEnableCollision)
{
    // Setting the value it already has must not make the components react.
    if (bActorEnableCollision == bNewActorEnableCollision)
    {
        return;
    }
    // Changed before the loop, so that components reading the flag in their notification see the
    // new value.
    bActorEnableCollision = bNewActorEnableCollision;
    for (int32 Index = 0; Index < OwnedComponents.Num(); ++Index)
    {
        if (auto* Primitive = Cast<UPrimitiveComponent>(OwnedComponents[size_t(Index)]))
        {
            Primitive->OnActorEnableCollisionChanged();
        }
    }
}

// --- notifications

void AActor::NotifyHit(UPrimitiveComponent* MyComp, AActor* Other, UPrimitiveComponent* OtherComp, bool bSelfMoved,
                       FVector HitLocation, FVector HitNormal, FVector NormalImpulse, const FHitResult& Hit)
{
    ReceiveHit(MyComp, Other, OtherComp, bSelfMoved, HitLocation, HitNormal, NormalImpulse, Hit);
}

void AActor::NotifyActorBeginOverlap(AActor* OtherActor)
{
    ReceiveActorBeginOverlap(OtherActor);
}

void AActor::NotifyActorEndOverlap(AActor* OtherActor)
{
    ReceiveActorEndOverlap(OtherActor);
}

// --- content events

void AActor::ReceiveBeginPlay()
{
    // Function-local static, so the name is built on the first call only and reused after that. It
    // has to match the name given to the event in the class table below; the same goes for the
    // other events here.
    static const FName Name("ReceiveBeginPlay");
    RaiseEvent(this, Name);
}

void AActor::ReceiveTick(float DeltaSeconds)
{
    static const FName Name("ReceiveTick");
    RaiseTickEvent(this, Name, DeltaSeconds);
}

void AActor::ReceiveEndPlay(EEndPlayReason::Type EndPlayReason)
{
    static const FName Name("ReceiveEndPlay");
    RaiseEvent(this, Name, EndPlayReason);
}

void AActor::ReceiveDestroyed()
{
    static const FName Name("ReceiveDestroyed");
    RaiseEvent(this, Name);
}

void AActor::UserConstructionScript()
{
    static const FName Name("UserConstructionScript");
    RaiseEvent(this, Name);
}

void AActor::ReceiveHit(UPrimitiveComponent* MyComp, AActor* Other, UPrimitiveComponent* OtherComp, bool bSelfMoved,
                        FVector HitLocation, FVector HitNormal, FVector NormalImpulse, const FHitResult& Hit)
{
    static const FName Name("ReceiveHit");
    // The arguments follow the order of the parameter names registered for ReceiveHit below.
    RaiseEvent(this, Name, MyComp, Other, OtherComp, bSelfMoved, HitLocation, HitNormal, NormalImpulse, Hit);
}

void AActor::ReceiveActorBeginOverlap(AActor* OtherActor)
{
    static const FName Name("ReceiveActorBeginOverlap");
    RaiseEvent(this, Name, OtherActor);
}

void AActor::ReceiveActorEndOverlap(AActor* OtherActor)
{
    static const FName Name("ReceiveActorEndOverlap");
    RaiseEvent(this, Name, OtherActor);
}

IMPLEMENT_DYNAMIC_DELEGATE(FActorDestroyedSignature, "/Script/Engine")
IMPLEMENT_DYNAMIC_DELEGATE(FActorHitSignature, "/Script/Engine")
IMPLEMENT_DYNAMIC_DELEGATE(FActorBeginOverlapSignature, "/Script/Engine")
IMPLEMENT_DYNAMIC_DELEGATE(FActorEndOverlapSignature, "/Script/Engine")

IMPLEMENT_CLASS(AActor, "/Script/Engine", "Engine", CLASS_None)
{
    const EFunctionFlags Callable = FUNC_BlueprintCallable | FUNC_Public;
    // Used for the const getters, while functions that change the actor take Callable.
    const EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure | FUNC_Public | FUNC_Const;
    // The names are plain strings that the compiler does not check against the members, so a
    // rename has to be made in both places. Parameter names are listed in declaration order. The
    // cast on GetComponentByClass picks the overload that takes a class argument. Properties with
    // CPF_None are registered without any edit or content access flags.
    Builder.Property<&AActor::InitialLifeSpan>("InitialLifeSpan", CPF_Edit | CPF_BlueprintVisible)
        .Property<&AActor::bHidden>("bHidden", CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly)
        .Property<&AActor::SpawnCollisionHandlingMethod>("SpawnCollisionHandlingMethod", CPF_Edit)
        .Property<&AActor::OnDestroyed>("OnDestroyed", CPF_BlueprintAssignable)
        .Property<&AActor::OnActorHit>("OnActorHit", CPF_BlueprintAssignable)
        .Property<&AActor::OnActorBeginOverlap>("OnActorBeginOverlap", CPF_BlueprintAssignable)
        .Property<&AActor::OnActorEndOverlap>("OnActorEndOverlap", CPF_BlueprintAssignable)
        .Property<&AActor::RootComponent>("RootComponent", CPF_BlueprintVisible | CPF_BlueprintReadOnly)
        .Property<&AActor::Owner>("Owner", CPF_BlueprintVisible | CPF_BlueprintReadOnly)
        .Property<&AActor::Instigator>("Instigator", CPF_BlueprintVisible | CPF_BlueprintReadOnly)
        .Property<&AActor::bActorEnableCollision>("bActorEnableCollision", CPF_None)
        .Property<&AActor::OwnedComponents>("OwnedComponents", CPF_None)
        .Function<static_cast<UActorComponent* (AActor::*)(TSubclassOf<UActorComponent>) const>(
            &AActor::GetComponentByClass)>("GetComponentByClass", Pure, {"ComponentClass"})
        .Function<&AActor::K2_DestroyActor>("K2_DestroyActor", Callable)
        .Function<&AActor::SetLifeSpan>("SetLifeSpan", Callable, {"InLifespan"})
        .Function<&AActor::GetLifeSpan>("GetLifeSpan", Pure)
        .Function<&AActor::GetOwner>("GetOwner", Pure)
        .Function<&AActor::SetOwner>("SetOwner", Callable, {"NewOwner"})
        .Function<&AActor::GetActorLocation>("GetActorLocation", Pure)
        .Function<&AActor::GetActorRotation>("GetActorRotation", Pure)
        .Function<&AActor::GetActorTransform>("GetActorTransform", Pure)
        .Function<&AActor::GetActorForwardVector>("GetActorForwardVector", Pure)
        .Function<&AActor::GetActorRightVector>("GetActorRightVector", Pure)
        .Function<&AActor::GetActorUpVector>("GetActorUpVector", Pure)
        .Function<&AActor::GetVelocity>("GetVelocity", Pure)
        .Function<&AActor::K2_SetActorLocation>("K2_SetActorLocation", Callable,
                                                {"NewLocation", "bSweep", "SweepHitResult", "bTeleport"})
        .Function<&AActor::K2_SetActorRotation>("K2_SetActorRotation", Callable, {"NewRotation", "bTeleportPhysics"})
        .Function<&AActor::GetAttachParentActor>("GetAttachParentActor", Pure)
        .Function<&AActor::SetActorHiddenInGame>("SetActorHiddenInGame", Callable, {"bNewHidden"})
        .Function<&AActor::SetActorEnableCollision>("SetActorEnableCollision", Callable, {"bNewActorEnableCollision"})
        .Function<&AActor::GetActorEnableCollision>("GetActorEnableCollision", Pure)
        .Function<&AActor::SetActorTickEnabled>("SetActorTickEnabled", Callable, {"bEnabled"})
        .Function<&AActor::IsActorTickEnabled>("IsActorTickEnabled", Pure)
        .Function<&AActor::HasActorBegunPlay>("HasActorBegunPlay", Pure)
        .Event<&AActor::ReceiveBeginPlay>("ReceiveBeginPlay", FUNC_Protected)
        .Event<&AActor::ReceiveTick>("ReceiveTick", FUNC_Public, {"DeltaSeconds"})
        .Event<&AActor::ReceiveEndPlay>("ReceiveEndPlay", FUNC_Protected, {"EndPlayReason"})
        .Event<&AActor::ReceiveDestroyed>("ReceiveDestroyed", FUNC_Public)
        .Event<&AActor::UserConstructionScript>("UserConstructionScript", FUNC_Public)
        .Event<&AActor::ReceiveHit>(
            "ReceiveHit", FUNC_Public,
            {"MyComp", "Other", "OtherComp", "bSelfMoved", "HitLocation", "HitNormal", "NormalImpulse", "Hit"})
        .Event<&AActor::ReceiveActorBeginOverlap>("ReceiveActorBeginOverlap", FUNC_Public, {"OtherActor"})
        .Event<&AActor::ReceiveActorEndOverlap>("ReceiveActorEndOverlap", FUNC_Public, {"OtherActor"});
}
