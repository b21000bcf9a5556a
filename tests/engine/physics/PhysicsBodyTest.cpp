/*
 * Tests the life of a body in the physics scene: adding, changing and removing it, and what the
 * scene does with handles and numbers it cannot use. Bad input is expected to be refused by a
 * return value, to leave the body as it was and to be logged once per kind. Downward traces serve
 * throughout to see whether a body is really in the world, so the bodies looked for must block the
 * visibility channel.
 */
#include "engine/physics/PhysicsTestHelpers.h"

#include <gtest/gtest.h>
#include <limits>

namespace
{
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

class PhysicsBody : public FPhysicsSceneTest
{
  protected:
    // Traces straight down through Location, from 1000 above to 1000 below. It returns true only
    // if something there blocks visibility, and the hit is then the top surface.
    bool TraceDownAt(const FVector& Location, FPhysicsHit& Hit)
    {
        return Scene.LineTraceSingleByChannel(Location + FVector(0, 0, 1000), Location - FVector(0, 0, 1000),
                                              ECC_Visibility, NoParams, Hit);
    }
};

TEST_F(PhysicsBody, RemovedHandleReadsInvalidEvenWhenItsSlotIsReused)
{
    const FPhysicsBodyHandle First = Add(FCollisionShape::MakeSphere(50), FVector(0, 0, 0), "BlockAll", &Tags[0]);
    ASSERT_TRUE(Scene.IsValid(First));
    EXPECT_EQ(Scene.GetNumBodies(), 1);
    EXPECT_TRUE(Scene.RemoveBody(First));
    EXPECT_FALSE(Scene.IsValid(First));
    EXPECT_EQ(Scene.GetNumBodies(), 0);
    FPhysicsHit Hit;
    EXPECT_FALSE(TraceDownAt(FVector(0, 0, 0), Hit)); // gone from the world too

    const FPhysicsBodyHandle Second = Add(FCollisionShape::MakeSphere(50), FVector(300, 0, 0), "BlockAll", &Tags[1]);
    // The slot is given out again, so the index alone cannot tell the bodies apart. The handles
    // must differ in something else for First to stay invalid.
    EXPECT_EQ(Second.Index, First.Index);
    EXPECT_FALSE(Scene.IsValid(First));
    EXPECT_TRUE(Scene.IsValid(Second));
    FLogCapture Log;
    EXPECT_FALSE(Scene.RemoveBody(First));
    EXPECT_FALSE(Scene.SetBodyTransform(First, FTransform(FVector(0, 0, 0))));
    EXPECT_EQ(Scene.GetBodyUserData(First), nullptr);
    // Three calls were made with the stale handle, yet they share a single line.
    EXPECT_EQ(Log.Lines.size(), 1u); // the stale handle is reported once
    // The stale handle moved nothing: the new body is where it was put.
    EXPECT_EQ(Scene.GetBodyTransform(Second).GetLocation(), FVector(300, 0, 0));
    EXPECT_FALSE(Scene.IsValid(FPhysicsBodyHandle()));
}

class PhysicsDegenerateShape : public PhysicsBody, public testing::WithParamInterface<FCollisionShape>
{
};

TEST_P(PhysicsDegenerateShape, IsRefusedAndLoggedOnceWithoutCrashing)
{
    const FCollisionShape& Shape = GetParam();
    EXPECT_FALSE(Shape.IsValid());
    FLogCapture Log;
    // Simulation is asked for, so that its absence below comes from the missing shape and not from
    // the request.
    const FPhysicsBodyHandle Body = Add(Shape, FVector(0, 0, 0), "BlockAll", &Tags[0], true);
    // A second body with the same bad shape must not add another line.
    Add(Shape, FVector(0, 0, 0), "BlockAll", &Tags[1]);
    EXPECT_EQ(Log.Lines.size(), 1u);

    // The body exists without a shape: nothing sees it and it does not simulate.
    ASSERT_TRUE(Scene.IsValid(Body));
    EXPECT_EQ(Scene.GetBodyShape(Body).ShapeType, ECollisionShape::None);
    EXPECT_FALSE(Scene.IsSimulating(Body));
    EXPECT_EQ(Scene.GetBodyMass(Body), 0.0);
    FPhysicsHit Hit;
    EXPECT_FALSE(TraceDownAt(FVector(0, 0, 0), Hit));
    // With no shape there is nothing to simulate, so even a valid step reports no movement.
    Scene.Step(1.0 / 60);
    EXPECT_TRUE(Scene.GetMovedBodies().empty());

    // Queries with the shape find nothing, even inside a wall.
    Add(FCollisionShape::MakeBox(FVector(100)), FVector(0, 0, 0), "BlockAll");
    const FCollisionSettings Pawn = ProfileSettings("Pawn");
    // The wall reaches from -100 to 100, so the sweep starts inside it at -50 and ends outside. A
    // usable shape would have to find it.
    EXPECT_FALSE(Scene.SweepSingle(Shape, FQuat::Identity, FVector(-50, 0, 0), FVector(500, 0, 0), Pawn.ObjectType,
                                   Pawn.Responses, NoParams, Hit));
    std::vector<FPhysicsOverlap> Overlaps;
    EXPECT_FALSE(Scene.OverlapMulti(Shape, FTransform(), Pawn.ObjectType, Pawn.Responses, NoParams, Overlaps));
    EXPECT_TRUE(Overlaps.empty());

    // A valid shape later gives it collision.
    EXPECT_TRUE(Scene.SetBodyShape(Body, FCollisionShape::MakeSphere(10)));
    // The request made when the body was added is remembered, and simulation starts without being
    // asked for again.
    EXPECT_TRUE(Scene.IsSimulating(Body));
}

// Each shape has a zero, negative, NaN or infinite dimension, and the last is left as constructed.
// One bad dimension is enough, as in the box that is flat along Y.
INSTANTIATE_TEST_SUITE_P(Shapes, PhysicsDegenerateShape,
                         testing::Values(FCollisionShape::MakeSphere(0), FCollisionShape::MakeSphere(-5),
                                         FCollisionShape::MakeSphere(NaN), FCollisionShape::MakeCapsule(0, 88),
                                         FCollisionShape::MakeCapsule(34, 0), FCollisionShape::MakeCapsule(34, -88),
                                         FCollisionShape::MakeCapsule(Inf, 88),
                                         FCollisionShape::MakeBox(FVector(50, 0, 50)),
                                         FCollisionShape::MakeBox(FVector(50, NaN, 50)), FCollisionShape()));

TEST_F(PhysicsBody, NonFiniteInputsAreRefusedAndLeaveTheBodyAsItWas)
{
    const FPhysicsBodyHandle Ball =
        Add(FCollisionShape::MakeSphere(20), FVector(0, 0, 500), "PhysicsActor", &Tags[0], true);
    const FPhysicsBodyHandle Crate = Add(FCollisionShape::MakeBox(FVector(20)), FVector(0, 300, 0), "BlockAll");
    Scene.SetLinearVelocity(Ball, FVector(10, 0, 0));
    FLogCapture Log;

    EXPECT_FALSE(Scene.SetBodyTransform(Crate, FTransform(FVector(NaN, 0, 0))));
    // The location is finite here, so the rotation has to be checked on its own.
    EXPECT_FALSE(Scene.SetBodyTransform(Crate, FTransform(FQuat(0, 0, Inf, 1), FVector(0, 0, 0))));
    EXPECT_EQ(Scene.GetBodyTransform(Crate).GetLocation(), FVector(0, 300, 0));
    EXPECT_FALSE(Scene.AddImpulse(Ball, FVector(0, NaN, 0)));
    EXPECT_FALSE(Scene.AddImpulseAtLocation(Ball, FVector(1, 0, 0), FVector(Inf, 0, 0)));
    EXPECT_FALSE(Scene.SetLinearVelocity(Ball, FVector(0, 0, -Inf)));
    // The velocity set at the start also shows that neither impulse was applied.
    EXPECT_EQ(Scene.GetLinearVelocity(Ball), FVector(10, 0, 0));
    FPhysicsHit Hit;
    EXPECT_FALSE(
        Scene.LineTraceSingleByChannel(FVector(0, 300, 500), FVector(0, 300, NaN), ECC_Visibility, NoParams, Hit));
    EXPECT_FALSE(Scene.SweepSingle(Crate, FVector(0, 300, 0), FVector(NaN, 0, 0), NoParams, Hit));
    FPhysicsBodyDesc FarAway;
    FarAway.Shape = FCollisionShape::MakeSphere(1);
    FarAway.Transform = FTransform(FVector(Inf, 0, 0));
    // Unlike a bad shape, which still gives a body, a bad transform gives no body at all and an
    // unset handle.
    EXPECT_FALSE(Scene.AddBody(FarAway).IsSet());

    // A bad time step or none does nothing.
    for (const double DeltaSeconds : {NaN, Inf, 0.0, -1.0 / 60})
    {
        Scene.Step(DeltaSeconds);
        EXPECT_TRUE(Scene.GetMovedBodies().empty());
    }
    // Ball is simulating but no step was accepted, so it has not begun to fall.
    EXPECT_EQ(Scene.GetBodyTransform(Ball).GetLocation(), FVector(0, 0, 500));
    EXPECT_FALSE(Scene.GetBodyTransform(Ball).ContainsNaN());
    // Each kind of refusal once, and no more when repeated.
    const size_t Lines = Log.Lines.size();
    // This is only a lower bound. The actual count serves as the baseline for the repeated calls
    // below, which must add nothing.
    EXPECT_GE(Lines, 7u);
    Scene.SetBodyTransform(Crate, FTransform(FVector(NaN, 0, 0)));
    Scene.Step(NaN);
    EXPECT_EQ(Log.Lines.size(), Lines);
}

TEST_F(PhysicsBody, MassComesFromTheVolumeUnlessGiven)
{
    const FPhysicsBodyHandle Ball =
        Add(FCollisionShape::MakeSphere(10), FVector(0, 0, 0), "PhysicsActor", nullptr, true);
    // The volume is 4/3 pi r cubed. The radius of 10 gives the factor 1000, about 4189 cubic units
    // before the density is applied.
    EXPECT_NEAR(Scene.GetBodyMass(Ball), 4.0 / 3.0 * UE_PI * 1000 * FPhysicsScene::DefaultDensity, 1e-9);
    FPhysicsBodyDesc Desc;
    Desc.Shape = FCollisionShape::MakeBox(FVector(50));
    Desc.Mass = 20;
    Desc.bSimulatePhysics = true;
    // The box has sides of 100 and a volume of 1,000,000, but the mass given in the description
    // takes precedence.
    EXPECT_EQ(Scene.GetBodyMass(Scene.AddBody(Desc)), 20.0);
}

TEST_F(PhysicsBody, SettingsCanBeChangedAfterAdding)
{
    const FPhysicsBodyHandle Body = Add(FCollisionShape::MakeSphere(50), FVector(0, 0, 0), "BlockAll", &Tags[0]);
    FPhysicsHit Hit;
    ASSERT_TRUE(TraceDownAt(FVector(0, 0, 0), Hit));
    EXPECT_NEAR(Hit.Location.Z, 50, 0.02);

    EXPECT_TRUE(Scene.SetBodyShape(Body, FCollisionShape::MakeBox(FVector(10, 10, 80))));
    ASSERT_TRUE(TraceDownAt(FVector(0, 0, 0), Hit));
    // Box sizes are half extents, so the top lies at 80, where the sphere's was at 50. The trace
    // sees the new shape at once, without a step.
    EXPECT_NEAR(Hit.Location.Z, 80, 0.02);

    EXPECT_TRUE(Scene.SetBodyTransform(Body, FTransform(FVector(200, 0, 0))));
    // The box is only 10 wide to each side, so once moved to X = 200 it is clear of the line at X
    // = 0.
    EXPECT_FALSE(TraceDownAt(FVector(0, 0, 0), Hit));
    ASSERT_TRUE(TraceDownAt(FVector(200, 0, 0), Hit));

    EXPECT_TRUE(Scene.SetBodyCollision(Body, ProfileSettings("Pawn")));
    EXPECT_EQ(Scene.GetBodyCollision(Body), ProfileSettings("Pawn"));
    EXPECT_FALSE(TraceDownAt(FVector(200, 0, 0), Hit)); // pawns ignore visibility
}
} // namespace
