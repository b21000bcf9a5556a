/*
 * Drives actors and their components through a test world, covering placement, component lookup,
 * destruction, late registration and life span. Destruction has two stages: the destroying call
 * ends play and makes the object invalid at once, and a later world tick collects it and nulls
 * weak pointers and reflected references. The tests therefore look at the state right after the
 * call and again after a Tick. Recorder classes write their calls to a shared log, which TakeCalls
 * returns and empties, so it is drained before the step being checked.
 */
#include "FrameworkTestFixture.h"
#include "framework/CameraComponent.h"
#include "framework/SphereComponent.h"
#include "object/ContentClass.h"

namespace
{
using ActorTest = WorldTest;

TEST_F(ActorTest, WithoutRootComponentPlacementFallsBack)
{
    // Without a root component there is nothing to hold the spawn transform, so (5, 6, 7) and yaw
    // 90 are dropped and the getters report identity.
    ABareActor* Actor = World->SpawnActor<ABareActor>(FVector(5, 6, 7), FRotator(0, 90, 0));
    ASSERT_NE(Actor, nullptr);
    ASSERT_EQ(Actor->GetRootComponent(), nullptr);

    EXPECT_EQ(Actor->GetActorLocation(), FVector(0, 0, 0));
    EXPECT_EQ(Actor->GetActorRotation(), FRotator(0, 0, 0));
    EXPECT_TRUE(Actor->GetActorTransform().Equals(FTransform::Identity, 0.0));
    EXPECT_EQ(Actor->GetActorForwardVector(), FVector(1, 0, 0));
    EXPECT_EQ(Actor->GetActorRightVector(), FVector(0, 1, 0));
    EXPECT_EQ(Actor->GetActorUpVector(), FVector(0, 0, 1));
    EXPECT_EQ(Actor->GetVelocity(), FVector::ZeroVector);

    // Moves and attachments do nothing and say so.
    EXPECT_FALSE(Actor->SetActorLocation(FVector(1, 1, 1)));
    EXPECT_FALSE(Actor->SetActorRotation(FRotator(10, 0, 0)));
    // This parent does have a root, so the refusals below come from the rootless child. The
    // parent's child list must stay empty too, which rules out a half-made attachment.
    ARecorderActor* Parent = World->SpawnActor<ARecorderActor>();
    EXPECT_FALSE(Actor->AttachToActor(Parent, FAttachmentTransformRules::SnapToTargetIncludingScale));
    EXPECT_FALSE(Actor->AttachToComponent(Parent->Root, FAttachmentTransformRules::KeepWorldTransform));
    EXPECT_EQ(Actor->GetAttachParentActor(), nullptr);
    EXPECT_TRUE(Parent->Root->GetAttachChildren().IsEmpty());
    EXPECT_EQ(Actor->GetActorLocation(), FVector(0, 0, 0));
}

TEST_F(ActorTest, SpawnPlacesTheRootAtTheTransform)
{
    ARecorderActor* Actor = World->SpawnActor<ARecorderActor>(FVector(100, 0, 50), FRotator(0, 90, 0));
    ASSERT_NE(Actor, nullptr);
    EXPECT_TRUE(Actor->GetActorLocation().Equals(FVector(100, 0, 50)));
    EXPECT_TRUE(Actor->GetActorRotation().Equals(FRotator(0, 90, 0)));
    // Forward is +Y once turned by 90 degrees of yaw.
    EXPECT_TRUE(Actor->GetActorForwardVector().Equals(FVector(0, 1, 0)));
    EXPECT_TRUE(Actor->GetActorRightVector().Equals(FVector(-1, 0, 0)));
}

struct FComponentByClassCase
{
    const char* Why;
    // A captureless lambda converts to this plain function pointer, so StaticClass is called when
    // the row is checked and not while the table is built.
    UClass* (*Class)();
    const char* Expected; // name of the component, or null
};

TEST_F(ActorTest, GetComponentByClassFindsTheFirstInCreationOrder)
{
    UClass* Content = CreateContentClass("/Game/Tests/BP_ComponentOrder", ARecorderActor::StaticClass());
    ASSERT_NE(Content, nullptr);
    // Content's components come after the native ones.
    Content->AddContentInitializer([](UObject* Object)
                                   { NewObject<USphereComponent>(Object, USphereComponent::StaticClass(), "Sphere"); });
    // Comes after the initializer is added and before the spawn that depends on it.
    ObjectRegistry::ProcessNewlyLoadedObjects();
    AActor* Actor = World->SpawnActor<AActor>(Content);
    ASSERT_NE(Actor, nullptr);

    const FComponentByClassCase Cases[] = {
        {"the base class matches the root first", [] { return UActorComponent::StaticClass(); }, "Root"},
        {"a class with two components gives the first", [] { return URecorderComponent::StaticClass(); }, "CompA"},
        {"a scene class matches the root", [] { return USceneComponent::StaticClass(); }, "Root"},
        {"a subclass of primitive", [] { return UPrimitiveComponent::StaticClass(); }, "Sphere"},
        {"no component of the class", [] { return UCameraComponent::StaticClass(); }, nullptr},
        {"no class", [] { return static_cast<UClass*>(nullptr); }, nullptr},
    };
    for (const FComponentByClassCase& Case : Cases)
    {
        // The lookup accepts subclasses, so the order of creation decides between several matches.
        // A null class finds nothing.
        UActorComponent* Found = Actor->GetComponentByClass(Case.Class());
        if (Case.Expected)
        {
            ASSERT_NE(Found, nullptr) << Case.Why;
            EXPECT_EQ(Found->GetName(), Case.Expected) << Case.Why;
        }
        else
        {
            EXPECT_EQ(Found, nullptr) << Case.Why;
        }
    }
    EXPECT_EQ(Actor->GetComponentByClass<URecorderComponent>(), Cast<ARecorderActor>(Actor)->CompA);
    // Root, CompA and CompB come from the native class and take indexes 0 to 2, which leaves index
    // 3 for the sphere added by content.
    ASSERT_EQ(Actor->GetComponents().Num(), 4);
    EXPECT_EQ(Actor->GetComponents()[3]->GetName(), "Sphere");
}

TEST_F(ActorTest, DestroyedNotificationIsRaisedInsideTheDestroyingCall)
{
    ARecorderActor* Actor = World->SpawnActor<ARecorderActor>(FActorSpawnParameters{.Name = "Hook"});
    UFrameworkListener* Listener = Make<UFrameworkListener>();
    ASSERT_TRUE(Actor->OnDestroyed.AddDynamic(Listener, &UFrameworkListener::OnActorDestroyed));
    // Drops the calls recorded while spawning, so that the list the listener copies holds nothing
    // but the destruction and can be compared as a whole.
    TakeCalls();

    EXPECT_TRUE(World->DestroyActor(Actor));

    // Before DestroyActor returned: raised once, after play ended for the actor and its components, and with the
    // actor no longer valid, so a handler cannot use or destroy it again.
    EXPECT_EQ(Listener->DestroyedCalls, 1);
    EXPECT_EQ(Listener->SeenDestroyedActor, Actor);
    EXPECT_FALSE(Listener->bSeenValid);
    EXPECT_TRUE(Listener->bSeenBeingDestroyed);
    EXPECT_TRUE(Listener->bSeenEndedPlay);
    // Components end play before their actor, in creation order.
    const std::vector<std::string> EndedFirst = {"Hook.CompA.EndPlay", "Hook.CompB.EndPlay", "Hook.EndPlay"};
    EXPECT_EQ(Listener->CallsAtDestroyed, EndedFirst);
    EXPECT_EQ(Actor->LastEndPlayReason, EEndPlayReason::Destroyed);

    // A second destruction does nothing.
    EXPECT_TRUE(World->DestroyActor(Actor));
    // Both ways of destroying return true for an actor that is already destroyed, yet the
    // notification is not raised again.
    EXPECT_TRUE(Actor->Destroy());
    EXPECT_EQ(Listener->DestroyedCalls, 1);
}

// A handler that releases what it reacts to, as the grapple does when its hook goes.
class UReleaser : public UObject
{
    DECLARE_CLASS(UReleaser, UObject)
  public:
    void OnHookDestroyed(AActor* DestroyedActor)
    {
        ++Calls;
        // The destroyed actor reads as gone, so the release path leaves it alone...
        if (IsValid(Hook))
        {
            Hook->Destroy();
        }
        // ...and destroys the other actor at once, inside this call.
        if (IsValid(Cable))
        {
            Cable->Destroy();
        }
        // Records the state before this handler returns. Both pointers are still set here, since
        // nulling them waits for the collection, so comparing the argument with Hook is
        // meaningful.
        bCableGoneInside = !IsValid(Cable) && DestroyedActor == Hook;
    }
    AActor* Hook = nullptr;
    AActor* Cable = nullptr;
    int32 Calls = 0;
    bool bCableGoneInside = false;
};
// Hook and Cable are declared as properties so that the collection can find and null them; the
// test relies on this after its Tick.
IMPLEMENT_CLASS(UReleaser, FRAMEWORK_TEST_PACKAGE, nullptr, CLASS_None)
{
    Builder.Property<&UReleaser::Hook>("Hook", CPF_None)
        .Property<&UReleaser::Cable>("Cable", CPF_None)
        .Function<&UReleaser::OnHookDestroyed>("OnHookDestroyed", FUNC_Protected, {"DestroyedActor"});
}

TEST_F(ActorTest, DestroyedHandlerMayDestroyOtherActorsAndNotTheDyingOneAgain)
{
    ObjectRegistry::ProcessNewlyLoadedObjects();
    UReleaser* Releaser = Make<UReleaser>();
    Releaser->Hook = World->SpawnActor<ABareActor>();
    Releaser->Cable = World->SpawnActor<ABareActor>();
    UFrameworkListener* CableListener = Make<UFrameworkListener>();
    // The cable has its own listener, which counts the nested destruction apart from the hook's.
    // The releaser is bound to the hook alone, so its own count must stay at 1.
    Releaser->Cable->OnDestroyed.AddDynamic(CableListener, &UFrameworkListener::OnActorDestroyed);
    Releaser->Hook->OnDestroyed.AddDynamic(Releaser, &UReleaser::OnHookDestroyed);

    Releaser->Hook->Destroy();

    EXPECT_EQ(Releaser->Calls, 1);
    EXPECT_TRUE(Releaser->bCableGoneInside);
    EXPECT_EQ(CableListener->DestroyedCalls, 1);
    // The tick runs the collection, after which both reflected references read null.
    World->Tick(1.f / 60.f);
    EXPECT_EQ(Releaser->Hook, nullptr);
    EXPECT_EQ(Releaser->Cable, nullptr);
}

TEST_F(ActorTest, ComponentOfADestroyedActorIsInertAndSafe)
{
    ARecorderActor* Actor = World->SpawnActor<ARecorderActor>();
    URecorderComponent* Component = Actor->CompA;
    // Does not keep the component alive, so it can show at the end that the component was really
    // collected.
    TWeakObjectPtr<URecorderComponent> Weak(Component);
    World->DestroyActor(Actor);

    // The world is still reachable while EndPlay runs, and gone once DestroyActor has returned.
    // The owner, in contrast, stays reachable until the collection.
    EXPECT_TRUE(Component->bHadWorldAtEndPlay);
    EXPECT_FALSE(IsValid(Component));
    EXPECT_TRUE(Component->IsBeingDestroyed());
    EXPECT_FALSE(Component->HasBegunPlay());
    EXPECT_FALSE(Component->IsRegistered());
    EXPECT_EQ(Component->GetWorld(), nullptr);
    EXPECT_EQ(Actor->GetWorld(), nullptr);
    EXPECT_EQ(Component->GetOwner(), Actor);
    {
        // The capture lives in its own scope so that it covers just the refused registration,
        // which must log a message and leave the component unregistered.
        FLogCapture Log;
        Component->RegisterComponent();
        EXPECT_FALSE(Component->IsRegistered());
        EXPECT_TRUE(Log.Contains("cannot be registered"));
    }
    // Destroying the component again and moving the root of a dead actor must simply return; no
    // result is checked for either call.
    Component->DestroyComponent();
    Actor->Root->SetRelativeLocation(FVector(1, 2, 3));
    // A destroyed actor still lists its components until the collection. Destroying a single
    // component of a living actor differs: the lookup skips it at once, as the next test shows.
    EXPECT_EQ(Actor->GetComponentByClass<URecorderComponent>(), Component);

    TakeCalls();
    World->Tick(0.1f);
    EXPECT_TRUE(GFrameworkCalls.empty()); // nothing of it ticked
    EXPECT_EQ(Weak.Get(), nullptr);
}

TEST_F(ActorTest, DestroyComponentEndsItsPlayAndRemovesIt)
{
    ARecorderActor* Actor = World->SpawnActor<ARecorderActor>(FActorSpawnParameters{.Name = "Owner"});
    TakeCalls();
    URecorderComponent* Destroyed = Actor->CompA;
    Destroyed->DestroyComponent();
    EXPECT_EQ(TakeCalls(), std::vector<std::string>{"Owner.CompA.EndPlay"});
    EXPECT_TRUE(Destroyed->bHadWorldAtEndPlay);
    EXPECT_EQ(Destroyed->GetWorld(), nullptr);
    EXPECT_FALSE(IsValid(Destroyed));
    // The lookup moves on to CompB right away, although the CompA pointer itself is nulled only by
    // the tick below.
    EXPECT_EQ(Actor->GetComponentByClass<URecorderComponent>(), Actor->CompB);
    EXPECT_TRUE(IsValid(Actor));
    World->Tick(0.1f);
    EXPECT_EQ(Actor->CompA, nullptr); // a reflected reference, nulled by the collection
    // Root and CompB are left of the original three.
    EXPECT_EQ(Actor->GetComponents().Num(), 2);
}

TEST_F(ActorTest, ComponentsMadeAtRunTimeRegisterAndBeginPlay)
{
    ARecorderActor* Actor = World->SpawnActor<ARecorderActor>(FActorSpawnParameters{.Name = "Owner"});
    TakeCalls();
    URecorderComponent* Late = NewObject<URecorderComponent>(Actor, URecorderComponent::StaticClass(), "Late");
    // Creating the component does not register it. RegisterComponent does, and because the owner
    // has already begun play, it also initializes the component and begins its play within the
    // same call.
    EXPECT_FALSE(Late->IsRegistered());
    Late->RegisterComponent();
    EXPECT_TRUE(Late->IsRegistered());
    EXPECT_TRUE(Late->HasBegunPlay());
    const std::vector<std::string> Expected = {"Owner.Late.InitializeComponent", "Owner.Late.BeginPlay"};
    EXPECT_EQ(TakeCalls(), Expected);
    EXPECT_EQ(Actor->GetComponents().Last(), Late);
    World->Tick(0.1f);
    EXPECT_EQ(Late->TickCount, 1);
}

struct FLifeSpanCase
{
    const char* Why;
    float LifeSpan;
    float Step;
    int32 FramesAlive; // frames after which the actor is still there; gone after one more
};

TEST_F(ActorTest, LifeSpanEndsOnWorldTime)
{
    // In the second row 0.2 seconds have passed after two frames and 0.3 after the third, which is
    // past 0.25. In the last row the first tick reaches the limit exactly, so no full frame is
    // survived. In the first row the 60th step must end the life even though 60 float steps of
    // 1/60 need not add up to exactly 1.
    const FLifeSpanCase Cases[] = {
        {"one second at 60 frames per second", 1.f, 1.f / 60.f, 59},
        {"a step that does not divide it", 0.25f, 0.1f, 2},
        {"one frame", 0.5f, 0.5f, 0},
    };
    for (const FLifeSpanCase& Case : Cases)
    {
        ABareActor* Actor = World->SpawnActor<ABareActor>();
        Actor->SetLifeSpan(Case.LifeSpan);
        // The actor is collected within the tick that ends its life, so a raw pointer could not be
        // queried afterwards.
        TWeakObjectPtr<ABareActor> Weak(Actor);
        for (int32 Frame = 0; Frame < Case.FramesAlive; ++Frame)
        {
            World->Tick(Case.Step);
        }
        EXPECT_TRUE(Weak.IsValid()) << Case.Why;
        World->Tick(Case.Step);
        EXPECT_FALSE(Weak.IsValid()) << Case.Why;
    }
}

TEST_F(ActorTest, InitialLifeSpanFromContentStartsAtBeginPlay)
{
    UClass* Content = CreateContentClass("/Game/Tests/BP_ShortLived", ABareActor::StaticClass());
    Content->AddPropertyDefault("InitialLifeSpan", "0.5");
    ObjectRegistry::ProcessNewlyLoadedObjects();
    // A life span measured from world time 0 would already be over at 10 seconds, so surviving the
    // next tick shows that it counts from the start of play.
    World->Tick(10.f); // world time is not zero
    TWeakObjectPtr<AActor> Weak(World->SpawnActor<AActor>(Content));
    ASSERT_TRUE(Weak.IsValid());
    EXPECT_FLOAT_EQ(Weak->GetLifeSpan(), 0.5f);
    World->Tick(0.25f);
    EXPECT_TRUE(Weak.IsValid());
    // 0.25 + 0.25 is exactly 0.5 in binary, so the second tick lands right on the limit, and
    // reaching it is enough.
    World->Tick(0.25f);
    EXPECT_FALSE(Weak.IsValid());
}
} // namespace
