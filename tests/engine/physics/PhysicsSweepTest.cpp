#include "engine/physics/PhysicsTestHelpers.h"

#include <gtest/gtest.h>

namespace
{
const FCollisionShape PlayerCapsule = FCollisionShape::MakeCapsule(34, 88);

class PhysicsSweep : public FPhysicsSceneTest
{
  protected:
    bool SweepAsPawn(const FCollisionShape& Shape, const FVector& Start, const FVector& End, FPhysicsHit& Hit)
    {
        const FCollisionSettings Pawn = ProfileSettings("Pawn");
        return Scene.SweepSingle(Shape, FQuat::Identity, Start, End, Pawn.ObjectType, Pawn.Responses, NoParams, Hit);
    }

    // A wall whose face toward the origin is the plane X = 500.
    FPhysicsBodyHandle AddWall(const char* Profile = "BlockAll")
    {
        return Add(FCollisionShape::MakeBox(FVector(50, 1000, 500)), FVector(550, 0, 0), Profile, &Tags[1]);
    }
};

class PhysicsSweepOverFloor : public PhysicsSweep, public testing::WithParamInterface<double>
{
};

// Walking keeps the capsule a small gap above the floor; moving along it must not be stopped by it.
TEST_P(PhysicsSweepOverFloor, CapsuleMovesAlongTheFloorUnblocked)
{
    AddFloor(&Tags[0]);
    const double Gap = GetParam();
    const FVector Start(0, 0, 88 + Gap);
    FPhysicsHit Hit;
    for (const FVector& Move : {FVector(1000, 0, 0), FVector(300, -400, 0), FVector(-1, 0, 0)})
    {
        EXPECT_FALSE(SweepAsPawn(PlayerCapsule, Start, Start + Move, Hit))
            << "gap " << Gap << " move " << Move.ToString();
        EXPECT_EQ(Hit.Time, 1.0);
    }
    // Moving down it lands, pulled back from the contact, but never behind its start.
    ASSERT_TRUE(SweepAsPawn(PlayerCapsule, Start, Start - FVector(0, 0, 50), Hit));
    EXPECT_NEAR(Hit.Location.Z, 88 + FMath::Min(Gap, FPhysicsScene::SweepPullBackDistance), 0.01);
    EXPECT_FALSE(Hit.bStartPenetrating);
    EXPECT_EQ(Hit.UserData, &Tags[0]);
}

INSTANTIATE_TEST_SUITE_P(Gaps, PhysicsSweepOverFloor,
                         testing::Values(2.15, FPhysicsScene::SweepPullBackDistance, 0.02));

TEST_F(PhysicsSweep, CapsuleStopsAtTheWall)
{
    AddWall();
    FPhysicsHit Hit;
    const FVector Start(0, 0, 100);
    ASSERT_TRUE(SweepAsPawn(PlayerCapsule, Start, FVector(1000, 0, 100), Hit));
    const double StopX = 500 - 34 - FPhysicsScene::SweepPullBackDistance;
    EXPECT_TRUE(Hit.bBlockingHit);
    EXPECT_FALSE(Hit.bStartPenetrating);
    EXPECT_NEAR(Hit.Time, StopX / 1000, 1e-5);
    EXPECT_NEAR(Hit.Distance, StopX, 0.01);
    EXPECT_TRUE(VectorsNear(Hit.Location, FVector(StopX, 0, 100), 0.01));
    EXPECT_NEAR(Hit.ImpactPoint.X, 500, 0.01);
    EXPECT_TRUE(VectorsNear(Hit.Normal, FVector(-1, 0, 0), 1e-4));
    EXPECT_TRUE(VectorsNear(Hit.ImpactNormal, FVector(-1, 0, 0), 1e-4));
    EXPECT_EQ(Hit.TraceStart, Start);
    EXPECT_EQ(Hit.UserData, &Tags[1]);

    // A following sweep from where it stopped starts clear of the wall and is blocked at once.
    FPhysicsHit Next;
    ASSERT_TRUE(SweepAsPawn(PlayerCapsule, Hit.Location, Hit.Location + FVector(100, 0, 0), Next));
    EXPECT_FALSE(Next.bStartPenetrating);
    EXPECT_NEAR(Next.Time, 0.0, 1e-6);
    // Sliding along the wall (the move projected on its plane) is free.
    EXPECT_FALSE(SweepAsPawn(PlayerCapsule, Hit.Location, Hit.Location + FVector(0, 300, 0), Next));
}

TEST_F(PhysicsSweep, SlantedMoveGetsTheWallNormalToSlideAlong)
{
    AddWall();
    FPhysicsHit Hit;
    ASSERT_TRUE(SweepAsPawn(PlayerCapsule, FVector(0, 0, 100), FVector(1000, 1000, 100), Hit));
    EXPECT_TRUE(VectorsNear(Hit.Normal, FVector(-1, 0, 0), 1e-4));
    EXPECT_NEAR(Hit.Location.X, 500 - 34 - FPhysicsScene::SweepPullBackDistance / std::sqrt(2.0), 0.01);
    EXPECT_NEAR(Hit.Location.Y, Hit.Location.X, 1e-6);
}

TEST_F(PhysicsSweep, StartingInsideReportsPenetrationOutOfTheBody)
{
    AddWall();
    FPhysicsHit Hit;
    const FVector Start(500 - 34 + 10, 0, 100); // 10 cm into the wall
    ASSERT_TRUE(SweepAsPawn(PlayerCapsule, Start, Start + FVector(0, 200, 0), Hit));
    EXPECT_TRUE(Hit.bBlockingHit);
    EXPECT_TRUE(Hit.bStartPenetrating);
    EXPECT_EQ(Hit.Time, 0.0);
    EXPECT_EQ(Hit.Location, Start);
    EXPECT_TRUE(VectorsNear(Hit.Normal, FVector(-1, 0, 0), 1e-4));
    EXPECT_NEAR(Hit.PenetrationDepth, 10, 0.01);
    EXPECT_EQ(Hit.UserData, &Tags[1]);

    // A zero-length sweep is a penetration test.
    ASSERT_TRUE(SweepAsPawn(PlayerCapsule, Start, Start, Hit));
    EXPECT_TRUE(Hit.bStartPenetrating);
    EXPECT_FALSE(SweepAsPawn(PlayerCapsule, FVector(0, 0, 100), FVector(0, 0, 100), Hit));
}

TEST_F(PhysicsSweep, DeepestOfSeveralPenetratedBodiesIsReported)
{
    AddFloor(&Tags[0]);
    AddWall();
    FPhysicsHit Hit;
    const FVector Start(500 - 34 + 20, 0, 88 - 5); // 20 cm into the wall, 5 cm into the floor
    ASSERT_TRUE(SweepAsPawn(PlayerCapsule, Start, Start + FVector(-100, 0, 0), Hit));
    EXPECT_TRUE(Hit.bStartPenetrating);
    EXPECT_EQ(Hit.UserData, &Tags[1]);
    EXPECT_NEAR(Hit.PenetrationDepth, 20, 0.01);
}

struct FMutualSweepCase
{
    const char* Obstacle;
    const char* Mover;
    bool bBlocked;
};

void PrintTo(const FMutualSweepCase& Case, std::ostream* Out)
{
    *Out << Case.Mover << " into " << Case.Obstacle;
}

class PhysicsSweepMutual : public PhysicsSweep, public testing::WithParamInterface<FMutualSweepCase>
{
};

TEST_P(PhysicsSweepMutual, BlocksOnlyWhenEachBlocksTheOther)
{
    const FMutualSweepCase& Case = GetParam();
    AddWall(Case.Obstacle);
    const FCollisionSettings Mover = ProfileSettings(Case.Mover);
    FPhysicsHit Hit;
    EXPECT_EQ(Scene.SweepSingle(FCollisionShape::MakeSphere(20), FQuat::Identity, FVector(0, 0, 0), FVector(1000, 0, 0),
                                Mover.ObjectType, Mover.Responses, NoParams, Hit),
              Case.bBlocked);
    EXPECT_EQ(Hit.bBlockingHit, Case.bBlocked);
}

INSTANTIATE_TEST_SUITE_P(
    Profiles, PhysicsSweepMutual,
    testing::Values(FMutualSweepCase{"BlockAll", "Pawn", true}, FMutualSweepCase{"Pawn", "PhysicsActor", true},
                    FMutualSweepCase{"OverlapAll", "Pawn", false}, FMutualSweepCase{"BlockAll", "Trigger", false},
                    FMutualSweepCase{"CharacterMesh", "Pawn", false}, FMutualSweepCase{"NoCollision", "Pawn", false}));

TEST_F(PhysicsSweep, BodySweepUsesItsOwnSettingsAndNeverHitsItself)
{
    AddWall();
    const FPhysicsBodyHandle Player = Add(PlayerCapsule, FVector(0, 0, 100), "Pawn", &Tags[0]);
    FPhysicsHit Hit;
    ASSERT_TRUE(Scene.SweepSingle(Player, FVector(0, 0, 100), FVector(1000, 0, 100), NoParams, Hit));
    EXPECT_FALSE(Hit.bStartPenetrating);
    EXPECT_EQ(Hit.UserData, &Tags[1]);
    EXPECT_NEAR(Hit.Location.X, 500 - 34 - FPhysicsScene::SweepPullBackDistance, 0.01);

    // An ignored wall lets it through; a body without query collision sweeps through everything.
    void* const Ignored[] = {&Tags[1]};
    FPhysicsQueryParams Params;
    Params.IgnoredUserData = Ignored;
    EXPECT_FALSE(Scene.SweepSingle(Player, FVector(0, 0, 100), FVector(1000, 0, 100), Params, Hit));
    FCollisionSettings NoQuery = ProfileSettings("Pawn");
    NoQuery.CollisionEnabled = ECollisionEnabled::PhysicsOnly;
    Scene.SetBodyCollision(Player, NoQuery);
    EXPECT_FALSE(Scene.SweepSingle(Player, FVector(0, 0, 100), FVector(1000, 0, 100), NoParams, Hit));
}

TEST_F(PhysicsSweep, TurnedCapsuleSweepsOnItsSide)
{
    AddWall();
    const FQuat Lying(FVector::RightVector, UE_HALF_PI); // its long axis now along X
    const FCollisionSettings Pawn = ProfileSettings("Pawn");
    FPhysicsHit Hit;
    ASSERT_TRUE(Scene.SweepSingle(PlayerCapsule, Lying, FVector(0, 0, 100), FVector(1000, 0, 100), Pawn.ObjectType,
                                  Pawn.Responses, NoParams, Hit));
    EXPECT_NEAR(Hit.Location.X, 500 - 88 - FPhysicsScene::SweepPullBackDistance, 0.01);
}

// Landing on a ledge: the sphere meets the box's edge, so the direction to push away leans, while the surface it
// came down on is the top face.
TEST_F(PhysicsSweep, EdgeHitLeansNormalButKeepsTheFaceAsImpactNormal)
{
    Add(FCollisionShape::MakeBox(FVector(500, 500, 50)), FVector(0, 0, -50), "BlockAll"); // top Z = 0, edge X = 500
    const FCollisionSettings Pawn = ProfileSettings("Pawn");
    FPhysicsHit Hit;
    ASSERT_TRUE(Scene.SweepSingle(FCollisionShape::MakeSphere(50), FQuat::Identity, FVector(530, 0, 200),
                                  FVector(530, 0, -200), Pawn.ObjectType, Pawn.Responses, NoParams, Hit));
    // Centre stops where it is 50 from the edge point (500, 0, 0): Z = sqrt(50^2 - 30^2) = 40, give or take the
    // 0.04 cm by which Bullet rounds a box's edges.
    EXPECT_NEAR(Hit.Location.Z, 40 + FPhysicsScene::SweepPullBackDistance, 0.05);
    EXPECT_TRUE(VectorsNear(Hit.Normal, FVector(0.6, 0, 0.8), 1e-3));
    EXPECT_TRUE(VectorsNear(Hit.ImpactPoint, FVector(500, 0, 0), 0.05));
    EXPECT_TRUE(VectorsNear(Hit.ImpactNormal, FVector(0, 0, 1), 1e-3));
}
} // namespace
