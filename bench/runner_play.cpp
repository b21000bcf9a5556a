#include "AllocationCounter.h"
#include "SampleContent.h"
#include "content/json/ContentPack.h"
#include "core/Log.h"
#include "module/VARKENDOL_Project.h"
#include "object/EngineInit.h"
#include "play/PlaySession.h"
#include "play/PlayTrace.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <ostream>
#include <streambuf>

namespace
{
struct FSample
{
    std::unique_ptr<FContentPack> Pack;
    FInputScript Script;
};

// Loads the sample pack and its script once per benchmark; the engine's log is dropped.
FSample LoadSample(benchmark::State& State)
{
    InitEngine();
    Log::SetSink([](const FLogCategory&, ELogVerbosity, std::string_view) {});
    FSample Sample;
    FContentError Error;
    Sample.Pack = FContentPack::LoadFromDirectory(SampleFolder(), Error);
    if (!Sample.Pack || !InputScriptReader::LoadInputScript(*Sample.Pack, SampleFolder() + "/input/sample.json",
                                                            Sample.Pack->GetDefaultMap(), Sample.Script, Error))
    {
        State.SkipWithError(Error.ToString().c_str());
    }
    return Sample;
}

constexpr int32 MinuteOfFrames = 3600;

// A minute of play (3,600 frames of 1/60 s) of the sample map under the sample script; opening the map is not
// timed. With the argument 1, the trace is written (to nowhere).
void BM_RunnerMinuteOfSamplePlay(benchmark::State& State)
{
    FSample Sample = LoadSample(State);
    if (!Sample.Pack)
    {
        return;
    }
    const bool bTrace = State.range(0) != 0;
    FNullBuffer Null;
    std::ostream Out(&Null);
    long Allocations = 0;
    for (auto _ : State)
    {
        State.PauseTiming();
        auto Session = std::make_unique<FPlaySession>(*Sample.Pack, &Sample.Script);
        std::unique_ptr<FPlayTrace> Trace;
        if (bTrace)
        {
            Trace = std::make_unique<FPlayTrace>(Out, *Sample.Pack);
            Trace->AddTracedPackage(VARKENDOL_PACKAGE);
            Trace->Attach(*Session);
        }
        Session->Start(Sample.Pack->GetDefaultMap());
        // The first frame's one-time work (first ticks, first contacts) is not what a minute of play costs.
        Session->Tick(1.f / 60.f);
        const long Before = GAllocations.load();
        State.ResumeTiming();
        for (int32 Frame = 1; Frame < MinuteOfFrames; ++Frame)
        {
            Session->Tick(1.f / 60.f);
        }
        State.PauseTiming();
        Allocations += GAllocations.load() - Before;
        Trace.reset();
        Session.reset();
        State.ResumeTiming();
    }
    State.counters["frames_per_second"] =
        benchmark::Counter(double(MinuteOfFrames - 1) * double(State.iterations()), benchmark::Counter::kIsRate);
    State.counters["allocations_per_frame"] =
        double(Allocations) / (double(MinuteOfFrames - 1) * double(State.iterations()));
}
BENCHMARK(BM_RunnerMinuteOfSamplePlay)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Reading and checking the sample pack from disk, and freeing it again.
void BM_RunnerLoadSamplePack(benchmark::State& State)
{
    InitEngine();
    Log::SetSink([](const FLogCategory&, ELogVerbosity, std::string_view) {});
    const std::string Folder = SampleFolder();
    for (auto _ : State)
    {
        FContentError Error;
        std::unique_ptr<FContentPack> Pack = FContentPack::LoadFromDirectory(Folder, Error);
        if (!Pack)
        {
            State.SkipWithError(Error.ToString().c_str());
            return;
        }
        benchmark::DoNotOptimize(Pack.get());
    }
}
BENCHMARK(BM_RunnerLoadSamplePack)->Unit(benchmark::kMicrosecond);
} // namespace
