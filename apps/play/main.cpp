/*
 * Runs the command-line player: it parses the options, then lists the reflected packages,
 * describes one class, or plays a map frame by frame while a trace is written. The modes are tried
 * in that order, so --list-classes wins over --describe, and both win over playing. Play settles
 * pack, map, script and watches before it opens the trace file, so an error in one of them leaves
 * an earlier trace untouched. Log lines from loading are held back and written again once the
 * trace is attached. Exit codes are 0 for success, 1 for a scripted spawn that was never seen, and
 * 2 for bad input or a failed write.
 */
#include "content/json/ContentNames.h"
#include "content/json/ContentPack.h"
#include "core/Log.h"
#include "framework/Actor.h"
#include "module/VARKENDOL_Project.h"
#include "object/EngineInit.h"
#include "play/PlaySession.h"
#include "play/PlayTrace.h"
#include "play/ReflectionDump.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <vector>

namespace
{
constexpr const char* ProgramName = "varkendol-play";
constexpr int32 DefaultFrames = 600;
constexpr int ExitSpawnedNeverSeen = 1;
constexpr int ExitBadInput = 2;

struct FPlayOptions
{
    std::string Content;
    std::string Map;
    std::string Input;
    int64_t Frames = -1; // -1: the input script's count, or DefaultFrames
    double DeltaSeconds = 1.0 / 60.0;
    std::string Trace; // empty: standard output
    std::vector<std::string> Watches;
    bool bListClasses = false;
    std::string Describe;
};

// Prints to standard error, as standard output may be carrying the trace, and returns the exit
// code so that callers can end with "return Fail(...)".
int Fail(const std::string& Message)
{
    std::fprintf(stderr, "%s\n", Message.c_str());
    return ExitBadInput;
}

// A number option that must be finite: a range check alone lets "nan" through, as every comparison with it fails.
const CLI::Validator FiniteNumber(
    [](std::string& Text)
    {
        double Value = 0.0;
        if (!CLI::detail::lexical_cast(Text, Value) || !std::isfinite(Value))
        {
            return "Value " + Text + " is not a finite number";
        }
        // CLI11 takes an empty string as a pass and any other text as the error to show.
        return std::string();
    },
    "FINITE");

// Why the trace must not be written at Trace: it would overwrite the input script or a file of the pack.
std::string RefuseTraceTarget(const FPlayOptions& Options)
{
    namespace fs = std::filesystem;
    // With an error code passed in, the file system calls below report failure without throwing. A
    // trace file that does not exist yet makes equivalent return false, so it is not taken for the
    // input script; existing files are compared by identity, whatever the spelling of their paths.
    std::error_code Error;
    if (!Options.Input.empty() && fs::equivalent(Options.Trace, Options.Input, Error))
    {
        return std::string(ProgramName) + ": --trace: " + Options.Trace + " is the input script";
    }
    // Resolves links and ".." so that the two paths can be compared by their elements, and accepts
    // a trace file that is still to be created.
    const fs::path Trace = fs::weakly_canonical(Options.Trace, Error);
    const fs::path Content = fs::weakly_canonical(Options.Content, Error);
    if (Error || Trace.extension() != ".json")
    {
        return {};
    }
    // For content /p/content, the trace /p/content/maps/a.json becomes maps/a.json and is refused,
    // while /p/out/a.json becomes ../out/a.json and is let through by its leading "..".
    const fs::path Inside = Trace.lexically_relative(Content);
    if (!Inside.empty() && *Inside.begin() != "..")
    {
        return std::string(ProgramName) + ": --trace: " + Options.Trace + " is a file of the content pack";
    }
    return {};
}

// The sample pack: content/ where the program runs (the repository root, as scripts/play runs it), else the one
// two folders above the program (build/<preset>/varkendol-play).
std::string DefaultContentFolder()
{
    std::error_code Error;
    if (std::filesystem::is_directory("content", Error))
    {
        return "content";
    }
    const std::filesystem::path Program = std::filesystem::read_symlink("/proc/self/exe", Error);
    // The first parent_path drops the program's name, the other two climb out of the preset and
    // build folders: /r/build/x/varkendol-play gives /r/content.
    const std::filesystem::path Beside = Program.parent_path().parent_path().parent_path() / "content";
    return !Error && std::filesystem::is_directory(Beside, Error) ? Beside.string() : "content";
}

// Log lines written while the pack loads; they join the trace once it starts.
struct FLoadLog
{
    struct FLine
    {
        FLogCategory Category;
        ELogVerbosity Verbosity;
        std::string Text;
    };
    // The sink captures this, so the object must stay where it was made until the destructor puts
    // the previous sink back. Text is copied because a string_view does not own its characters.
    FLoadLog()
    {
        Previous = Log::SetSink(
            [this](const FLogCategory& Category, ELogVerbosity Verbosity, std::string_view Text) {
                Lines.push_back({Category, Verbosity, std::string(Text)});
            });
    }
    ~FLoadLog() { Log::SetSink(std::move(Previous)); }
    std::vector<FLine> Lines;
    Log::FSink Previous;
};

void PrintReadableSummary(const FPlayOptions& Options, const std::string& Map, int32 Frames, const FPlayTrace& Trace,
                          const FPlaySession& Session)
{
    std::printf("%s: played map %s for %d frames of %.4f s (%.2f s)\n", ProgramName, Map.c_str(), Frames,
                Options.DeltaSeconds, Frames * Options.DeltaSeconds);
    int Lines = 0;
    std::string Counts;
    for (const auto& [Type, Count] : Trace.GetCounts())
    {
        Lines += Count;
        // Counts of 2 for type a and 3 for type b give the text "a 2, b 3" and a total of 5 lines.
        Counts += (Counts.empty() ? "" : ", ") + Type + " " + std::to_string(Count);
    }
    std::printf("  trace: %s, %d lines (%s)\n", Options.Trace.c_str(), Lines, Counts.c_str());
    if (const AActor* Pawn = Session.FindActor(FName("@pawn")))
    {
        const FVector Location = Pawn->GetActorLocation();
        std::printf("  player: %s at (%.1f, %.1f, %.1f)\n", Pawn->GetName().c_str(), Location.X, Location.Y,
                    Location.Z);
    }
}

int Play(const FPlayOptions& Options)
{
    // Declared first, so it catches what loading logs and is destroyed after the pack, session and
    // trace below, restoring the earlier sink last.
    FLoadLog LoadLog;
    FContentError Error;
    std::unique_ptr<FContentPack> Pack = FContentPack::LoadFromDirectory(Options.Content, Error);
    if (!Pack)
    {
        return Fail(Error.ToString());
    }
    // The map has to be settled here, since both the script and the watches are read against it.
    const std::string Map = Options.Map.empty() ? Pack->GetDefaultMap() : Options.Map;
    if (Map.empty())
    {
        return Fail(std::string(ProgramName) + ": --map: the pack names no default map; give one");
    }
    if (!Pack->HasMap(Map))
    {
        std::string Known;
        for (const FMapDescription& Description : Pack->GetMaps())
        {
            Known += (Known.empty() ? "" : ", ") + Description.Name;
        }
        return Fail(std::string(ProgramName) + ": --map: unknown map \"" + Map + "\" (maps: " + Known + ")");
    }
    FInputScript Script;
    const bool bScript = !Options.Input.empty();
    if (bScript && !InputScriptReader::LoadInputScript(*Pack, Options.Input, Map, Script, Error))
    {
        return Fail(Error.ToString());
    }
    // Watches from the command line go into the same Script that the input file fills, so the
    // session receives both through one pointer.
    for (const std::string& Watch : Options.Watches)
    {
        if (!InputScriptReader::ReadWatchOption(*Pack, std::string(ProgramName) + ": --watch", Watch, Map, Script,
                                                Error))
        {
            return Fail(Error.ToString());
        }
    }
    // Watches alone are enough to hand the script to the session; without an input file or a watch
    // it gets null.
    const bool bPlayScript = bScript || !Script.Watches.empty();
    // An explicit --frames wins, even 0, then a positive count from the input script, then the
    // default. The cast to int32 cannot overflow, because the option is limited to 100,000,000.
    const int32 Frames = Options.Frames >= 0            ? int32(Options.Frames)
                         : bScript && Script.Frames > 0 ? Script.Frames
                                                        : DefaultFrames;

    std::ofstream File;
    if (!Options.Trace.empty())
    {
        // Has to run before the file is opened, as opening with trunc already empties it.
        if (const std::string Refused = RefuseTraceTarget(Options); !Refused.empty())
        {
            return Fail(Refused);
        }
        File.open(Options.Trace, std::ios::binary | std::ios::trunc);
        if (!File)
        {
            return Fail(Options.Trace + ": cannot be written");
        }
    }
    std::ostream& Out = Options.Trace.empty() ? std::cout : File;

    FPlaySession Session(*Pack, bPlayScript ? &Script : nullptr);
    FPlayTrace Trace(Out, *Pack);
    Trace.AddTracedPackage(VARKENDOL_PACKAGE);
    // Attached before Start, so that the trace is in place while the map opens.
    Trace.Attach(Session);
    // Replayed after Attach, not before: with LoadLog's own sink still set, each Write would
    // append to the vector this loop is walking.
    for (const FLoadLog::FLine& Line : LoadLog.Lines)
    {
        Log::Write(Line.Category, Line.Verbosity, Line.Text);
    }
    if (!Session.Start(Map))
    {
        return Fail(std::string(ProgramName) + ": the map \"" + Map + "\" could not be opened");
    }
    const std::string TraceName = Options.Trace.empty() ? std::string("standard output") : Options.Trace;
    // Each frame's lines reach the file before the next frame plays: a full disk stops the run at once.
    for (int32 Frame = 0; Out.flush() && Frame < Frames; ++Frame)
    {
        Session.Tick(float(Options.DeltaSeconds));
    }
    // The loop condition flushes before it tests the count, so the last frame's output is checked
    // too, and with 0 frames whatever Start wrote still is.
    if (!Out)
    {
        return Fail(TraceName + ": write failed in frame " + std::to_string(Session.GetFrame()) + "; the run stopped");
    }
    Trace.WriteSummary();
    // The summary is written after the loop's last flush; without this one a failure could stay
    // hidden in the buffer until the stream closes.
    Out.flush();
    if (!Out)
    {
        return Fail(TraceName + ": write failed");
    }
    // With the trace on standard output, this readable text would end up among the JSON Lines, so
    // it is printed only when a file was named.
    if (!Options.Trace.empty())
    {
        PrintReadableSummary(Options, Map, Frames, Trace, Session);
    }
    // Checked after the trace is complete: such a run still leaves its full output, and only the
    // exit code and standard error tell of the missing actors.
    const std::vector<FName> NeverSpawned = Session.GetUnseenSpawnedNames();
    for (FName Name : NeverSpawned)
    {
        std::fprintf(stderr, "%s: the script names a spawned actor \"%s\" that never spawned\n", ProgramName,
                     Name.ToString().c_str());
    }
    return NeverSpawned.empty() ? 0 : ExitSpawnedNeverSeen;
}

int Describe(const FPlayOptions& Options)
{
    std::string Why;
    // A native class is found without loading a pack. A failure here is not reported yet, because
    // the pack may still define the class.
    if (UClass* Native = ContentNames::FindClass(Options.Describe, Why))
    {
        std::cout << ReflectionDump::DescribeClass(*Native).dump(2) << '\n';
        return 0;
    }
    // A content class: the pack defines it.
    FLoadLog LoadLog;
    FContentError Error;
    std::unique_ptr<FContentPack> Pack = FContentPack::LoadFromDirectory(Options.Content, Error);
    if (!Pack)
    {
        return Fail(Error.ToString());
    }
    UClass* Class = ContentNames::FindClass(Options.Describe, Why);
    if (!Class)
    {
        return Fail(std::string(ProgramName) + ": --describe: " + Why);
    }
    std::cout << ReflectionDump::DescribeClass(*Class).dump(2) << '\n';
    return 0;
}
} // namespace

// Plays a content pack headless and writes what happened as JSON Lines; or prints the reflected surface.
int main(int argc, char** argv)
{
    // Comes before the options are handled, as each mode works on reflected classes.
    InitEngine();
    FPlayOptions Options;
    CLI::App App("Plays a map of a content pack headless under an input script and writes a JSON Lines trace.",
                 ProgramName);
    App.add_option("--content", Options.Content, "content pack folder (default: the sample pack, content/)");
    App.add_option("--map", Options.Map, "map to play (default: the pack's default map)");
    App.add_option("--input", Options.Input, "input script (JSON)");
    App.add_option("--frames", Options.Frames, "frames to play (default: the script's count, else 600)")
        ->check(CLI::Range(int64_t(0), int64_t(100000000)));
    // Both bounds are accepted: 0.0001 and 1 pass.
    App.add_option("--dt", Options.DeltaSeconds, "frame time in seconds (default: 1/60)")
        ->check(FiniteNumber)
        ->check(CLI::Range(0.0001, 1.0));
    App.add_option("--trace", Options.Trace, "trace file (default: standard output)");
    // Each --watch takes one value; without the limit, a vector option would also swallow the
    // arguments that follow it.
    App.add_option("--watch", Options.Watches,
                   "a value to record each frame, TARGET.PROPERTY.PATH[:PERIOD] (repeatable), e.g. "
                   "@pawn.LifeComponent.hp:10")
        ->allow_extra_args(false);
    App.add_flag("--list-classes", Options.bListClasses, "print the reflected packages as JSON");
    App.add_option("--describe", Options.Describe, "print one class's reflected surface as JSON");
    try
    {
        App.parse(argc, argv);
    }
    catch (const CLI::CallForHelp&)
    {
        // Caught ahead of ParseError, its base class; in the other order a request for help would
        // end as a failure with exit code 2.
        std::cout << App.help();
        return 0;
    }
    catch (const CLI::ParseError& Error)
    {
        return Fail(std::string(ProgramName) + ": " + Error.what());
    }
    if (Options.Content.empty())
    {
        Options.Content = DefaultContentFolder();
    }
    if (Options.bListClasses)
    {
        std::cout << ReflectionDump::ListClasses().dump(2) << '\n';
        return 0;
    }
    if (!Options.Describe.empty())
    {
        return Describe(Options);
    }
    return Play(Options);
}
