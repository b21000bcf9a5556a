#include "framework/CapsuleComponent.h"
#include "game/player/PlayerFixture.h"
#include "object/ParamBlock.h"

#include <vector>

namespace
{
class Dash : public PlayerFixture
{
  protected:
    // Enough ticks after creation for the first dash to be allowed.
    static constexpr int32 ReadyFrames = 40;

    // Presses "Dash" and runs the frame that handles it; the key is released afterwards.
    void PressDash(float DeltaSeconds = FrameTime) { Tap("LeftShift", DeltaSeconds); }
    // Runs frames until the dash is over (at most Limit).
    void FinishDash(float DeltaSeconds = FrameTime, int32 Limit = 60)
    {
        for (int32 I = 0; I < Limit && IsDashing(); ++I)
        {
            Frames(1, DeltaSeconds);
        }
    }
    // The grapple's hit event, which the dash component listens to.
    void GrappleHit() { Grapple->OnGrappleHitEvent.Broadcast(); }
    void SetMode(EMovementMode Mode, uint8 CustomMode)
    {
        UFunction* SetMovementMode = Movement->FindFunction(FName("SetMovementMode"));
        ASSERT_NE(SetMovementMode, nullptr);
        FParamBlock Block(SetMovementMode);
        Block.SetParam(0, Mode);
        Block.SetParam(1, CustomMode);
        Movement->ProcessEvent(SetMovementMode, Block.Data());
    }
};

struct FStepCase
{
    float FrameSeconds;
    int32 MovingSteps;
};

TEST_F(Dash, OverOpenGroundMovesForItsDurationAndEndsWithoutMoving)
{
    // 4000 cm/s for 0.1 s: the step that brings the elapsed time to 0.1 s ends the dash instead of moving.
    const FStepCase Cases[] = {{1.f / 60.f, 5}, {1.f / 30.f, 2}};
    for (const FStepCase& Case : Cases)
    {
        SCOPED_TRACE(Case.MovingSteps);
        ASSERT_NE(OpenArena(nullptr, ReadyFrames), nullptr);
        const FVector Start = Player->GetActorLocation();
        FVector Previous = Start;
        PressDash(Case.FrameSeconds);
        for (int32 Step = 1; Step <= Case.MovingSteps; ++Step)
        {
            if (Step > 1)
            {
                Frames(1, Case.FrameSeconds);
            }
            SCOPED_TRACE(Step);
            ASSERT_TRUE(IsDashing());
            const FVector Location = Player->GetActorLocation();
            // Standing still, without input: along the facing (+X).
            EXPECT_NEAR(Location.X - Previous.X, 4000.0 * Case.FrameSeconds, 1e-3);
            EXPECT_NEAR(Location.Y, Start.Y, 1e-6);
            EXPECT_NEAR(Location.Z, Start.Z, 1e-3);
            Previous = Location;
        }
        Frames(1, Case.FrameSeconds);
        EXPECT_FALSE(IsDashing());
        EXPECT_TRUE(Player->GetActorLocation().Equals(Previous, 1e-6));
        EXPECT_NEAR(Previous.X - Start.X, 4000.0 * Case.FrameSeconds * Case.MovingSteps, 1e-2);
        // Begun on the ground from standing: walking again, at rest.
        EXPECT_EQ(Movement->MovementMode, MOVE_Walking);
        EXPECT_TRUE(Movement->Velocity.IsNearlyZero(1e-6));
    }
}

struct FCoolDownCase
{
    const char* Why;
    int32 TicksBeforeFirst; // ticks of the component before the first press
    float CoolDown;
    int32 TicksBetween; // ticks from the first press's frame to the second press (0: no second press)
    bool bFirstStarts;
    bool bSecondStarts;
};

TEST_F(Dash, CoolDownCountsTicksSinceTheLastStart)
{
    const FCoolDownCase Cases[] = {
        {"the first 0.5 s after creation are a cool-down too", 29, 0.5f, 0, false, false},
        {"once 0.5 s of ticks have passed the first press dashes", 30, 0.5f, 0, true, false},
        {"0.3 s after a dash started a press is ignored", ReadyFrames, 0.5f, 18, true, false},
        {"0.5 s after it a press dashes again", ReadyFrames, 0.5f, 30, true, true},
        {"a press during the dash is ignored even without a cool-down", ReadyFrames, 0.f, 2, true, false},
        {"without a cool-down every press after the dash dashes", ReadyFrames, 0.f, 6, true, true},
    };
    for (const FCoolDownCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Why);
        ASSERT_NE(OpenArena(nullptr, Case.TicksBeforeFirst), nullptr);
        SetProperty(Movement, "DashCooldownSeconds", Case.CoolDown);
        PressDash();
        EXPECT_EQ(IsDashing(), Case.bFirstStarts);
        EXPECT_EQ(Plays(Content->DashEvent), Case.bFirstStarts ? 1 : 0);
        if (Case.TicksBetween > 0)
        {
            Frames(Case.TicksBetween - 1);
            PressDash();
            const int32 Expected = (Case.bFirstStarts ? 1 : 0) + (Case.bSecondStarts ? 1 : 0);
            EXPECT_EQ(Plays(Content->DashEvent), Expected);
            if (Case.bSecondStarts)
            {
                EXPECT_TRUE(IsDashing());
            }
        }
    }
}

TEST_F(Dash, WithInputEndsWithTheVelocityFromBeforeIt)
{
    ASSERT_NE(OpenArena(nullptr, ReadyFrames), nullptr);
    Press("W");
    Frames(60);
    const FVector Before = Movement->Velocity;
    ASSERT_GT(Before.X, 500.0);
    PressDash();
    ASSERT_TRUE(IsDashing());
    EXPECT_NEAR(Movement->Velocity.X, 4000.0, 1e-3);
    FinishDash();
    EXPECT_NEAR(Movement->Velocity.X, Before.X, 1e-6);
    EXPECT_NEAR(Movement->Velocity.Y, Before.Y, 1e-6);
    EXPECT_EQ(Movement->Velocity.Z, 0.0);
    Release("W");
}

TEST_F(Dash, WithoutInputGoesAlongTheFacingAndTurnsItsSpeedToTheFacingAtTheEnd)
{
    ASSERT_NE(OpenArena(nullptr, ReadyFrames), nullptr);
    Press("W");
    Frames(60);
    Release("W");
    Frames(1);
    ASSERT_TRUE(Movement->Acceleration.IsNearlyZero(1e-4));
    const double SpeedBefore = Movement->Velocity.Size2D();
    ASSERT_GT(SpeedBefore, 100.0);
    const FVector Start = Player->GetActorLocation();
    PressDash();
    ASSERT_TRUE(IsDashing());
    // The direction was taken at the start: turning during the dash does not bend it.
    PC->InputYawScale = 1.f;
    Axis("MouseX", 90.f);
    Frames(1);
    Axis("MouseX", 0.f);
    FinishDash();
    const FVector End = Player->GetActorLocation();
    EXPECT_GT(End.X - Start.X, 300.0);
    EXPECT_NEAR(End.Y, Start.Y, 1e-3);
    // The speed from before the dash, turned to where the player faces now (+Y).
    EXPECT_NEAR(Movement->Velocity.X, 0.0, 1e-6);
    EXPECT_NEAR(Movement->Velocity.Y, SpeedBefore, 1e-6);
}

TEST_F(Dash, FromTheAirKeepsTheJumpCountAndFalls)
{
    ASSERT_NE(OpenArena(nullptr, ReadyFrames), nullptr);
    Player->JumpMaxCount = 2;
    Tap("SpaceBar");
    Frames(5);
    ASSERT_TRUE(Movement->IsFalling());
    ASSERT_EQ(Player->JumpCurrentCount, 1);
    const FVector Before = Movement->Velocity;
    ASSERT_NE(Before.Z, 0.0);
    PressDash();
    ASSERT_TRUE(IsDashing());
    FinishDash();
    EXPECT_EQ(Movement->MovementMode, MOVE_Falling);
    EXPECT_EQ(Player->JumpCurrentCount, 1);
    // The horizontal velocity from before, without its vertical part.
    EXPECT_EQ(Movement->Velocity, FVector(Before.X, Before.Y, 0.0));
    // The count it kept still allows the second jump, with its sound.
    Tap("SpaceBar");
    EXPECT_EQ(Plays(Content->DoubleJumpEvent), 1);
}

TEST_F(Dash, WithOnlyVerticalInputGoesAlongTheFacing)
{
    ASSERT_NE(OpenArena(nullptr, ReadyFrames), nullptr);
    // Flying keeps vertical input, which walking and falling drop.
    SetMode(MOVE_Flying, 0);
    UFunction* AddMovementInput = Player->FindFunction(FName("AddMovementInput"));
    ASSERT_NE(AddMovementInput, nullptr);
    const auto InputUp = [&]
    {
        FParamBlock Block(AddMovementInput);
        Block.SetParams(FVector(0.0, 0.0, 1.0), 1.f, false);
        Player->ProcessEvent(AddMovementInput, Block.Data());
    };
    InputUp();
    Frames(1);
    ASSERT_EQ(Movement->Acceleration.X, 0.0);
    ASSERT_EQ(Movement->Acceleration.Y, 0.0);
    ASSERT_GT(Movement->Acceleration.Z, 0.0);
    const FVector Start = Player->GetActorLocation();
    InputUp();
    PressDash();
    ASSERT_TRUE(IsDashing());
    const FVector Location = Player->GetActorLocation();
    EXPECT_NEAR(Location.X - Start.X, 4000.0 * FrameTime, 1e-3);
    EXPECT_NEAR(Location.Y, Start.Y, 1e-6);
    EXPECT_NEAR(Location.Z, Start.Z, 1e-6);
}

TEST_F(Dash, SwitchesTheMovementValuesOffAndBackToThoseSavedAtInitialisation)
{
    ASSERT_NE(OpenArena(nullptr, ReadyFrames), nullptr);
    const float Gravity = Movement->GravityScale;
    const float AirControl = Movement->AirControl;
    const float Friction = Movement->GroundFriction;
    // Content changes them after initialisation; the dash's end does not keep those.
    SetProperty(Movement, "GravityScale", 2.f);
    SetProperty(Movement, "AirControl", 0.5f);
    SetProperty(Movement, "GroundFriction", 3.f);
    PressDash();
    ASSERT_TRUE(IsDashing());
    EXPECT_EQ(Movement->GravityScale, 0.f);
    EXPECT_EQ(Movement->AirControl, 0.f);
    EXPECT_EQ(Movement->GroundFriction, 0.f);
    FinishDash();
    EXPECT_EQ(Movement->GravityScale, Gravity);
    EXPECT_EQ(Movement->AirControl, AirControl);
    EXPECT_EQ(Movement->GroundFriction, Friction);
}

TEST_F(Dash, IntoAWallSlidesAlongItWithTheVelocityOfTheDistanceMoved)
{
    // A wall whose face is at x = 200; the dash goes diagonally into it.
    Place = [](UWorld& World) { SpawnBlock(World, FVector(250.0, 0.0, 100.0), FVector(50.0, 5000.0, 300.0)); };
    ASSERT_NE(OpenArena(nullptr, ReadyFrames), nullptr);
    Press("W");
    Press("D");
    Frames(1);
    PressDash();
    Release("W");
    Release("D");
    const double Radius = Player->GetCapsuleComponent()->GetScaledCapsuleRadius();
    FVector Previous = Player->GetActorLocation();
    bool bBlocked = false;
    for (int32 Step = 0; Step < 6 && IsDashing(); ++Step)
    {
        SCOPED_TRACE(Step);
        const FVector Location = Player->GetActorLocation();
        EXPECT_LE(Location.X, 200.0 - Radius + 0.01);
        if (Step > 0)
        {
            // Between steps the velocity is the distance moved over the step.
            const FVector Moved = (Location - Previous) / double(FrameTime);
            EXPECT_TRUE(Movement->Velocity.Equals(Moved, 1e-3)) << Movement->Velocity.ToString();
            if (Movement->Velocity.Size() < 3999.0)
            {
                bBlocked = true;
                // Slid along the wall: still going +Y.
                EXPECT_GT(Location.Y - Previous.Y, 1.0);
            }
        }
        Previous = Location;
        Frames(1);
    }
    EXPECT_TRUE(bBlocked);
    FinishDash();
}

TEST_F(Dash, PressInAnyCustomModeIsIgnored)
{
    for (const uint8 CustomMode : {uint8(CMOVE_Sliding), uint8(CMOVE_None), uint8(CMOVE_MAX)})
    {
        SCOPED_TRACE(int(CustomMode));
        ASSERT_NE(OpenArena(nullptr, ReadyFrames), nullptr);
        SetMode(MOVE_Custom, CustomMode);
        ASSERT_EQ(Movement->MovementMode, MOVE_Custom);
        const FVector Location = Player->GetActorLocation();
        PressDash();
        Frames(10);
        EXPECT_EQ(Plays(Content->DashEvent), 0);
        EXPECT_EQ(Movement->MovementMode, MOVE_Custom);
        EXPECT_EQ(Movement->CustomMovementMode, CustomMode);
        // No custom step of this component moves the character.
        EXPECT_TRUE(Player->GetActorLocation().Equals(Location, 1e-6));
    }
}

TEST_F(Dash, GrappleHitEndsADash)
{
    ASSERT_NE(OpenArena(nullptr, ReadyFrames), nullptr);
    PressDash();
    Frames(1);
    ASSERT_TRUE(IsDashing());
    const FVector Location = Player->GetActorLocation();
    GrappleHit();
    EXPECT_FALSE(IsDashing());
    EXPECT_EQ(Movement->MovementMode, MOVE_Walking);
    EXPECT_TRUE(Movement->Velocity.IsNearlyZero(1e-6));
    Frames(1);
    EXPECT_NEAR(Player->GetActorLocation().X, Location.X, 1e-3);
}

struct FGrappleHitCase
{
    const char* Why;
    int32 TicksToHit;           // from the dash start to the grapple hit
    int32 TicksToIgnoredPress;  // from the dash start
    int32 TicksToAcceptedPress; // from the dash start
};

TEST_F(Dash, GrappleHitOutsideADashLeavesAWaitOfOneTenthOfASecond)
{
    const FGrappleHitCase Cases[] = {
        {"2 s after the last dash, the next waits 0.1 s more", 120, 123, 127},
        {"0.2 s after, the next may start 0.3 s after the last instead of 0.5 s", 12, 15, 22},
    };
    for (const FGrappleHitCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Why);
        ASSERT_NE(OpenArena(nullptr, ReadyFrames), nullptr);
        PressDash();
        Frames(Case.TicksToHit - 1);
        ASSERT_FALSE(IsDashing());
        GrappleHit();
        Frames(Case.TicksToIgnoredPress - Case.TicksToHit);
        PressDash();
        EXPECT_EQ(Plays(Content->DashEvent), 1);
        EXPECT_FALSE(IsDashing());
        Frames(Case.TicksToAcceptedPress - Case.TicksToIgnoredPress - 1);
        PressDash();
        EXPECT_EQ(Plays(Content->DashEvent), 2);
        EXPECT_TRUE(IsDashing());
    }
}

TEST_F(Dash, OnAnotherCharacterRunsWithoutSoundOrJumpCount)
{
    ASSERT_EQ(OpenArena(ADashOnlyCharacter::StaticClass(), ReadyFrames), nullptr);
    auto* Other = PC->GetPawn<ADashOnlyCharacter>();
    ASSERT_NE(Other, nullptr);
    auto* OtherMovement = Cast<UQuellmarkMovementComponent>(Other->GetMovementComponent());
    ASSERT_NE(OtherMovement, nullptr);
    EXPECT_EQ(GetProperty<AVARKENDOL_ProjectCharacter*>(OtherMovement, "Character"), nullptr);
    OtherMovement->DashEvent = Content->DashEvent;
    // This pawn binds no input: it jumps and dashes as content or its own code would ask.
    Other->JumpMaxCount = 2;
    Other->ProcessEvent(Other->FindFunction(FName("Jump")), nullptr);
    Frames(1);
    Other->ProcessEvent(Other->FindFunction(FName("StopJumping")), nullptr);
    Frames(4);
    ASSERT_TRUE(OtherMovement->IsFalling());
    ASSERT_EQ(Other->JumpCurrentCount, 1);
    const FVector Start = Other->GetActorLocation();
    OtherMovement->Dash();
    EXPECT_TRUE(OtherMovement->IsCustomMovementMode(CMOVE_Dashing));
    for (int32 I = 0; I < 10 && OtherMovement->IsCustomMovementMode(CMOVE_Dashing); ++I)
    {
        Frames(1);
    }
    EXPECT_FALSE(OtherMovement->IsCustomMovementMode(CMOVE_Dashing));
    EXPECT_GT(Other->GetActorLocation().X - Start.X, 300.0);
    EXPECT_EQ(Plays(Content->DashEvent), 0);
    // No count was saved for it, so none is put back: the count stays as the mode changes left it.
    EXPECT_EQ(Other->JumpCurrentCount, 0);
}
TEST_F(Dash, WithoutACapsuleStartsAndEndsWithoutMovingPastTheCoolDown)
{
    ASSERT_NE(OpenArena(nullptr, 1), nullptr);
    Player->GetCapsuleComponent()->DestroyComponent();
    CollectGarbage();
    Frames(ReadyFrames);
    ASSERT_EQ(Movement->UpdatedComponent, nullptr);
    Movement->Velocity = FVector(300.0, 0.0, 0.0);
    // Without input the dash would go along the capsule's facing; there is none to take.
    PressDash();
    EXPECT_TRUE(IsDashing());
    EXPECT_EQ(Plays(Content->DashEvent), 1);
    Frames(3);
    // The grapple's hit ends the dash, which would turn the velocity to the capsule's facing.
    GrappleHit();
    EXPECT_FALSE(IsDashing());
    EXPECT_TRUE(Movement->Velocity.Equals(FVector(300.0, 0.0, 0.0), 1e-9)) << Movement->Velocity.ToString();
}
} // namespace
