#include "TableCaseName.h"
#include "engine/physics/PhysicsTestHelpers.h"
#include "physics/PhysicsSceneTestAccess.h"

#include <bit>
#include <cstdint>
#include <span>
#include <tuple>

// Sweeps skip Bullet's contact test and convex sweep, and overlap queries its contact test, when no body they could
// find has bounds meeting theirs. These tests compare them, bit for bit, with queries that always run Bullet's (the
// scene's reference switches), over shapes starting inside, touching, near and far from bodies of every shape, in
// every kind of direction.
namespace
{
struct FMover
{
    const char* Name;
    FCollisionShape Shape;
    FQuat Rotation;
};

const FMover Movers[] = {
    {"Sphere", FCollisionShape::MakeSphere(20), FQuat::Identity},
    {"Capsule", FCollisionShape::MakeCapsule(34, 88), FQuat::Identity},
    {"TiltedCapsule", FCollisionShape::MakeCapsule(25, 60), FRotator(40, 10, 0).Quaternion()},
    {"TurnedBox", FCollisionShape::MakeBox(FVector(30, 20, 40)), FRotator(0, 20, 15).Quaternion()},
};

// A line along which the mover comes to a body: the start is placed relative to where the mover first touches it.
struct FApproach
{
    const char* Name;
    FVector From;
    FVector Toward; // unit
};

const FApproach Approaches[] = {
    {"Floor", FVector(0, 0, 400), FVector(0, 0, -1)},
    {"Wall", FVector(0, 0, 200), FVector(1, 0, 0)},
    {"TurnedCrate", FVector(0, 300, 400), FVector(0, 0, -1)},
    {"Ball", FVector(-300, 0, 400), FVector(0, 0, -1)},
    {"Pillar", FVector(-300, -300, 150), FVector(0, 1, 0).GetSafeNormal()},
};

// How far (cm) before the first touch along the approach the start lies; negative is past it, inside the body.
struct FOffset
{
    const char* Name;
    double Distance;
};

const FOffset Offsets[] = {
    {"Far", 300.0},    {"WalkingGap", 2.15}, {"PulledBack", FPhysicsScene::SweepPullBackDistance},
    {"Touching", 0.0}, {"Grazing", -0.005},  {"Inside", -0.5},
    {"Deep", -20.0},
};

bool SameBits(double A, double B)
{
    return std::bit_cast<uint64_t>(A) == std::bit_cast<uint64_t>(B);
}

bool SameBits(const FVector& A, const FVector& B)
{
    return SameBits(A.X, B.X) && SameBits(A.Y, B.Y) && SameBits(A.Z, B.Z);
}

void ExpectSameHit(const FPhysicsHit& Reference, const FPhysicsHit& Gated)
{
    EXPECT_EQ(Reference.bBlockingHit, Gated.bBlockingHit);
    EXPECT_EQ(Reference.bStartPenetrating, Gated.bStartPenetrating);
    EXPECT_TRUE(SameBits(Reference.Time, Gated.Time)) << Reference.Time << " vs " << Gated.Time;
    EXPECT_TRUE(SameBits(Reference.Distance, Gated.Distance)) << Reference.Distance << " vs " << Gated.Distance;
    EXPECT_TRUE(SameBits(Reference.PenetrationDepth, Gated.PenetrationDepth));
    EXPECT_TRUE(SameBits(Reference.Location, Gated.Location))
        << Reference.Location.ToString() << " vs " << Gated.Location.ToString();
    EXPECT_TRUE(SameBits(Reference.ImpactPoint, Gated.ImpactPoint));
    EXPECT_TRUE(SameBits(Reference.Normal, Gated.Normal))
        << Reference.Normal.ToString() << " vs " << Gated.Normal.ToString();
    EXPECT_TRUE(SameBits(Reference.ImpactNormal, Gated.ImpactNormal))
        << Reference.ImpactNormal.ToString() << " vs " << Gated.ImpactNormal.ToString();
    EXPECT_TRUE(SameBits(Reference.TraceStart, Gated.TraceStart));
    EXPECT_TRUE(SameBits(Reference.TraceEnd, Gated.TraceEnd));
    EXPECT_EQ(Reference.Body, Gated.Body);
    EXPECT_EQ(Reference.UserData, Gated.UserData);
}

// How far a shape's bounds reach from its centre along a world axis: those of the box around it, turned with it.
double BoundsReach(const FMover& Shape, const FVector& Axis)
{
    if (Shape.Shape.IsSphere())
    {
        return Shape.Shape.GetSphereRadius();
    }
    const FVector HalfExtent = Shape.Shape.IsBox()
                                   ? Shape.Shape.GetBoxHalfExtent()
                                   : FVector(Shape.Shape.GetCapsuleRadius(), Shape.Shape.GetCapsuleRadius(),
                                             Shape.Shape.GetCapsuleHalfHeight());
    return HalfExtent.X * FMath::Abs(FVector::DotProduct(Axis, Shape.Rotation.RotateVector(FVector(1, 0, 0)))) +
           HalfExtent.Y * FMath::Abs(FVector::DotProduct(Axis, Shape.Rotation.RotateVector(FVector(0, 1, 0)))) +
           HalfExtent.Z * FMath::Abs(FVector::DotProduct(Axis, Shape.Rotation.RotateVector(FVector(0, 0, 1))));
}

void ExpectSameOverlaps(bool bReference, const std::vector<FPhysicsOverlap>& Reference, bool bGated,
                        const std::vector<FPhysicsOverlap>& Gated)
{
    EXPECT_EQ(bReference, bGated);
    ASSERT_EQ(Reference.size(), Gated.size());
    for (size_t Index = 0; Index < Reference.size(); ++Index)
    {
        EXPECT_EQ(Reference[Index].Body, Gated[Index].Body);
        EXPECT_EQ(Reference[Index].UserData, Gated[Index].UserData);
        EXPECT_EQ(Reference[Index].Response, Gated[Index].Response);
        EXPECT_EQ(Reference[Index].bGenerateOverlapEvents, Gated[Index].bGenerateOverlapEvents);
    }
}

// Sweeps and overlap queries of a mover, gated and by the reference, by shape and as a body of that shape.
class FQueryGateTest : public FPhysicsSceneTest
{
  protected:
    void SetGates(bool bGate)
    {
        FPhysicsSceneTestAccess::SetSweepGate(Scene, bGate);
        FPhysicsSceneTestAccess::SetOverlapGate(Scene, bGate);
    }

    bool Sweep(const FMover& Mover, const FVector& Start, const FVector& End, FPhysicsHit& Hit)
    {
        return Scene.SweepSingle(Mover.Shape, Mover.Rotation, Start, End, Pawn.ObjectType, Pawn.Responses, NoParams,
                                 Hit);
    }

    bool Overlap(const FMover& Mover, const FVector& At, std::vector<FPhysicsOverlap>& Overlaps)
    {
        return Scene.OverlapMulti(Mover.Shape, FTransform(Mover.Rotation, At), Pawn.ObjectType, Pawn.Responses,
                                  NoParams, Overlaps);
    }

    // The Bullet queries a sweep by shape and an overlap query run, gated, with the round-shape prefilter or without.
    struct FRun
    {
        int64_t StartTests = 0;
        int64_t CastBodies = 0;
        int64_t OverlapTests = 0;
    };
    FRun Run(bool bPrefilter, const FMover& Mover, const FVector& Start, const FVector& End)
    {
        SetGates(true);
        FPhysicsSceneTestAccess::SetRoundShapePrefilter(Scene, bPrefilter);
        const FSweepQueryCounts SweepsBefore = FPhysicsSceneTestAccess::GetSweepQueryCounts(Scene);
        const int64_t OverlapsBefore = FPhysicsSceneTestAccess::GetOverlapContactTests(Scene);
        FPhysicsHit Hit;
        Sweep(Mover, Start, End, Hit);
        std::vector<FPhysicsOverlap> Overlaps;
        Overlap(Mover, Start, Overlaps);
        const FSweepQueryCounts Sweeps = FPhysicsSceneTestAccess::GetSweepQueryCounts(Scene) - SweepsBefore;
        FPhysicsSceneTestAccess::SetRoundShapePrefilter(Scene, true);
        return {Sweeps.ContactTests, Sweeps.CastBodies,
                FPhysicsSceneTestAccess::GetOverlapContactTests(Scene) - OverlapsBefore};
    }

    // Where the mover's centre is when it first touches a body, by a reference sweep from From along Toward (unit) by
    // Length (cm), whose hit is left in Touch.
    FVector FirstTouch(const FMover& Mover, const FVector& From, const FVector& Toward, double Length,
                       FPhysicsHit& Touch)
    {
        SetGates(false);
        const bool bHit = Sweep(Mover, From, From + Toward * Length, Touch);
        EXPECT_TRUE(bHit && !Touch.bStartPenetrating) << "from " << From.ToString();
        return From + Toward * (Touch.Distance + FPhysicsScene::SweepPullBackDistance);
    }

    // Where the mover's centre is when the placement's distance is zero.
    FVector MeetingPoint(const FMover& Mover, const FMover& Body, const FApproach& Approach, bool bOfBounds)
    {
        const FVector Toward = Approach.Toward;
        if (bOfBounds)
        {
            return -Toward * (BoundsReach(Mover, Toward) + BoundsReach(Body, Toward));
        }
        FPhysicsHit Touch;
        return FirstTouch(Mover, -Toward * 500.0, Toward, 500.0, Touch);
    }

    // The moves of each kind, given the direction toward the body (unit).
    static std::vector<FVector> MovesToward(const FVector& Toward)
    {
        const FVector Side = FVector::CrossProduct(Toward, FVector(0.3, 0.4, 0.5)).GetSafeNormal();
        return {
            FVector::ZeroVector,         // only the start test
            Toward * 50.0,               // into the body
            -Toward * 50.0,              // away from it
            Side * 80.0,                 // along its surface
            Toward * 30.0 + Side * 60.0, // slanted into it
        };
    }

    // A sweep from Start by Move, by the reference and gated, by shape or as the mover's body: both must agree bit for
    // bit.
    void ExpectGatedSweepMatches(const FMover& Mover, bool bAsBody, const FVector& Start, const FVector& Move)
    {
        FPhysicsHit Hits[2];
        bool bHits[2];
        for (const bool bGate : {false, true})
        {
            SetGates(bGate);
            const FSweepQueryCounts Before = FPhysicsSceneTestAccess::GetSweepQueryCounts(Scene);
            bHits[bGate] = bAsBody ? Scene.SweepSingle(MoverBody, Start, Start + Move, NoParams, Hits[bGate])
                                   : Sweep(Mover, Start, Start + Move, Hits[bGate]);
            const FSweepQueryCounts Ran = FPhysicsSceneTestAccess::GetSweepQueryCounts(Scene) - Before;
            GatedConvexSweeps += bGate ? Ran.ConvexSweeps : 0;
            GatedDirectCasts += Ran.DirectCasts;
        }
        EXPECT_EQ(bHits[0], bHits[1]);
        ExpectSameHit(Hits[0], Hits[1]);
    }

    // Every query from Start, by the reference and gated, by shape and as the mover's body standing there.
    void ExpectGatedQueriesMatch(const FMover& Mover, const FVector& Start, const FVector& Toward)
    {
        ExpectGatedQueriesMatch(Mover, Start, MovesToward(Toward));
    }

    // The sweeps by each of Moves and the overlap query from Start, likewise.
    void ExpectGatedQueriesMatch(const FMover& Mover, const FVector& Start, std::span<const FVector> Moves)
    {
        ASSERT_TRUE(Scene.SetBodyShape(MoverBody, Mover.Shape));
        for (const bool bAsBody : {false, true})
        {
            SCOPED_TRACE(bAsBody ? "as a body" : "by shape");
            // Standing aside while it sweeps by shape, so that the shape does not start inside it.
            ASSERT_TRUE(Scene.SetBodyTransform(MoverBody, FTransform(Mover.Rotation, bAsBody ? Start : Away)));
            for (const FVector& Move : Moves)
            {
                SCOPED_TRACE("sweep by " + Move.ToString());
                ExpectGatedSweepMatches(Mover, bAsBody, Start, Move);
            }
            std::vector<FPhysicsOverlap> Overlaps[2];
            bool bOverlaps[2];
            for (const bool bGate : {false, true})
            {
                SetGates(bGate);
                bOverlaps[bGate] = bAsBody ? Scene.OverlapMulti(MoverBody, NoParams, Overlaps[bGate])
                                           : Overlap(Mover, Start, Overlaps[bGate]);
            }
            SCOPED_TRACE("overlap");
            ExpectSameOverlaps(bOverlaps[0], Overlaps[0], bOverlaps[1], Overlaps[1]);
        }
        ASSERT_TRUE(Scene.SetBodyTransform(MoverBody, FTransform(Away)));
    }

    // Of the gated sweeps ExpectGatedSweepMatches ran (the reference never casts directly).
    int64_t GatedConvexSweeps = 0;
    int64_t GatedDirectCasts = 0;
    const FCollisionSettings Pawn = ProfileSettings("Pawn");
    const FVector Away{0, 0, 20000};
    FPhysicsBodyHandle MoverBody = Add(FCollisionShape::MakeSphere(1), Away, "Pawn", &Tags[7]);
};

// Bodies of every shape and response, met by the mover along each approach.
class PhysicsSweepGate : public FQueryGateTest
{
  protected:
    PhysicsSweepGate()
    {
        AddFloor(&Tags[0]);
        Add(FCollisionShape::MakeBox(FVector(50, 1000, 500)), FVector(550, 0, 0), "BlockAll", &Tags[1]);
        Add(FCollisionShape::MakeBox(FVector(40, 30, 25)), FVector(0, 300, 60), "BlockAll", &Tags[2], false,
            FRotator(10, 30, 5).Quaternion());
        Add(FCollisionShape::MakeSphere(50), FVector(-300, 0, 50), "PhysicsActor", &Tags[3], true);
        Add(FCollisionShape::MakeCapsule(40, 120), FVector(-300, -150, 150), "BlockAll", &Tags[4], false,
            FRotator(0, 0, 25).Quaternion());
        // Bodies the mover only overlaps, or that answer nothing: the broad phase holds them, a sweep never stops.
        Add(FCollisionShape::MakeBox(FVector(60, 60, 60)), FVector(0, -300, 60), "OverlapAll", &Tags[5]);
        Add(FCollisionShape::MakeBox(FVector(60, 60, 60)), FVector(200, 200, 60), "NoCollision", &Tags[6]);
    }

    FVector FirstTouch(const FMover& Mover, const FApproach& Approach)
    {
        FPhysicsHit Touch;
        return FQueryGateTest::FirstTouch(Mover, Approach.From, Approach.Toward, 1000.0, Touch);
    }

    // Every kind of move from Start, given the approach's direction: swept by shape with the mover's body aside, by
    // shape from inside that body (a blocking body the shape starts in), and as the body itself.
    void ExpectAllMovesMatch(const FMover& Mover, const FApproach& Approach, const FVector& Start)
    {
        std::vector<FVector> Moves = MovesToward(Approach.Toward);
        Moves.push_back(FVector(2000, 1500, -100)); // across the whole scene
        Moves.push_back(Approach.Toward * 1e-4);    // barely moving
        Moves.push_back(FVector(0, 0, -500));       // straight down, far
        ASSERT_TRUE(Scene.SetBodyShape(MoverBody, Mover.Shape));
        struct FPlacement
        {
            const char* Name;
            bool bAsBody;
            bool bBodyAtStart;
        };
        for (const FPlacement& Placement : {FPlacement{"by shape, the body aside", false, false},
                                            FPlacement{"by shape, inside the body", false, true},
                                            FPlacement{"as the body", true, true}})
        {
            SCOPED_TRACE(Placement.Name);
            ASSERT_TRUE(
                Scene.SetBodyTransform(MoverBody, FTransform(Mover.Rotation, Placement.bBodyAtStart ? Start : Away)));
            for (const FVector& Move : Moves)
            {
                SCOPED_TRACE("from " + Start.ToString() + " by " + Move.ToString());
                ExpectGatedSweepMatches(Mover, Placement.bAsBody, Start, Move);
            }
        }
    }
};

class PhysicsSweepGateCases : public PhysicsSweepGate,
                              public testing::WithParamInterface<TTableCase<Movers, Approaches, Offsets>>
{
};

TEST_P(PhysicsSweepGateCases, MatchesTheReferenceBitForBit)
{
    const auto [MoverIndex, ApproachIndex, OffsetIndex] = GetParam();
    const FMover& Mover = Movers[MoverIndex];
    const FApproach& Approach = Approaches[ApproachIndex];
    const FVector Touch = FirstTouch(Mover, Approach);
    ExpectAllMovesMatch(Mover, Approach, Touch - Approach.Toward * Offsets[OffsetIndex].Distance);
}

INSTANTIATE_TEST_SUITE_P(Table, PhysicsSweepGateCases,
                         testing::Combine(testing::Range(0, int(std::size(Movers))),
                                          testing::Range(0, int(std::size(Approaches))),
                                          testing::Range(0, int(std::size(Offsets)))),
                         (TableCaseName<Movers, Approaches, Offsets>));

// Over the whole table the gate saves Bullet queries, and the table reaches every outcome of a sweep.
TEST_F(PhysicsSweepGate, SkipsQueriesThatFindNothingAcrossTheTable)
{
    FSweepQueryCounts Reference;
    FSweepQueryCounts Gated;
    int StartPenetrating = 0;
    int HitsAfterMoving = 0;
    int Misses = 0;
    for (const FMover& Mover : Movers)
    {
        for (const FApproach& Approach : Approaches)
        {
            const FVector Touch = FirstTouch(Mover, Approach);
            for (const FOffset& Offset : Offsets)
            {
                const FVector Start = Touch - Approach.Toward * Offset.Distance;
                for (const bool bGate : {false, true})
                {
                    FPhysicsSceneTestAccess::SetSweepGate(Scene, bGate);
                    const FSweepQueryCounts Before = FPhysicsSceneTestAccess::GetSweepQueryCounts(Scene);
                    for (const FVector& Move : {FVector(0, 0, 60), Approach.Toward * 60.0})
                    {
                        FPhysicsHit Hit;
                        Sweep(Mover, Start, Start + Move, Hit);
                        StartPenetrating += Hit.bStartPenetrating;
                        HitsAfterMoving += Hit.bBlockingHit && !Hit.bStartPenetrating;
                        Misses += !Hit.bBlockingHit;
                    }
                    (bGate ? Gated : Reference) += FPhysicsSceneTestAccess::GetSweepQueryCounts(Scene) - Before;
                }
            }
        }
    }
    EXPECT_LT(Gated.ContactTests, Reference.ContactTests);
    EXPECT_GT(Gated.ContactTests, 0);
    EXPECT_LT(Gated.ConvexSweeps, Reference.ConvexSweeps);
    EXPECT_EQ(Gated.SurfaceRays, Reference.SurfaceRays);
    // Sweeps with one body in reach cast on it directly.
    EXPECT_EQ(Reference.DirectCasts, 0);
    EXPECT_GT(Gated.DirectCasts, 0);
    EXPECT_GT(StartPenetrating, 0);
    EXPECT_GT(HitsAfterMoving, 0);
    EXPECT_GT(Misses, 0);
}

// A mover sweeping as a body never meets itself: standing in its own way it is not near anything.
TEST_F(PhysicsSweepGate, BodyIsNotInItsOwnWay)
{
    ASSERT_TRUE(Scene.SetBodyShape(MoverBody, Movers[1].Shape));
    const FVector Start(0, 0, 2000);
    ASSERT_TRUE(Scene.SetBodyTransform(MoverBody, FTransform(Start)));
    const FSweepQueryCounts Before = FPhysicsSceneTestAccess::GetSweepQueryCounts(Scene);
    FPhysicsHit Hit;
    EXPECT_FALSE(Scene.SweepSingle(MoverBody, Start, Start + FVector(100, 0, 0), NoParams, Hit));
    const FSweepQueryCounts Ran = FPhysicsSceneTestAccess::GetSweepQueryCounts(Scene) - Before;
    EXPECT_EQ(Ran.ContactTests, 0);
    EXPECT_EQ(Ran.ConvexSweeps, 0);
}

// Placements around where the gate decides: the mover's bounds apart from the body's by more than the gate's pad, by
// less, meeting and overlapping; then the shapes near, touching and inside each other by less and by more than the
// start penetration tolerance.
struct FPlacement
{
    const char* Name;
    double Distance;  // before the meeting point along the approach (cm); negative is past it
    bool bOfBounds;   // the bounds meet at Distance 0; otherwise the shapes do
    bool bQueriesRun; // a query at the start (an overlap, a sweep that does not move) runs Bullet's contact test
};

const FPlacement Placements[] = {
    {"BoundsApartBeyondPad", 0.03, true, false},
    {"BoundsApartWithinPad", 0.005, true, true},
    {"BoundsMeet", 0.0, true, true},
    {"BoundsOverlap", -0.005, true, true},
    {"NearWithinTolerance", 0.005, false, true},
    {"Touching", 0.0, false, true},
    {"InsideWithinTolerance", -0.005, false, true},
    {"InsideBeyondTolerance", -0.02, false, true},
    {"Deep", -5.0, false, true},
};

const FMover Shapes[] = {
    {"Sphere", FCollisionShape::MakeSphere(20), FQuat::Identity},
    {"TurnedSphere", FCollisionShape::MakeSphere(20), FRotator(30, 45, 10).Quaternion()},
    {"Box", FCollisionShape::MakeBox(FVector(30, 20, 40)), FQuat::Identity},
    {"TurnedBox", FCollisionShape::MakeBox(FVector(30, 20, 40)), FRotator(0, 20, 15).Quaternion()},
    {"Capsule", FCollisionShape::MakeCapsule(34, 88), FQuat::Identity},
    {"TiltedCapsule", FCollisionShape::MakeCapsule(25, 60), FRotator(40, 10, 0).Quaternion()},
};

const FApproach WorldAxisApproaches[] = {
    {"FromAbove", FVector(0, 0, 0), FVector(0, 0, -1)},
    {"FromSide", FVector(0, 0, 0), FVector(1, 0, 0)},
};

using FPlacementCase =
    std::tuple<int, int, int, int>; // indices into Shapes (mover), Shapes (body), approaches, Placements

std::string PlacementCaseName(const testing::TestParamInfo<FPlacementCase>& Info)
{
    const auto [Mover, Body, Approach, Placement] = Info.param;
    return std::string(Shapes[Mover].Name) + "_To" + Shapes[Body].Name + "_" + WorldAxisApproaches[Approach].Name +
           "_" + Placements[Placement].Name;
}

// One body at the origin and the mover, placed against it by the case.
class PhysicsQueryGate : public FQueryGateTest, public testing::WithParamInterface<FPlacementCase>
{
};

TEST_P(PhysicsQueryGate, MatchesTheReferenceBitForBit)
{
    const auto [MoverIndex, BodyIndex, ApproachIndex, PlacementIndex] = GetParam();
    const FMover& Mover = Shapes[MoverIndex];
    const FMover& Body = Shapes[BodyIndex];
    const FApproach& Approach = WorldAxisApproaches[ApproachIndex];
    const FPlacement& Placement = Placements[PlacementIndex];
    const FPhysicsBodyHandle Target = Add(Body.Shape, FVector::ZeroVector, "BlockAll", &Tags[0], false, Body.Rotation);
    const FVector Start =
        MeetingPoint(Mover, Body, Approach, Placement.bOfBounds) - Approach.Toward * Placement.Distance;
    SCOPED_TRACE("from " + Start.ToString());

    // Without the round-shape prefilter, the queries at the start run Bullet's contact test exactly where the case
    // says, the sweep's only on a body it blocks.
    for (const char* Profile : {"BlockAll", "OverlapAll"})
    {
        SCOPED_TRACE(Profile);
        ASSERT_TRUE(Scene.SetBodyCollision(Target, ProfileSettings(Profile)));
        // Moved away and back, as bodies in play move: the broad phase then holds it in a volume fattened beyond its
        // bounds, and the gate's own test of the bounds decides at their edge.
        ASSERT_TRUE(Scene.SetBodyTransform(Target, FTransform(Body.Rotation, FVector(0, 0, 1))));
        ASSERT_TRUE(Scene.SetBodyTransform(Target, FTransform(Body.Rotation, FVector::ZeroVector)));
        const FRun Counts = Run(false, Mover, Start, Start);
        const bool bBlocks = std::string(Profile) == "BlockAll";
        EXPECT_EQ(Counts.StartTests, Placement.bQueriesRun && bBlocks ? 1 : 0);
        EXPECT_EQ(Counts.OverlapTests, Placement.bQueriesRun ? 1 : 0);

        ExpectGatedQueriesMatch(Mover, Start, Approach.Toward);
    }
    // With the one body in the scene, every convex sweep casts on it without walking the broad phase.
    EXPECT_EQ(GatedDirectCasts, GatedConvexSweeps);
}

INSTANTIATE_TEST_SUITE_P(Table, PhysicsQueryGate,
                         testing::Combine(testing::Range(0, int(std::size(Shapes))),
                                          testing::Range(0, int(std::size(Shapes))),
                                          testing::Range(0, int(std::size(WorldAxisApproaches))),
                                          testing::Range(0, int(std::size(Placements)))),
                         PlacementCaseName);

using PhysicsQueryGateOnSimulatedBody = FQueryGateTest;

// A simulated body is met where the solver last put it, whatever bounds the broad phase still holds for it.
TEST_F(PhysicsQueryGateOnSimulatedBody, MatchesTheReferenceWhileItFallsAndRolls)
{
    AddFloor();
    constexpr double Radius = 30.0;
    const FPhysicsBodyHandle Ball =
        Add(FCollisionShape::MakeSphere(Radius), FVector(0, 0, 120), "PhysicsActor", &Tags[0], true);
    ASSERT_TRUE(Scene.SetLinearVelocity(Ball, FVector(400, 150, 0)));
    const FVector Up(0, 0, 1);
    int Penetrating = 0;
    for (int Frame = 0; Frame < 40; ++Frame)
    {
        Scene.Step(1.0 / 60);
        const FVector Centre = Scene.GetBodyTransform(Ball).GetLocation();
        SCOPED_TRACE("frame " + std::to_string(Frame));
        for (const FMover& Mover : {Shapes[1], Shapes[3], Shapes[5]})
        {
            SCOPED_TRACE(Mover.Name);
            for (const double BoundsGap : {0.03, 0.005, -0.005, -0.5})
            {
                const FVector Start = Centre + Up * (Radius + BoundsReach(Mover, Up) + BoundsGap);
                ExpectGatedQueriesMatch(Mover, Start, -Up);
                FPhysicsHit Hit;
                SetGates(true);
                Penetrating += Sweep(Mover, Start, Start, Hit) && Hit.Body == Ball;
            }
        }
    }
    EXPECT_GT(Penetrating, 0);
    EXPECT_GT(GatedDirectCasts, 0);
}

// A sweep with one body in its reach casts on that body alone, without walking the broad phase, exactly when Bullet's
// walk would cast on it: hitting it, missing it, grazing it, starting in it by less than the tolerance. A second body
// in reach sends it the usual way. The body is a box (50 cm half extent) at the origin, the second one like it.
enum class EOutcome
{
    Hit,
    HitSecond,
    Miss,
    Either,
};

struct FOnlyBodyCase
{
    const char* Name;
    int Mover; // into Shapes
    FVector Start;
    FVector Move;
    bool bMovedAndBack; // the body moved away and back, so the broad phase holds it in a fattened volume
    FVector SecondBody; // none at the origin
    EOutcome Outcome;   // of the gated sweep by shape, on the body or the second one
    bool bDirect;       // it casts without walking the broad phase
    int64_t CastBodies; // bodies it casts on
};

// A box mover's side 30 cm from its centre, a sphere's 20 cm.
const FOnlyBodyCase OnlyBodyCases[] = {
    {"Hit", 2, {100, 0, 0}, {-40, 0, 0}, false, {}, EOutcome::Hit, true, 1},
    {"HitTurned", 3, {100, 10, 20}, {-50, 0, -10}, true, {}, EOutcome::Hit, true, 1},
    {"HitFromAbove", 4, {0, 0, 200}, {0, 0, -80}, false, {}, EOutcome::Hit, true, 1},
    // The body meets the bounds swept along the move only in their corner, away from the move: Bullet's walk
    // passes it by, and so does the direct cast.
    {"PassingTheCornerOfTheSweptBounds", 2, {70, -150, 0}, {80, 90, 0}, false, {}, EOutcome::Miss, true, 0},
    {"MissedPastTheEdge", 0, {200, 65, 65}, {-400, 0, 0}, false, {}, EOutcome::Miss, true, 1},
    {"StoppingShortWithinThePad", 2, {100, 0, 0}, {-19.995, 0, 0}, true, {}, EOutcome::Miss, true, 1},
    {"GrazedAtThePad", 2, {200, 70.005, 0}, {-400, 0, 0}, false, {}, EOutcome::Miss, true, 0},
    {"GrazedAtThePadAfterMoving", 2, {200, 70.005, 0}, {-400, 0, 0}, true, {}, EOutcome::Miss, true, 1},
    {"GrazedWithinReach", 2, {200, 70.0005, 0}, {-400, 0, 0}, true, {}, EOutcome::Either, true, 1},
    {"HitStartingInsideWithinTolerance", 2, {79.995, 0, 0}, {-20, 0, 0}, true, {}, EOutcome::Hit, true, 1},
    {"LeavingFromInsideWithinTolerance", 2, {79.995, 0, 0}, {20, 0, 0}, true, {}, EOutcome::Either, true, 1},
    {"SecondBodyOutOfReach", 2, {100, 0, 0}, {-40, 0, 0}, false, {0, 400, 0}, EOutcome::Hit, true, 1},
    // Above the mover, its bounds apart by less than the gate's pad: in the gate's reach, not in Bullet's walk.
    {"SecondBodyWithinThePad", 2, {100, 0, 0}, {-40, 0, 0}, false, {0, 0, 90.005}, EOutcome::Hit, false, 1},
    {"SecondBodyBeyondTheFirst", 2, {300, 0, 0}, {-500, 0, 0}, false, {-200, 0, 0}, EOutcome::Hit, false, 2},
    {"SecondBodyHitFirst", 2, {-400, 0, 0}, {500, 0, 0}, false, {-200, 0, 0}, EOutcome::HitSecond, false, 2},
};

class PhysicsSweepOnOnlyBody : public FQueryGateTest, public testing::WithParamInterface<int>
{
};

TEST_P(PhysicsSweepOnOnlyBody, CastsDirectlyAsBulletWould)
{
    const FOnlyBodyCase& Case = OnlyBodyCases[GetParam()];
    const FMover& Mover = Shapes[Case.Mover];
    const FCollisionShape Box = FCollisionShape::MakeBox(FVector(50, 50, 50));
    const FPhysicsBodyHandle Body = Add(Box, FVector::ZeroVector, "BlockAll", &Tags[0]);
    if (Case.bMovedAndBack)
    {
        ASSERT_TRUE(Scene.SetBodyTransform(Body, FTransform(FVector(0, 0, 1))));
        ASSERT_TRUE(Scene.SetBodyTransform(Body, FTransform(FVector::ZeroVector)));
    }
    if (Case.SecondBody != FVector::ZeroVector)
    {
        Add(Box, Case.SecondBody, "BlockAll", &Tags[1]);
    }
    SCOPED_TRACE("from " + Case.Start.ToString() + " by " + Case.Move.ToString());

    FSweepQueryCounts Counts[2];
    FPhysicsHit Hits[2];
    for (const bool bGate : {false, true})
    {
        SetGates(bGate);
        const FSweepQueryCounts Before = FPhysicsSceneTestAccess::GetSweepQueryCounts(Scene);
        Sweep(Mover, Case.Start, Case.Start + Case.Move, Hits[bGate]);
        Counts[bGate] = FPhysicsSceneTestAccess::GetSweepQueryCounts(Scene) - Before;
    }
    EXPECT_FALSE(Hits[true].bStartPenetrating);
    if (Case.Outcome != EOutcome::Either)
    {
        EXPECT_EQ(Hits[true].bBlockingHit, Case.Outcome != EOutcome::Miss);
        EXPECT_EQ(Hits[true].UserData, Case.Outcome == EOutcome::Hit         ? &Tags[0]
                                       : Case.Outcome == EOutcome::HitSecond ? &Tags[1]
                                                                             : nullptr);
    }
    EXPECT_EQ(Counts[true].ConvexSweeps, 1);
    EXPECT_EQ(Counts[true].DirectCasts, Case.bDirect ? 1 : 0);
    EXPECT_EQ(Counts[true].CastBodies, Case.CastBodies);
    // Bullet's walk casts on the same bodies.
    EXPECT_EQ(Counts[false].CastBodies, Case.CastBodies);
    ExpectSameHit(Hits[false], Hits[true]);

    const FVector Moves[] = {Case.Move, -Case.Move, Case.Move * 0.5};
    ExpectGatedQueriesMatch(Mover, Case.Start, Moves);
}

INSTANTIATE_TEST_SUITE_P(Table, PhysicsSweepOnOnlyBody, testing::Range(0, int(std::size(OnlyBodyCases))),
                         TableCaseName<OnlyBodyCases>);

// Round movers against round bodies, placed where the round-shape prefilter decides: the shapes apart by more than its
// pad while their bounds meet, within it, touching and inside; moves along the mover's axis, into the body, away from
// it and passing it beside.
const FMover RoundShapes[] = {
    {"Capsule", FCollisionShape::MakeCapsule(34, 88), FQuat::Identity},
    {"TiltedCapsule", FCollisionShape::MakeCapsule(25, 60), FRotator(40, 10, 0).Quaternion()},
    {"LyingCapsule", FCollisionShape::MakeCapsule(30, 80), FRotator(90, 0, 0).Quaternion()},
    {"LongLyingCapsule", FCollisionShape::MakeCapsule(10, 150), FRotator(90, 0, 0).Quaternion()},
    {"Sphere", FCollisionShape::MakeSphere(20), FQuat::Identity},
};

enum ERoundShape
{
    Capsule,
    TiltedCapsule,
    LyingCapsule,
    LongLyingCapsule,
    Sphere,
};

struct FRoundPlacement
{
    const char* Name;
    ERoundShape Mover;
    ERoundShape Body;
    FVector Toward;    // from the mover to the body, unit: the mover comes along it to where the shapes touch
    double Gap;        // from there, along the normal at the touch; negative is inside
    double Back;       // how far the start is set back across Toward, for a move that passes the body
    FVector Move;      // in units of Toward (X), across it (Y) and up (Z)
    bool bBoundsMeet;  // the mover's bounds at the start meet the body's: the gate alone runs the contact test
    bool bStartTested; // with the prefilter, the contact test runs at the start
    bool bCast;        // with the prefilter, the convex sweep casts against the body
};

const FVector Diagonal = FVector(1, 1, 0).GetSafeNormal();
const FVector DownAndAcross = FVector(0.6, 0, -0.8);

const FRoundPlacement RoundPlacements[] = {
    {"SideBySideJustApart_Standing", Capsule, Capsule, Diagonal, 0.05, 0, {0, 0, 0}, true, false, false},
    {"SideBySideWithinReach_Standing", Capsule, Capsule, Diagonal, 0.005, 0, {0, 0, 0}, true, true, false},
    {"SideBySideTouching_Standing", Capsule, Capsule, Diagonal, 0.0, 0, {0, 0, 0}, true, true, false},
    {"SideBySideInside_Standing", Capsule, Capsule, Diagonal, -0.5, 0, {0, 0, 0}, true, true, false},
    {"SideBySideJustApart_AlongTheAxis", Capsule, Capsule, Diagonal, 0.05, 0, {0, 0, -60}, true, false, false},
    {"SideBySideWithinReach_AlongTheAxis", Capsule, Capsule, Diagonal, 0.005, 0, {0, 0, -60}, true, true, true},
    {"SideBySideJustApart_Away", Capsule, Capsule, Diagonal, 0.05, 0, {-30, 0, 0}, true, false, false},
    {"SideBySideJustApart_Into", Capsule, Capsule, Diagonal, 0.05, 0, {30, 0, 0}, true, false, true},
    {"PassingBeyondPad", Capsule, Capsule, Diagonal, 0.05, 100, {0, 200, 0}, false, false, false},
    {"PassingWithinReach", Capsule, Capsule, Diagonal, 0.005, 100, {0, 200, 0}, false, false, true},
    {"PassingSlantedBeyondPad", Capsule, Capsule, Diagonal, 0.05, 100, {0, 200, 40}, false, false, false},
    {"CrossingAxesJustApart", LyingCapsule, Capsule, DownAndAcross, 0.05, 0, {0, 0, 0}, true, false, false},
    {"CrossingAxesWithinReach", LyingCapsule, Capsule, DownAndAcross, 0.005, 0, {0, 0, 0}, true, true, false},
    {"CrossingAxesJustApart_Across", LyingCapsule, Capsule, DownAndAcross, 0.05, 0, {0, 50, 0}, true, false, false},
    {"CrossingAxesGrazing_Across", LyingCapsule, Capsule, DownAndAcross, -0.005, 0, {0, 50, 0}, true, true, true},
    {"CrossingAxesInside_Across", LyingCapsule, Capsule, DownAndAcross, -2.0, 0, {0, 50, 0}, true, true, false},
    {"LyingSweptThroughAStandingOne", LongLyingCapsule, Capsule, {0, 1, 0}, 0.05, 0, {200, 0, 0}, false, false, true},
    {"TiltedJustApart_Down", TiltedCapsule, Capsule, DownAndAcross, 0.05, 0, {0, 0, -40}, true, false, true},
    {"TiltedJustApart_Up", TiltedCapsule, Capsule, DownAndAcross, 0.05, 0, {0, 0, 40}, true, false, false},
    {"TiltedWithinReach_Down", TiltedCapsule, Capsule, DownAndAcross, 0.005, 0, {0, 0, -40}, true, true, true},
    {"TiltedToTiltedJustApart", TiltedCapsule, TiltedCapsule, Diagonal, 0.05, 0, {0, 0, 0}, true, false, false},
    {"SphereToCapsuleJustApart", Sphere, Capsule, DownAndAcross, 0.05, 0, {0, 0, 0}, true, false, false},
    {"SphereToCapsuleInside", Sphere, Capsule, DownAndAcross, -0.5, 0, {0, 0, 0}, true, true, false},
    {"SphereToCapsuleJustApart_Across", Sphere, Capsule, DownAndAcross, 0.05, 0, {0, 30, 0}, true, false, false},
    {"CapsuleToSphereJustApart", Capsule, Sphere, DownAndAcross, 0.05, 0, {0, 0, 0}, true, false, false},
    {"SphereToSphereJustApart_Into", Sphere, Sphere, Diagonal, 0.05, 0, {10, 0, 0}, true, false, true},
    {"SphereToSphereBarelyMoving", Sphere, Sphere, Diagonal, 0.05, 0, {1e-4, 0, 0}, true, false, false},
};

class PhysicsRoundShapePrefilter : public FQueryGateTest, public testing::WithParamInterface<int>
{
};

TEST_P(PhysicsRoundShapePrefilter, RefusesOnlyWhatBulletWouldNotReport)
{
    const FRoundPlacement& Case = RoundPlacements[GetParam()];
    const FMover& Mover = RoundShapes[Case.Mover];
    const FMover& Body = RoundShapes[Case.Body];
    Add(Body.Shape, FVector::ZeroVector, "BlockAll", &Tags[0], false, Body.Rotation);
    const FVector Across = FVector::CrossProduct(FVector(0, 0, 1), Case.Toward).GetSafeNormal();
    FPhysicsHit Touch;
    const FVector Touching = FirstTouch(Mover, -Case.Toward * 500.0, Case.Toward, 500.0, Touch);
    ASSERT_TRUE(Touch.bBlockingHit && !Touch.bStartPenetrating);
    const FVector Start = Touching + Touch.Normal * Case.Gap - Across * Case.Back;
    const FVector Move = Case.Toward * Case.Move.X + Across * Case.Move.Y + FVector(0, 0, Case.Move.Z);
    SCOPED_TRACE("from " + Start.ToString() + " by " + Move.ToString());

    const FRun Without = Run(false, Mover, Start, Start + Move);
    EXPECT_EQ(Without.StartTests, Case.bBoundsMeet ? 1 : 0);
    EXPECT_EQ(Without.OverlapTests, Case.bBoundsMeet ? 1 : 0);
    const FRun With = Run(true, Mover, Start, Start + Move);
    EXPECT_EQ(With.StartTests, Case.bStartTested ? 1 : 0);
    EXPECT_EQ(With.OverlapTests, Case.bStartTested ? 1 : 0);
    EXPECT_EQ(With.CastBodies, Case.bCast ? 1 : 0);

    const FVector Moves[] = {Move, FVector::ZeroVector, -Move, Move * 0.5};
    ExpectGatedQueriesMatch(Mover, Start, Moves);
}

INSTANTIATE_TEST_SUITE_P(Table, PhysicsRoundShapePrefilter, testing::Range(0, int(std::size(RoundPlacements))),
                         TableCaseName<RoundPlacements>);

using PhysicsRoundShapePrefilterInConvexSweep = FQueryGateTest;

// A capsule walking into a wall, diagonally past a capsule standing just out of its reach, which Bullet's broad phase
// hands to the convex sweep: the sweep casts only against the wall, with the very hit of the reference.
TEST_F(PhysicsRoundShapePrefilterInConvexSweep, CastsOnlyAgainstBodiesTheMoverCanReach)
{
    const FMover& Mover = RoundShapes[Capsule];
    const FVector Along = FVector(1, 1, 0).GetSafeNormal();
    const FVector Aside = FVector(-1, 1, 0).GetSafeNormal();
    Add(Mover.Shape, FVector::ZeroVector, "BlockAll", &Tags[1]);
    const double Apart = 2 * Mover.Shape.GetCapsuleRadius() + 0.05;
    for (const double Beside : {Apart, Apart - 0.045})
    {
        SCOPED_TRACE(Beside);
        const FVector Start = Aside * Beside - Along * 100.0;
        const FVector End = Aside * Beside + Along * 200.0;
        const FPhysicsBodyHandle Wall =
            Add(FCollisionShape::MakeBox(FVector(10, 300, 300)), Aside * Beside + Along * 150.0, "BlockAll", &Tags[0],
                false, FRotator(0, 45, 0).Quaternion());
        int64_t Casts[2];
        FPhysicsHit Hits[2];
        for (const bool bPrefilter : {false, true})
        {
            SetGates(true);
            FPhysicsSceneTestAccess::SetRoundShapePrefilter(Scene, bPrefilter);
            const FSweepQueryCounts Before = FPhysicsSceneTestAccess::GetSweepQueryCounts(Scene);
            EXPECT_TRUE(Sweep(Mover, Start, End, Hits[bPrefilter]));
            Casts[bPrefilter] = (FPhysicsSceneTestAccess::GetSweepQueryCounts(Scene) - Before).CastBodies;
        }
        EXPECT_EQ(Casts[false], 2);
        EXPECT_EQ(Casts[true], Beside == Apart ? 1 : 2);
        EXPECT_EQ(Hits[true].UserData, &Tags[0]);
        ExpectSameHit(Hits[false], Hits[true]);
        const FVector Moves[] = {End - Start};
        ExpectGatedQueriesMatch(Mover, Start, Moves);
        ASSERT_TRUE(Scene.RemoveBody(Wall));
    }
}
} // namespace
