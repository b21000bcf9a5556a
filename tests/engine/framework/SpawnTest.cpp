/*
 * Checks how a world spawns actors: which classes it refuses, how spawn parameters reach the new
 * actor, and when construction, component initialization and begin play run. Recorder actors
 * append their calls to GFrameworkCalls, and TakeCalls hands that log over and empties it, so a
 * test can compare whole call sequences. In a world already in play, finishing a deferred spawn
 * runs everything through begin play at once. In a world that has not begun, begin play waits for
 * the world's own BeginPlay.
 */
#include "FrameworkTestFixture.h"
#include "framework/ShapeComponent.h"
#include "object/ContentClass.h"

namespace
{
using SpawnTest = WorldTest;

struct FBadSpawnCase
{
    const char* Why;
    // A plain function pointer, so the lambdas in the table must not capture; the class is fetched
    // only when its case runs.
    UClass* (*Class)();
    const char* Logged;
};

TEST_F(SpawnTest, SpawnOfNoClassOrANonActorClassYieldsNothingAndLogs)
{
    const FBadSpawnCase Cases[] = {
        {"no class", [] { return static_cast<UClass*>(nullptr); }, "no class was specified"},
        {"an object class", [] { return UNotAnActor::StaticClass(); }, "NotAnActor is not an actor class"},
        {"a component class", [] { return UActorComponent::StaticClass(); }, "ActorComponent is not an actor class"},
    };
    for (const FBadSpawnCase& Case : Cases)
    {
        // One capture spans the three spawn forms below, so the message has to appear at least
        // once among them, not once per call.
        FLogCapture Log;
        EXPECT_EQ(World->SpawnActor(Case.Class(), static_cast<const FTransform*>(nullptr)), nullptr) << Case.Why;
        EXPECT_EQ(World->SpawnActor<AActor>(Case.Class()), nullptr) << Case.Why;
        EXPECT_EQ(World->SpawnActorDeferred<AActor>(Case.Class(), FTransform::Identity), nullptr) << Case.Why;
        EXPECT_TRUE(Log.Contains(Case.Logged)) << Case.Why;
    }
    EXPECT_TRUE(World->GetActors().IsEmpty());
}

TEST_F(SpawnTest, SpawnOfAnotherActorClassCastsToNothing)
{
    // The actor is spawned (it is an actor) but is not the T asked for.
    EXPECT_EQ(World->SpawnActor<ARecorderActor>(ABareActor::StaticClass()), nullptr);
    // The cast to T comes after the spawn, so a null result here does not mean the world is
    // unchanged.
    EXPECT_EQ(World->GetActors().Num(), 1);
}

TEST_F(SpawnTest, SpawnParametersGiveNameOwnerAndInstigator)
{
    ABareActor* Owner = World->SpawnActor<ABareActor>();
    ABareActor* Instigator = World->SpawnActor<ABareActor>();
    FActorSpawnParameters Parameters;
    Parameters.Name = "Named";
    Parameters.Owner = Owner;
    Parameters.Instigator = Instigator;
    ABareActor* Actor = World->SpawnActor<ABareActor>(Parameters);
    ASSERT_NE(Actor, nullptr);
    EXPECT_EQ(Actor->GetName(), "Named");
    EXPECT_EQ(Actor->GetOwner(), Owner);
    EXPECT_EQ(Actor->GetInstigator<ABareActor>(), Instigator);
    EXPECT_EQ(Actor->GetWorld(), World);
    EXPECT_EQ(Actor->GetOuter(), World);
    const TArray<AActor*> InSpawnOrder = {Owner, Instigator, Actor};
    // GetActors keeps spawn order, which makes a plain array comparison enough.
    EXPECT_EQ(World->GetActors(), InSpawnOrder);
}

// Records content construction and content begin play next to the native calls.
UClass* MakeRecordingContentClass(const char* Path)
{
    UClass* Content = CreateContentClass(Path, ARecorderActor::StaticClass());
    // The bodies are replaced by function name on a class derived from ARecorderActor, so content
    // and native calls land in the same global log and their relative order can be checked.
    SetContentFunctionBody(Content, "UserConstructionScript",
                           [](UObject* Self, void*)
                           { GFrameworkCalls.push_back(Self->GetName() + ".UserConstructionScript"); });
    SetContentFunctionBody(Content, "ReceiveBeginPlay",
                           [](UObject* Self, void*)
                           { GFrameworkCalls.push_back(Self->GetName() + ".ReceiveBeginPlay"); });
    ObjectRegistry::ProcessNewlyLoadedObjects();
    return Content;
}

TEST_F(SpawnTest, DeferredSpawnFinishesWithConstructionAndBeginPlayInsideTheCall)
{
    UClass* Content = MakeRecordingContentClass("/Game/Tests/BP_Deferred");
    const FTransform Where(FRotator(0, 45, 0), FVector(10, 20, 30));
    ARecorderActor* Actor = World->SpawnActorDeferred<ARecorderActor>(Content, Where);
    ASSERT_NE(Actor, nullptr);
    // No name was given, so the generated one is read back to build the expected log entries.
    const std::string Name = Actor->GetName();

    // Returned before construction and begin play.
    EXPECT_TRUE(GFrameworkCalls.empty());
    EXPECT_FALSE(Actor->HasActorBegunPlay());
    EXPECT_FALSE(Actor->IsActorInitialized());
    EXPECT_TRUE(Actor->GetActorLocation().Equals(Where.GetLocation()));
    // What the caller sets up here is seen by construction.
    Actor->InitialLifeSpan = 7.f;

    // Differs from Where in location and yaw, so the checks below can tell which transform won:
    // (10, 20, 30) at yaw 45 has to become (1, 2, 3) at yaw 90.
    const FTransform Final(FRotator(0, 90, 0), FVector(1, 2, 3));
    Actor->FinishSpawning(Final);

    // Each component step precedes the actor's matching step, and the content begin play is logged
    // before the native one.
    const std::vector<std::string> Expected = {
        Name + ".OnConstruction",
        Name + ".UserConstructionScript",
        Name + ".CompA.InitializeComponent",
        Name + ".CompB.InitializeComponent",
        Name + ".PostInitializeComponents",
        Name + ".CompA.BeginPlay",
        Name + ".CompB.BeginPlay",
        Name + ".ReceiveBeginPlay",
        Name + ".BeginPlay",
    };
    EXPECT_EQ(TakeCalls(), Expected);
    EXPECT_TRUE(Actor->HasActorBegunPlay());
    EXPECT_TRUE(Actor->GetActorLocation().Equals(Final.GetLocation()));
    EXPECT_TRUE(Actor->GetActorRotation().Equals(FRotator(0, 90, 0)));
    EXPECT_FLOAT_EQ(Actor->GetLifeSpan(), 7.f);

    // Finishing again does nothing.
    Actor->FinishSpawning(Final);
    EXPECT_TRUE(GFrameworkCalls.empty());
}

TEST_F(SpawnTest, ActorsSpawnedBeforePlayBeginWithTheWorldInSpawnOrder)
{
    // The fixture's World is already in play, so a separate world is needed to spawn actors ahead
    // of BeginPlay.
    UWorld* Fresh = Make<UWorld>();
    ARecorderActor* First = Fresh->SpawnActor<ARecorderActor>(FActorSpawnParameters{.Name = "First"});
    ARecorderActor* Second = Fresh->SpawnActor<ARecorderActor>(FActorSpawnParameters{.Name = "Second"});
    ARecorderActor* Unfinished =
        Fresh->SpawnActorDeferred<ARecorderActor>(ARecorderActor::StaticClass(), FTransform::Identity);
    EXPECT_FALSE(First->HasActorBegunPlay());
    // Drops the construction and initialization entries, leaving only what BeginPlay adds.
    TakeCalls();

    Fresh->BeginPlay();

    const std::vector<std::string> Expected = {"First.CompA.BeginPlay",  "First.CompB.BeginPlay",  "First.BeginPlay",
                                               "Second.CompA.BeginPlay", "Second.CompB.BeginPlay", "Second.BeginPlay"};
    EXPECT_EQ(TakeCalls(), Expected);
    EXPECT_TRUE(Second->HasActorBegunPlay());
    // A deferred spawn begins play when it is finished.
    EXPECT_FALSE(Unfinished->HasActorBegunPlay());
    Unfinished->FinishSpawning(FTransform::Identity);
    EXPECT_TRUE(Unfinished->HasActorBegunPlay());
    Fresh->TearDown();
}

TEST_F(SpawnTest, AbstractClassOrTornDownWorldSpawnsNothing)
{
    FLogCapture Log;
    // Not an actor either way, but abstract classes of actors are refused for being abstract.
    UClass* Abstract = CreateContentClass("/Game/Tests/BP_AbstractParent", ABareActor::StaticClass());
    // The flag is or-ed in so that the class keeps the flags it already had.
    Abstract->ClassFlags = EClassFlags(Abstract->ClassFlags | CLASS_Abstract);
    EXPECT_EQ(World->SpawnActor<AActor>(Abstract), nullptr);
    EXPECT_TRUE(Log.Contains("abstract"));

    // Tearing down comes last because the world accepts no spawns afterwards.
    World->TearDown();
    EXPECT_TRUE(World->IsTearingDown());
    EXPECT_EQ(World->SpawnActor<ABareActor>(), nullptr);
    EXPECT_TRUE(Log.Contains("torn down"));
}
} // namespace
