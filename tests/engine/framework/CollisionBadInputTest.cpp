/*
 * Feeds unusable sizes, positions, rotations and impulses into the collision calls and checks that
 * no false hit comes of them and no NaN reaches a transform. The tests start capturing the log
 * before they spawn anything, make the bad calls, then count the matching lines, so repeated
 * offences must add up to one message.
 */
#include "CollisionTestFixture.h"

#include <limits>

namespace
{
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();
} // namespace

class DegenerateShape : public CollisionTest, public ::testing::WithParamInterface<float>
{
};

// A shape of no size must neither crash nor collide; the scene says so once.
TEST_P(DegenerateShape, CollidesWithNothingAndIsLoggedOnce)
{
    FLogCapture Log;
    ACollisionSphereActor* A = SpawnSphere({500, 0, 0}, GetParam());
    ACollisionSphereActor* B = SpawnSphere({500, 100, 0}, GetParam());
    ACollisionCapsuleActor* C = SpawnWith<ACollisionCapsuleActor>({500, 200, 0}, [&](ACollisionCapsuleActor& Actor)
                                                                  { Actor.Capsule->SetCapsuleSize(GetParam(), 50.f); });
    ASSERT_TRUE(A && B && C);
    FHitResult Hit;
    EXPECT_FALSE(World->LineTraceSingleByChannel(Hit, {0, 0, 0}, {1000, 0, 0}, ECC_Visibility));
    // The sweep ends exactly on B's centre, so a degenerate shape that still collided would show
    // up here.
    A->Sphere->AddWorldOffset({0, 100, 0}, true, &Hit);
    EXPECT_FALSE(Hit.bBlockingHit);
    // Three bad shapes were spawned, yet one line is expected.
    EXPECT_EQ(Log.Count("degenerate"), 1);
}

INSTANTIATE_TEST_SUITE_P(Radii, DegenerateShape, ::testing::Values(0.f, -5.f));

TEST_F(CollisionTest, NaNOrInfiniteMovesAreRefusedAndLoggedOnce)
{
    FLogCapture Log;
    ACollisionSphereActor* Mover = SpawnSphere({100, 0, 0}, 20.f);
    FHitResult Hit;
    Mover->Sphere->SetWorldLocation({NaN, 0, 0});
    Mover->Sphere->AddWorldOffset({Inf, 0, 0}, true, &Hit);
    Mover->Sphere->MoveComponent({0, NaN, 0}, FQuat::Identity, true, &Hit);
    Mover->Sphere->SetWorldRotation(FRotator(NaN, 0, 0));
    Mover->SetActorLocation({0, 0, -Inf}, true);
    // Compared exactly, because a refused move must leave the finite coordinates alone as well.
    EXPECT_EQ(Mover->GetActorLocation(), FVector(100, 0, 0));
    EXPECT_FALSE(Mover->GetActorTransform().ContainsNaN());
    EXPECT_FALSE(Hit.bBlockingHit);
    // The body stayed too.
    ASSERT_TRUE(World->LineTraceSingleByChannel(Hit, {100, 0, 500}, {100, 0, -500}, ECC_Visibility));
    EXPECT_EQ(Hit.GetActor(), Mover);
    // Five bad calls were made above, through four different setters and an actor move, and they
    // share one line.
    EXPECT_EQ(Log.Count("NaN or infinite"), 1);
}

TEST_F(CollisionTest, NaNImpulsesAndTracesAreRefused)
{
    FLogCapture Log;
    ACollisionSphereActor* Ball = SpawnSphere({0, 0, 500}, 20.f, FName("PhysicsActor"));
    Ball->Sphere->SetSimulatePhysics(true);
    Ball->Sphere->AddImpulse({NaN, 0, 0});
    Ball->Sphere->AddImpulse({Inf, 0, 0});
    // The impulse is finite here; the bad value is in the place it acts on.
    Ball->Sphere->AddImpulseAtLocation({1, 0, 0}, {NaN, 0, 0});
    // Stepping a frame would carry an accepted bad impulse into velocity and position, which the
    // next checks read.
    World->Tick(1.f / 60.f);
    EXPECT_FALSE(Ball->GetActorTransform().ContainsNaN());
    EXPECT_FALSE(Ball->Sphere->GetComponentVelocity().ContainsNaN());
    FHitResult Hit;
    EXPECT_FALSE(World->LineTraceSingleByChannel(Hit, {NaN, 0, 0}, {0, 0, 0}, ECC_Visibility));
    EXPECT_EQ(Log.Count("AddImpulse: NaN"), 1);
}
