#include "AllocationCounter.h"
#include "framework/World.h"
#include "object/EngineInit.h"
#include "object/ParamBlock.h"
#include "rooms/Checkpoint.h"
#include "rooms/CheckpointsWSSystem.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <vector>

// GetCp on tables of 10 and 10,000 checkpoints: a look-up costs the same whatever the table's size and allocates
// nothing. Names are short enough to be copied without allocating, as the by-value parameter asks.
namespace
{
struct FTable
{
    UWorld* World = nullptr;
    UCheckpointsWSSystem* Checkpoints = nullptr;
    std::vector<FString> LookUps; // each registered name, its letters in another case
};

FTable MakeTable(int32 Count)
{
    InitEngine();
    FTable Table;
    Table.World = NewObject<UWorld>();
    char Name[16];
    for (int32 I = 0; I < Count; ++I)
    {
        std::snprintf(Name, sizeof(Name), "Cp%05d", int(I));
        Table.World->SpawnActor<ACheckpoint>()->cpName = Name;
        std::snprintf(Name, sizeof(Name), "cP%05d", int(I));
        Table.LookUps.emplace_back(Name);
    }
    Table.World->BeginPlay(); // every checkpoint registers
    Table.Checkpoints = Table.World->GetSubsystem<UCheckpointsWSSystem>();
    return Table;
}

void Release(FTable& Table)
{
    Table.World->TearDown();
    Table.World->MarkAsGarbage();
    CollectGarbage();
}
} // namespace

static void BM_GetCp(benchmark::State& State)
{
    FTable Table = MakeTable(int32(State.range(0)));
    size_t Next = 0;
    const long Before = GAllocations.load();
    for (auto _ : State)
    {
        benchmark::DoNotOptimize(Table.Checkpoints->GetCp(Table.LookUps[Next]));
        Next = Next + 1 == Table.LookUps.size() ? 0 : Next + 1;
    }
    ReportAllocations(State, Before);
    Release(Table);
}
BENCHMARK(BM_GetCp)->Arg(10)->Arg(10000);

// As content calls it: through the reflected function.
static void BM_GetCpReflected(benchmark::State& State)
{
    FTable Table = MakeTable(int32(State.range(0)));
    UFunction* Function = Table.Checkpoints->FindFunction("GetCp");
    size_t Next = 0;
    const long Before = GAllocations.load();
    for (auto _ : State)
    {
        FParamBlock Block(Function);
        Block.SetParam(0, Table.LookUps[Next]);
        Table.Checkpoints->ProcessEvent(Function, Block.Data());
        benchmark::DoNotOptimize(Block.GetReturnValue<ACheckpoint*>());
        Next = Next + 1 == Table.LookUps.size() ? 0 : Next + 1;
    }
    ReportAllocations(State, Before);
    Release(Table);
}
BENCHMARK(BM_GetCpReflected)->Arg(10)->Arg(10000);
