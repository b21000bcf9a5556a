#include "TableCaseName.h"
#include "engine/physics/PhysicsTestHelpers.h"

#include <gtest/gtest.h>
#include <iterator>

// The scene keeps what it built for the last rotation a query or a body was given. A query or a body's move must
// come out as in a scene that never saw the rotation before it, bit for bit.
namespace
{
const FCollisionShape Crate = FCollisionShape::MakeBox(FVector(30, 20, 40));

struct FRotationPair
{
    const char* Name;
    FRotator Before;
    FRotator Then;
};

const FRotationPair RotationPairs[] = {
    {"TurnedThenUpright", FRotator(0, 30, 0), FRotator::ZeroRotator},
    {"UprightThenTurned", FRotator::ZeroRotator, FRotator(0, 30, 0)},
    {"TurnedThenTurnedFurther", FRotator(0, 30, 0), FRotator(0, 60, 0)},
    {"TiltedThenTurned", FRotator(25, 0, 10), FRotator(0, 45, 0)},
    {"SameTwice", FRotator(0, 30, 0), FRotator(0, 30, 0)},
};

void ExpectSameHit(const FPhysicsHit& A, const FPhysicsHit& B)
{
    EXPECT_EQ(A.bBlockingHit, B.bBlockingHit);
    EXPECT_EQ(A.bStartPenetrating, B.bStartPenetrating);
    EXPECT_EQ(A.Time, B.Time);
    EXPECT_EQ(A.Distance, B.Distance);
    EXPECT_EQ(A.Location, B.Location);
    EXPECT_EQ(A.ImpactPoint, B.ImpactPoint);
    EXPECT_EQ(A.Normal, B.Normal);
    EXPECT_EQ(A.ImpactNormal, B.ImpactNormal);
    EXPECT_EQ(A.PenetrationDepth, B.PenetrationDepth);
}

// A wall whose face toward the origin is the plane X = 500, and a crate body standing clear of everything.
struct FRoom
{
    FRoom()
    {
        Wall = Add(FCollisionShape::MakeBox(FVector(50, 1000, 500)), FVector(550, 0, 0), FQuat::Identity);
        Body = Add(Crate, FVector(0, -600, 0), FQuat::Identity);
    }
    FPhysicsBodyHandle Add(const FCollisionShape& Shape, const FVector& Location, const FQuat& Rotation)
    {
        FPhysicsBodyDesc Desc;
        Desc.Shape = Shape;
        Desc.Transform = FTransform(Rotation, Location);
        Desc.Collision = ProfileSettings("BlockAll");
        return Scene.AddBody(Desc);
    }
    // The crate swept at the wall: the wall is the only body near, so the sweep casts on it alone.
    FPhysicsHit Sweep(const FRotator& Rotation)
    {
        const FCollisionSettings Pawn = ProfileSettings("Pawn");
        FPhysicsHit Hit;
        EXPECT_TRUE(Scene.SweepSingle(Crate, Rotation.Quaternion(), FVector(0, 0, 0), FVector(1000, 0, 0),
                                      Pawn.ObjectType, Pawn.Responses, FPhysicsQueryParams(), Hit));
        return Hit;
    }
    // The crate standing 466 cm along: 4 cm clear of the wall upright, through its face turned by 30 degrees.
    size_t Overlaps(const FRotator& Rotation)
    {
        const FCollisionSettings Pawn = ProfileSettings("Pawn");
        std::vector<FPhysicsOverlap> Found;
        Scene.OverlapMulti(Crate, FTransform(Rotation, FVector(466, 0, 0)), Pawn.ObjectType, Pawn.Responses,
                           FPhysicsQueryParams(), Found);
        return Found.size();
    }
    // The crate body turned and moved up to the wall, then swept into it.
    FPhysicsHit MoveBody(const FRotator& Rotation)
    {
        EXPECT_TRUE(Scene.SetBodyTransform(Body, FTransform(Rotation, FVector(0, 0, 0)), true));
        FPhysicsHit Hit;
        EXPECT_TRUE(Scene.SweepSingle(Body, FVector(0, 0, 0), FVector(1000, 0, 0), FPhysicsQueryParams(), Hit));
        return Hit;
    }

    FPhysicsScene Scene;
    FPhysicsBodyHandle Wall;
    FPhysicsBodyHandle Body;
};

class PhysicsRotationReuse : public testing::TestWithParam<TTableCase<RotationPairs>>
{
};

TEST_P(PhysicsRotationReuse, SweepAfterAnotherRotationIsAsInAFreshScene)
{
    FRoom Fresh;
    const FPhysicsHit Expected = Fresh.Sweep(RotationPairs[GetParam()].Then);
    FRoom Used;
    Used.Sweep(RotationPairs[GetParam()].Before);
    ExpectSameHit(Used.Sweep(RotationPairs[GetParam()].Then), Expected);
}

TEST_P(PhysicsRotationReuse, OverlapAfterAnotherRotationIsAsInAFreshScene)
{
    FRoom Fresh;
    const size_t Expected = Fresh.Overlaps(RotationPairs[GetParam()].Then);
    FRoom Used;
    Used.Sweep(RotationPairs[GetParam()].Before);
    Used.Overlaps(RotationPairs[GetParam()].Before);
    EXPECT_EQ(Used.Overlaps(RotationPairs[GetParam()].Then), Expected);
}

TEST_P(PhysicsRotationReuse, BodyMovedAfterAnotherRotationIsAsInAFreshScene)
{
    FRoom Fresh;
    const FPhysicsHit Expected = Fresh.MoveBody(RotationPairs[GetParam()].Then);
    const FTransform ExpectedTransform = Fresh.Scene.GetBodyTransform(Fresh.Body);
    FRoom Used;
    Used.MoveBody(RotationPairs[GetParam()].Before);
    ExpectSameHit(Used.MoveBody(RotationPairs[GetParam()].Then), Expected);
    EXPECT_EQ(Used.Scene.GetBodyTransform(Used.Body).GetRotation(), ExpectedTransform.GetRotation());
}

INSTANTIATE_TEST_SUITE_P(Table, PhysicsRotationReuse, testing::Range(0, int(std::size(RotationPairs))),
                         TableCaseName<RotationPairs>);

// The rotations chosen above do change what is found: else the cases could not tell a stale rotation.
TEST(PhysicsRotationReuseCases, TheRotationsFindDifferentHits)
{
    FRoom Room;
    EXPECT_NE(Room.Sweep(FRotator::ZeroRotator).Time, Room.Sweep(FRotator(0, 30, 0)).Time);
    EXPECT_NE(Room.Sweep(FRotator(0, 30, 0)).Time, Room.Sweep(FRotator(0, 60, 0)).Time);
    EXPECT_NE(Room.Sweep(FRotator(25, 0, 10)).Time, Room.Sweep(FRotator(0, 45, 0)).Time);
    EXPECT_NE(Room.Overlaps(FRotator::ZeroRotator), Room.Overlaps(FRotator(0, 30, 0)));
    EXPECT_NE(Room.MoveBody(FRotator::ZeroRotator).Time, Room.MoveBody(FRotator(0, 30, 0)).Time);
}
} // namespace
