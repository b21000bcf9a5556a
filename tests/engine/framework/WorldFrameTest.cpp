/*
 * Pins down what one World->Tick does and in which order, mostly by comparing logs of calls. The
 * recorder actors, components and listeners add a line to a shared log when a hook runs, and
 * TakeCalls hands those lines over and starts the log afresh. A typical test therefore spawns its
 * actors, calls TakeCalls to discard the lines from spawning, ticks, and compares the next
 * TakeCalls with the expected list. Spawn order decides the order of the ticks, and destroyed
 * actors stay in the world's list until the frame's last step frees them.
 */
#include "FrameworkTestFixture.h"
#include "framework/TimerManager.h"
#include "object/ContentClass.h"

namespace
{
using WorldFrameTest = WorldTest;

TEST_F(WorldFrameTest, FrameRunsInputTicksPhysicsTimersLifeSpansThenCollection)
{
    ARecorderActor* A = World->SpawnActor<ARecorderActor>(FActorSpawnParameters{.Name = "A"});
    ARecorderActor* B = World->SpawnActor<ARecorderActor>(FActorSpawnParameters{.Name = "B"});
    ARecorderActor* Mortal = World->SpawnActor<ARecorderActor>(FActorSpawnParameters{.Name = "Mortal"});
    // The life span equals the step of the one tick below, so it runs out in that same frame.
    Mortal->SetLifeSpan(0.1f);
    // With its own tick and both component ticks off, Mortal shows up in the log only through its
    // EndPlay lines.
    Mortal->PrimaryActorTick.SetTickFunctionEnable(false);
    Mortal->CompA->SetComponentTickEnabled(false);
    Mortal->CompB->SetComponentTickEnabled(false);
    TWeakObjectPtr<ARecorderActor> WeakMortal(Mortal);
    UFrameworkListener* Listener = Make<UFrameworkListener>();
    FTimerHandle Handle;
    // Due after 0.1 s, so it fires in the frame under test and its place between physics and life
    // spans can be seen.
    World->GetTimerManager().SetTimer(Handle, Listener, &UFrameworkListener::OnTimer, 0.1f);
    World->OnBeforeInput = [](float) { GFrameworkCalls.push_back("BeforeInput"); };
    // Spawned after A and B, yet its input line must come before their ticks, so the order is the
    // frame's and not the spawn order.
    AInputRecorderActor* Reader = World->SpawnActor<AInputRecorderActor>(FActorSpawnParameters{.Name = "Reader"});
    // A body that falls: the physics step moves its box.
    ARecorderBoxActor* Crate = World->SpawnActor<ARecorderBoxActor>(FActorSpawnParameters{.Name = "Crate"});
    Crate->Box->SetCollisionProfileName(FName("PhysicsActor"));
    Crate->Box->SetSimulatePhysics(true);
    TakeCalls();

    World->Tick(0.1f);

    const std::vector<std::string> Expected = {
        "BeforeInput",
        "Reader.Input",
        "A.Tick",
        "A.CompA.TickComponent",
        "A.CompB.TickComponent",
        "B.Tick",
        "B.CompA.TickComponent",
        "B.CompB.TickComponent",
        "Crate.Box.Moved",
        "Timer",
        "Mortal.CompA.EndPlay",
        "Mortal.CompB.EndPlay",
        "Mortal.EndPlay",
    };
    EXPECT_EQ(TakeCalls(), Expected);
    // Step 5 freed what step 4 destroyed, and the world's list no longer has it.
    EXPECT_FALSE(WeakMortal.IsValid());
    EXPECT_EQ(GetPendingGarbageCount(), 0);
    const TArray<AActor*> Remaining = {A, B, Reader, Crate};
    EXPECT_EQ(World->GetActors(), Remaining);
    EXPECT_FLOAT_EQ(World->GetDeltaSeconds(), 0.1f);
    // World time is a double that adds up float steps. 0.1f widened is about 0.1000000015, so
    // comparing with the literal 0.1 would fail.
    EXPECT_DOUBLE_EQ(World->GetTimeSeconds(), double(0.1f));
    EXPECT_EQ(A->CompA->LastTickFunction, &A->CompA->PrimaryComponentTick);
    EXPECT_FLOAT_EQ(A->CompA->LastDeltaTime, 0.1f);
    EXPECT_EQ(A->CompA->LastTickType, LEVELTICK_All);
}

TEST_F(WorldFrameTest, InputStepTicksEachLiveReceiverOnceInTheOrderTheyRegistered)
{
    auto* First = World->SpawnActor<AInputRecorderActor>(FActorSpawnParameters{.Name = "First"});
    auto* Second = World->SpawnActor<AInputRecorderActor>(FActorSpawnParameters{.Name = "Second"});
    auto* Third = World->SpawnActor<AInputRecorderActor>(FActorSpawnParameters{.Name = "Third"});
    World->AddPlayerInputReceiver(First); // again: still once a frame
    // The action runs again in the second frame, when Second is already freed, so it has to go
    // through a weak pointer that then yields null.
    TWeakObjectPtr<AInputRecorderActor> WeakSecond(Second);
    First->OnInputAction = [WeakSecond](AInputRecorderActor*)
    {
        if (AInputRecorderActor* Victim = WeakSecond.Get())
        {
            Victim->Destroy();
        }
    };
    TakeCalls();

    World->Tick(0.25f);
    // Second was destroyed before its turn.
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"First.Input", "Third.Input"}));
    EXPECT_FLOAT_EQ(Third->LastDeltaTime, 0.25f);
    EXPECT_FALSE(WeakSecond.IsValid());

    World->Tick(0.25f);
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"First.Input", "Third.Input"}));
}

// One combination of tick switches and the number of ticks it should give. The counts are totals
// over two frames, so a value is 2 when the function runs and 0 when it does not.
struct FTickSwitchCase
{
    const char* Why;
    bool bActorCanTick;
    bool bActorStartEnabled;
    bool bComponentCanTick;
    bool bComponentEnabledLater; // SetComponentTickEnabled(true) after spawn
    int32 ExpectedActorTicks;
    int32 ExpectedComponentTicks;
};

TEST_F(WorldFrameTest, OnlyEnabledTickFunctionsTick)
{
    const FTickSwitchCase Cases[] = {
        {"both tick", true, true, true, false, 2, 2},
        {"an actor that starts disabled; its components still tick", true, false, true, false, 0, 2},
        {"a component that can never tick, even enabled", true, true, false, true, 2, 0},
        {"an actor that can never tick", false, true, true, false, 0, 2},
    };
    for (const FTickSwitchCase& Case : Cases)
    {
        // The index of the case, 0 to 3, goes into the path so that each case gets a content class
        // of its own, BP_Tick0 to BP_Tick3.
        UClass* Content = CreateContentClass(std::string("/Game/Tests/BP_Tick") + std::to_string(&Case - Cases),
                                             ARecorderActor::StaticClass());
        ObjectRegistry::ProcessNewlyLoadedObjects();
        // The spawn is deferred because the switches have to be set before spawning completes;
        // FinishSpawning below completes it with them in place.
        ARecorderActor* Actor = World->SpawnActorDeferred<ARecorderActor>(Content, FTransform::Identity);
        Actor->PrimaryActorTick.bCanEverTick = Case.bActorCanTick;
        Actor->PrimaryActorTick.bStartWithTickEnabled = Case.bActorStartEnabled;
        Actor->CompA->PrimaryComponentTick.bCanEverTick = Case.bComponentCanTick;
        Actor->FinishSpawning(FTransform::Identity);
        if (Case.bComponentEnabledLater)
        {
            // Enabling after the spawn must not override bCanEverTick: the one case that does this
            // expects 0 component ticks.
            Actor->CompA->SetComponentTickEnabled(true);
        }
        World->Tick(0.1f);
        World->Tick(0.1f);
        EXPECT_EQ(Actor->TickCount, Case.ExpectedActorTicks) << Case.Why;
        EXPECT_EQ(Actor->CompA->TickCount, Case.ExpectedComponentTicks) << Case.Why;
        Actor->Destroy();
    }
}

TEST_F(WorldFrameTest, SpawningAndDestroyingDuringTicksIsSafe)
{
    ARecorderActor* A = World->SpawnActor<ARecorderActor>(FActorSpawnParameters{.Name = "A"});
    ARecorderActor* B = World->SpawnActor<ARecorderActor>(FActorSpawnParameters{.Name = "B"});
    ARecorderActor* C = World->SpawnActor<ARecorderActor>(FActorSpawnParameters{.Name = "C"});
    TWeakObjectPtr<ARecorderActor> WeakB(B);
    // Captures a weak pointer to B, so the action works once: in the first frame it destroys B and
    // spawns Late, and in the second it finds null and does neither.
    A->OnTickAction = [this, WeakB](ARecorderActor*)
    {
        if (ARecorderActor* Victim = WeakB.Get())
        {
            Victim->Destroy();
            World->SpawnActor<ARecorderActor>(FActorSpawnParameters{.Name = "Late"});
        }
    };
    // C's first component destroys its second before the second ticks.
    C->CompA->ComponentToDestroyOnTick = C->CompB;
    TakeCalls();

    World->Tick(0.1f);

    // B was destroyed before its turn; Late was spawned this frame and ticks from the next one.
    const std::vector<std::string> First = {
        "A.Tick",
        "B.CompA.EndPlay",
        "B.CompB.EndPlay",
        "B.EndPlay",
        "Late.OnConstruction",
        "Late.CompA.InitializeComponent",
        "Late.CompB.InitializeComponent",
        "Late.PostInitializeComponents",
        "Late.CompA.BeginPlay",
        "Late.CompB.BeginPlay",
        "Late.BeginPlay",
        "A.CompA.TickComponent",
        "A.CompB.TickComponent",
        "C.Tick",
        "C.CompA.TickComponent",
        "C.CompB.EndPlay",
    };
    EXPECT_EQ(TakeCalls(), First);
    EXPECT_FALSE(WeakB.IsValid());
    ASSERT_EQ(World->GetActors().Num(), 3);
    EXPECT_EQ(World->GetActors()[2]->GetName(), "Late");

    World->Tick(0.1f);
    // Late ticks last because it was added last, and C.CompB stays silent since it was destroyed
    // in the first frame.
    const std::vector<std::string> Second = {
        "A.Tick",    "A.CompA.TickComponent",    "A.CompB.TickComponent",    "C.Tick", "C.CompA.TickComponent",
        "Late.Tick", "Late.CompA.TickComponent", "Late.CompB.TickComponent",
    };
    EXPECT_EQ(TakeCalls(), Second);
}

TEST_F(WorldFrameTest, ReflectedReferenceToADestroyedActorIsNullAfterTheFrame)
{
    ABareActor* Holder = World->SpawnActor<ABareActor>();
    ABareActor* Target = World->SpawnActor<ABareActor>();
    Holder->Target = Target;
    Target->Destroy();

    // Until the frame ends the reference still points at the actor, which is no longer valid.
    EXPECT_EQ(Holder->Target, Target);
    EXPECT_FALSE(IsValid(Holder->Target));
    // Destroy only marks the actor: it is invalid at once, but keeps its place in the list until
    // the frame's collection.
    EXPECT_TRUE(World->GetActors().Contains(Target));

    World->Tick(1.f / 60.f);

    EXPECT_EQ(Holder->Target, nullptr);
    EXPECT_EQ(World->GetActors().Num(), 1);
}

TEST_F(WorldFrameTest, ForEachActorVisitsValidActorsOfTheClassInSpawnOrder)
{
    ARecorderActor* First = World->SpawnActor<ARecorderActor>();
    World->SpawnActor<ABareActor>();
    ARecorderActor* Gone = World->SpawnActor<ARecorderActor>();
    ARecorderActor* Last = World->SpawnActor<ARecorderActor>();
    // No frame runs after this, so Gone is still in the world's list and ForEachActor has to skip
    // it by its validity. The bare actor is left out because of its class.
    Gone->Destroy();
    std::vector<AActor*> Seen;
    World->ForEachActor<ARecorderActor>([&Seen](ARecorderActor* Actor) { Seen.push_back(Actor); });
    EXPECT_EQ(Seen, (std::vector<AActor*>{First, Last}));
}

TEST_F(WorldFrameTest, TearDownEndsPlayForEveryActorAndFreesThem)
{
    ARecorderActor* A = World->SpawnActor<ARecorderActor>(FActorSpawnParameters{.Name = "A"});
    ARecorderActor* B = World->SpawnActor<ARecorderActor>(FActorSpawnParameters{.Name = "B"});
    TWeakObjectPtr<ARecorderActor> WeakA(A);
    UFrameworkListener* Listener = Make<UFrameworkListener>();
    B->OnDestroyed.AddDynamic(Listener, &UFrameworkListener::OnActorDestroyed);
    TakeCalls();

    World->TearDown(EEndPlayReason::EndPlayInEditor);

    const std::vector<std::string> Expected = {"A.CompA.EndPlay", "A.CompB.EndPlay", "A.EndPlay",
                                               "B.CompA.EndPlay", "B.CompB.EndPlay", "B.EndPlay"};
    EXPECT_EQ(TakeCalls(), Expected);
    EXPECT_TRUE(World->IsTearingDown());
    EXPECT_EQ(GLastEndPlayReason, EEndPlayReason::EndPlayInEditor);
    // Teardown is not destruction: no OnDestroyed.
    EXPECT_EQ(Listener->DestroyedCalls, 0);
    EXPECT_FALSE(WeakA.IsValid());
    EXPECT_TRUE(World->GetActors().IsEmpty());
    // A torn-down world no longer ticks.
    World->Tick(0.1f);
    // The world never ticked before teardown, so its clock reads 0, and a tick that still counted
    // would show 0.1.
    EXPECT_DOUBLE_EQ(World->GetTimeSeconds(), 0.0);
}

TEST_F(WorldFrameTest, ContentTickEventGetsTheTimeStep)
{
    UClass* Content = CreateContentClass("/Game/Tests/BP_ContentTick", ARecorderActor::StaticClass());
    // The event's parameters arrive as an untyped block that starts with the time step, hence the
    // cast. Writing it as whole milliseconds keeps the log text exact: 0.25 s gives 250.
    SetContentFunctionBody(Content, "ReceiveTick",
                           [](UObject* Self, void* Parms)
                           {
                               const float DeltaSeconds = *static_cast<const float*>(Parms);
                               GFrameworkCalls.push_back(Self->GetName() + ".ReceiveTick " +
                                                         std::to_string(int(DeltaSeconds * 1000.f)));
                           });
    ObjectRegistry::ProcessNewlyLoadedObjects();
    World->SpawnActor<AActor>(Content, FActorSpawnParameters{.Name = "Ticker"});
    TakeCalls();
    World->Tick(0.25f);
    const std::vector<std::string> Expected = {"Ticker.ReceiveTick 250", "Ticker.Tick", "Ticker.CompA.TickComponent",
                                               "Ticker.CompB.TickComponent"};
    EXPECT_EQ(TakeCalls(), Expected);
}
} // namespace

TEST_F(WorldFrameTest, ATimerCallbackMayRemoveItsActorAndTheFrameGoesOn)
{
    ABareActor* Actor = World->SpawnActor<ABareActor>();
    TWeakObjectPtr<ABareActor> Weak(Actor);
    auto* Listener = NewObject<UFrameworkListener>();
    FTimerHandle First;
    FTimerHandle Second;
    FTimerHandle Other;
    // Three timers fall due in the same frame. The first destroys its own actor while the timers
    // are being run, which must neither call the second on that actor nor keep the third, on
    // another object, from firing.
    World->GetTimerManager().SetTimer(First, Actor, &ABareActor::DestroySelf, 0.1f);
    // Due in the same frame, after the actor is gone: dropped without a call.
    World->GetTimerManager().SetTimer(Second, Actor, &ABareActor::DestroySelf, 0.1f);
    World->GetTimerManager().SetTimer(Other, Listener, &UFrameworkListener::OnTimer, 0.1f);
    TakeCalls();

    World->Tick(0.1f);

    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"DestroySelf", "Timer"}));
    EXPECT_FALSE(Weak.Get());
    EXPECT_EQ(World->GetActors().Num(), 0);
    Listener->MarkAsGarbage();
}
