/*
 * Test classes that write their lifecycle, tick, input, movement and callback calls into one
 * global list, so that a test can compare the order across objects. The lifecycle and tick
 * overrides call Super first and record afterwards, so an entry follows anything the base call
 * logged. Arguments and states that do not fit in a text entry are kept in fields on the object.
 */
#include "FrameworkTestTypes.h"

std::vector<std::string> GFrameworkCalls;
// WorldTest does not reset this, so it keeps its value from one test to the next until another
// ARecorderActor ends play.
EEndPlayReason::Type GLastEndPlayReason = EEndPlayReason::Quit;

namespace
{
// "Actor.What" for an actor, "Actor.Component.What" for a component.
void Record(const UObject* Object, const char* What)
{
    // The cast gives null for an actor, which is then logged without a prefix; so is a component
    // that has no owner. A component CompA owned by an actor named X logs "X.CompA.BeginPlay".
    const UActorComponent* Component = Cast<UActorComponent>(Object);
    const AActor* Owner = Component ? Component->GetOwner() : nullptr;
    GFrameworkCalls.push_back((Owner ? Owner->GetName() + "." : std::string()) + Object->GetName() + "." + What);
}
} // namespace

URecorderComponent::URecorderComponent(const FObjectInitializer& Initializer) : Super(Initializer)
{
    // Ticking and InitializeComponent are both opt-in; without these flags the matching overrides
    // would not be called.
    PrimaryComponentTick.bCanEverTick = true;
    bWantsInitializeComponent = true;
}

void URecorderComponent::InitializeComponent()
{
    Super::InitializeComponent();
    Record(this, "InitializeComponent");
}

void URecorderComponent::BeginPlay()
{
    Super::BeginPlay();
    Record(this, "BeginPlay");
}

void URecorderComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                       FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    LastDeltaTime = DeltaTime;
    LastTickFunction = ThisTickFunction;
    LastTickType = TickType;
    ++TickCount;
    Record(this, "TickComponent");
    // The weak pointer reads null if the victim is already gone. As the tick is recorded first,
    // its entry precedes whatever the victim logs while being destroyed.
    if (UActorComponent* Victim = ComponentToDestroyOnTick.Get())
    {
        // Reset before the call, so code run by the destruction, or a later tick, finds no victim
        // left.
        ComponentToDestroyOnTick.Reset();
        Victim->DestroyComponent();
    }
}

void URecorderComponent::EndPlay(EEndPlayReason::Type EndPlayReason)
{
    Super::EndPlay(EndPlayReason);
    // Sampled after Super::EndPlay, so it tells whether the world can still be reached once the
    // base class has finished.
    bHadWorldAtEndPlay = GetWorld() != nullptr;
    Record(this, "EndPlay");
}

IMPLEMENT_CLASS(URecorderComponent, FRAMEWORK_TEST_PACKAGE, nullptr, CLASS_None) {}

ARecorderActor::ARecorderActor(const FObjectInitializer& Initializer) : Super(Initializer)
{
    PrimaryActorTick.bCanEverTick = true;
    Root = CreateDefaultSubobject<USceneComponent>("Root");
    RootComponent = Root;
    CompA = CreateDefaultSubobject<URecorderComponent>("CompA");
    CompB = CreateDefaultSubobject<URecorderComponent>("CompB");
}

void ARecorderActor::OnConstruction(const FTransform& Transform)
{
    Super::OnConstruction(Transform);
    Record(this, "OnConstruction");
}

void ARecorderActor::PostInitializeComponents()
{
    Super::PostInitializeComponents();
    Record(this, "PostInitializeComponents");
}

void ARecorderActor::BeginPlay()
{
    Super::BeginPlay();
    Record(this, "BeginPlay");
}

void ARecorderActor::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    ++TickCount;
    Record(this, "Tick");
    // Runs last, after the tick is counted and recorded. Nothing here touches the actor
    // afterwards, so the action may destroy it.
    if (OnTickAction)
    {
        OnTickAction(this);
    }
}

void ARecorderActor::EndPlay(EEndPlayReason::Type EndPlayReason)
{
    Super::EndPlay(EndPlayReason);
    LastEndPlayReason = EndPlayReason;
    GLastEndPlayReason = EndPlayReason;
    Record(this, "EndPlay");
}

IMPLEMENT_CLASS(ARecorderActor, FRAMEWORK_TEST_PACKAGE, nullptr, CLASS_None)
{
    Builder.Property<&ARecorderActor::Root>("Root", CPF_BlueprintVisible)
        .Property<&ARecorderActor::CompA>("CompA", CPF_BlueprintVisible)
        .Property<&ARecorderActor::CompB>("CompB", CPF_BlueprintVisible);
}

AMeshActor::AMeshActor(const FObjectInitializer& Initializer) : Super(Initializer)
{
    Root = CreateDefaultSubobject<USceneComponent>("Root");
    RootComponent = Root;
    Mesh = CreateDefaultSubobject<USkeletalMeshComponent>("Mesh");
    Mesh->SetupAttachment(Root);
}

IMPLEMENT_CLASS(AMeshActor, FRAMEWORK_TEST_PACKAGE, nullptr, CLASS_None)
{
    Builder.Property<&AMeshActor::Root>("Root", CPF_BlueprintVisible)
        .Property<&AMeshActor::Mesh>("Mesh", CPF_BlueprintVisible);
}

void ABareActor::DestroySelf()
{
    // Logged before Destroy, so it precedes any entry made by the destruction. It carries no actor
    // name, so entries from several actors look alike.
    GFrameworkCalls.push_back("DestroySelf");
    Destroy();
}

IMPLEMENT_CLASS(ABareActor, FRAMEWORK_TEST_PACKAGE, nullptr, CLASS_None)
{
    Builder.Property<&ABareActor::Target>("Target", CPF_BlueprintVisible);
}

void AInputRecorderActor::PostInitializeComponents()
{
    Super::PostInitializeComponents();
    // The world is used without a check, so the actor must already belong to one when its
    // components are initialized.
    GetWorld()->AddPlayerInputReceiver(this);
}

// The pause flag is ignored: a call made while paused is recorded like any other.
void AInputRecorderActor::TickPlayerInput(float DeltaSeconds, bool)
{
    LastDeltaTime = DeltaSeconds;
    Record(this, "Input");
    if (OnInputAction)
    {
        OnInputAction(this);
    }
}

IMPLEMENT_CLASS(AInputRecorderActor, FRAMEWORK_TEST_PACKAGE, nullptr, CLASS_None) {}

void URecorderBoxComponent::OnUpdateTransform(ETeleportType Teleport)
{
    Super::OnUpdateTransform(Teleport);
    Record(this, "Moved");
}

IMPLEMENT_CLASS(URecorderBoxComponent, FRAMEWORK_TEST_PACKAGE, nullptr, CLASS_None) {}

ARecorderBoxActor::ARecorderBoxActor(const FObjectInitializer& Initializer) : Super(Initializer)
{
    Box = CreateDefaultSubobject<URecorderBoxComponent>("Box");
    SetRootComponent(Box);
}

IMPLEMENT_CLASS(ARecorderBoxActor, FRAMEWORK_TEST_PACKAGE, nullptr, CLASS_None)
{
    Builder.Property<&ARecorderBoxActor::Box>("Box", CPF_BlueprintVisible);
}

// Takes a snapshot during the broadcast, because the actor may be gone by the time the test looks.
void UFrameworkListener::OnActorDestroyed(AActor* DestroyedActor)
{
    ++DestroyedCalls;
    SeenDestroyedActor = DestroyedActor;
    bSeenValid = IsValid(DestroyedActor);
    bSeenBeingDestroyed = DestroyedActor && DestroyedActor->IsActorBeingDestroyed();
    // Also true for an actor that never began play, so the test must have started it for this to
    // mean that play ended.
    bSeenEndedPlay = DestroyedActor && !DestroyedActor->HasActorBegunPlay();
    // Copying the log shows which calls came before the notification.
    CallsAtDestroyed = GFrameworkCalls;
}

void UFrameworkListener::OnTimer()
{
    GFrameworkCalls.push_back("Timer");
}

void UFrameworkListener::OnHit(AActor*, AActor*, FVector, const FHitResult& Hit)
{
    // Hits are counted, but only the time of the latest one is kept.
    ++HitCalls;
    SeenHitTime = Hit.Time;
}

IMPLEMENT_CLASS(UFrameworkListener, FRAMEWORK_TEST_PACKAGE, nullptr, CLASS_None)
{
    Builder.Function<&UFrameworkListener::OnActorDestroyed>("OnActorDestroyed", FUNC_Public, {"DestroyedActor"})
        .Function<&UFrameworkListener::OnTimer>("OnTimer", FUNC_Public)
        .Function<&UFrameworkListener::OnHit>("OnHit", FUNC_Public,
                                              {"SelfActor", "OtherActor", "NormalImpulse", "Hit"});
}

IMPLEMENT_CLASS(UNotAnActor, FRAMEWORK_TEST_PACKAGE, nullptr, CLASS_None) {}
