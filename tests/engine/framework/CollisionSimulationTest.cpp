/*
 * Checks bodies moved by the physics step: falling, impulses, bad time steps and welding to a
 * parent. The fixture builds a floor with its top at Z 0 and a simulated crate just above it, and
 * Run ticks the world at 60 frames a second. Tests let the crate settle where they need it at
 * rest, act on it, run more frames and then read the component, which must have followed its body.
 */
#include "CollisionTestFixture.h"
#include "framework/WorldObserver.h"
#include "physics/PhysicsScene.h"

#include <vector>

class CollisionSimulationTest : public CollisionTest
{
  protected:
    void SetUp() override
    {
        CollisionTest::SetUp();
        SpawnBox({0, 0, -50}, {2000, 2000, 50}); // the floor's top at 0
        // The half-height is 50, so the crate's underside starts at 10 and it comes to rest with
        // its centre at Z 50.
        Crate = SpawnBox({0, 0, 60}, {50, 50, 50}, FName("PhysicsActor"));
        Crate->Box->SetSimulatePhysics(true);
    }
    void Run(int32 Frames)
    {
        for (int32 Frame = 0; Frame < Frames; ++Frame)
        {
            World->Tick(1.f / 60.f);
        }
    }
    ACollisionBoxActor* Crate = nullptr;
};

TEST_F(CollisionSimulationTest, ASimulatedBodyFallsAndRestsOnTheFloor)
{
    EXPECT_TRUE(Crate->Box->IsSimulatingPhysics());
    Run(60);
    EXPECT_NEAR(Crate->GetActorLocation().Z, 50.0, 1.0);
    EXPECT_NEAR(Crate->GetActorLocation().X, 0.0, 0.5);
}

TEST_F(CollisionSimulationTest, AnImpulseMovesASimulatedBodyAndItsComponentFollows)
{
    Run(30);
    const double Mass = Crate->Box->GetMass();
    ASSERT_GT(Mass, 0.0);
    // An impulse divided by mass is a change of speed, so scaling by the mass asks for 1000 units
    // a second whatever the crate weighs. Acting at the centre adds no spin.
    Crate->Box->AddImpulseAtLocation(FVector(1000.0 * Mass, 0, 0), Crate->GetActorLocation());
    Run(1);
    // Far below the 1000 given, to leave room for friction with the floor.
    EXPECT_GT(Crate->Box->GetComponentVelocity().X, 100.0);
    Run(30);
    EXPECT_GT(Crate->GetActorLocation().X, 50.0);
    // The body went where the component is.
    FHitResult Hit;
    // The trace drops from 500 above to the component's own centre, so it hits the crate only if
    // the body is there too.
    const FVector Above = Crate->GetActorLocation() + FVector(0, 0, 500);
    ASSERT_TRUE(World->LineTraceSingleByChannel(Hit, Above, Crate->GetActorLocation(), ECC_Visibility));
    EXPECT_EQ(Hit.GetActor(), Crate);
}

TEST_F(CollisionSimulationTest, ABodyThatDoesNotSimulateIgnoresImpulses)
{
    ACollisionBoxActor* Still = SpawnBox({500, 0, 60}, {50, 50, 50}, FName("PhysicsActor"));
    EXPECT_FALSE(Still->Box->IsSimulatingPhysics());
    Still->Box->AddImpulse({1.0e6, 0, 0});
    Run(10);
    // Exactly the spawn place, in mid-air at Z 60: a body that does not simulate ignores gravity
    // as well as the impulse.
    EXPECT_EQ(Still->GetActorLocation(), FVector(500, 0, 60));
}

namespace
{
struct FImpulseRecorder : IWorldObserver
{
    struct FSeen
    {
        UPrimitiveComponent* Component;
        FVector Impulse;
        FVector Location;
    };
    void OnImpulseAtLocation(UPrimitiveComponent* Component, const FVector& Impulse, const FVector& Location) override
    {
        Seen.push_back({Component, Impulse, Location});
    }
    std::vector<FSeen> Seen;
};
} // namespace

// Observers (the runner's trace) see each impulse that pushes a body, and none that pushes nothing.
TEST_F(CollisionSimulationTest, ObserversSeeTheImpulsesGivenToSimulatedBodiesOnly)
{
    ACollisionBoxActor* Still = SpawnBox({500, 0, 60}, {50, 50, 50}, FName("PhysicsActor"));
    Run(5);
    FImpulseRecorder Recorder;
    WorldObservers::Add(&Recorder);
    const FVector Impulse(2000.0, 0.0, 100.0);
    // On the crate's -X face, 50 from the centre, and 10 above it, so the recorded place can be
    // told apart from the crate's location.
    const FVector At = Crate->GetActorLocation() + FVector(-50.0, 0.0, 10.0);
    Crate->Box->AddImpulseAtLocation(Impulse, At);
    Still->Box->AddImpulseAtLocation(Impulse, Still->GetActorLocation());
    // Refused for its NaN, so observers must not hear of it even though the crate simulates.
    Crate->Box->AddImpulseAtLocation(FVector(std::numeric_limits<double>::quiet_NaN(), 0.0, 0.0), At);
    // The recorder is a local registered by address, so it is removed before the ASSERT below,
    // which returns from the test at once if it fails.
    WorldObservers::Remove(&Recorder);
    ASSERT_EQ(Recorder.Seen.size(), 1u);
    EXPECT_EQ(Recorder.Seen[0].Component, Crate->Box);
    EXPECT_EQ(Recorder.Seen[0].Impulse, Impulse);
    EXPECT_EQ(Recorder.Seen[0].Location, At);
}

TEST_F(CollisionSimulationTest, ATimeStepOfZeroOrLessMovesNothing)
{
    const FVector Before = Crate->GetActorLocation();
    World->StepPhysics(0.f);
    World->StepPhysics(-1.f);
    // NaN compares false with everything, so a plain test for zero or less would let it through.
    World->StepPhysics(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(Crate->GetActorLocation(), Before);
    // Normal frames afterwards show that the refused steps left no NaN behind in the simulation.
    Run(10);
    EXPECT_FALSE(Crate->GetActorLocation().ContainsNaN());
}

// A simulated body attached with welding rides on its parent instead of falling off it, and simulates again once
// detached.
TEST_F(CollisionSimulationTest, AWeldedBodyFollowsItsParentUntilDetached)
{
    Run(30);
    // High above the floor and without collision, so the crate can ride on it without touching
    // anything.
    ACollisionBoxActor* Holder = SpawnBox({0, 500, 300}, {10, 10, 10}, FName("NoCollision"));
    // The true asks for welding, which is what stops the crate from simulating on its own.
    ASSERT_TRUE(Crate->AttachToComponent(Holder->Box, FAttachmentTransformRules(EAttachmentRule::SnapToTarget, true)));
    EXPECT_FALSE(Crate->Box->IsSimulatingPhysics());
    Run(30);
    EXPECT_TRUE(Crate->GetActorLocation().Equals({0, 500, 300}, 1e-6)) << Crate->GetActorLocation().ToString();
    Holder->SetActorLocation({0, 800, 300});
    Run(5);
    EXPECT_TRUE(Crate->GetActorLocation().Equals({0, 800, 300}, 1e-6)) << Crate->GetActorLocation().ToString();
    EXPECT_EQ(Crate->Box->GetAttachParent(), Holder->Box);

    Crate->DetachFromActor(FDetachmentTransformRules::KeepWorldTransform);
    EXPECT_TRUE(Crate->Box->IsSimulatingPhysics());
    // Two seconds, time for the crate to drop from 300 back to its resting height.
    Run(120);
    EXPECT_NEAR(Crate->GetActorLocation().Z, 50.0, 1.0);
}
