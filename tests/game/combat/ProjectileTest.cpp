/*
 * Fires real projectiles through the arena and watches how they fly, bounce, push and expire.
 * Set-up opens the arena, so a test can spawn at once and then step frames until a bounce or an
 * impulse is recorded. A hit on a simulating body pushes it and removes the projectile; the other
 * hits tested here leave it bouncing on. Because a step may free the projectile, tests hold it
 * weakly where that can happen and check it before using a raw pointer again.
 */
#include "framework/EngineTypes.h"
#include "game/combat/WeaponFixture.h"

#include <vector>

namespace
{
class ProjectileTest : public WeaponFixture
{
  protected:
    void SetUp() override
    {
        // The base set-up comes first because it fills Weapons, from which Open() takes the armed
        // player's class.
        WeaponFixture::SetUp();
        Open();
    }
    // Frames until Done() holds, at most Limit; whether it held.
    template <typename F> bool RunUntil(F&& Done, int32 Limit = 240)
    {
        // Done() is asked before each frame, so a condition that already holds costs no frame. The
        // call after the loop lets a condition met in the very last frame still count.
        for (int32 I = 0; I < Limit && !Done(); ++I)
        {
            Frames(1);
        }
        return Done();
    }
    // Counts the bounces of the projectile's movement.
    void CountBounces(AVARKENDOL_ProjectProjectile* Projectile, UCallCounter*& Counter)
    {
        // The counter comes back through a reference because ASSERT_TRUE leaves the function with
        // a plain return, which needs a void return type.
        Counter = NewObject<UCallCounter>(GameInstance);
        ASSERT_TRUE(Projectile->GetProjectileMovement()->OnProjectileBounce.Add(Counter, FName("OnCall")));
    }
};

TEST_F(ProjectileTest, ConstructionGivesASmallBouncingSphereThatFacesItsVelocityAndLivesThreeSeconds)
{
    AVARKENDOL_ProjectProjectile* Projectile = SpawnProjectile(FVector(0.0, 500.0, 300.0), FRotator());
    ASSERT_NE(Projectile, nullptr);
    USphereComponent* Sphere = Projectile->GetCollisionComp();
    ASSERT_NE(Sphere, nullptr);
    EXPECT_EQ(Sphere->GetFName(), FName("SphereComp"));
    EXPECT_EQ(Projectile->GetRootComponent(), Sphere);
    EXPECT_FLOAT_EQ(Sphere->GetUnscaledSphereRadius(), 5.f);
    // The profile is resolved by name when the sphere joins the world.
    EXPECT_EQ(Sphere->GetCollisionProfileName(), FName("Projectile"));
    EXPECT_EQ(Sphere->GetCollisionObjectType(), ECC_GameTraceChannel1);
    EXPECT_EQ(Sphere->GetCollisionResponseToChannel(ECC_WorldStatic), ECR_Block);
    EXPECT_EQ(Sphere->GetCollisionResponseToChannel(ECC_Camera), ECR_Ignore);
    EXPECT_TRUE(Sphere->OnComponentHit.Contains(Projectile, FName("OnHit")));
    // An unwalkable slope and no stepping up keep characters from using a projectile as a
    // foothold.
    EXPECT_EQ(Sphere->GetWalkableSlopeOverride(), FWalkableSlopeOverride(WalkableSlope_Unwalkable, 0.f));
    EXPECT_EQ(Sphere->CanCharacterStepUpOn, ECB_No);
    EXPECT_FALSE(Sphere->IsSimulatingPhysics());

    UProjectileMovementComponent* Movement = Projectile->GetProjectileMovement();
    ASSERT_NE(Movement, nullptr);
    EXPECT_EQ(Movement->GetFName(), FName("ProjectileComp"));
    EXPECT_EQ(Movement->UpdatedComponent, Sphere);
    EXPECT_FLOAT_EQ(Movement->InitialSpeed, 3000.f);
    EXPECT_FLOAT_EQ(Movement->MaxSpeed, 3000.f);
    EXPECT_TRUE(Movement->bRotationFollowsVelocity);
    EXPECT_TRUE(Movement->bShouldBounce);
    // Everything else keeps the engine's defaults.
    const auto* Engine = NewObject<UProjectileMovementComponent>(GameInstance);
    // The comparison is with a freshly made component instead of literals, so the test holds
    // whatever values the engine's defaults have.
    EXPECT_EQ(Movement->Bounciness, Engine->Bounciness);
    EXPECT_EQ(Movement->Friction, Engine->Friction);
    EXPECT_EQ(Movement->BounceVelocityStopSimulatingThreshold, Engine->BounceVelocityStopSimulatingThreshold);
    EXPECT_EQ(Movement->ProjectileGravityScale, Engine->ProjectileGravityScale);
    EXPECT_EQ(Movement->MaxSimulationTimeStep, Engine->MaxSimulationTimeStep);
    EXPECT_EQ(Movement->MaxSimulationIterations, Engine->MaxSimulationIterations);

    EXPECT_FLOAT_EQ(Projectile->InitialLifeSpan, 3.f);
}

TEST_F(ProjectileTest, AWallHitBouncesAndTheLifeSpanEndsTheProjectileAtThreeSeconds)
{
    SpawnBlock(FVector(450.0, 0.0, 300.0), FVector(50.0, 500.0, 300.0)); // face at x = 400
    AVARKENDOL_ProjectProjectile* Projectile = SpawnProjectile(FVector(0.0, 0.0, 300.0), FRotator());
    ASSERT_NE(Projectile, nullptr);
    const double Start = GetWorld()->GetTimeSeconds();
    UCallCounter* Bounces = nullptr;
    CountBounces(Projectile, Bounces);
    // The sphere has 395 units to go before it touches the wall, about 0.13 s at 3000 units per
    // second. The low limit of 30 frames makes a missed bounce fail early.
    ASSERT_TRUE(RunUntil([&] { return Bounces->Calls > 0; }, 30));
    EXPECT_LT(Projectile->GetVelocity().X, 0.0);
    // The centre must stay one radius, 5, in front of the face at 400; 0.1 is allowed for contact
    // tolerance.
    EXPECT_LE(Projectile->GetActorLocation().X, 400.0 - 5.0 + 0.1);

    // Held weakly from here: the collector frees the projectile at the end of the frame it is destroyed in.
    const TWeakObjectPtr<AVARKENDOL_ProjectProjectile> Watched = Projectile;
    // Half a frame of slack absorbs rounding in the summed frame times. Without it, a sum a hair
    // under 3.0 would make the loop run one frame too many.
    ASSERT_TRUE(RunUntil([&] { return GetWorld()->GetTimeSeconds() - Start >= 3.0 - FrameTime / 2; }));
    EXPECT_FALSE(Watched.IsValid()) << "life span over at " << GetWorld()->GetTimeSeconds() - Start;
    Frames(1);
    EXPECT_TRUE(Projectiles().empty());
}

TEST_F(ProjectileTest, TheProjectileStillFliesJustBeforeItsLifeSpanEnds)
{
    // Fired steeply upwards from a height of 3000, to keep hits out of a test that is about time
    // alone.
    const TWeakObjectPtr<AVARKENDOL_ProjectProjectile> Projectile =
        SpawnProjectile(FVector(0.0, 0.0, 3000.0), FRotator(80.0, 0.0, 0.0));
    ASSERT_TRUE(Projectile.IsValid());
    const double Start = GetWorld()->GetTimeSeconds();
    // If 3 s is N whole frames, the threshold lies at N - 1.5 frames and is first passed at frame
    // N - 1, one frame before the test above expects the end.
    ASSERT_TRUE(RunUntil([&] { return GetWorld()->GetTimeSeconds() - Start >= 3.0 - 1.5 * FrameTime; }));
    EXPECT_TRUE(Projectile.IsValid());
}

TEST_F(ProjectileTest, ASimulatingCrateGetsAHundredTimesTheVelocityAtTheProjectileAndTheProjectileIsRemoved)
{
    ATestCrate* Crate =
        GetWorld()->SpawnActor<ATestCrate>(ATestCrate::StaticClass(), FVector(400.0, 0.0, 50.0), FRotator());
    ASSERT_NE(Crate, nullptr);
    ASSERT_TRUE(Crate->Box->IsSimulatingPhysics());
    Frames(20); // the crate settles on the floor
    const TWeakObjectPtr<AVARKENDOL_ProjectProjectile> Projectile =
        SpawnProjectile(FVector(0.0, 0.0, 50.0), FRotator());
    ASSERT_TRUE(Projectile.IsValid());
    // The crate's near face is at x = 350, so the sphere travels 345 units before it touches.
    ASSERT_TRUE(RunUntil([&] { return !Crate->Box->Impulses.empty(); }, 30));
    ASSERT_EQ(Crate->Box->Impulses.size(), 1u);
    const FImpulseSighting& Push = Crate->Box->Impulses[0];
    EXPECT_TRUE(Push.bProjectileValid) << "the projectile is removed only after the push";
    // Close to the full 3000, so the push used the incoming velocity and not the one left after a
    // bounce.
    EXPECT_GT(Push.ProjectileVelocity.X, 2900.0);
    EXPECT_TRUE(Push.Impulse.Equals(Push.ProjectileVelocity * 100.0, 1e-6));
    EXPECT_TRUE(Push.Location.Equals(Push.ProjectileLocation, 1e-9));
    EXPECT_LE(Push.Location.X, 350.0 - 5.0 + 0.1); // at the crate's face
    // No frame is stepped since the impulse was seen, so the removal belongs to the same frame as
    // the push.
    EXPECT_FALSE(Projectile.IsValid());
    Frames(1);
    EXPECT_GT(Crate->Box->GetPhysicsLinearVelocity().X, 0.0);
    EXPECT_TRUE(Projectiles().empty());
}

// Hits that do not push: the projectile bounces on.
TEST_F(ProjectileTest, ACrateThatDoesNotSimulateIsNotPushedAndTheProjectileBounces)
{
    ATestCrate* Crate =
        GetWorld()->SpawnActor<ATestCrate>(ATestCrate::StaticClass(), FVector(400.0, 0.0, 50.0), FRotator());
    ASSERT_NE(Crate, nullptr);
    // Switched off before the first frame, so the crate stays where it was spawned and needs no
    // frames to settle.
    Crate->Box->SetSimulatePhysics(false);
    AVARKENDOL_ProjectProjectile* Projectile = SpawnProjectile(FVector(0.0, 0.0, 50.0), FRotator());
    UCallCounter* Bounces = nullptr;
    CountBounces(Projectile, Bounces);
    const TWeakObjectPtr<AVARKENDOL_ProjectProjectile> Watched = Projectile;
    ASSERT_TRUE(RunUntil([&] { return Bounces->Calls > 0; }, 30));
    // The bounce has been counted by now, so an empty list means that the hit happened without a
    // push, not that the crate was missed.
    EXPECT_TRUE(Crate->Box->Impulses.empty());
    ASSERT_TRUE(Watched.IsValid());
    EXPECT_LT(Projectile->GetVelocity().X, 0.0);
}

TEST_F(ProjectileTest, TwoProjectilesThatMeetBothBounceOnAndNeitherIsRemoved)
{
    // The two start 600 units apart and close at 6000 units per second, so they meet near x = 0
    // after about 0.1 s.
    AVARKENDOL_ProjectProjectile* Left = SpawnProjectile(FVector(-300.0, 0.0, 1000.0), FRotator(0.0, 0.0, 0.0));
    AVARKENDOL_ProjectProjectile* Right = SpawnProjectile(FVector(300.0, 0.0, 1000.0), FRotator(0.0, 180.0, 0.0));
    ASSERT_NE(Left, nullptr);
    ASSERT_NE(Right, nullptr);
    UCallCounter* LeftBounces = nullptr;
    UCallCounter* RightBounces = nullptr;
    CountBounces(Left, LeftBounces);
    CountBounces(Right, RightBounces);
    const TWeakObjectPtr<AVARKENDOL_ProjectProjectile> LeftWatched = Left;
    const TWeakObjectPtr<AVARKENDOL_ProjectProjectile> RightWatched = Right;
    // Each projectile has its own counter, and both must have bounced: one that merely got hit
    // without reacting would fail here.
    ASSERT_TRUE(RunUntil([&] { return LeftBounces->Calls > 0 && RightBounces->Calls > 0; }, 30));
    ASSERT_TRUE(LeftWatched.IsValid());
    ASSERT_TRUE(RightWatched.IsValid());
    EXPECT_LT(Left->GetVelocity().X, 0.0);
    EXPECT_GT(Right->GetVelocity().X, 0.0);
    // Some further frames, so that a removal that came late would show up in the count.
    Frames(10);
    EXPECT_EQ(Projectiles().size(), 2u);
}

TEST_F(ProjectileTest, AShotFromTheWeaponPushesACrateInTheViewDirection)
{
    ATestWeapon* Gun = SpawnWeapon();
    AttachWeapon(Gun->Weapon, Player);
    // This is the muzzle for a level view along +X. The offset turns with the camera, so after
    // Look() the shot starts slightly away from this point, which still hits a crate this large.
    const FVector Muzzle = Gun->GetActorLocation() + FVector(100.0, 0.0, 10.0);
    ATestCrate* Crate = GetWorld()->SpawnActor<ATestCrate>(ATestCrate::StaticClass(),
                                                           FVector(Muzzle.X + 400.0, Muzzle.Y, 50.0), FRotator());
    ASSERT_NE(Crate, nullptr);
    Frames(20);
    // Aim down at the crate's middle.
    const FVector ToCrate = Crate->GetActorLocation() - Muzzle;
    // The view has to be turned before the event is raised, since firing takes its direction from
    // the camera at that moment.
    Look(ToCrate.Rotation());
    RaiseUseItem();
    ASSERT_EQ(Projectiles().size(), 1u);
    ASSERT_TRUE(RunUntil([&] { return !Crate->Box->Impulses.empty(); }, 30));
    EXPECT_TRUE(Projectiles().empty());
    Frames(1);
    EXPECT_GT(Crate->Box->GetPhysicsLinearVelocity().X, 0.0);
}
} // namespace
