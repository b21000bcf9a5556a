/*
 * Checks what a moved component does about geometry in its way. The fixture places a wall whose
 * near face is at X 490 and a sphere of radius 20 at the origin. Swept moves must stop at contact
 * and notify both actors, while unswept ones jump to their target and take the physics body along.
 * Outcomes are read from the actor's location, the hit result, the events the actors recorded and,
 * for the body, a line trace.
 */
#include "CollisionTestFixture.h"

class CollisionMoveTest : public CollisionTest
{
  protected:
    void SetUp() override
    {
        CollisionTest::SetUp();
        Wall = SpawnBox({500, 0, 0}, {10, 200, 200});
        Mover = SpawnSphere(FVector::ZeroVector, 20.f);
    }
    ACollisionBoxActor* Wall = nullptr;
    ACollisionSphereActor* Mover = nullptr;
};

TEST_F(CollisionMoveTest, ASweptMoveStopsAtTheWallAndRaisesTheHitOnBothSides)
{
    FHitResult Hit;
    Mover->Sphere->SetWorldLocation({1000, 0, 0}, true, &Hit);

    // The wall's face is at 490; the sphere stops a hair before touching it.
    EXPECT_NEAR(Mover->GetActorLocation().X, 470.0, 0.2);
    EXPECT_TRUE(Hit.bBlockingHit);
    // Time is the fraction of the sweep covered before contact: 470 of 1000.
    EXPECT_NEAR(Hit.Time, 0.47, 0.001);
    EXPECT_TRUE(Hit.Normal.Equals({-1, 0, 0}, 1e-3));
    EXPECT_NEAR(Hit.ImpactPoint.X, 490.0, 0.01);
    EXPECT_EQ(Hit.GetActor(), Wall);

    const auto MoverHits = Mover->Heard("ComponentHit");
    // An ASSERT, since the lines below index the first element and must not run on an empty list.
    ASSERT_EQ(MoverHits.size(), 1u);
    EXPECT_EQ(MoverHits[0]->OtherActor, Wall);
    EXPECT_EQ(MoverHits[0]->OtherComp, Wall->Box);
    const auto MoverActorHits = Mover->Heard("ActorHit");
    ASSERT_EQ(MoverActorHits.size(), 1u);
    EXPECT_EQ(MoverActorHits[0]->OtherActor, Wall);

    const auto WallHits = Wall->Heard("ComponentHit");
    ASSERT_EQ(WallHits.size(), 1u);
    EXPECT_EQ(WallHits[0]->OtherActor, Mover);
    // The wall hears the same contact with the normal turned round, {1, 0, 0} against the mover's
    // {-1, 0, 0}.
    EXPECT_TRUE(WallHits[0]->Hit.Normal.Equals({1, 0, 0}, 1e-3));
    EXPECT_EQ(Wall->Heard("ActorHit").size(), 1u);
}

TEST_F(CollisionMoveTest, EveryKindOfSweptMoveStopsAtTheWall)
{
    Mover->Sphere->AddWorldOffset({1000, 0, 0}, true);
    EXPECT_NEAR(Mover->GetActorLocation().X, 470.0, 0.2);
    // Going back without a sweep raises no hit, so the count at the end comes from the three swept
    // moves alone.
    Mover->SetActorLocation(FVector::ZeroVector);
    Mover->Sphere->MoveComponent({1000, 0, 0}, FQuat::Identity, true);
    EXPECT_NEAR(Mover->GetActorLocation().X, 470.0, 0.2);
    Mover->SetActorLocation(FVector::ZeroVector);
    Mover->SetActorLocation({1000, 0, 0}, true);
    EXPECT_NEAR(Mover->GetActorLocation().X, 470.0, 0.2);
    EXPECT_EQ(Mover->Heard("ComponentHit").size(), 3u);
}

TEST_F(CollisionMoveTest, AMoveWithoutSweepGoesThroughAndHitsNothing)
{
    FHitResult Hit;
    Mover->Sphere->SetWorldLocation({1000, 0, 0}, false, &Hit);
    EXPECT_EQ(Mover->GetActorLocation(), FVector(1000, 0, 0));
    EXPECT_FALSE(Hit.bBlockingHit);
    EXPECT_TRUE(Mover->Heard("ComponentHit").empty());
    // The body moved with it: a trace finds it at its new place.
    EXPECT_TRUE(World->LineTraceSingleByChannel(Hit, {1000, 0, 500}, {1000, 0, -500}, ECC_Visibility));
    EXPECT_EQ(Hit.GetActor(), Mover);
}

TEST_F(CollisionMoveTest, ASweepSlidesAlongTheWallWhenTheRestOfTheMoveIsProjected)
{
    FHitResult Hit;
    Mover->Sphere->AddWorldOffset({1000, 300, 0}, true, &Hit);
    ASSERT_TRUE(Hit.bBlockingHit);
    // The first sweep stops at about 0.47 of the way, near {470, 141, 0}, which leaves about {530,
    // 159, 0}. Projecting that on the wall's plane drops the X part, and the 159 left in Y brings
    // the sphere to 300. The normal must be read before the second sweep overwrites Hit.
    const FVector Remaining = FVector(1000, 300, 0) * (1.0 - Hit.Time);
    const FVector Slide = FVector::VectorPlaneProject(Remaining, Hit.Normal);
    Mover->Sphere->AddWorldOffset(Slide, true, &Hit);
    EXPECT_FALSE(Hit.bBlockingHit);
    EXPECT_NEAR(Mover->GetActorLocation().X, 470.0, 0.2);
    EXPECT_NEAR(Mover->GetActorLocation().Y, 300.0, 0.5);
}

TEST_F(CollisionMoveTest, TheMoversOwnComponentsDoNotStopIt)
{
    ACollisionTwinActor* Twin = World->SpawnActor<ACollisionTwinActor>(FVector(0, 500, 0), FRotator::ZeroRotator);
    FHitResult Hit;
    // The actor's second sphere is 30 ahead in X, so this sweep heads straight for it.
    Twin->Sphere->AddWorldOffset({200, 0, 0}, true, &Hit);
    EXPECT_FALSE(Hit.bBlockingHit);
    EXPECT_EQ(Twin->GetActorLocation(), FVector(200, 500, 0));
}

TEST_F(CollisionMoveTest, AMoveLeavingWhatItStartsInIsNotStopped)
{
    Mover->SetActorLocation({480, 0, 0}); // inside the wall's face
    FHitResult Hit;
    // At 480 the sphere spans 460 to 500 and is 10 deep in the wall. Moving out must cover the
    // full 200, to 280.
    Mover->Sphere->AddWorldOffset({-200, 0, 0}, true, &Hit);
    EXPECT_FALSE(Hit.bBlockingHit);
    EXPECT_NEAR(Mover->GetActorLocation().X, 280.0, 1e-6);

    Mover->SetActorLocation({480, 0, 0});
    // The opposite direction leads deeper into the wall, so the sphere stays at 480 and the result
    // says that it started in penetration.
    Mover->Sphere->AddWorldOffset({200, 0, 0}, true, &Hit);
    EXPECT_TRUE(Hit.bStartPenetrating);
    EXPECT_NEAR(Mover->GetActorLocation().X, 480.0, 1e-6);
}

TEST_F(CollisionMoveTest, AnAttachedShapesBodyFollowsItsParent)
{
    ACollisionSphereActor* Rider = SpawnSphere({0, 300, 0}, 10.f);
    // Keeping the world transform leaves the rider at {0, 300, 0}, so raising the parent by 1000
    // puts the rider's top at 1000 + 10, where the trace from above must land.
    Rider->AttachToActor(Mover, FAttachmentTransformRules::KeepWorldTransform);
    Mover->SetActorLocation({0, 0, 1000});
    FHitResult Hit;
    ASSERT_TRUE(World->LineTraceSingleByChannel(Hit, {0, 300, 2000}, {0, 300, 0}, ECC_Visibility));
    EXPECT_EQ(Hit.GetActor(), Rider);
    EXPECT_NEAR(Hit.Location.Z, 1010.0, 1e-6);
}
