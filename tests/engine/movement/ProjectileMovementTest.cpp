/*
 * Checks projectile movement from launch to flight, bounce and stop, against a wall across the X
 * axis. SpawnProjectile defers the spawn so that a test can set up the movement before play
 * begins; the launch velocity can then be read before the first frame. Frames advances the world
 * in fixed steps, which lets the tests compare positions and speeds with values worked out by
 * hand. Tests about free flight start at Z 2000, above the wall's top at Z 1000.
 */
#include "MovementTestFixture.h"

#include <limits>

class ProjectileTest : public CollisionTest
{
  protected:
    void SetUp() override
    {
        CollisionTest::SetUp();
        // The second vector holds half sizes, so the near face is at X 500 - 10 = 490. A sphere of
        // radius 5 touches it with its centre at X 485, the limit the tests below use.
        Wall = SpawnBox({500, 0, 0}, {10, 1000, 1000});
    }
    // A projectile at Location whose movement Setup prepares before it begins play.
    template <typename F>
    AProjectileTestActor* SpawnProjectile(const FVector& Location, F&& Setup,
                                          const FRotator& Rotation = FRotator::ZeroRotator)
    {
        FActorSpawnParameters Parameters;
        // Holds the spawn open until FinishSpawning, so that Setup runs before BeginPlay. Values
        // set after that would come too late for the launch.
        Parameters.bDeferConstruction = true;
        const FTransform Transform(Rotation, Location);
        auto* Actor =
            World->SpawnActor<AProjectileTestActor>(AProjectileTestActor::StaticClass(), Transform, Parameters);
        if (Actor)
        {
            Setup(*Actor->Projectile, *Actor);
            // Takes the same transform as the spawn, so the actor starts where the test asked.
            Actor->FinishSpawning(Transform);
        }
        return Actor;
    }
    // Steps are 1/60 s, so 60 frames make one second and 6 make 0.1 s.
    void Frames(int32 Count)
    {
        for (int32 Frame = 0; Frame < Count; ++Frame)
        {
            World->Tick(1.f / 60.f);
        }
    }
    ACollisionBoxActor* Wall = nullptr;
};

TEST_F(ProjectileTest, ABouncingProjectileBouncesOffTheWallAndRaisesItsHits)
{
    AProjectileTestActor* Shot = SpawnProjectile({0, 0, 0},
                                                 [](UProjectileMovementComponent& Movement, AProjectileTestActor&)
                                                 {
                                                     Movement.InitialSpeed = 1000.f;
                                                     Movement.bShouldBounce = true;
                                                     Movement.Velocity = {2, 1, 0};
                                                 });
    // The preset velocity gives only the direction and InitialSpeed the length: (2, 1, 0) becomes
    // about (894.4, 447.2, 0). The centre covers the 485 units to the wall in about 0.54 s, so one
    // second of frames holds the single bounce and some flight back.
    const FVector Launch = FVector(2, 1, 0).GetSafeNormal() * 1000.0;
    ASSERT_TRUE(Shot->Projectile->Velocity.Equals(Launch, 1e-6));
    Frames(60);

    ASSERT_EQ(Shot->BounceVelocities.size(), 1u);
    EXPECT_TRUE(Shot->BounceVelocities[0].Equals(Launch, 1e-3));
    // Into the wall: turned back at 0.6; along it: 0.8 of it kept.
    EXPECT_TRUE(Shot->Projectile->Velocity.Equals({-0.6 * Launch.X, 0.8 * Launch.Y, 0}, 1e-3))
        << Shot->Projectile->Velocity.ToString();
    // Moving back at about 537 units per second, the sphere has clearly left the contact position
    // by now.
    EXPECT_LT(Shot->GetActorLocation().X, 485.0);
    EXPECT_EQ(Shot->Stops, 0);
    const auto Hits = Shot->Heard("ComponentHit");
    ASSERT_EQ(Hits.size(), 1u);
    EXPECT_EQ(Hits[0]->OtherActor, Wall);
    EXPECT_EQ(Shot->Heard("ActorHit").size(), 1u);
    EXPECT_EQ(Wall->Heard("ActorHit").size(), 1u);
}

TEST_F(ProjectileTest, AProjectileThatDoesNotBounceStopsAtTheWall)
{
    AProjectileTestActor* Shot =
        SpawnProjectile({0, 0, 0}, [](UProjectileMovementComponent& Movement, AProjectileTestActor&)
                        { Movement.InitialSpeed = 1000.f; });
    Frames(60);
    EXPECT_EQ(Shot->Stops, 1);
    EXPECT_TRUE(Shot->BounceVelocities.empty());
    EXPECT_TRUE(Shot->Projectile->Velocity.IsZero());
    // Stopping lets go of the updated component, so the movement has nothing left to move in later
    // frames.
    EXPECT_EQ(Shot->Projectile->UpdatedComponent, nullptr);
    // The tolerance leaves room for a small gap between the sphere and the wall.
    EXPECT_NEAR(Shot->GetActorLocation().X, 485.0, 0.2);
    EXPECT_EQ(Shot->Heard("ComponentHit").size(), 1u);
    EXPECT_EQ(Shot->Heard("ActorHit").size(), 1u);
    const FVector Stopped = Shot->GetActorLocation();
    Frames(10);
    EXPECT_EQ(Shot->GetActorLocation(), Stopped);
}

// One launch: what is set before and during BeginPlay, and the velocity that must result.
struct FLaunchSetup
{
    const char* Name;
    FVector PresetVelocity;    // set before the spawn finishes
    FVector BeginPlayVelocity; // set in the owner's BeginPlay
    float InitialSpeed;
    FRotator Rotation;
    FVector Expected;
};

class ProjectileLaunch : public ProjectileTest, public ::testing::WithParamInterface<FLaunchSetup>
{
};

TEST_P(ProjectileLaunch, MovesWithTheVelocityItWasGiven)
{
    const FLaunchSetup& Case = GetParam();
    AProjectileTestActor* Shot = SpawnProjectile(
        {0, 0, 2000},
        [&](UProjectileMovementComponent& Movement, AProjectileTestActor& Actor)
        {
            Movement.InitialSpeed = Case.InitialSpeed;
            Movement.Velocity = Case.PresetVelocity;
            Actor.BeginPlayVelocity = Case.BeginPlayVelocity;
        },
        Case.Rotation);
    // Read before any frame has run, so this is the launch itself and not the result of a tick.
    EXPECT_TRUE(Shot->Projectile->Velocity.Equals(Case.Expected, 1e-6)) << Shot->Projectile->Velocity.ToString();
    Frames(6);
    // Six frames are 0.1 s. The Forward case, at 3000 along Y, must therefore be at (0, 300,
    // 2000).
    EXPECT_TRUE(Shot->GetActorLocation().Equals(FVector(0, 0, 2000) + Case.Expected * 0.1, 1e-3))
        << Shot->GetActorLocation().ToString();
}

// A yaw of 90 turns the forward from X to Y, so Forward launches along Y at the initial speed.
// PresetDirection shows that a preset velocity wins over the rotation and is scaled from length 2
// to 3000. With an initial speed of 0 the preset keeps its own length, here 20. In BeginPlay the
// owner's velocity comes after the launch and is not rescaled: it stays 100 despite the initial
// speed of 3000.
INSTANTIATE_TEST_SUITE_P(
    Setups, ProjectileLaunch,
    ::testing::Values(FLaunchSetup{"Forward", {}, {}, 3000.f, FRotator(0, 90, 0), {0, 3000, 0}},
                      FLaunchSetup{"PresetDirection", {0, 0, -2}, {}, 3000.f, FRotator(0, 90, 0), {0, 0, -3000}},
                      FLaunchSetup{"PresetWithoutSpeed", {0, 0, -20}, {}, 0.f, FRotator::ZeroRotator, {0, 0, -20}},
                      FLaunchSetup{"BeginPlay", {}, {0, 0, 100}, 3000.f, FRotator(0, 90, 0), {0, 0, 100}}),
    [](const ::testing::TestParamInfo<FLaunchSetup>& Info) { return std::string(Info.param.Name); });

TEST_F(ProjectileTest, GravityScaleAndTheSpeedLimitShapeTheFlight)
{
    AProjectileTestActor* Heavy = SpawnProjectile({0, 2000, 2000},
                                                  [](UProjectileMovementComponent& Movement, AProjectileTestActor&)
                                                  {
                                                      Movement.Velocity = {0, 100, 0};
                                                      Movement.ProjectileGravityScale = 0.5f;
                                                  });
    AProjectileTestActor* Capped = SpawnProjectile({0, 3000, 2000},
                                                   [](UProjectileMovementComponent& Movement, AProjectileTestActor&)
                                                   {
                                                       Movement.Velocity = {0, 100, 0};
                                                       Movement.ProjectileGravityScale = 1.f;
                                                       Movement.MaxSpeed = 200.f;
                                                   });
    Frames(60);
    // Half of a gravity of 980 for one second gives 0.5 * 980 * 1 = 490 downwards, while the
    // sideways 100 is untouched.
    EXPECT_NEAR(Heavy->Projectile->Velocity.Z, -490.0, 1e-3);
    EXPECT_NEAR(Heavy->Projectile->Velocity.Y, 100.0, 1e-9);
    // Full gravity would bring the fall alone to 980 after a second, so the limit of 200 must have
    // held the whole velocity, not just one axis.
    EXPECT_NEAR(Capped->Projectile->Velocity.Size(), 200.0, 1e-6);
}

TEST_F(ProjectileTest, TheRotationFollowsTheVelocity)
{
    AProjectileTestActor* Shot = SpawnProjectile({0, 2000, 2000},
                                                 [](UProjectileMovementComponent& Movement, AProjectileTestActor&)
                                                 {
                                                     Movement.Velocity = {0, 500, 500};
                                                     Movement.bRotationFollowsVelocity = true;
                                                 });
    // No frame has run, so the rotation is already set at launch. Equal Y and Z parts give a pitch
    // of 45, and heading along Y gives a yaw of 90.
    EXPECT_NEAR(Shot->GetActorRotation().Pitch, 45.0, 1e-6);
    EXPECT_NEAR(Shot->GetActorRotation().Yaw, 90.0, 1e-6);
}

TEST_F(ProjectileTest, ANaNVelocityMovesNothing)
{
    AProjectileTestActor* Shot =
        SpawnProjectile({0, 2000, 2000},
                        [](UProjectileMovementComponent& Movement, AProjectileTestActor&) {
                            Movement.Velocity = {std::numeric_limits<double>::quiet_NaN(), 0, 0};
                        });
    // At launch a NaN velocity counts as none: along the forward at the initial speed, here 0.
    EXPECT_TRUE(Shot->Projectile->Velocity.IsZero());
    // Set after the launch, so this time the per-frame update meets the bad value. It must leave
    // the actor exactly in place.
    Shot->Projectile->Velocity = {0, std::numeric_limits<double>::infinity(), 0};
    Frames(3);
    EXPECT_EQ(Shot->GetActorLocation(), FVector(0, 2000, 2000));
    EXPECT_FALSE(Shot->GetActorTransform().ContainsNaN());
}
