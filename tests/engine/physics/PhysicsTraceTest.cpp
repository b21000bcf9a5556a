/*
 * Casts rays through small scenes and checks which body, if any, stops them and what the hit
 * record then holds. Each test fills the fixture's own scene, traces along the X or Z axis so that
 * the expected numbers follow from simple subtraction, and recognises the struck body by the
 * address of a Tags element. Two parameterised suites repeat one arrangement over a table of
 * profiles and channels and over a list of shapes. The test framework builds a new fixture for
 * each test, so no bodies carry over.
 */
#include "engine/physics/PhysicsTestHelpers.h"

#include <gtest/gtest.h>

namespace
{
constexpr double Tolerance = 0.02; // cm: Bullet's ray casts converge to well within this

class PhysicsTrace : public FPhysicsSceneTest
{
};

TEST_F(PhysicsTrace, ReportsTheBlockingHitOnABox)
{
    // MakeBox takes half extents, so the near face is at X = 500 - 50 = 450, which is 0.45 of the
    // 1000 cm trace.
    Add(FCollisionShape::MakeBox(FVector(50)), FVector(500, 0, 0), "BlockAll", &Tags[0]);
    FPhysicsHit Hit;
    ASSERT_TRUE(Scene.LineTraceSingleByChannel(FVector(0, 0, 0), FVector(1000, 0, 0), ECC_Visibility, NoParams, Hit));
    EXPECT_TRUE(Hit.bBlockingHit);
    EXPECT_FALSE(Hit.bStartPenetrating);
    // Time is a fraction of the trace, so the tolerance in cm is divided by the trace's length:
    // 0.02 / 1000 = 0.00002.
    EXPECT_NEAR(Hit.Time, 0.45, Tolerance / 1000);
    EXPECT_NEAR(Hit.Distance, 450, Tolerance);
    EXPECT_TRUE(VectorsNear(Hit.Location, FVector(450, 0, 0), Tolerance));
    // Compares two results of the same cast, so the cast's own error cancels out and the bound can
    // be far tighter than Tolerance.
    EXPECT_TRUE(VectorsNear(Hit.ImpactPoint, Hit.Location, 1e-9));
    EXPECT_TRUE(VectorsNear(Hit.Normal, FVector(-1, 0, 0), 1e-6));
    EXPECT_TRUE(VectorsNear(Hit.ImpactNormal, FVector(-1, 0, 0), 1e-6));
    EXPECT_EQ(Hit.TraceStart, FVector(0, 0, 0));
    EXPECT_EQ(Hit.TraceEnd, FVector(1000, 0, 0));
    EXPECT_EQ(Hit.UserData, &Tags[0]);
}

TEST_F(PhysicsTrace, WithoutAHitLeavesTimeOneAndLocationAtTheEnd)
{
    // The box spans Y = 250 to 350, so a ray along Y = 0 passes well clear of it.
    Add(FCollisionShape::MakeBox(FVector(50)), FVector(500, 300, 0), "BlockAll");
    FPhysicsHit Hit;
    Hit.bBlockingHit = true; // stale values from an earlier query are cleared
    EXPECT_FALSE(Scene.LineTraceSingleByChannel(FVector(0, 0, 0), FVector(1000, 0, 0), ECC_Visibility, NoParams, Hit));
    EXPECT_FALSE(Hit.bBlockingHit);
    // Compared exactly: a miss has to give 1 and the end point themselves, not values near them.
    EXPECT_EQ(Hit.Time, 1.0);
    EXPECT_EQ(Hit.Location, FVector(1000, 0, 0));
    EXPECT_EQ(Hit.TraceEnd, FVector(1000, 0, 0));
    EXPECT_EQ(Hit.UserData, nullptr);
}

struct FChannelCase
{
    const char* Profile;
    ECollisionChannel Channel;
    bool bHits;
};

// Has to stay in the namespace of FChannelCase, where GoogleTest finds it by argument-dependent
// lookup; otherwise a failing case would be printed as raw bytes.
void PrintTo(const FChannelCase& Case, std::ostream* Out)
{
    *Out << Case.Profile << " on " << FCollisionProfileTable().GetChannelName(Case.Channel).ToString();
}

class PhysicsTraceChannel : public FPhysicsSceneTest, public testing::WithParamInterface<FChannelCase>
{
};

TEST_P(PhysicsTraceChannel, HitsOnlyBodiesThatBlockTheChannel)
{
    const FChannelCase& Case = GetParam();
    // The ray passes through the capsule's middle, so a miss can come only from the collision
    // settings, not from the geometry.
    Add(FCollisionShape::MakeCapsule(34, 88), FVector(500, 0, 0), Case.Profile, &Tags[0]);
    FPhysicsHit Hit;
    EXPECT_EQ(Scene.LineTraceSingleByChannel(FVector(0, 0, 0), FVector(1000, 0, 0), Case.Channel, NoParams, Hit),
              Case.bHits);
    EXPECT_EQ(Hit.UserData, Case.bHits ? &Tags[0] : nullptr);
}

// Pawn is listed on two channels with opposite results, so the outcome has to depend on the
// channel and not on the profile alone.
INSTANTIATE_TEST_SUITE_P(
    Profiles, PhysicsTraceChannel,
    testing::Values(FChannelCase{"BlockAll", ECC_Visibility, true}, FChannelCase{"BlockAllDynamic", ECC_Camera, true},
                    // The player's own capsule does not stop its view trace.
                    FChannelCase{"Pawn", ECC_Visibility, false}, FChannelCase{"Pawn", ECC_Camera, true},
                    // Overlapping a channel does not stop a trace on it.
                    FChannelCase{"OverlapAll", ECC_Visibility, false}, FChannelCase{"Trigger", ECC_WorldStatic, false},
                    FChannelCase{"NoCollision", ECC_Visibility, false}));

TEST_F(PhysicsTrace, PhysicsOnlyBodiesAreNotSeenByTraces)
{
    // Filled in by hand because Add takes its collision settings from a named profile; here only
    // CollisionEnabled departs from the defaults.
    FPhysicsBodyDesc Desc;
    Desc.Shape = FCollisionShape::MakeSphere(50);
    Desc.Transform = FTransform(FVector(500, 0, 0));
    Desc.Collision.CollisionEnabled = ECollisionEnabled::PhysicsOnly;
    Scene.AddBody(Desc);
    FPhysicsHit Hit;
    EXPECT_FALSE(Scene.LineTraceSingleByChannel(FVector(0, 0, 0), FVector(1000, 0, 0), ECC_Visibility, NoParams, Hit));
}

TEST_F(PhysicsTrace, FindsTheNearestOfSeveralAndSkipsIgnoredOnes)
{
    // The nearest body is added between the other two, so returning the first or the last one
    // added would fail. Its front is at 300 - 20 = 280.
    Add(FCollisionShape::MakeBox(FVector(10)), FVector(800, 0, 0), "BlockAll", &Tags[0]);
    Add(FCollisionShape::MakeSphere(20), FVector(300, 0, 0), "BlockAll", &Tags[1]);
    Add(FCollisionShape::MakeBox(FVector(10)), FVector(600, 0, 0), "BlockAll", &Tags[2]);
    FPhysicsHit Hit;
    ASSERT_TRUE(Scene.LineTraceSingleByChannel(FVector(0, 0, 0), FVector(1000, 0, 0), ECC_Visibility, NoParams, Hit));
    EXPECT_EQ(Hit.UserData, &Tags[1]);
    EXPECT_NEAR(Hit.Distance, 280, Tolerance);

    // All three bodies have a tag, so the null entry matches none of them. With the sphere
    // ignored, the next surface is at 600 - 10 = 590, and the reused Hit has to be overwritten.
    void* const Ignored[] = {&Tags[1], nullptr};
    FPhysicsQueryParams Params;
    Params.IgnoredUserData = Ignored;
    ASSERT_TRUE(Scene.LineTraceSingleByChannel(FVector(0, 0, 0), FVector(1000, 0, 0), ECC_Visibility, Params, Hit));
    EXPECT_EQ(Hit.UserData, &Tags[2]);
    EXPECT_NEAR(Hit.Distance, 590, Tolerance);
}

class PhysicsTraceFromInside : public FPhysicsSceneTest, public testing::WithParamInterface<FCollisionShape>
{
};

// A ray that starts inside a shape passes out of it and goes on to what lies beyond.
TEST_P(PhysicsTraceFromInside, DoesNotHitTheShapeItStartsIn)
{
    // Off centre, so the ray starts about 11 cm from the shape's middle: inside each shape listed
    // below, whose smallest half extent is 20.
    Add(GetParam(), FVector(10, 5, 0), "BlockAll", &Tags[0]);
    Add(FCollisionShape::MakeBox(FVector(50)), FVector(500, 0, 0), "BlockAll", &Tags[1]);
    FPhysicsHit Hit;
    ASSERT_TRUE(Scene.LineTraceSingleByChannel(FVector(0, 0, 0), FVector(1000, 0, 0), ECC_Visibility, NoParams, Hit));
    EXPECT_EQ(Hit.UserData, &Tags[1]);
    EXPECT_NEAR(Hit.Distance, 450, Tolerance);
    EXPECT_FALSE(Hit.bStartPenetrating);
}

INSTANTIATE_TEST_SUITE_P(Shapes, PhysicsTraceFromInside,
                         testing::Values(FCollisionShape::MakeSphere(40), FCollisionShape::MakeCapsule(34, 88),
                                         FCollisionShape::MakeBox(FVector(40, 30, 20))));

TEST_F(PhysicsTrace, SeesABoxTurnedByItsRotation)
{
    // Long along X unturned; a quarter turn about Z presents its thin side to a trace along X.
    const FQuat QuarterTurn(FVector::UpVector, UE_HALF_PI);
    // The handle is kept so that the same body can be turned again below. Without the rotation the
    // hit would be at X = -100 instead of -10.
    const FPhysicsBodyHandle Box =
        Add(FCollisionShape::MakeBox(FVector(100, 10, 50)), FVector(0, 0, 0), "BlockAll", nullptr, false, QuarterTurn);
    FPhysicsHit Hit;
    ASSERT_TRUE(Scene.LineTraceSingleByChannel(FVector(-500, 0, 0), FVector(500, 0, 0), ECC_Visibility, NoParams, Hit));
    EXPECT_TRUE(VectorsNear(Hit.Location, FVector(-10, 0, 0), Tolerance));
    // Turned by an eighth, the trace meets the thin half-extent's face at a slant: 10 * sqrt(2) from the centre.
    const FQuat EighthTurn(FVector::UpVector, UE_PI / 4);
    // No simulation step runs before the next trace, so the new rotation has to be visible to
    // queries at once.
    Scene.SetBodyTransform(Box, FTransform(EighthTurn, FVector(0, 0, 0)));
    ASSERT_TRUE(Scene.LineTraceSingleByChannel(FVector(-500, 0, 0), FVector(500, 0, 0), ECC_Visibility, NoParams, Hit));
    EXPECT_TRUE(VectorsNear(Hit.Location, FVector(-10 * std::sqrt(2.0), 0, 0), Tolerance));
}

TEST_F(PhysicsTrace, ShortCapsuleIsASphereOfItsRadius)
{
    // The half height of 20 is less than the radius of 50. The radius wins, which puts the top at
    // Z = 50 and not at 20.
    Add(FCollisionShape::MakeCapsule(50, 20), FVector(0, 0, 0), "BlockAll");
    FPhysicsHit Hit;
    ASSERT_TRUE(Scene.LineTraceSingleByChannel(FVector(0, 0, 500), FVector(0, 0, -500), ECC_Visibility, NoParams, Hit));
    EXPECT_TRUE(VectorsNear(Hit.Location, FVector(0, 0, 50), Tolerance));
    EXPECT_TRUE(VectorsNear(Hit.Normal, FVector(0, 0, 1), 1e-4));
}

TEST_F(PhysicsTrace, ZeroLengthTraceFindsNothing)
{
    // The trace's single point lies 50 cm outside the face at X = -50, and start and end coincide,
    // so there is no direction to cast along.
    Add(FCollisionShape::MakeBox(FVector(50)), FVector(0, 0, 0), "BlockAll");
    FPhysicsHit Hit;
    EXPECT_FALSE(
        Scene.LineTraceSingleByChannel(FVector(-100, 0, 0), FVector(-100, 0, 0), ECC_Visibility, NoParams, Hit));
}
} // namespace
