#include "AllocationCounter.h"
#include "physics/CollisionProfile.h"
#include "physics/PhysicsScene.h"
#include "physics/PhysicsSceneTestAccess.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <random>
#include <vector>

// Queries against a walled room holding N crates. The room grows with N so that the crates stay as dense, so a
// query's cost should grow with the log of N (the broad phase), not with N.
namespace
{
struct FRoom
{
    explicit FRoom(int CrateCount)
    {
        const FCollisionProfileTable& Profiles = FCollisionProfileTable::Get();
        const FCollisionSettings BlockAll = Profiles.FindProfile(FName("BlockAll"))->Settings;
        HalfSize = 200.0 * std::sqrt(double(CrateCount)); // one crate per 16 square metres
        FPhysicsBodyDesc Floor;
        Floor.Shape = FCollisionShape::MakeBox(FVector(HalfSize, HalfSize, 50));
        Floor.Transform = FTransform(FVector(0, 0, -50));
        Floor.Collision = BlockAll;
        Scene.AddBody(Floor);
        for (int Side = 0; Side < 4; ++Side)
        {
            const bool bAlongX = Side < 2;
            const double Offset = (Side % 2 ? 1.0 : -1.0) * (HalfSize + 50);
            FPhysicsBodyDesc Wall = Floor;
            Wall.Shape = FCollisionShape::MakeBox(bAlongX ? FVector(HalfSize, 50, 300) : FVector(50, HalfSize, 300));
            Wall.Transform = FTransform(bAlongX ? FVector(0, Offset, 300) : FVector(Offset, 0, 300));
            Scene.AddBody(Wall);
        }
        std::mt19937 Random(7);
        std::uniform_real_distribution<double> Place(-HalfSize, HalfSize);
        for (int Index = 0; Index < CrateCount; ++Index)
        {
            FPhysicsBodyDesc Crate = Floor;
            Crate.Shape = FCollisionShape::MakeBox(FVector(50, 50, 50));
            Crate.Transform = FTransform(FRotator(0, Place(Random), 0), FVector(Place(Random), Place(Random), 50));
            Scene.AddBody(Crate);
        }
        // Query starts and directions, drawn once so that every iteration does the same work.
        for (int Index = 0; Index < 256; ++Index)
        {
            const double Angle = Index * 2.399963; // golden angle: directions spread evenly
            Starts.emplace_back(Place(Random), Place(Random), 100.0);
            Directions.emplace_back(std::cos(Angle), std::sin(Angle), 0.0);
        }
    }

    FPhysicsScene Scene;
    double HalfSize = 0;
    std::vector<FVector> Starts;
    std::vector<FVector> Directions;
};

// Runs Query(Room, Start, Direction) once per iteration over the room's query set; Query returns whether it hit.
template <typename TQuery> void RunQueries(benchmark::State& State, TQuery Query)
{
    FRoom Room(int(State.range(0)));
    size_t Index = 0;
    int Hits = 0;
    const long Before = GAllocations.load();
    for (auto _ : State)
    {
        Hits +=
            Query(Room.Scene, Room.Starts[Index % Room.Starts.size()], Room.Directions[Index % Room.Directions.size()]);
        ++Index;
    }
    ReportAllocations(State, Before);
    State.counters["hit rate"] = benchmark::Counter(double(Hits) / double(State.iterations()));
}

const FPhysicsQueryParams NoParams;
const FCollisionShape PlayerCapsule = FCollisionShape::MakeCapsule(34, 88);

FCollisionSettings PawnSettings()
{
    return FCollisionProfileTable::Get().FindProfile(FName("Pawn"))->Settings;
}

void BM_LineTrace(benchmark::State& State)
{
    FPhysicsHit Hit;
    RunQueries(
        State, [&](const FPhysicsScene& Scene, const FVector& Start, const FVector& Direction)
        { return Scene.LineTraceSingleByChannel(Start, Start + Direction * 2000.0, ECC_Visibility, NoParams, Hit); });
}

void BM_CapsuleSweep(benchmark::State& State)
{
    const FCollisionSettings Pawn = PawnSettings();
    FPhysicsHit Hit;
    RunQueries(State,
               [&](const FPhysicsScene& Scene, const FVector& Place, const FVector& Direction)
               {
                   // A frame's walk of a character kept just above the floor.
                   const FVector Start(Place.X, Place.Y, 88 + 2.15);
                   return Scene.SweepSingle(PlayerCapsule, FQuat::Identity, Start, Start + Direction * 60.0,
                                            Pawn.ObjectType, Pawn.Responses, NoParams, Hit);
               });
}

void BM_CapsuleOverlap(benchmark::State& State)
{
    const FCollisionSettings Pawn = PawnSettings();
    std::vector<FPhysicsOverlap> Overlaps;
    RunQueries(State,
               [&](const FPhysicsScene& Scene, const FVector& Place, const FVector&)
               {
                   Scene.OverlapMulti(PlayerCapsule, FTransform(Place), Pawn.ObjectType, Pawn.Responses, NoParams,
                                      Overlaps);
                   return !Overlaps.empty();
               });
}

// A character's body set at its next place, in the room with its crates and S simulated balls about, each found by
// the given walk (0 the scene's choice, 1 the broad phase, 2 each simulated body): the wake-up around a moved body.
void BM_MoveAmongSimulated(benchmark::State& State)
{
    FRoom Room(1000);
    FPhysicsScene& Scene = Room.Scene;
    FPhysicsSceneTestAccess::SetWakeWalk(Scene, EWakeWalk(State.range(1)));
    std::mt19937 Random(11);
    std::uniform_real_distribution<double> Place(-Room.HalfSize, Room.HalfSize);
    for (int64_t Index = 0; Index < State.range(0); ++Index)
    {
        FPhysicsBodyDesc Ball;
        Ball.Shape = FCollisionShape::MakeSphere(10);
        Ball.Transform = FTransform(FVector(Place(Random), Place(Random), 10));
        Ball.Collision = FCollisionProfileTable::Get().FindProfile(FName("PhysicsActor"))->Settings;
        Ball.bSimulatePhysics = true;
        Scene.AddBody(Ball);
    }
    FPhysicsBodyDesc Character;
    Character.Shape = PlayerCapsule;
    Character.Collision = PawnSettings();
    const FPhysicsBodyHandle Body = Scene.AddBody(Character);
    size_t Index = 0;
    const long Before = GAllocations.load();
    for (auto _ : State)
    {
        const FVector& Start = Room.Starts[Index++ % Room.Starts.size()];
        Scene.SetBodyTransform(Body, FTransform(FVector(Start.X, Start.Y, 90)), false);
    }
    ReportAllocations(State, Before);
}
} // namespace

BENCHMARK(BM_MoveAmongSimulated)->ArgNames({"simulated", "walk"})->ArgsProduct({{0, 1, 16, 64, 256, 1024}, {0, 1, 2}});
BENCHMARK(BM_LineTrace)->Arg(1)->Arg(100)->Arg(1000);
BENCHMARK(BM_CapsuleSweep)->Arg(1)->Arg(100)->Arg(1000);
BENCHMARK(BM_CapsuleOverlap)->Arg(1)->Arg(100)->Arg(1000);
