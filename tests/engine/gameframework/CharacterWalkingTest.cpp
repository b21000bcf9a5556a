/*
 * Drives a simulated character through walking, falling and pushing, one fixed frame at a time,
 * and checks where it ends up. Each test spawns its actors, feeds input through Walk or
 * AddMovementInput, runs frames, then reads the movement component's velocity, mode and list of
 * mode changes. Lengths are in centimetres and 60 frames make one second. The frame counts matter:
 * a fall needs enough of them to land, while the gravity and air control tests must end before the
 * ground is reached.
 */
#include "engine/movement/MovementTestFixture.h"

TEST_F(MovementTest, ACharacterWalksOverOpenFloorKeepingItJustBelowItsCapsule)
{
    AMovementTestCharacter* Character = SpawnStanding();
    URecordingCharacterMovement* Movement = Character->Movement();
    ASSERT_EQ(Movement->MovementMode, MOVE_Walking);
    Walk(Character, {1, 0, 0}, 120);

    EXPECT_TRUE(Movement->IsMovingOnGround());
    // Two seconds of full input reach the walking speed and cover most of 1200 cm.
    EXPECT_NEAR(Movement->Velocity.X, Movement->MaxWalkSpeed, 1.0);
    EXPECT_GT(Character->GetActorLocation().X, 1000.0);
    EXPECT_NEAR(Character->GetActorLocation().Y, 0.0, 1e-6);
    // 88 is the actor's height when its capsule touches a floor at Z 0, so what remains is the gap
    // under the capsule.
    const double FloorGap = Character->GetActorLocation().Z - 88.0;
    EXPECT_GE(FloorGap, UCharacterMovementComponent::MIN_FLOOR_DIST - 0.2);
    EXPECT_LE(FloorGap, UCharacterMovementComponent::MAX_FLOOR_DIST + 0.2);
    EXPECT_TRUE(Movement->CurrentFloor.IsWalkableFloor());
    // One change is allowed for entering walking at the start; a fall on the way would add at
    // least one more.
    EXPECT_TRUE(Character->Movement()->ModeChanges.size() <= 1u); // no fall on the way
    // The capsule's velocity is the movement's.
    EXPECT_TRUE(Character->GetVelocity().Equals(Movement->Velocity, 1e-9));
}

TEST_F(MovementTest, TheAccelerationIsTheInputTimesTheMaximumAcceleration)
{
    AMovementTestCharacter* Character = SpawnStanding();
    Walk(Character, {0, 0.5, 0}, 1);
    EXPECT_TRUE(Character->Movement()->Acceleration.Equals({0, 0.5 * 2048.0, 0}, 1e-6));
    // The order shows in the number: dropping Z first gives (3, 0, 0), clamped to 1 and so 2048.
    // Clamping first would leave 3 / sqrt(10) = 0.949 in X, about 1943.
    Walk(Character, {3, 0, 1}, 1); // clamped to a unit input, without the vertical part
    EXPECT_TRUE(Character->Movement()->Acceleration.Equals({2048.0, 0, 0}, 1e-6));
    // Input lasts for one frame only, so a frame without new input must bring the acceleration
    // back to zero.
    Frames(1);
    EXPECT_TRUE(Character->Movement()->Acceleration.IsZero());
}

TEST_F(MovementTest, WithoutInputFrictionAndBrakingStopTheCharacter)
{
    AMovementTestCharacter* Character = SpawnStanding();
    Walk(Character, {1, 0, 0}, 60);
    const double Moving = Character->GetActorLocation().X;
    Frames(30);
    EXPECT_TRUE(Character->Movement()->Velocity.IsZero());
    const double Stopped = Character->GetActorLocation().X;
    EXPECT_GT(Stopped, Moving);
    EXPECT_LT(Stopped - Moving, 100.0);
    Frames(10);
    // An exact comparison, because a character at rest must not creep even by a rounding error.
    EXPECT_EQ(Character->GetActorLocation().X, Stopped);
}

TEST_F(MovementTest, AWallStopsTheCharacterWhichSlidesAlongIt)
{
    ACollisionBoxActor* Wall = SpawnBox({300, 0, 200}, {10, 2000, 200});
    AMovementTestCharacter* Character = SpawnStanding();
    Walk(Character, FVector(1, 1, 0).GetSafeNormal(), 90);
    // The capsule (radius 34) stays clear of the wall's face at 290 and keeps going along it.
    EXPECT_NEAR(Character->GetActorLocation().X, 290.0 - 34.0, 0.5);
    EXPECT_GT(Character->GetActorLocation().Y, 300.0);
    EXPECT_TRUE(Character->Movement()->IsMovingOnGround());
    // The hit is reported to the wall as well, although it was the character that moved.
    EXPECT_FALSE(Wall->Heard("ComponentHit").empty());
}

TEST_F(MovementTest, WalkingOffALedgeFallsAndLandsOnTheFloorBelow)
{
    // A platform 200 high whose edge is at X 100.
    SpawnBox({-400, 0, 100}, {500, 500, 100});
    // The platform's top is at 200, so adding StandingZ puts the character at its standing height
    // there.
    AMovementTestCharacter* Character = SpawnCharacter({0, 0, 200 + StandingZ});
    Frames(1);
    URecordingCharacterMovement* Movement = Character->Movement();
    ASSERT_EQ(Movement->MovementMode, MOVE_Walking);
    Walk(Character, {1, 0, 0}, 30);
    EXPECT_EQ(Movement->MovementMode, MOVE_Falling);
    // It stood on the edge while its centre was over the platform.
    EXPECT_GT(Character->GetActorLocation().X, 100.0);
    // A drop of 200 cm takes sqrt(2 * 200 / 980) = 0.64 s, so 1.5 s leaves ample time to land.
    Frames(90);
    EXPECT_EQ(Movement->MovementMode, MOVE_Walking);
    EXPECT_NEAR(Character->GetActorLocation().Z, StandingZ, 0.5);
    // At least two changes are needed, into falling and back to walking; the last one must have
    // come from falling.
    ASSERT_GE(Movement->ModeChanges.size(), 2u);
    EXPECT_EQ(Movement->ModeChanges.back().PreviousMode, MOVE_Falling);
}

TEST_F(MovementTest, ACharacterTooHighUpFallsUnderGravityAndLands)
{
    AMovementTestCharacter* Character = SpawnCharacter({0, 0, 500});
    Frames(1);
    EXPECT_EQ(Character->Movement()->MovementMode, MOVE_Falling);
    // The drop of roughly 410 cm takes about 0.92 s, so these 60 frames are only just enough; a
    // higher spawn needs more.
    Frames(60);
    EXPECT_EQ(Character->Movement()->MovementMode, MOVE_Walking);
    EXPECT_NEAR(Character->GetActorLocation().Z, StandingZ, 0.5);
    EXPECT_EQ(Character->Movement()->Velocity.Z, 0.0);
}

class FallingGravity : public MovementTest, public ::testing::WithParamInterface<float>
{
};

// The parameter is the gravity scale. The spawn height of 5000 keeps the character in the air for
// the whole measurement.
TEST_P(FallingGravity, TheVerticalSpeedGrowsWithGravityTimesItsScale)
{
    AMovementTestCharacter* Character = SpawnCharacter({0, 0, 5000});
    URecordingCharacterMovement* Movement = Character->Movement();
    Movement->GravityScale = GetParam();
    Frames(1);
    ASSERT_EQ(Movement->MovementMode, MOVE_Falling);
    // Read after the first frame, so that whatever speed entering the fall gave is left out of the
    // difference.
    const double Before = Movement->Velocity.Z;
    Frames(30);
    // Over half a second, scale 1 gives -490 cm/s, 0.5 gives -245 and 0 gives no change.
    EXPECT_NEAR(Movement->Velocity.Z - Before, -980.0 * GetParam() * 30.0 * FrameTime, 1e-3);
    EXPECT_NEAR(Movement->GetGravityZ(), -980.0 * GetParam(), 1e-3);
}

// Scale 0 also shows that a character without gravity still counts as falling when there is no
// floor.
INSTANTIATE_TEST_SUITE_P(Scales, FallingGravity, ::testing::Values(1.f, 0.5f, 0.f));

TEST_F(MovementTest, AirControlSharesTheInputWhileFalling)
{
    AMovementTestCharacter* Free = SpawnCharacter({0, 0, 5000});
    // Spawned 1000 cm to the side so that the two characters cannot touch each other.
    AMovementTestCharacter* Locked = SpawnCharacter({0, 1000, 5000});
    Free->Movement()->AirControl = 0.5f;
    Locked->Movement()->AirControl = 0.f;
    Frames(1);
    // The input is added again before each frame because a frame uses up what was pending.
    for (int32 Frame = 0; Frame < 30; ++Frame)
    {
        Free->AddMovementInput({1, 0, 0});
        Locked->AddMovementInput({1, 0, 0});
        Frames(1);
    }
    EXPECT_EQ(Locked->Movement()->Velocity.X, 0.0);
    // Half the acceleration: 1024 cm/s² (more at first, while slow), capped at the walking speed.
    EXPECT_GT(Free->Movement()->Velocity.X, 0.5 * 2048.0 * 30.0 * FrameTime - 1.0);
    EXPECT_LE(Free->Movement()->Velocity.X, 600.0 + 1e-6);
}

TEST_F(MovementTest, WalkingIntoASimulatedCratePushesIt)
{
    ACollisionBoxActor* Crate = SpawnBox({200, 0, 30}, {30, 30, 30}, FName("PhysicsActor"));
    Crate->Box->SetSimulatePhysics(true);
    AMovementTestCharacter* Character = SpawnStanding();
    Frames(30); // the crate settles
    // Taken after the settling frames, so only movement caused by the push counts towards the 20
    // cm.
    const double Before = Crate->GetActorLocation().X;
    Walk(Character, {1, 0, 0}, 60);
    EXPECT_GT(Crate->GetActorLocation().X, Before + 20.0);
}
