#include "TableCaseName.h"
#include "engine/physics/PhysicsTestHelpers.h"
#include "physics/PhysicsSceneTestAccess.h"

#include <array>
#include <string>
#include <tuple>

// A body that moves, changes or leaves wakes the simulated bodies whose broad-phase volume meets its bounds before
// and after. With few simulated bodies the scene tests each of them instead of walking the broad phase: these tests
// compare the two walks over balls placed around the mover's old and new place, on every path that wakes.
namespace
{
// The mover: a character's capsule, kinematic, set from Start to End.
const FCollisionShape MoverShape = FCollisionShape::MakeCapsule(34, 88);
const FVector MoverStart(0, 0, 100);
const FVector MoverEnd(300, 0, 100);
constexpr double BallRadius = 10.0;

enum class EExpect
{
    Woken,
    Asleep,
    Either, // within Bullet's margins: only the two walks' agreement is checked
};

// A ball placed by the gap (cm) between its bounds and the mover's bounds at one of its two places.
struct FPlacement
{
    const char* Name;
    bool bNearEnd;
    FVector Direction; // from the mover's centre, axis-aligned or a corner
    double Gap;
    EExpect AtStart; // expected when only the bounds at the start are tested
};

const FPlacement Placements[] = {
    {"OverlapsStart", false, FVector(1, 0, 0), -5.0, EExpect::Woken},
    {"TouchesStartSide", false, FVector(0, 1, 0), 0.0, EExpect::Woken},
    {"TouchesStartTop", false, FVector(0, 0, 1), 0.0, EExpect::Woken},
    {"TouchesStartCorner", false, FVector(-1, -1, 1), 0.0, EExpect::Woken},
    {"WithinThresholdsOfStart", false, FVector(0, -1, 0), 0.03, EExpect::Either},
    {"WithinMarginOfStart", false, FVector(-1, 0, 0), 0.07, EExpect::Either},
    {"JustClearOfStart", false, FVector(0, 0, -1), 0.2, EExpect::Asleep},
    {"OverlapsEnd", true, FVector(-1, 0, 0), -5.0, EExpect::Asleep},
    {"TouchesEndSide", true, FVector(0, 1, 0), 0.0, EExpect::Asleep},
    {"WithinThresholdsOfEnd", true, FVector(1, 0, 0), 0.03, EExpect::Asleep},
    {"WithinMarginOfEnd", true, FVector(0, 0, 1), 0.07, EExpect::Asleep},
    {"JustClearOfEnd", true, FVector(1, 1, 0), 0.2, EExpect::Asleep},
    {"BesideThePath", false, FVector(0, 1, 0), 0.0, EExpect::Asleep}, // moved to halfway along, below
    {"Far", false, FVector(0, 0, 1), 500.0, EExpect::Asleep},
};

// What is done to the mover, and whether its new bounds are tested too.
struct FOperation
{
    const char* Name;
    bool bTestsEnd;
};

const FOperation Operations[] = {
    {"Teleport", true},         {"Move", true}, {"Remove", false}, {"Reshape", false}, {"ChangeCollision", false},
    {"StartSimulating", false},
};

// A ball nudged into place has a broad-phase volume larger than its bounds (Bullet's margin for moving bodies).
struct FBallState
{
    const char* Name;
    bool bNudged;
};

const FBallState BallStates[] = {{"Placed", false}, {"Nudged", true}};

FVector BallLocation(const FPlacement& Placement)
{
    const FVector Centre = Placement.bNearEnd ? MoverEnd : MoverStart;
    const FVector MoverHalf(MoverShape.GetCapsuleRadius(), MoverShape.GetCapsuleRadius(),
                            MoverShape.GetCapsuleHalfHeight());
    FVector Location = Centre + Placement.Direction * (MoverHalf + FVector(BallRadius + Placement.Gap));
    if (std::string(Placement.Name) == "BesideThePath")
    {
        Location.X = 0.5 * (MoverStart.X + MoverEnd.X);
    }
    return Location;
}

struct FWakeScene
{
    FWakeScene(EWakeWalk Walk, const FPlacement& Placement, bool bNudged)
    {
        FPhysicsSceneTestAccess::SetWakeWalk(Scene, Walk);
        Mover = Add(MoverShape, MoverStart, "Pawn", false);
        const FVector Location = BallLocation(Placement);
        Ball = Add(FCollisionShape::MakeSphere(BallRadius), Location + (bNudged ? FVector(0.01, 0, 0) : FVector()),
                   "PhysicsActor", true);
        if (bNudged)
        {
            Scene.SetBodyTransform(Ball, FTransform(Location));
        }
        Bystander = Add(FCollisionShape::MakeSphere(BallRadius), FVector(-2000, 0, 100), "PhysicsActor", true);
        FPhysicsSceneTestAccess::PutToSleep(Scene, Ball);
        FPhysicsSceneTestAccess::PutToSleep(Scene, Bystander);
    }

    FPhysicsBodyHandle Add(const FCollisionShape& Shape, const FVector& Location, const char* Profile, bool bSimulate)
    {
        FPhysicsBodyDesc Desc;
        Desc.Shape = Shape;
        Desc.Transform = FTransform(Location);
        Desc.Collision = ProfileSettings(Profile);
        Desc.bSimulatePhysics = bSimulate;
        return Scene.AddBody(Desc);
    }

    void Run(const FOperation& Operation)
    {
        const std::string Name = Operation.Name;
        if (Name == "Teleport" || Name == "Move")
        {
            EXPECT_TRUE(Scene.SetBodyTransform(Mover, FTransform(MoverEnd), Name == "Teleport"));
        }
        else if (Name == "Remove")
        {
            EXPECT_TRUE(Scene.RemoveBody(Mover));
        }
        else if (Name == "Reshape")
        {
            EXPECT_TRUE(Scene.SetBodyShape(Mover, FCollisionShape::MakeCapsule(20, 60)));
        }
        else if (Name == "ChangeCollision")
        {
            EXPECT_TRUE(Scene.SetBodyCollision(Mover, ProfileSettings("OverlapAll")));
        }
        else
        {
            EXPECT_TRUE(Scene.SetSimulatePhysics(Mover, true));
        }
    }

    // Ball, bystander, mover.
    std::array<bool, 3> Awake() const
    {
        return {FPhysicsSceneTestAccess::IsAwake(Scene, Ball), FPhysicsSceneTestAccess::IsAwake(Scene, Bystander),
                Scene.IsValid(Mover) && FPhysicsSceneTestAccess::IsAwake(Scene, Mover)};
    }

    FPhysicsScene Scene;
    FPhysicsBodyHandle Mover;
    FPhysicsBodyHandle Ball;
    FPhysicsBodyHandle Bystander;
};

class PhysicsWake : public testing::TestWithParam<TTableCase<Operations, Placements, BallStates>>
{
};

TEST_P(PhysicsWake, TestingEachSimulatedBodyWakesWhatTheBroadPhaseWalkWakes)
{
    const auto [OperationIndex, PlacementIndex, BallStateIndex] = GetParam();
    const FPlacement& Placement = Placements[PlacementIndex];
    const FOperation& Operation = Operations[OperationIndex];
    const bool bNudged = BallStates[BallStateIndex].bNudged;

    FWakeScene Walked(EWakeWalk::Tree, Placement, bNudged);
    FWakeScene Scanned(EWakeWalk::Scan, Placement, bNudged);
    FWakeScene Chosen(EWakeWalk::Auto, Placement, bNudged);
    ASSERT_EQ(Walked.Awake(), (std::array<bool, 3>{false, false, false}));
    Walked.Run(Operation);
    Scanned.Run(Operation);
    Chosen.Run(Operation);

    const std::array<bool, 3> Expected = Walked.Awake();
    EXPECT_EQ(Scanned.Awake(), Expected);
    EXPECT_EQ(Chosen.Awake(), Expected);
    EXPECT_FALSE(Expected[1]) << "the far bystander stays asleep";
    EExpect Expect = Placement.AtStart;
    if (Placement.bNearEnd && Operation.bTestsEnd)
    {
        Expect = Placement.Gap <= 0.0 ? EExpect::Woken : Placement.Gap < 0.1 ? EExpect::Either : EExpect::Asleep;
    }
    if (Expect != EExpect::Either)
    {
        EXPECT_EQ(Expected[0], Expect == EExpect::Woken);
    }
}

INSTANTIATE_TEST_SUITE_P(Placements, PhysicsWake,
                         testing::Combine(testing::Range(0, int(std::size(Operations))),
                                          testing::Range(0, int(std::size(Placements))),
                                          testing::Range(0, int(std::size(BallStates)))),
                         (TableCaseName<Operations, Placements, BallStates>));
} // namespace
