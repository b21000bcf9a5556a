/*
 * Takes the grapple through Ready, Firing and Attached and checks the hook, cable, movement
 * values, camera view and sounds along the way. A test chooses the arena first, with WallAt or an
 * empty Place, because Open builds the world from it. Open also notes the movement values and
 * connects Listener, which records the state at the moment of each hit and destruction. Attach
 * then fires and runs frames until the hook holds. The later tests mix the grapple with dashes,
 * and take away the curve, the hook class, the hook or the component itself.
 */
#include "framework/CameraComponent.h"
#include "game/player/PlayerFixture.h"
#include "plugins/cable/CableComponent.h"

#include <vector>

namespace
{
// Where the hook starts, in the player's own space. At a yaw of 90 degrees it becomes (30, -30,
// 50) in the world.
const FVector HookOffset(-30.0, -30.0, 50.0);

// Arena set-up, input shortcuts and access to the grapple's parts. The hook and cable are read by
// property name, so renaming those properties breaks the tests at run time and not at compile
// time.
class GrappleFixture : public PlayerFixture
{
  protected:
    // A wall across the arena whose face is at x = FaceX.
    void WallAt(double FaceX)
    {
        // FaceX is captured by value because the lambda runs later, when the arena opens. The
        // block reaches 50 cm either side of its centre, so for a face at 600 the centre is at
        // 650.
        Place = [FaceX](UWorld& World)
        { SpawnBlock(World, FVector(FaceX + 50.0, 0.0, 200.0), FVector(50.0, 4000.0, 400.0)); };
    }
    // Opens the arena and notes the movement values saved at initialisation.
    void Open(UClass* PawnClass = nullptr, int32 SettleFrames = 40)
    {
        // The default of 40 frames is about 0.67 s, past the 0.5 s after creation in which a dash
        // is refused, so tests may dash right away.
        ASSERT_NE(OpenArena(PawnClass, SettleFrames), nullptr);
        SavedGravity = Movement->GravityScale;
        SavedAirControl = Movement->AirControl;
        SavedFriction = Movement->GroundFriction;
        // A new listener for each arena, so tests that open several start with empty records. It
        // gets Grapple and Movement so that it can note their values during the event, before
        // later code changes them.
        Listener = NewObject<UGrappleListener>(Player);
        Listener->Grapple = Grapple;
        Listener->Movement = Movement;
        ASSERT_TRUE(Grapple->OnGrappleHitEvent.AddDynamic(Listener, &UGrappleListener::OnHit));
        ASSERT_TRUE(Grapple->OnGrappleDestroyedEvent.AddDynamic(Listener, &UGrappleListener::OnDestroyed));
    }
    void PressGrapple() { Tap("RightMouseButton"); }
    void PressDash() { Tap("LeftShift"); }
    AGrappleHook* Hook() const { return GetProperty<AGrappleHook*>(Grapple, "GrappleHook"); }
    AGrappleCable* Cable() const { return GetProperty<AGrappleCable*>(Grapple, "GrappleCable"); }
    // Counts hooks in the world and not through the grapple's property, so a hook left behind
    // after the property changed would still be found.
    int32 LiveHooks() const
    {
        int32 Count = 0;
        GetWorld()->ForEachActor<AGrappleHook>([&Count](AGrappleHook*) { ++Count; });
        return Count;
    }
    // Runs frames until the grapple is in State (at most Limit); whether it got there.
    bool WaitFor(EGrappleState State, int32 Limit = 120)
    {
        // Checks before it steps, so it runs no frame if the state is already reached and stops
        // right after the frame that reaches it. Tests rely on this to see values before the next
        // update. 120 frames are 2 s.
        for (int32 I = 0; I < Limit && Grapple->GetState() != State; ++I)
        {
            Frames(1);
        }
        return Grapple->GetState() == State;
    }
    // Fires at the wall and waits for the hook to attach.
    void Attach()
    {
        PressGrapple();
        ASSERT_TRUE(WaitFor(EGrappleState::Attached));
    }
    // The player stops moving by itself, so the grapple's own rules can be seen alone.
    void FreezePlayer() { Movement->SetComponentTickEnabled(false); }
    void ExpectSavedValues()
    {
        EXPECT_EQ(Movement->GravityScale, SavedGravity);
        EXPECT_EQ(Movement->AirControl, SavedAirControl);
        EXPECT_EQ(Movement->GroundFriction, SavedFriction);
    }
    // The offset turns with the player, so this has to be read before the shot if the player moves
    // or turns afterwards.
    FVector HookStart() const { return Player->GetActorLocation() + Player->GetActorQuat().RotateVector(HookOffset); }
    float FieldOfView() const { return Player->FirstPersonCameraComponent->FieldOfView; }

    float SavedGravity = 0.f;
    float SavedAirControl = 0.f;
    float SavedFriction = 0.f;
    UGrappleListener* Listener = nullptr;
};

// One shot: the facing, and what stands in its way.
struct FFireCase
{
    const char* Why;
    double Yaw;  // the player's facing when it fires
    double Wall; // face of a wall at this x; 0: open sky
};

TEST_F(GrappleFixture, FireAimsFromTheStartPointAndDrawsACable)
{
    const FFireCase Cases[] = {
        {"facing +X at a wall: aimed from the offset start point at the hit", 0.0, 300.0},
        {"facing +Y into open sky: the offset turns with the player, aimed at the trace's end", 90.0, 0.0},
    };
    for (const FFireCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Why);
        // Place outlives an arena, so the open sky case has to remove the wall of the case before
        // it.
        if (Case.Wall > 0.0)
        {
            WallAt(Case.Wall);
        }
        else
        {
            Place = nullptr;
        }
        Open();
        PC->InputYawScale = 1.f;
        Axis("MouseX", float(Case.Yaw));
        Frames(1);
        Axis("MouseX", 0.f);
        Frames(1);
        ASSERT_NEAR(Player->GetActorRotation().Yaw, Case.Yaw, 1e-6);

        const FVector Start = HookStart();
        const UCameraComponent* Camera = Player->FirstPersonCameraComponent;
        const FVector Eye = Camera->GetComponentLocation();
        const FVector Forward = Camera->GetForwardVector();
        // The point the camera looks at. The wall distance is measured along X, which is right
        // only because that case faces +X: from an eye at x = -40 to a wall at 300 it is 340 cm.
        // Without a wall it is the end of a 25000 cm trace.
        const FVector Target = Case.Wall > 0.0 ? Eye + Forward * (Case.Wall - Eye.X) : Eye + Forward * 25000.0;
        // The hook starts beside the camera, so it is aimed from its own start at the point the
        // camera sees. Flying parallel to the view instead would miss that point by the offset.
        const FVector Direction = (Target - Start).GetSafeNormal();
        const FTransform PlayerTransform = Player->GetActorTransform();

        PressGrapple();
        EXPECT_EQ(Grapple->GetState(), EGrappleState::Firing);
        AGrappleHook* Hook = this->Hook();
        ASSERT_TRUE(IsValid(Hook));
        EXPECT_TRUE(Hook->Velocity.Equals(Direction * 5000.0, 1e-4)) << Hook->Velocity.ToString();
        AGrappleCable* Cable = this->Cable();
        ASSERT_TRUE(IsValid(Cable));
        EXPECT_TRUE(Cable->GetActorLocation().Equals(Start, 1e-6));
        EXPECT_TRUE(Cable->GetActorForwardVector().Equals(Direction, 1e-9));
        EXPECT_EQ(Cable->GetAttachParentActor(), Player);
        EXPECT_EQ(Cable->CableComponent->GetAttachedActor(), Hook);
        const TArray<FPlaybackRecord> Sounds = GameInstance->GetPlaybackRecorder().GetRecords(FName("FMODOneShot"));
        // One record per case: the sounds start from none again with each arena.
        ASSERT_EQ(Sounds.Num(), 1);
        EXPECT_EQ(Sounds[0].Asset.Get(), Content->ChainSoundEvent);
        EXPECT_TRUE(Sounds[0].Transform.Equals(PlayerTransform, 1e-9));
    }
}

TEST_F(GrappleFixture, SecondPressReleasesAndTheNextFiresAgain)
{
    Open();
    PressGrapple();
    // Held weakly, since the next press destroys this hook and the check below must be able to ask
    // about it afterwards.
    const TWeakObjectPtr<AGrappleHook> First = Hook();
    ASSERT_TRUE(First.IsValid());
    PressGrapple();
    EXPECT_EQ(Grapple->GetState(), EGrappleState::Ready);
    EXPECT_FALSE(First.IsValid());
    EXPECT_FALSE(IsValid(Cable()));
    EXPECT_EQ(LiveHooks(), 0);
    // Still 1: the release plays no chain sound.
    EXPECT_EQ(Plays(Content->ChainSoundEvent), 1);
    PressGrapple();
    EXPECT_EQ(Grapple->GetState(), EGrappleState::Firing);
    EXPECT_TRUE(IsValid(Hook()));
    EXPECT_EQ(LiveHooks(), 1);
    EXPECT_EQ(Plays(Content->ChainSoundEvent), 2);
}

TEST_F(GrappleFixture, HookThatHitsNothingGoesAtItsRangeFromTheStartPoint)
{
    Open();
    // Walking back while a slower hook flies does not change how far it may go.
    SetProperty(Grapple, "Speed", 2000.f);
    Press("S");
    Frames(60);
    // Noted before the shot and kept, because the range counts from here. Measured from the
    // player, who is walking away, the hook would reach its range sooner.
    const FVector Start = HookStart();
    PressGrapple();
    std::vector<double> Distances;
    for (int32 I = 0; I < 60 && Grapple->GetState() == EGrappleState::Firing; ++I)
    {
        // Recorded before each frame, while the hook still exists. At 2000 cm/s a frame adds about
        // 33 cm, so 1000 cm takes some 30 frames and the limit of 60 is enough.
        Distances.push_back(FVector::Dist(Hook()->GetActorLocation(), Start));
        Frames(1);
    }
    Release("S");
    ASSERT_EQ(Grapple->GetState(), EGrappleState::Ready);
    ASSERT_GE(Distances.size(), 2u);
    // The last distance is the first one at or past 1000 cm, and the one before is still short of
    // it: the hook goes at the first check past its range, neither early nor late.
    EXPECT_GE(Distances.back(), 1000.0);
    EXPECT_LT(Distances[Distances.size() - 2], 1000.0);
    EXPECT_EQ(LiveHooks(), 0);
    EXPECT_FALSE(IsValid(Cable()));
    EXPECT_TRUE(Listener->Hits.empty());
    ASSERT_EQ(Listener->Destructions.size(), 1u);
    EXPECT_EQ(Listener->Destructions[0].State, EGrappleState::Ready);
    ExpectSavedValues();
}

TEST_F(GrappleFixture, TargetAtTheStartPointGivesAHookAtRest)
{
    Open();
    const FVector Start = HookStart();
    // Called directly because a press takes its target from the camera. A target only 0.005 cm
    // away gives no direction to fly in, and the hook must get a zero velocity.
    Grapple->FireGrapple(Start + FVector(0.005, 0.0, 0.0), HookOffset);
    AGrappleHook* Hook = this->Hook();
    ASSERT_TRUE(IsValid(Hook));
    EXPECT_TRUE(Hook->Velocity.IsZero());
    const FVector Location = Hook->GetActorLocation();
    // At its usual 5000 cm/s the hook would be 2500 cm away by now and gone at its range. At rest
    // it never gets there, so the state stays Firing.
    Frames(30);
    EXPECT_TRUE(IsValid(Hook));
    EXPECT_TRUE(Hook->GetActorLocation().Equals(Location, 1e-9));
    EXPECT_EQ(Grapple->GetState(), EGrappleState::Firing);
}

TEST_F(GrappleFixture, HitLaunchesThePlayerTowardTheHook)
{
    WallAt(600.0);
    Open();
    Attach();
    ASSERT_EQ(Listener->Hits.size(), 1u);
    // Listeners hear the hit before the grapple attaches.
    EXPECT_EQ(Listener->Hits[0].State, EGrappleState::Firing);
    // Attach returns right after the frame of the hit, so the velocity is still the plain launch
    // of 1200 cm/s, before the pull adds to it.
    const FVector ToHook = Hook()->GetActorLocation() - Player->GetActorLocation();
    EXPECT_TRUE(Movement->Velocity.Equals(ToHook.GetSafeNormal() * 1200.0, 1e-6)) << Movement->Velocity.ToString();
    EXPECT_GT(Movement->Velocity.Z, 0.0);
    EXPECT_FLOAT_EQ(Movement->AirControl, 0.2f);
    EXPECT_EQ(Movement->GroundFriction, 0.f);
    EXPECT_EQ(Movement->GravityScale, 0.f);
    // The horizontal direction at attachment, with length 1; the pull later uses it to tell
    // whether the player has passed the hook.
    const FVector2D Initial = GetProperty<FVector2D>(Grapple, "InitialHookDirection2D");
    EXPECT_TRUE(Initial.Equals(FVector2D(ToHook.X, ToHook.Y).GetSafeNormal(), 1e-9));
    const TArray<FPlaybackRecord> Sounds = GameInstance->GetPlaybackRecorder().GetRecords(FName("FMODOneShot"));
    // Record 0 is the chain sound of the shot, record 1 the impact.
    ASSERT_EQ(Sounds.Num(), 2);
    EXPECT_EQ(Sounds[1].Asset.Get(), Content->ImpactSoundEvent);
    // Played at the player, not at the hook.
    EXPECT_TRUE(Sounds[1].Transform.GetLocation().Equals(Player->GetActorLocation(), 1e-6));
}

TEST_F(GrappleFixture, RidesThePullToTheReleaseAndKeepsItsVelocity)
{
    WallAt(800.0);
    Open();
    // Content changes the values after initialisation; the release returns to those saved then.
    SetProperty(Movement, "GravityScale", 2.f);
    Attach();
    // Copied now, because the hook no longer exists when the loop ends.
    const FVector HookLocation = Hook()->GetActorLocation();
    double LastDistance = FVector::Dist(Player->GetActorLocation(), HookLocation);
    double TopSpeed = 0.0;
    for (int32 I = 0; I < 120 && Grapple->GetState() == EGrappleState::Attached; ++I)
    {
        Frames(1);
        const double Distance = FVector::Dist(Player->GetActorLocation(), HookLocation);
        // The player must come closer in every frame until the release; one step away from the
        // hook fails the test.
        EXPECT_LT(Distance, LastDistance);
        LastDistance = Distance;
        TopSpeed = std::max(TopSpeed, Movement->Velocity.Size());
    }
    ASSERT_EQ(Grapple->GetState(), EGrappleState::Ready);
    // The force of 100000 on 100 kg adds to the launch speed.
    EXPECT_GT(TopSpeed, 1300.0);
    EXPECT_LT(LastDistance, 250.0);
    EXPECT_EQ(LiveHooks(), 0);
    EXPECT_FALSE(IsValid(Cable()));
    ASSERT_EQ(Listener->Destructions.size(), 1u);
    EXPECT_EQ(Listener->Destructions[0].State, EGrappleState::Ready);
    // The saved value and not the 2 set above: the values are already restored when listeners hear
    // of the destruction.
    EXPECT_EQ(Listener->Destructions[0].GravityScale, SavedGravity);
    ExpectSavedValues();
    // The release gives back gravity, air control and friction but leaves the speed, so the player
    // flies on.
    EXPECT_GT(Movement->Velocity.X, 1000.0);
}

// A hook position relative to the player and a direction at attachment, with whether one frame of
// pull lets go.
struct FPullCase
{
    const char* Why;
    FVector HookFromPlayer;
    FVector2D InitialDirection;
    bool bReleases;
};

TEST_F(GrappleFixture, PullLetsGoWithinTwoHundredFiftyOrOncePast)
{
    // Passing shows as a negative dot product of the horizontal way to the hook and the initial
    // direction. (0, 1000) with (1, 0) gives 0 and holds on; (-0.001, 1000) gives -0.001 and lets
    // go. A hook straight above, or a zero initial direction, always gives 0, so only the distance
    // can end those.
    const FPullCase Cases[] = {
        {"exactly 250 cm away it still pulls", FVector(250.0, 0.0, 0.0), FVector2D(1.0, 0.0), false},
        {"249.9 cm away it lets go", FVector(249.9, 0.0, 0.0), FVector2D(1.0, 0.0), true},
        {"at right angles to the direction at attachment it pulls on", FVector(0.0, 1000.0, 0.0), FVector2D(1.0, 0.0),
         false},
        {"any bit behind it lets go", FVector(-0.001, 1000.0, 0.0), FVector2D(1.0, 0.0), true},
        {"straight above, only the distance can let go", FVector(0.0, 0.0, 1000.0), FVector2D(1.0, 0.0), false},
        {"without a horizontal direction at attachment, passing never lets go", FVector(-1000.0, 0.0, 0.0),
         FVector2D(0.0, 0.0), false},
    };
    WallAt(600.0);
    for (const FPullCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Why);
        Open();
        Attach();
        // Frozen first, or the launch velocity would move the player off the exact distances set
        // below.
        FreezePlayer();
        // Round numbers, so that 250 cm is exactly 250 cm.
        const FVector Where(0.0, 0.0, 150.0);
        Player->SetActorLocation(Where);
        // Replaces the direction taken at the real hit, which belongs to the wall and not to this
        // case.
        SetProperty(Grapple, "InitialHookDirection2D", Case.InitialDirection);
        Hook()->SetActorLocation(Where + Case.HookFromPlayer);
        Frames(1);
        EXPECT_EQ(Grapple->GetState(), Case.bReleases ? EGrappleState::Ready : EGrappleState::Attached);
        EXPECT_EQ(IsValid(Hook()), !Case.bReleases);
    }
}

TEST_F(GrappleFixture, SecondHitRepeatsTheReaction)
{
    WallAt(600.0);
    Open();
    Attach();
    FreezePlayer();
    // A quarter of a second widens the view, so that its return to 90 after the second hit can be
    // seen.
    Frames(15);
    ASSERT_GT(FieldOfView(), 100.f);
    // Moved sideways so that the way to the hook differs from the first hit; a direction or
    // velocity kept from then would fail below.
    Player->SetActorLocation(Player->GetActorLocation() + FVector(0.0, 300.0, 0.0));
    AGrappleHook* Hook = this->Hook();
    // Raised by hand with no other actor and an empty hit result, so the reaction has only the
    // hook and the player to go by.
    Hook->OnActorHit.Broadcast(Hook, nullptr, FVector(), FHitResult());
    ASSERT_EQ(Listener->Hits.size(), 2u);
    EXPECT_EQ(Listener->Hits[1].State, EGrappleState::Attached);
    EXPECT_EQ(Grapple->GetState(), EGrappleState::Attached);
    // The timeline starts again from 0, and direction and velocity are taken afresh.
    EXPECT_FLOAT_EQ(FieldOfView(), 90.f);
    const FVector ToHook = Hook->GetActorLocation() - Player->GetActorLocation();
    EXPECT_TRUE(Movement->Velocity.Equals(ToHook.GetSafeNormal() * 1200.0, 1e-6));
    const FVector2D Initial = GetProperty<FVector2D>(Grapple, "InitialHookDirection2D");
    EXPECT_TRUE(Initial.Equals(FVector2D(ToHook.X, ToHook.Y).GetSafeNormal(), 1e-9));
    EXPECT_EQ(Plays(Content->ImpactSoundEvent), 2);
}

TEST_F(GrappleFixture, ReleaseIsOverWhenTheCallReturns)
{
    WallAt(600.0);
    Open();
    Attach();
    // Taken before the release, since the grapple's properties cannot be relied on to give them
    // afterwards.
    AGrappleHook* Hook = this->Hook();
    AGrappleCable* Cable = this->Cable();
    const FVector Velocity = Movement->Velocity;
    Grapple->ReleaseGrapple();
    EXPECT_EQ(Grapple->GetState(), EGrappleState::Ready);
    EXPECT_FALSE(IsValid(Hook));
    EXPECT_FALSE(IsValid(Cable));
    ExpectSavedValues();
    // A tolerance of 0 is fair here: no frame runs between the two readings, so only the release
    // itself could change the velocity.
    EXPECT_TRUE(Movement->Velocity.Equals(Velocity, 0.0));
    ASSERT_EQ(Listener->Destructions.size(), 1u);
    // Without a hook there is nothing more to release.
    Grapple->ReleaseGrapple();
    EXPECT_EQ(Listener->Destructions.size(), 1u);
}

TEST_F(GrappleFixture, DashWhileAttachedReleasesFirst)
{
    // Far enough that the player is still attached when it dashes: 7 frames at 1200 cm/s cover
    // about 140 cm, which leaves the hook well outside the 250 cm at which the pull lets go.
    WallAt(900.0);
    Open();
    Attach();
    // The hit itself leaves the dash a wait of 0.1 s.
    Frames(7);
    ASSERT_EQ(Grapple->GetState(), EGrappleState::Attached);
    PressDash();
    EXPECT_TRUE(IsDashing());
    EXPECT_EQ(Grapple->GetState(), EGrappleState::Ready);
    EXPECT_EQ(LiveHooks(), 0);
    ASSERT_EQ(Listener->Destructions.size(), 1u);
    // The release ran before the dash switched the values off.
    EXPECT_EQ(Listener->Destructions[0].GravityScale, SavedGravity);
    EXPECT_EQ(Movement->GravityScale, 0.f);
    // The dash lasts 0.1 s, about 6 frames, so 10 are enough for it to end and put the saved
    // values back.
    for (int32 I = 0; I < 10 && IsDashing(); ++I)
    {
        Frames(1);
    }
    ExpectSavedValues();
}

TEST_F(GrappleFixture, DashWhileFiringLeavesTheHookFlyingAndEndsAtItsHit)
{
    // Near enough for the hook to land during the dash: 300 cm at 5000 cm/s take about 0.06 s of
    // the dash's 0.1 s. With a farther wall the dash could end by itself and prove nothing.
    WallAt(300.0);
    Open();
    PressGrapple();
    PressDash();
    ASSERT_TRUE(IsDashing());
    EXPECT_EQ(Grapple->GetState(), EGrappleState::Firing);
    ASSERT_TRUE(WaitFor(EGrappleState::Attached, 10));
    EXPECT_FALSE(IsDashing());
    ASSERT_EQ(Listener->Hits.size(), 1u);
    EXPECT_EQ(Listener->Hits[0].State, EGrappleState::Firing);
    // The grapple's values replace those the dash's end restored.
    EXPECT_FLOAT_EQ(Movement->AirControl, 0.2f);
    EXPECT_EQ(Movement->GravityScale, 0.f);
    const FVector ToHook = Hook()->GetActorLocation() - Player->GetActorLocation();
    EXPECT_TRUE(Movement->Velocity.Equals(ToHook.GetSafeNormal() * 1200.0, 1e-6));
}

TEST_F(GrappleFixture, PressWhileDashingDoesNothing)
{
    for (const bool bHookOut : {false, true})
    {
        SCOPED_TRACE(bHookOut ? "a hook in flight stays out" : "no hook is fired");
        // No wall, because a hit would end the dash that the second press has to meet.
        Place = nullptr;
        Open();
        if (bHookOut)
        {
            PressGrapple();
        }
        // Null in the case without a hook, so comparing with it later covers both cases: no new
        // hook, and no change of the one in flight.
        AGrappleHook* Before = Hook();
        PressDash();
        ASSERT_TRUE(IsDashing());
        PressGrapple();
        EXPECT_TRUE(IsDashing());
        EXPECT_EQ(Grapple->GetState(), bHookOut ? EGrappleState::Firing : EGrappleState::Ready);
        EXPECT_EQ(Hook(), Before);
        EXPECT_EQ(LiveHooks(), bHookOut ? 1 : 0);
        EXPECT_EQ(Plays(Content->ChainSoundEvent), bHookOut ? 1 : 0);
    }
}

TEST_F(GrappleFixture, FieldOfViewWidensWhileAttachedAndNarrowsAfter)
{
    WallAt(600.0);
    Open();
    Attach();
    FreezePlayer();
    EXPECT_FLOAT_EQ(FieldOfView(), 90.f);
    // The curve goes from 0 to 1 over 0.5 s: a quarter of a second is half way.
    Frames(15);
    EXPECT_NEAR(FieldOfView(), 105.f, 1e-3);
    // 40 frames in all, past the end of the 0.5 s curve: the view stays at 120 and does not go
    // beyond.
    Frames(25);
    EXPECT_FLOAT_EQ(FieldOfView(), 120.f);
    PressGrapple();
    EXPECT_EQ(Grapple->GetState(), EGrappleState::Ready);
    // The press has already run one frame of narrowing, so 14 more make the 15 frames of a quarter
    // of a second.
    Frames(14);
    EXPECT_NEAR(FieldOfView(), 105.f, 1e-3);
    Frames(25);
    EXPECT_FLOAT_EQ(FieldOfView(), 90.f);
}

TEST_F(GrappleFixture, FieldOfViewIsUntouchedWithoutACurve)
{
    WallAt(600.0);
    Open(Content->PlayerWithoutCurve);
    // Neither the 90 nor the 120 the grapple would set, so a write from either end of the timeline
    // would show.
    Player->FirstPersonCameraComponent->SetFieldOfView(100.f);
    Attach();
    FreezePlayer();
    Frames(40);
    EXPECT_FLOAT_EQ(FieldOfView(), 100.f);
    PressGrapple();
    Frames(40);
    EXPECT_FLOAT_EQ(FieldOfView(), 100.f);
}

TEST_F(GrappleFixture, EmptiedCurveReturnsTheViewToTheDefault)
{
    WallAt(600.0);
    Open();
    Attach();
    FreezePlayer();
    Frames(15);
    ASSERT_NEAR(FieldOfView(), 105.f, 1e-3);
    // Taken away with the view half way. The cast gives the property setter its pointer type,
    // which a bare nullptr would not.
    SetProperty(Grapple, "CurveFOV", static_cast<UCurveFloat*>(nullptr));
    Frames(1);
    EXPECT_FLOAT_EQ(FieldOfView(), 90.f);
    Frames(30);
    EXPECT_FLOAT_EQ(FieldOfView(), 90.f);
    PressGrapple();
    Frames(10);
    EXPECT_FLOAT_EQ(FieldOfView(), 90.f);
}

TEST_F(GrappleFixture, WithoutAHookToSpawnTheShotIsOverAtOnce)
{
    // An empty class, and a class that is not a hook.
    for (UClass* HookClass : {static_cast<UClass*>(nullptr), ATestBlock::StaticClass()})
    {
        SCOPED_TRACE(HookClass ? "not a hook class" : "no class");
        Open();
        SetProperty(Grapple, "GrappleHookDefault", HookClass);
        PressGrapple();
        EXPECT_EQ(Grapple->GetState(), EGrappleState::Ready);
        EXPECT_EQ(LiveHooks(), 0);
        EXPECT_FALSE(IsValid(Cable()));
        EXPECT_EQ(Plays(Content->ChainSoundEvent), 0);
        // The destruction event comes even though no hook ever existed, so listeners hear that the
        // shot is over.
        ASSERT_EQ(Listener->Destructions.size(), 1u);
        EXPECT_EQ(Listener->Destructions[0].State, EGrappleState::Ready);
        // Never stuck in Firing: the next press tries again.
        PressGrapple();
        EXPECT_EQ(Listener->Destructions.size(), 2u);
    }
}

// The hook is gone before the hit reaction goes on: the grapple stays Ready and can fire again, never Attached to
// nothing.
TEST_F(GrappleFixture, HookReleasedByAHitListenerLeavesTheGrappleReady)
{
    WallAt(600.0);
    Open();
    // A second listener on the same event, which lets go of the grapple while the hit is still
    // being handled.
    auto* Releaser = NewObject<UGrappleReleaser>(Player);
    Releaser->Grapple = Grapple;
    ASSERT_TRUE(Grapple->OnGrappleHitEvent.AddDynamic(Releaser, &UGrappleReleaser::OnHit));
    PressGrapple();
    // Waits for the recorded hit and not for Attached, a state this shot must never reach.
    for (int32 I = 0; I < 120 && Listener->Hits.empty(); ++I)
    {
        Frames(1);
    }
    ASSERT_EQ(Listener->Hits.size(), 1u);
    ASSERT_EQ(Listener->Destructions.size(), 1u);
    EXPECT_EQ(Grapple->GetState(), EGrappleState::Ready);
    EXPECT_FALSE(IsValid(Hook()));
    EXPECT_FALSE(IsValid(Cable()));
    ExpectSavedValues();
    // The impact sound belongs to the part of the reaction after the listeners, which must not run
    // once the hook is gone.
    EXPECT_EQ(Plays(Content->ImpactSoundEvent), 0);
    // Further frames show that nothing attaches late.
    Frames(2);
    EXPECT_EQ(Grapple->GetState(), EGrappleState::Ready);
    PressGrapple();
    EXPECT_EQ(Grapple->GetState(), EGrappleState::Firing);
}

TEST_F(GrappleFixture, PlayerWithoutItsGrappleStillDashes)
{
    Open();
    const FTransform Where(FQuat::Identity, FVector(0.0, 500.0, 100.0), FVector::OneVector);
    // Deferred, so that the grapple component is gone before the character begins play and the
    // other components look for it.
    auto* Lone = GetWorld()->SpawnActorDeferred<AVARKENDOL_ProjectCharacter>(Content->Player, Where);
    ASSERT_NE(Lone, nullptr);
    Lone->GrappleComponent->DestroyComponent();
    CollectGarbage();
    ASSERT_EQ(Lone->GrappleComponent, nullptr);
    Lone->FinishSpawning(Where);
    auto* LoneMovement = Cast<UQuellmarkMovementComponent>(Lone->GetMovementComponent());
    ASSERT_NE(LoneMovement, nullptr);
    EXPECT_EQ(GetProperty<AVARKENDOL_ProjectCharacter*>(LoneMovement, "Character"), Lone);
    PC->Possess(Lone);
    // The new character needs time to land, and its own 0.5 s after creation must pass before it
    // may dash.
    Frames(40);
    PressGrapple();
    EXPECT_EQ(LiveHooks(), 0);
    const FVector Start = Lone->GetActorLocation();
    PressDash();
    EXPECT_TRUE(LoneMovement->IsCustomMovementMode(CMOVE_Dashing));
    Frames(10);
    // At 60 frames per second a dash makes 5 moving steps of about 67 cm, some 333 cm in all, so
    // more than 300 means that it ran its full length.
    EXPECT_GT(Lone->GetActorLocation().X - Start.X, 300.0);
}
} // namespace
