#include "AllocationCounter.h"
#include "physics/CollisionProfile.h"
#include "physics/PhysicsScene.h"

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

void BM_LineTrace(benchmark::State& State)
{
    FRoom Room(int(State.range(0)));
    const FCollisionQueryParams Params;
    FPhysicsHit Hit;
    size_t Index = 0;
    int Hits = 0;
    const long Before = GAllocations.load();
    for (auto _ : State)
    {
        const FVector& Start = Room.Starts[Index % Room.Starts.size()];
        const FVector End = Start + Room.Directions[Index % Room.Directions.size()] * 2000.0;
        Hits += Room.Scene.LineTraceSingleByChannel(Start, End, ECC_Visibility, Params, Hit);
        ++Index;
    }
    ReportAllocations(State, Before);
    State.counters["hit rate"] = benchmark::Counter(double(Hits) / double(State.iterations()));
}

void BM_CapsuleSweep(benchmark::State& State)
{
    FRoom Room(int(State.range(0)));
    const FCollisionSettings Pawn = FCollisionProfileTable::Get().FindProfile(FName("Pawn"))->Settings;
    const FCollisionShape Capsule = FCollisionShape::MakeCapsule(34, 88);
    const FCollisionQueryParams Params;
    FPhysicsHit Hit;
    size_t Index = 0;
    int Hits = 0;
    const long Before = GAllocations.load();
    for (auto _ : State)
    {
        // A frame's walk of a character kept just above the floor.
        const FVector Start = Room.Starts[Index % Room.Starts.size()] + FVector(0, 0, -10 + 2.15);
        const FVector End = Start + Room.Directions[Index % Room.Directions.size()] * 60.0;
        Hits +=
            Room.Scene.SweepSingle(Capsule, FQuat::Identity, Start, End, Pawn.ObjectType, Pawn.Responses, Params, Hit);
        ++Index;
    }
    ReportAllocations(State, Before);
    State.counters["hit rate"] = benchmark::Counter(double(Hits) / double(State.iterations()));
}

void BM_CapsuleOverlap(benchmark::State& State)
{
    FRoom Room(int(State.range(0)));
    const FCollisionSettings Pawn = FCollisionProfileTable::Get().FindProfile(FName("Pawn"))->Settings;
    const FCollisionShape Capsule = FCollisionShape::MakeCapsule(34, 88);
    const FCollisionQueryParams Params;
    std::vector<FPhysicsOverlap> Overlaps;
    size_t Index = 0;
    const long Before = GAllocations.load();
    for (auto _ : State)
    {
        const FTransform Place(Room.Starts[Index % Room.Starts.size()]);
        Room.Scene.OverlapMulti(Capsule, Place, Pawn.ObjectType, Pawn.Responses, Params, Overlaps);
        ++Index;
    }
    ReportAllocations(State, Before);
}
} // namespace

BENCHMARK(BM_LineTrace)->Arg(1)->Arg(100)->Arg(1000);
BENCHMARK(BM_CapsuleSweep)->Arg(1)->Arg(100)->Arg(1000);
BENCHMARK(BM_CapsuleOverlap)->Arg(1)->Arg(100)->Arg(1000);
