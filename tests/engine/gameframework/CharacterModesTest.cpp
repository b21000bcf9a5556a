/*
 * Drives a character's movement component through mode changes, forces, launches, jumps, custom
 * steps and swept moves. AddForce, LaunchCharacter and Jump only leave a request that the next
 * update uses up, so the tests look at the state both before and after Frames. Other tests call
 * the component's methods directly to leave out the rest of the frame. URecordingCharacterMovement
 * lists its mode changes and state updates, and a test clears the list it reads once its set-up is
 * done, so that only its own calls count.
 */
#include "engine/movement/MovementTestFixture.h"
#include "object/ContentClass.h"

namespace
{
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
}

TEST_F(MovementTest, SetMovementModeCallsTheHookOnlyForAChangeWithThePreviousModes)
{
    AMovementTestCharacter* Character = SpawnStanding();
    URecordingCharacterMovement* Movement = Character->Movement();
    Movement->ModeChanges.clear();

    Movement->SetMovementMode(MOVE_Walking); // unchanged
    EXPECT_TRUE(Movement->ModeChanges.empty());
    Movement->SetMovementMode(MOVE_Custom, 1);
    Movement->SetMovementMode(MOVE_Custom, 1);  // unchanged
    Movement->SetMovementMode(MOVE_Custom, 2);  // only the sub-mode changes
    Movement->SetMovementMode(MOVE_Falling, 7); // a sub-mode with another mode is dropped
    ASSERT_EQ(Movement->ModeChanges.size(), 3u);
    EXPECT_EQ(Movement->ModeChanges[0].PreviousMode, MOVE_Walking);
    // ModeSeen is what the component held when the hook ran, so the new mode is stored before the
    // hook is called.
    EXPECT_EQ(Movement->ModeChanges[0].ModeSeen, MOVE_Custom);
    EXPECT_EQ(Movement->ModeChanges[0].CustomModeSeen, 1);
    EXPECT_EQ(Movement->ModeChanges[1].PreviousMode, MOVE_Custom);
    EXPECT_EQ(Movement->ModeChanges[1].PreviousCustomMode, 1);
    EXPECT_EQ(Movement->ModeChanges[2].PreviousCustomMode, 2);
    EXPECT_EQ(Movement->MovementMode, MOVE_Falling);
    EXPECT_EQ(Movement->CustomMovementMode, 0);
}

TEST_F(MovementTest, WithoutValidDataSetMovementModeStoresTheModeButCallsNoHook)
{
    AMovementTestCharacter* Character = SpawnStanding();
    URecordingCharacterMovement* Movement = Character->Movement();
    Movement->ModeChanges.clear();
    Movement->SetUpdatedComponent(nullptr);
    EXPECT_FALSE(Movement->HasValidData());
    Movement->SetMovementMode(MOVE_Custom, 3);
    EXPECT_EQ(Movement->MovementMode, MOVE_Custom);
    EXPECT_EQ(Movement->CustomMovementMode, 3);
    EXPECT_TRUE(Movement->ModeChanges.empty());
    EXPECT_FALSE(Movement->IsMovingOnGround());
}

TEST_F(MovementTest, IsMovingOnGroundForWalkingAndNavWalking)
{
    AMovementTestCharacter* Character = SpawnStanding();
    URecordingCharacterMovement* Movement = Character->Movement();
    const std::pair<EMovementMode, bool> Cases[] = {
        {MOVE_Walking, true}, {MOVE_NavWalking, true}, {MOVE_Falling, false}, {MOVE_Custom, false}};
    // No frame runs between the cases, so the answer follows from the stored mode alone and not
    // from the floor underfoot.
    for (const auto& [Mode, bOnGround] : Cases)
    {
        Movement->SetMovementMode(Mode);
        EXPECT_EQ(Movement->IsMovingOnGround(), bOnGround) << int(Mode);
    }
}

TEST_F(MovementTest, AddForceIsDividedByMassAndAppliedInTheNextUpdate)
{
    URecordingCharacterMovement* Movement = SpawnFloatingAtRest();
    ASSERT_EQ(Movement->MovementMode, MOVE_Falling);
    ASSERT_TRUE(Movement->Velocity.IsZero());

    Movement->AddForce({100000, 0, 0});
    Movement->AddForce(FVector::ZeroVector);
    EXPECT_TRUE(Movement->Velocity.IsZero()); // not before the update
    Frames(1);
    // The force over a mass of 50 is an acceleration of 2000, which acts for one frame.
    EXPECT_NEAR(Movement->Velocity.X, 100000.0 / 50.0 * FrameTime, 1e-6);
    Frames(1); // applied once
    EXPECT_NEAR(Movement->Velocity.X, 100000.0 / 50.0 * FrameTime, 1e-6);

    FLogCapture Log;
    Movement->AddForce({NaN, 0, 0});
    Frames(1);
    // A NaN that got through would stay in the velocity and then spread to the position, so both
    // are checked.
    EXPECT_FALSE(Movement->Velocity.ContainsNaN());
    EXPECT_FALSE(Movement->GetOwner()->GetActorLocation().ContainsNaN());
}

struct FLaunchCase
{
    bool bXYOverride;
    bool bZOverride;
    FVector Expected; // starting from a velocity of (100, 0, 0) on the ground
    // Starts from (100, 50, -200) in the air instead, where each override shows whether it replaces or adds.
    bool bInTheAir = false;
};

// Joins the movement fixture to a parameter, so that the test body runs once per FLaunchCase, each
// time on a fresh fixture.
class Launch : public MovementTest, public ::testing::WithParamInterface<FLaunchCase>
{
};

TEST_P(Launch, TakesEffectInTheNextUpdateAndLeavesTheCharacterFalling)
{
    const FLaunchCase& Case = GetParam();
    AMovementTestCharacter* Character = Case.bInTheAir ? SpawnCharacter({0, 0, 5000}) : SpawnStanding();
    URecordingCharacterMovement* Movement = Character->Movement();
    if (Case.bInTheAir)
    {
        // Without gravity or air control the starting velocity set below reaches the launch
        // unchanged.
        Movement->GravityScale = 0.f;
        Movement->AirControl = 0.f;
        Frames(1);
        ASSERT_EQ(Movement->MovementMode, MOVE_Falling);
    }
    Movement->Velocity = Case.bInTheAir ? FVector(100, 50, -200) : FVector(100, 0, 0);
    // Friction or braking would eat into the X speed of 100 before it could be compared with
    // Expected.
    Movement->GroundFriction = 0.f;
    Movement->BrakingDecelerationWalking = 0.f;
    Character->LaunchCharacter({0, 300, 500}, Case.bXYOverride, Case.bZOverride);
    EXPECT_EQ(Movement->MovementMode, Case.bInTheAir ? MOVE_Falling : MOVE_Walking);
    // The update sets the launch velocity, then falls for one frame under gravity.
    Movement->GravityScale = 0.f;
    // With gravity scaled to 0 the fall adds no speed, which is why the velocity can be compared
    // to within 1e-6.
    Frames(1);
    EXPECT_EQ(Movement->MovementMode, MOVE_Falling);
    EXPECT_TRUE(Movement->Velocity.Equals(Case.Expected, 1e-6)) << Movement->Velocity.ToString();
}

// On the ground only X tells the cases apart, since Y and Z start at 0 and replacing looks like
// adding. In the air (100, 50, -200) plus (0, 300, 500) gives (100, 350, 300) without overrides;
// an XY override turns that into (0, 300, 300), and a Z override into (100, 350, 500).
INSTANTIATE_TEST_SUITE_P(
    Overrides, Launch,
    ::testing::Values(FLaunchCase{true, true, {0, 300, 500}}, FLaunchCase{false, true, {100, 300, 500}},
                      FLaunchCase{true, false, {0, 300, 500}}, FLaunchCase{false, false, {100, 300, 500}},
                      FLaunchCase{true, true, {0, 300, 500}, true}, FLaunchCase{false, true, {100, 350, 500}, true},
                      FLaunchCase{true, false, {0, 300, 300}, true}, FLaunchCase{false, false, {100, 350, 300}, true}));

// Any non-finite part refuses the whole force: what was already pending still applies, once.
class NonFiniteForce : public MovementTest, public ::testing::WithParamInterface<FVector>
{
};

TEST_P(NonFiniteForce, IsRefusedAndLoggedAtMostOnce)
{
    URecordingCharacterMovement* Movement = SpawnFloatingAtRest();
    ASSERT_EQ(Movement->MovementMode, MOVE_Falling);

    FLogCapture Log;
    Movement->AddForce({0, 5000, 0});
    Movement->AddForce(GetParam());
    Movement->AddForce(GetParam());
    Frames(1);
    // Only the valid force counts: 5000 / 50 = 100, times one frame.
    EXPECT_TRUE(Movement->Velocity.Equals({0, 5000.0 / 50.0 * FrameTime, 0}, 1e-6)) << Movement->Velocity.ToString();
    EXPECT_FALSE(Movement->GetOwner()->GetActorLocation().ContainsNaN());
    int32 Lines = 0;
    for (const std::string& Line : Log.Lines)
    {
        Lines += Line.find("AddForce") != std::string::npos ? 1 : 0;
    }
    EXPECT_LE(Lines, 1);
}

// NaN is tried on each axis alone, and infinity as well, since a test for NaN alone would let
// infinity pass.
INSTANTIATE_TEST_SUITE_P(Cases, NonFiniteForce,
                         ::testing::Values(FVector(NaN, 0, 0), FVector(0, NaN, 0), FVector(0, 0, NaN),
                                           FVector(std::numeric_limits<double>::infinity(), 0, 0),
                                           FVector(0, 0, -std::numeric_limits<double>::infinity())));

TEST_F(MovementTest, TheJumpCountStopsAtItsMaximumAndLandingResetsIt)
{
    AMovementTestCharacter* Character = SpawnStanding();
    URecordingCharacterMovement* Movement = Character->Movement();
    Character->JumpMaxCount = 2;

    Character->Jump();
    EXPECT_EQ(Character->JumpCurrentCount, 0); // recorded only
    Frames(1);
    EXPECT_EQ(Character->JumpCurrentCount, 1);
    EXPECT_EQ(Movement->MovementMode, MOVE_Falling);
    EXPECT_GT(Movement->Velocity.Z, 0.0);
    Frames(10);

    Character->Jump();
    Frames(1);
    EXPECT_EQ(Character->JumpCurrentCount, 2);
    // The second jump sets the vertical speed to 420 and does not add to what was left; the same
    // update then takes off one frame of gravity.
    EXPECT_NEAR(Movement->Velocity.Z, 420.0 - 980.0 * FrameTime, 1.0);

    Frames(5);
    // A third jump would lift the speed back towards 420, while a refused one lets gravity lower
    // it further.
    const double Rising = Movement->Velocity.Z;
    Character->Jump(); // none left
    Frames(1);
    EXPECT_EQ(Character->JumpCurrentCount, 2);
    EXPECT_LT(Movement->Velocity.Z, Rising);

    // Long enough to come down and land, which is what resets the count.
    Frames(120);
    EXPECT_EQ(Movement->MovementMode, MOVE_Walking);
    EXPECT_EQ(Character->JumpCurrentCount, 0);
    Character->Jump();
    Frames(1);
    EXPECT_EQ(Character->JumpCurrentCount, 1);
}

TEST_F(MovementTest, TheCustomStepRaisesTheCharactersContentEventWithTheTimeStep)
{
    // Static because the event body captures nothing and stays with the class after the test ends;
    // it is cleared for each run.
    static std::vector<float> Seen;
    Seen.clear();
    UClass* Class = ObjectRegistry::FindClass("/Game/MovementTests/BP_CustomMover.BP_CustomMover_C");
    // Reuses the class if an earlier run in this process has already registered it.
    if (!Class)
    {
        Class = CreateContentClass("/Game/MovementTests/BP_CustomMover", AMovementTestCharacter::StaticClass());
        SetContentFunctionBody(Class, FName("K2_UpdateCustomMovement"),
                               [](UObject*, void* Parms) { Seen.push_back(*static_cast<float*>(Parms)); });
        ObjectRegistry::ProcessNewlyLoadedObjects();
    }
    const FVector Place(0, 0, StandingZ);
    auto* Character = Cast<AMovementTestCharacter>(World->SpawnActor(Class, &Place));
    ASSERT_NE(Character, nullptr);
    Character->Movement()->SetMovementMode(MOVE_Custom, 4);
    Frames(2, 0.025f);
    ASSERT_EQ(Seen.size(), 2u);
    EXPECT_FLOAT_EQ(Seen[0], 0.025f);
    // The base custom step moves nothing.
    EXPECT_EQ(Character->GetActorLocation(), Place);
}

TEST_F(MovementTest, TheStateUpdateRunsOncePerUpdateWithTheTimeStepBeforeTheMove)
{
    AMovementTestCharacter* Character = SpawnCharacter({0, 0, 5000});
    URecordingCharacterMovement* Movement = Character->Movement();
    Frames(1);
    Movement->StateUpdates.clear();
    const FVector Before = Character->GetActorLocation();
    Frames(1, 0.02f);
    ASSERT_EQ(Movement->StateUpdates.size(), 1u);
    EXPECT_FLOAT_EQ(Movement->StateUpdates[0].first, 0.02f);
    // The recorded position is the one from before the frame, so the state update ran ahead of the
    // move.
    EXPECT_EQ(Movement->StateUpdates[0].second, Before);
    EXPECT_LT(Character->GetActorLocation().Z, Before.Z); // falling: the move came after
    // A step of 0 does not reach the state update, and the count stays at 1.
    Movement->TickComponent(0.f, LEVELTICK_All, &Movement->PrimaryComponentTick);
    EXPECT_EQ(Movement->StateUpdates.size(), 1u);
}

TEST_F(MovementTest, TheRootMotionStepsReportNoneAndChangeNothing)
{
    AMovementTestCharacter* Character = SpawnStanding();
    URecordingCharacterMovement* Movement = Character->Movement();
    Movement->Velocity = {10, 20, 30};
    Movement->RestorePreAdditiveRootMotionVelocity();
    Movement->ApplyRootMotionToVelocity(0.1f);
    EXPECT_FALSE(Movement->HasAnimRootMotion());
    EXPECT_FALSE(Movement->CurrentRootMotion.HasOverrideVelocity());
    EXPECT_FALSE(Movement->CurrentRootMotion.HasActiveRootMotionSources());
    EXPECT_EQ(Movement->Velocity, FVector(10, 20, 30));
}

TEST_F(MovementTest, ASweptMoveIntoAWallStopsThereAndTheSlideGoesOnAlongIt)
{
    SpawnBox({300, 0, 200}, {10, 2000, 200});
    AMovementTestCharacter* Character = SpawnStanding();
    URecordingCharacterMovement* Movement = Character->Movement();
    const FVector Delta(400, 200, 0);
    FHitResult Hit(1.f);
    Movement->SafeMoveUpdatedComponent(Delta, Character->GetActorQuat(), true, Hit);
    ASSERT_TRUE(Hit.IsValidBlockingHit());
    // The wall's near face is at 300 - 10 = 290, and the capsule's radius of 34 stops its centre
    // at 256.
    EXPECT_NEAR(Character->GetActorLocation().X, 256.0, 0.5);
    Movement->HandleImpact(Hit, 0.1f, Delta);
    // The hit comes at about 256 / 400 = 0.64 of the move, with Y at 128. The remaining 0.36 loses
    // its part into the wall and keeps 0.36 * 200 = 72 along it, which brings Y to 200.
    const float Moved = Movement->SlideAlongSurface(Delta, 1.f - Hit.Time, Hit.Normal, Hit, true);
    EXPECT_GT(Moved, 0.99f);
    EXPECT_NEAR(Character->GetActorLocation().X, 256.0, 0.5);
    EXPECT_NEAR(Character->GetActorLocation().Y, 200.0, 0.5);
}

TEST_F(MovementTest, AMoveStartingInsideSomethingGetsOutAndCountsAsATeleport)
{
    AMovementTestCharacter* Character = SpawnStanding();
    URecordingCharacterMovement* Movement = Character->Movement();
    SpawnBox({50, 0, 100}, {30, 30, 30}); // overlapping the capsule's front
    // Cleared first, so that the flag read below can only come from this move.
    Movement->bJustTeleported = false;
    FHitResult Hit(1.f);
    Movement->SafeMoveUpdatedComponent({10, 0, 0}, Character->GetActorQuat(), true, Hit);
    EXPECT_TRUE(Movement->bJustTeleported);
    EXPECT_FALSE(World->EncroachingBlockingGeometry(Character, Character->GetActorLocation(), FRotator::ZeroRotator));
}

TEST_F(MovementTest, BadTimeStepsMoveNothingAndAreLoggedOnce)
{
    // In mid-air, so an accepted step would show as movement.
    AMovementTestCharacter* Character = SpawnCharacter({0, 0, 500});
    Frames(1);
    const FVector Before = Character->GetActorLocation();
    FLogCapture Log;
    UCharacterMovementComponent* Movement = Character->Movement();
    // The second -1 repeats a step already refused, to test that it is not logged again.
    const float Steps[] = {0.f, -1.f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                           -1.f};
    for (const float Step : Steps)
    {
        Movement->TickComponent(Step, LEVELTICK_All, &Movement->PrimaryComponentTick);
    }
    EXPECT_EQ(Character->GetActorLocation(), Before);
    EXPECT_FALSE(Movement->Velocity.ContainsNaN());
    int32 Lines = 0;
    for (const std::string& Line : Log.Lines)
    {
        Lines += Line.find("time step") != std::string::npos ? 1 : 0;
    }
    EXPECT_LE(Lines, 1);
}

TEST_F(MovementTest, OverlapsBeginWhileWalking)
{
    ACollisionBoxActor* Trigger = SpawnBox({300, 0, 100}, {50, 50, 100}, FName("OverlapAllDynamic"));
    AMovementTestCharacter* Character = SpawnStanding();
    Walk(Character, {1, 0, 0}, 60);
    // The trigger ends at X 350, so beyond 400 a capsule of radius 34 has left it, and an end
    // event is due as well.
    EXPECT_GT(Character->GetActorLocation().X, 400.0); // walked through
    const auto Begins = Trigger->Heard("BeginOverlap");
    ASSERT_EQ(Begins.size(), 1u);
    EXPECT_EQ(Begins[0]->OtherActor, Character);
    EXPECT_TRUE(Begins[0]->bFromSweep);
    EXPECT_EQ(Trigger->Heard("EndOverlap").size(), 1u);
}
