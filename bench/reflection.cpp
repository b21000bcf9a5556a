#include "AllocationCounter.h"
#include "object/ContentClass.h"
#include "object/Delegate.h"
#include "object/EngineInit.h"
#include "object/Object.h"
#include "object/ObjectRegistry.h"
#include "object/TypedFunction.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FBenchSignal, int32, A, float, B);

class UBenchTarget : public UObject
{
    DECLARE_CLASS(UBenchTarget, UObject)
  public:
    virtual float Combine(int32 A, float B) { return Sum += float(A) * B; }
    void OnSignal(int32 A, float B) { Sum += float(A) + B; }
    FBenchSignal Signal;
    float Sum = 0;
};

IMPLEMENT_DYNAMIC_DELEGATE(FBenchSignal, "/Script/Bench")
IMPLEMENT_CLASS(UBenchTarget, "/Script/Bench", nullptr, CLASS_None)
{
    Builder.Function<&UBenchTarget::Combine>("Combine", FUNC_Public | FUNC_BlueprintCallable, {"A", "B"})
        .Function<&UBenchTarget::OnSignal>("OnSignal", FUNC_Public | FUNC_Final, {"A", "B"})
        .Property<&UBenchTarget::Signal>("Signal", CPF_BlueprintAssignable);
}

namespace
{
UBenchTarget* MakeTarget()
{
    InitEngine();
    return NewObject<UBenchTarget>();
}
} // namespace

static void BM_DirectVirtualCall(benchmark::State& State)
{
    UBenchTarget* Target = MakeTarget();
    UBenchTarget* volatile Opaque = Target; // keeps the call virtual
    const long Before = GAllocations.load();
    for (auto _ : State)
    {
        benchmark::DoNotOptimize(Opaque->Combine(int32(State.iterations() & 7), 0.5f));
    }
    ReportAllocations(State, Before);
}
BENCHMARK(BM_DirectVirtualCall);

// Native code calling with its types known at compile time: checked once when bound.
static void BM_ReflectedCall(benchmark::State& State)
{
    UBenchTarget* Target = MakeTarget();
    const TTypedFunction<float(int32, float)> Combine(Target->FindFunction("Combine")); // looked up once
    const long Before = GAllocations.load();
    for (auto _ : State)
    {
        benchmark::DoNotOptimize(Combine(Target, int32(State.iterations() & 7), 0.5f));
    }
    ReportAllocations(State, Before);
}
BENCHMARK(BM_ReflectedCall);

// A call laid out at run time, as content and scripts make it: each parameter checked as it is set.
static void BM_ReflectedCallUntyped(benchmark::State& State)
{
    UBenchTarget* Target = MakeTarget();
    UFunction* Function = Target->FindFunction("Combine"); // looked up once
    const long Before = GAllocations.load();
    for (auto _ : State)
    {
        FParamBlock Block(Function);
        Block.SetParam(0, int32(State.iterations() & 7));
        Block.SetParam(1, 0.5f);
        Target->ProcessEvent(Function, Block.Data());
        benchmark::DoNotOptimize(Block.GetReturnValue<float>());
    }
    ReportAllocations(State, Before);
}
BENCHMARK(BM_ReflectedCallUntyped);

static void BM_Broadcast(benchmark::State& State)
{
    UBenchTarget* Source = MakeTarget();
    std::vector<UBenchTarget*> Listeners;
    for (int64_t I = 0; I < State.range(0); ++I)
    {
        Listeners.push_back(NewObject<UBenchTarget>());
        Source->Signal.AddDynamic(Listeners.back(), &UBenchTarget::OnSignal);
    }
    const long Before = GAllocations.load();
    for (auto _ : State)
    {
        Source->Signal.Broadcast(3, 0.25f);
    }
    ReportAllocations(State, Before);
    State.SetItemsProcessed(State.iterations() * State.range(0));
}
BENCHMARK(BM_Broadcast)->Arg(1)->Arg(8)->Arg(64);

namespace
{
// The benchmark's body runs several times: a class made by an earlier run is found again.
UClass* ContentClassOf(const std::string& Path, UClass* Parent)
{
    UClass* Found = ObjectRegistry::FindClass(CompleteContentClassPath(Path));
    return Found ? Found : CreateContentClass(Path, Parent);
}
} // namespace

// IsA (and so Cast) on an object whose class lies this many content classes below UBenchTarget, asking either for
// UObject, at the far end of its chain, or for a class off its chain (UBenchTarget's content sibling).
static void BM_IsA(benchmark::State& State)
{
    UBenchTarget* Native = MakeTarget();
    const int64_t Depth = State.range(0);
    const bool bHit = State.range(1) != 0;
    UClass* Class = UBenchTarget::StaticClass();
    for (int64_t Level = 0; Level < Depth; ++Level)
    {
        Class = ContentClassOf("/Game/Bench/IsA_" + std::to_string(Level), Class);
    }
    const UClass* Asked =
        bHit ? UObject::StaticClass() : ContentClassOf("/Game/Bench/IsA_Sibling", UBenchTarget::StaticClass());
    UObject* Object = NewObject<UBenchTarget>(nullptr, Class);
    UObject* volatile Opaque = Object;
    const long Before = GAllocations.load();
    for (auto _ : State)
    {
        benchmark::DoNotOptimize(Opaque->IsA(Asked));
    }
    ReportAllocations(State, Before);
    benchmark::DoNotOptimize(Native);
}
BENCHMARK(BM_IsA)->ArgsProduct({{0, 4, 16}, {0, 1}})->ArgNames({"depth", "hit"});
