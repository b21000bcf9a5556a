#include "combat/LifeComponent.h"
#include "game/combat/MonsterPickUpFixture.h"

#include <vector>

namespace
{
// The lift of a kick with the default force: 5000 × 0.01 in single precision, formed in double precision.
constexpr double DefaultLift = 49.99999888241291;

class MonsterFixture : public PickUpFixture
{
  protected:
    // A monster standing clear of the player, well away from the origin.
    ARecordingMonster* SpawnMonster(const FVector& Location = FVector(3000.0, 3000.0, 300.0))
    {
        return Spawn<ARecordingMonster>(Combat->Monster, Location);
    }
    // A content handler of the monster's kick, bound after the monster's own.
    UKickListener* Listen(ARecordingMonster* Monster)
    {
        auto* Listener = NewObject<UKickListener>(Monster);
        Listener->Grapple = Grapple;
        Listener->Monster = Monster;
        EXPECT_TRUE(Monster->OnGrappleKick.AddDynamic(Listener, &UKickListener::OnKick));
        return Listener;
    }
};

struct FKickCase
{
    const char* Name;
    FVector PlayerFromMonster;
    FVector Launch;
};

const FKickCase KickCases[] = {
    {"PlayerBehind", FVector(-300.0, 0.0, 0.0), FVector(5000.0, 0.0, DefaultLift)},
    // Normalised in three dimensions: a player above pushes the monster less far, and the lift stays the same.
    {"PlayerBehindAndAbove", FVector(-100.0, 0.0, 100.0), FVector(3535.533905932738, 0.0, DefaultLift)},
    {"PlayerStraightAbove", FVector(0.0, 0.0, 300.0), FVector(0.0, 0.0, DefaultLift)},
    // A squared distance of exactly 1 is used as it stands.
    {"PlayerOneUnitAway", FVector(0.0, -1.0, 0.0), FVector(0.0, 5000.0, DefaultLift)},
    // Squared distance 5e-5, below 1e-4: no horizontal direction.
    {"PlayerWithinAHundredthOfAUnit", FVector(0.005, 0.0, 0.005), FVector(0.0, 0.0, DefaultLift)},
};

class KickVectors : public MonsterFixture, public ::testing::WithParamInterface<FKickCase>
{
};

TEST_P(KickVectors, LaunchAwayFromThePlayerWithBothOverrides)
{
    const FKickCase& Case = GetParam();
    ASSERT_NE(OpenArena(), nullptr);
    ARecordingMonster* Monster = SpawnMonster();
    ASSERT_NE(Monster, nullptr);
    const FVector From = Monster->GetActorLocation() + Case.PlayerFromMonster;

    // Content raises the kick as the player character does; the binding made at begin play answers.
    Monster->OnGrappleKick.Broadcast(From);

    ASSERT_EQ(Monster->Launches.size(), 1u);
    const ARecordingMonster::FLaunch& Launch = Monster->Launches[0];
    EXPECT_NEAR(Launch.Velocity.X, Case.Launch.X, 0.01);
    EXPECT_NEAR(Launch.Velocity.Y, Case.Launch.Y, 0.01);
    EXPECT_EQ(Launch.Velocity.Z, Case.Launch.Z);
    EXPECT_TRUE(Launch.bXYOverride);
    EXPECT_TRUE(Launch.bZOverride);
}

INSTANTIATE_TEST_SUITE_P(Cases, KickVectors, ::testing::ValuesIn(KickCases),
                         [](const ::testing::TestParamInfo<FKickCase>& Info) { return Info.param.Name; });

TEST_F(MonsterFixture, KickForceScalesTheKickAndTheLaunchReplacesTheVelocity)
{
    ASSERT_NE(OpenArena(), nullptr);
    ARecordingMonster* Monster = SpawnMonster(FVector(3000.0, 3000.0, 92.0));
    Frames(10);
    SetProperty(Monster, "KickForce", 2000.f);
    Monster->GetCharacterMovement()->Velocity = FVector(0.0, 300.0, 0.0);
    Monster->OnGrappleKick.Broadcast(Monster->GetActorLocation() - FVector(10.0, 0.0, 0.0));
    ASSERT_EQ(Monster->Launches.size(), 1u);
    EXPECT_EQ(Monster->Launches[0].Velocity, FVector(2000.0, 0.0, 2000.0 * double(0.01f)));
    Frames(1);
    // Nothing of the earlier sideways velocity is kept.
    EXPECT_EQ(Monster->GetCharacterMovement()->Velocity.Y, 0.0);
    EXPECT_GT(Monster->GetCharacterMovement()->Velocity.X, 1900.0);
}

TEST_F(MonsterFixture, HasALifeOfItsOwn)
{
    ASSERT_NE(OpenArena(), nullptr);
    ARecordingMonster* Monster = SpawnMonster();
    ASSERT_NE(Monster->lifeComponent, nullptr);
    EXPECT_EQ(Monster->lifeComponent->GetFName(), FName("LifeComponent"));
    EXPECT_EQ(Monster->lifeComponent->GetOwner(), Monster);
    EXPECT_NE(Monster->lifeComponent, Player->lifeComponent);
    Monster->lifeComponent->LoseGainLife(-5);
    EXPECT_EQ(Player->lifeComponent->hp, 50);
}

TEST_F(MonsterFixture, CustomKickUsesTheDirectionAsGiven)
{
    ASSERT_NE(OpenArena(), nullptr);
    ARecordingMonster* Monster = SpawnMonster();
    CallReflected(Monster, "KickMonsterCustom", 1000.f, FVector(0.5, 0.0, 3.0));
    ASSERT_EQ(Monster->Launches.size(), 1u);
    // Exact doubles: 0.5 × 1000, and 1000 × 0.1 in single precision; the direction's Z is not used.
    EXPECT_EQ(Monster->Launches[0].Velocity, FVector(500.0, 0.0, 100.00000149011612));
    EXPECT_TRUE(Monster->Launches[0].bXYOverride);
    EXPECT_TRUE(Monster->Launches[0].bZOverride);
}

// A wall to grapple to at x = 900, within the hook's range, and a monster on the way, at x = 450.
class GrappleKick : public MonsterFixture
{
  protected:
    void SetUp() override
    {
        MonsterFixture::SetUp();
        Place = [](UWorld& World) { SpawnBlock(World, FVector(950.0, 0.0, 200.0), FVector(50.0, 4000.0, 400.0)); };
    }
};

TEST_F(GrappleKick, FlyingIntoAMonsterKicksItThenReleasesTheGrapple)
{
    ASSERT_NE(OpenArena(), nullptr);
    ARecordingMonster* Monster = SpawnMonster(FVector(450.0, 0.0, 92.0));
    UKickListener* Listener = Listen(Monster);
    Tap("RightMouseButton");
    for (int32 I = 0; I < 120 && Monster->Launches.empty(); ++I)
    {
        Frames(1);
    }

    ASSERT_EQ(Monster->Launches.size(), 1u);
    ASSERT_EQ(Listener->Kicks.size(), 1u);
    // The content handler ran after the monster's own kick and before the release.
    EXPECT_EQ(Listener->Kicks[0].State, EGrappleState::Attached);
    EXPECT_EQ(Listener->Kicks[0].LaunchesBefore, 1u);
    EXPECT_LT(Listener->Kicks[0].From.X, Monster->GetActorLocation().X);
    EXPECT_EQ(Grapple->GetState(), EGrappleState::Ready);
    // Pushed on along the player's flight.
    EXPECT_GT(Monster->Launches[0].Velocity.X, 4000.0);
    Frames(5);
    EXPECT_EQ(Monster->Launches.size(), 1u);
}

struct FCalmTouchCase
{
    const char* Name;
    bool bFire; // fire at open sky first: the hook is still flying at the touch
    EGrappleState State;
};

class CalmTouch : public MonsterFixture, public ::testing::WithParamInterface<FCalmTouchCase>
{
};

TEST_P(CalmTouch, NeitherKicksNorReleases)
{
    const FCalmTouchCase& Case = GetParam();
    ASSERT_NE(OpenArena(), nullptr);
    ARecordingMonster* Monster = SpawnMonster(FVector(0.0, 600.0, 92.0));
    UKickListener* Listener = Listen(Monster);
    if (Case.bFire)
    {
        Player->GetController()->SetControlRotation(FRotator(45.0, 0.0, 0.0));
        Tap("RightMouseButton");
    }
    ASSERT_EQ(Grapple->GetState(), Case.State);

    Monster->SetActorLocation(Player->GetActorLocation() + FVector(50.0, 0.0, 0.0));

    EXPECT_TRUE(Listener->Kicks.empty());
    EXPECT_TRUE(Monster->Launches.empty());
    EXPECT_EQ(Grapple->GetState(), Case.State);
}

const FCalmTouchCase CalmTouchCases[] = {
    {"GrappleReady", false, EGrappleState::Ready},
    {"HookStillFlying", true, EGrappleState::Firing},
};

INSTANTIATE_TEST_SUITE_P(Cases, CalmTouch, ::testing::ValuesIn(CalmTouchCases),
                         [](const ::testing::TestParamInfo<FCalmTouchCase>& Info) { return Info.param.Name; });
} // namespace
