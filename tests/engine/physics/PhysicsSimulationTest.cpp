/*
 * Steps physics scenes at 60 frames a second and checks how bodies move under gravity, impulses,
 * contact with moved bodies and changes made between steps. A test adds bodies, steps the scene,
 * then reads transforms, velocities and the list of moved bodies. Tests that need other settings
 * or a second scene build their own, which is why the stepping helper takes the scene as an
 * argument. Expected values come from free fall at 980 cm/s² or from impulse over mass, with
 * tolerances where contacts are solved.
 */
#include "engine/physics/PhysicsTestHelpers.h"

#include <gtest/gtest.h>

namespace
{
// Frame counts in the tests read as time: 30 frames are half a second, 180 are three seconds.
constexpr double FrameTime = 1.0 / 60;

class PhysicsSimulation : public FPhysicsSceneTest
{
  protected:
    void RunFrames(FPhysicsScene& InScene, int Frames)
    {
        for (int Frame = 0; Frame < Frames; ++Frame)
        {
            InScene.Step(FrameTime);
        }
    }
};

TEST_F(PhysicsSimulation, GravityPullsASphereOntoTheFloorAndStepReportsItsMoves)
{
    AddFloor();
    const FPhysicsBodyHandle Ball =
        Add(FCollisionShape::MakeSphere(50), FVector(0, 0, 300), "PhysicsActor", &Tags[0], true);
    ASSERT_TRUE(Scene.IsSimulating(Ball));
    Scene.Step(FrameTime);
    ASSERT_EQ(Scene.GetMovedBodies().size(), 1u);
    // This refers into the scene's list of moves, so it is read before the scene steps again.
    const FPhysicsBodyMove& Move = Scene.GetMovedBodies()[0];
    EXPECT_EQ(Move.Body, Ball);
    EXPECT_EQ(Move.UserData, &Tags[0]);
    EXPECT_LT(Move.Transform.GetLocation().Z, 300);
    EXPECT_EQ(Move.Transform.GetLocation(), Scene.GetBodyTransform(Ball).GetLocation());
    // One frame of gravity gives -980 / 60, about -16.33 cm/s.
    EXPECT_NEAR(Scene.GetLinearVelocity(Ball).Z, -980 * FrameTime, 1e-6);

    // The ball's underside starts 250 cm up and lands after about 0.71 s, so three seconds leave
    // it time to settle with its centre one radius, 50 cm, above the floor.
    RunFrames(Scene, 180);
    EXPECT_NEAR(Scene.GetBodyTransform(Ball).GetLocation().Z, 50, 0.5);
    EXPECT_NEAR(Scene.GetLinearVelocity(Ball).Size(), 0, 1);
}

TEST_F(PhysicsSimulation, ImpulseMovesASimulatedSphere)
{
    // Without gravity the velocity stays what the impulses made it, so the checks can use tight
    // tolerances.
    FPhysicsScene Weightless(FPhysicsSceneSettings{.GravityZ = 0.0});
    FPhysicsBodyDesc Desc;
    Desc.Shape = FCollisionShape::MakeSphere(20);
    Desc.Collision = ProfileSettings("PhysicsActor");
    Desc.bSimulatePhysics = true;
    Desc.Mass = 10;
    const FPhysicsBodyHandle Ball = Weightless.AddBody(Desc);
    ASSERT_TRUE(Weightless.AddImpulse(Ball, FVector(1000, 0, 0))); // kg·cm/s over 10 kg: 100 cm/s
    EXPECT_TRUE(VectorsNear(Weightless.GetLinearVelocity(Ball), FVector(100, 0, 0), 1e-9));
    // One second at 100 cm/s brings the centre to X = 100, which the off-centre impulse below
    // relies on: its point is 20 cm straight above that centre.
    RunFrames(Weightless, 60);
    EXPECT_TRUE(VectorsNear(Weightless.GetBodyTransform(Ball).GetLocation(), FVector(100, 0, 0), 1e-6));

    // Off the centre, the same impulse also spins it; the centre's velocity changes as before.
    ASSERT_TRUE(Weightless.AddImpulseAtLocation(Ball, FVector(0, 1000, 0), FVector(100, 0, 20)));
    EXPECT_TRUE(VectorsNear(Weightless.GetLinearVelocity(Ball), FVector(100, 100, 0), 1e-9));
    // Were the mass of 10 applied, this would add only 5 cm/s instead of 50.
    ASSERT_TRUE(Weightless.AddImpulse(Ball, FVector(0, 0, 50), true)); // a velocity change ignores mass
    EXPECT_TRUE(VectorsNear(Weightless.GetLinearVelocity(Ball), FVector(100, 100, 50), 1e-9));
    // The spin shows in the rotation only once a step has integrated it.
    Weightless.Step(FrameTime);
    EXPECT_FALSE(Weightless.GetBodyTransform(Ball).GetRotation().IsIdentity(1e-6));
}

TEST_F(PhysicsSimulation, BodiesThatDoNotSimulateIgnoreImpulsesAndStayPut)
{
    const FPhysicsBodyHandle Crate = Add(FCollisionShape::MakeBox(FVector(50)), FVector(0, 0, 500), "BlockAll");
    EXPECT_FALSE(Scene.IsSimulating(Crate));
    // Calls that need a simulated body report false here, and the checks below make sure they also
    // left no motion behind.
    EXPECT_FALSE(Scene.AddImpulseAtLocation(Crate, FVector(1e6, 0, 0), FVector(0, 0, 500)));
    EXPECT_FALSE(Scene.SetLinearVelocity(Crate, FVector(100, 0, 0)));
    RunFrames(Scene, 30);
    EXPECT_TRUE(Scene.GetMovedBodies().empty());
    EXPECT_EQ(Scene.GetBodyTransform(Crate).GetLocation(), FVector(0, 0, 500));

    // Once it simulates it falls; stopping again leaves it where it got to, at rest.
    ASSERT_TRUE(Scene.SetSimulatePhysics(Crate, true));
    // There is no floor in this test. Half a second of free fall covers about 122 cm, enough to
    // pass the 100 cm asked for below.
    RunFrames(Scene, 30);
    const FVector Fallen = Scene.GetBodyTransform(Crate).GetLocation();
    EXPECT_LT(Fallen.Z, 500 - 100);
    ASSERT_TRUE(Scene.SetSimulatePhysics(Crate, false));
    EXPECT_EQ(Scene.GetLinearVelocity(Crate), FVector::ZeroVector);
    RunFrames(Scene, 30);
    // Compared exactly: a body that no longer simulates must not drift at all, even by rounding.
    EXPECT_EQ(Scene.GetBodyTransform(Crate).GetLocation(), Fallen);
}

// The parameter is the teleport flag handed to SetBodyTransform: false moves the door, true
// teleports it.
class PhysicsSimulationPush : public PhysicsSimulation, public testing::WithParamInterface<bool>
{
};

// A body the game moves (a door, a lift) carries its motion into what it runs into; a teleport only puts it
// elsewhere, so what it lands in is merely pushed out.
TEST_P(PhysicsSimulationPush, MovedBodyPushesWithItsVelocityUnlessTeleported)
{
    const bool bTeleport = GetParam();
    FPhysicsScene Weightless(FPhysicsSceneSettings{.GravityZ = 0.0});
    FPhysicsBodyDesc Ball;
    Ball.Shape = FCollisionShape::MakeSphere(20);
    Ball.Transform = FTransform(FVector(100, 0, 0));
    Ball.Collision = ProfileSettings("PhysicsActor");
    Ball.bSimulatePhysics = true;
    const FPhysicsBodyHandle BallBody = Weightless.AddBody(Ball);
    FPhysicsBodyDesc Door;
    // The door is 10 cm thick on each side of its centre and starts at the origin. Its face meets
    // the ball's near side, at X = 80, when its centre reaches 70, in frame 14.
    Door.Shape = FCollisionShape::MakeBox(FVector(10, 100, 100));
    Door.Collision = ProfileSettings("BlockAll");
    const FPhysicsBodyHandle DoorBody = Weightless.AddBody(Door);
    for (int Frame = 1; Frame <= 40; ++Frame) // 5 cm a frame: 300 cm/s
    {
        // The door is placed before each step, so that the step sees this frame's move when it
        // solves the contact.
        Weightless.SetBodyTransform(DoorBody, FTransform(FVector(5.0 * Frame, 0, 0)), bTeleport);
        Weightless.Step(FrameTime);
    }
    const double Speed = Weightless.GetLinearVelocity(BallBody).X;
    const double BallX = Weightless.GetBodyTransform(BallBody).GetLocation().X;
    if (bTeleport)
    {
        EXPECT_NEAR(Speed, 0, 1);
        EXPECT_GT(BallX, 100); // pushed out of the door's way, without being sent off
    }
    else
    {
        // The ball takes on the door's speed, 5 cm a frame times 60 frames a second.
        EXPECT_NEAR(Speed, 300, 1);
        // After 40 frames the door's centre is at 200 and its face at 210, so a ball of radius 20
        // has its centre at 230 or beyond, less 1 cm of tolerance.
        EXPECT_GE(BallX, 200 + 10 + 20 - 1); // ahead of the door's face
    }
}

INSTANTIATE_TEST_SUITE_P(Moves, PhysicsSimulationPush, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& Info) { return Info.param ? "Teleport" : "Move"; });

TEST_F(PhysicsSimulation, BadSceneSettingsFallBackToTheDefaults)
{
    // The capture has to exist before the scene, whose constructor reports the zero time step.
    FLogCapture Log;
    FPhysicsScene Broken(FPhysicsSceneSettings{.GravityZ = -980.0, .FixedDeltaTime = 0.0});
    EXPECT_EQ(Log.Lines.size(), 1u);
    FPhysicsBodyDesc Desc;
    Desc.Shape = FCollisionShape::MakeSphere(10);
    Desc.Collision = ProfileSettings("PhysicsActor");
    Desc.bSimulatePhysics = true;
    const FPhysicsBodyHandle Ball = Broken.AddBody(Desc);
    Broken.Step(FrameTime);
    // The same speed as after one frame in a scene with default settings, so the zero step did not
    // stop time.
    EXPECT_NEAR(Broken.GetLinearVelocity(Ball).Z, -980 * FrameTime, 1e-6);
}

TEST_F(PhysicsSimulation, SimulatedBodiesPassThroughWhatTheyDoNotBlock)
{
    Add(FCollisionShape::MakeBox(FVector(5000, 5000, 50)), FVector(0, 0, -50), "OverlapAll");
    const FPhysicsBodyHandle Ball =
        Add(FCollisionShape::MakeSphere(50), FVector(0, 0, 100), "PhysicsActor", nullptr, true);
    RunFrames(Scene, 60);
    // A ball held by the box would rest at Z = 50. In one second of free fall it drops about 490
    // cm from 100, well below -300.
    EXPECT_LT(Scene.GetBodyTransform(Ball).GetLocation().Z, -300);
}

TEST_F(PhysicsSimulation, RemovingTheFloorWakesWhatRestsOnIt)
{
    const FPhysicsBodyHandle Floor = AddFloor();
    const FPhysicsBodyHandle Ball =
        Add(FCollisionShape::MakeSphere(50), FVector(0, 0, 50), "PhysicsActor", nullptr, true);
    RunFrames(Scene, 300); // long enough to fall asleep
    const double Rest = Scene.GetBodyTransform(Ball).GetLocation().Z;
    EXPECT_NEAR(Rest, 50, 0.5);
    // A sleeping body is not moved by the solver, so unless the removal wakes the ball it would
    // hang at its resting height and fail the check below. Awake, it falls about 122 cm in the 30
    // frames.
    Scene.RemoveBody(Floor);
    RunFrames(Scene, 30);
    EXPECT_LT(Scene.GetBodyTransform(Ball).GetLocation().Z, Rest - 50);
}

TEST_F(PhysicsSimulation, TheSameCallsGiveTheSameResults)
{
    // Builds the same pile in the given scene, runs it for two seconds and returns the final
    // transforms in the order the bodies were added. The scene must start empty, or the two runs
    // would differ from the outset.
    const auto Run = [this](FPhysicsScene& Target)
    {
        FPhysicsBodyDesc Floor;
        Floor.Shape = FCollisionShape::MakeBox(FVector(1000, 1000, 50));
        Floor.Transform = FTransform(FVector(0, 0, -50));
        Floor.Collision = ProfileSettings("BlockAll");
        Target.AddBody(Floor);
        std::vector<FPhysicsBodyHandle> Bodies;
        for (int Index = 0; Index < 12; ++Index)
        {
            FPhysicsBodyDesc Desc;
            Desc.Shape = Index % 2 ? FCollisionShape::MakeSphere(20) : FCollisionShape::MakeBox(FVector(15, 25, 10));
            // Each body starts 45 cm above the last and slightly aside, turned 10 degrees further,
            // so that they tumble onto one another and many contacts feed into the result.
            Desc.Transform = FTransform(FRotator(10 * Index, 0, 0), FVector(Index * 7.0, Index * 3.0, 60 + 45 * Index));
            Desc.Collision = ProfileSettings("PhysicsActor");
            Desc.bSimulatePhysics = true;
            Bodies.push_back(Target.AddBody(Desc));
        }
        // Body 3 is a sphere centred at (21, 9, 195), so this impulse acts off its centre and
        // spins it too.
        Target.AddImpulseAtLocation(Bodies[3], FVector(5000, 0, 0), FVector(0, 0, 200));
        RunFrames(Target, 120);
        std::vector<FTransform> Result;
        for (const FPhysicsBodyHandle Body : Bodies)
        {
            Result.push_back(Target.GetBodyTransform(Body));
        }
        return Result;
    };
    FPhysicsScene Other;
    const std::vector<FTransform> A = Run(Scene);
    const std::vector<FTransform> B = Run(Other);
    ASSERT_EQ(A.size(), B.size());
    for (size_t Index = 0; Index < A.size(); ++Index)
    {
        // The tolerance is zero: contacts magnify small differences, so the runs must agree
        // exactly and not just closely.
        EXPECT_TRUE(A[Index].Equals(B[Index], 0.0))
            << Index << ": " << A[Index].ToString() << " vs " << B[Index].ToString();
    }
}
} // namespace
