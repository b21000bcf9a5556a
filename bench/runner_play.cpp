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

// Plays Count frames of 1/60 s.
void PlayFrames(FPlaySession& Session, int32 Count)
{
    for (int32 Frame = 0; Frame < Count; ++Frame)
    {
        Session.Tick(1.f / 60.f);
    }
}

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
        PlayFrames(*Session, MinuteOfFrames - 1);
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

// Frames of the sample map in which the player, walking forward from the start, presses into the north wall:
// the hits of the player's capsule and of the wall are traced (to nowhere). The walk to the wall is not timed.
void BM_RunnerWalkIntoWall(benchmark::State& State)
{
    FSample Sample = LoadSample(State);
    if (!Sample.Pack)
    {
        return;
    }
    FInputScript Script;
    FJsonFile File;
    FContentError Error;
    if (!ParseJsonFile("walk.json", R"({"events": [{"frames": [1, 1000000], "axis": "Gamepad_LeftY", "value": 1}]})",
                       File, Error) ||
        !InputScriptReader::ReadInputScript(*Sample.Pack, File, Sample.Pack->GetDefaultMap(), Script, Error))
    {
        State.SkipWithError(Error.ToString().c_str());
        return;
    }
    constexpr int32 WalkFrames = 400;
    constexpr int32 WallFrames = 300;
    FNullBuffer Null;
    std::ostream Out(&Null);
    long Allocations = 0;
    long Hits = 0;
    for (auto _ : State)
    {
        State.PauseTiming();
        auto Session = std::make_unique<FPlaySession>(*Sample.Pack, &Script);
        auto Trace = std::make_unique<FPlayTrace>(Out, *Sample.Pack);
        Trace->AddTracedPackage(VARKENDOL_PACKAGE);
        Trace->Attach(*Session);
        Session->Start(Sample.Pack->GetDefaultMap());
        PlayFrames(*Session, WalkFrames);
        auto CountOf = [&Trace](const char* Type)
        {
            const auto Found = Trace->GetCounts().find(Type);
            return Found == Trace->GetCounts().end() ? 0 : Found->second;
        };
        const int HitsBefore = CountOf("hit");
        const long Before = GAllocations.load();
        State.ResumeTiming();
        PlayFrames(*Session, WallFrames);
        State.PauseTiming();
        Allocations += GAllocations.load() - Before;
        Hits += CountOf("hit") - HitsBefore;
        Trace.reset();
        Session.reset();
        State.ResumeTiming();
    }
    const double Frames = double(WallFrames) * double(State.iterations());
    State.counters["allocations_per_frame"] = double(Allocations) / Frames;
    State.counters["hit_lines_per_frame"] = double(Hits) / Frames;
}
BENCHMARK(BM_RunnerWalkIntoWall)->Unit(benchmark::kMillisecond);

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
