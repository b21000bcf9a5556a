#include "SampleContent.h"
#include "content/json/ContentPack.h"
#include "core/Log.h"
#include "module/VARKENDOL_Project.h"
#include "object/EngineInit.h"
#include "play/PlaySession.h"
#include "play/PlayTrace.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <malloc.h>
#include <memory>
#include <ostream>
#include <streambuf>

namespace
{
// Bytes the C allocator has handed out and not taken back (every operator new goes through it).
long LiveHeapBytes()
{
    const struct mallinfo2 Info = mallinfo2();
    return long(Info.uordblks + Info.hblkhd);
}
} // namespace

namespace
{
std::unique_ptr<FContentPack> LoadSamplePack(benchmark::State& State)
{
    InitEngine();
    Log::SetSink([](const FLogCategory&, ELogVerbosity, std::string_view) {});
    FContentError Error;
    std::unique_ptr<FContentPack> Pack = FContentPack::LoadFromDirectory(SampleFolder(), Error);
    if (!Pack)
    {
        State.SkipWithError(Error.ToString().c_str());
    }
    return Pack;
}

// Ten values of the sample map's player, game mode, subsystem and map actors.
const char* const TenWatches[] = {
    "@pawn.lifeComponent.hp",
    "@pawn.JumpMaxCount",
    "@pawn.CharacterMovement.Velocity",
    "@pawn.CharacterMovement.MaxWalkSpeed",
    "@pawn.GrappleComponent.State",
    "@pawn.FirstPersonCameraComponent.FieldOfView",
    "@gamemode.timerPlayTime",
    "@gamemode.currentRoom",
    "@subsystem/TimerGISubSys.savedTimerValue",
    "Pillar.bHidden",
};

constexpr int32 FramesPerRun = 600;

// Plays FramesPerRun frames of the sample map (traced to nowhere) and returns the seconds they took; the map's
// opening and first frame are not timed.
double TimeFrames(const FContentPack& Pack, const FInputScript& Script)
{
    FNullBuffer Null;
    std::ostream Out(&Null);
    FPlaySession Session(Pack, &Script);
    FPlayTrace Trace(Out, Pack);
    Trace.AddTracedPackage(VARKENDOL_PACKAGE);
    Trace.Attach(Session);
    Session.Start(Pack.GetDefaultMap());
    Session.Tick(1.f / 60.f);
    const auto Start = std::chrono::steady_clock::now();
    for (int32 Frame = 1; Frame < FramesPerRun; ++Frame)
    {
        Session.Tick(1.f / 60.f);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
}

// The sample map's frames without watches and with ten watches read every frame, alternately in each iteration:
// "watch_cost_percent" is how much longer a frame takes with the watches.
void BM_RunnerTenWatchesPerFrame(benchmark::State& State)
{
    std::unique_ptr<FContentPack> Pack = LoadSamplePack(State);
    if (!Pack)
    {
        return;
    }
    FInputScript Plain, Watched;
    for (const char* Text : TenWatches)
    {
        FContentError Error;
        if (!InputScriptReader::ReadWatchOption(*Pack, "--watch", Text, Pack->GetDefaultMap(), Watched, Error))
        {
            State.SkipWithError(Error.ToString().c_str());
            return;
        }
    }
    double PlainSeconds = 0, WatchedSeconds = 0;
    for (auto _ : State)
    {
        PlainSeconds += TimeFrames(*Pack, Plain);
        WatchedSeconds += TimeFrames(*Pack, Watched);
    }
    const double Frames = double(FramesPerRun - 1) * double(State.iterations());
    State.counters["plain_us_per_frame"] = 1e6 * PlainSeconds / Frames;
    State.counters["watched_us_per_frame"] = 1e6 * WatchedSeconds / Frames;
    State.counters["watch_cost_percent"] = 100.0 * (WatchedSeconds - PlainSeconds) / PlainSeconds;
}
BENCHMARK(BM_RunnerTenWatchesPerFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

// A long generated script for the sample map: Events entries of keys, axis ranges, calls and sets.
std::string LargeScript(int32 Events)
{
    std::string Text = "{\"frames\": " + std::to_string(Events) + ", \"events\": [\n";
    for (int32 I = 0; I < Events; ++I)
    {
        const std::string Frame = std::to_string(I + 1);
        switch (I % 5)
        {
        case 0: Text += "{\"frame\": " + Frame + ", \"press\": \"SpaceBar\"}"; break;
        case 1: Text += "{\"frame\": " + Frame + ", \"release\": \"SpaceBar\"}"; break;
        case 2:
            Text +=
                "{\"frames\": [" + Frame + ", " + std::to_string(I + 20) + "], \"axis\": \"MouseX\", \"value\": 0.25}";
            break;
        case 3:
            Text += "{\"frame\": " + Frame +
                    ", \"actor\": \"@pawn\", \"on\": \"LifeComponent\", \"call\": \"LoseGainLife\", "
                    "\"args\": {\"_hp\": -1}}";
            break;
        default:
            Text += "{\"frame\": " + Frame + ", \"actor\": \"@pawn\", \"set\": \"JumpMaxCount\", \"value\": 2}";
            break;
        }
        Text += I + 1 < Events ? ",\n" : "\n";
    }
    return Text + "]}\n";
}

// Reads a generated script of 156,000 entries against the sample pack: "held_bytes" is what the script holds once
// read (its parsed document freed), "file_bytes" its text's size.
void BM_RunnerLargeScriptHeld(benchmark::State& State)
{
    std::unique_ptr<FContentPack> Pack = LoadSamplePack(State);
    if (!Pack)
    {
        return;
    }
    const std::string Text = LargeScript(int32(State.range(0)));
    long Held = 0;
    for (auto _ : State)
    {
        const long Before = LiveHeapBytes();
        auto Script = std::make_unique<FInputScript>();
        {
            FJsonFile File;
            FContentError Error;
            if (!ParseJsonFile("large.json", Text, File, Error) ||
                !InputScriptReader::ReadInputScript(*Pack, File, Pack->GetDefaultMap(), *Script, Error))
            {
                State.SkipWithError(Error.ToString().c_str());
                return;
            }
        }
        Held = LiveHeapBytes() - Before;
        benchmark::DoNotOptimize(Script.get());
    }
    State.counters["file_bytes"] = double(Text.size());
    State.counters["held_bytes"] = double(Held);
    State.counters["held_per_file_byte"] = double(Held) / double(Text.size());
}
BENCHMARK(BM_RunnerLargeScriptHeld)->Arg(156000)->Unit(benchmark::kMillisecond)->Iterations(2);
} // namespace
