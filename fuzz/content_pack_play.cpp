// libFuzzer target that loads a whole content pack and plays what loads. An input is a bundle of files, each after
// a line "--- PATH" (PATH within the pack: "project.json", "maps/Arena.json", "classes/x.json", "input/s.json"); the
// first file under input/ is the input script. The pack is loaded as the runner loads one, its default map played
// under the script for a few frames with the trace written to nowhere, and everything freed before the next input:
// a pack sees only its own classes, so nothing of one input reaches the next. scripts/fuzz builds it and seeds the
// corpus with bundles of the sample pack, so that most inputs are valid packs and reach play.

#include "content/json/ContentPack.h"
#include "core/Log.h"
#include "object/EngineInit.h"
#include "play/InputScript.h"
#include "play/PlaySession.h"
#include "play/PlayTrace.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

namespace
{
constexpr std::string_view FileMark = "--- ";
// Enough frames for begin-play, the first input and a map change at the end of a frame to happen.
constexpr int32 MaxFrames = 6;
constexpr float FrameSeconds = 1.f / 60.f;

// Takes every character and keeps none: the trace is formatted in full, then dropped.
class FDiscardBuffer : public std::streambuf
{
  protected:
    int overflow(int Character) override { return traits_type::not_eof(Character); }
    std::streamsize xsputn(const char*, std::streamsize Count) override { return Count; }
};

struct FBundle
{
    std::vector<FJsonFile> PackFiles;
    std::unique_ptr<FJsonFile> Script;
};

// Splits the input into its files and parses each; false when one is not JSON, as the runner would refuse it.
bool ReadBundle(std::string_view Text, FBundle& Out)
{
    size_t At = Text.rfind(FileMark, 0) == 0 ? 0 : Text.find(std::string("\n") + std::string(FileMark));
    while (At != std::string_view::npos)
    {
        At += Text[At] == '\n' ? 1 : 0;
        const size_t NameEnd = Text.find('\n', At);
        if (NameEnd == std::string_view::npos)
        {
            break;
        }
        const std::string Name(Text.substr(At + FileMark.size(), NameEnd - At - FileMark.size()));
        const size_t Next = Text.find(std::string("\n") + std::string(FileMark), NameEnd);
        const std::string_view Body =
            Text.substr(NameEnd + 1, Next == std::string_view::npos ? std::string_view::npos : Next - NameEnd - 1);
        At = Next;
        FJsonFile File;
        FContentError Error;
        if (!ParseJsonFile(Name, Body, File, Error))
        {
            return false;
        }
        if (Name.rfind("input/", 0) == 0)
        {
            if (!Out.Script)
            {
                Out.Script = std::make_unique<FJsonFile>(std::move(File));
            }
            continue;
        }
        Out.PackFiles.push_back(std::move(File));
    }
    return !Out.PackFiles.empty();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    InitEngine();
    // The engine's log would only slow the fuzzer down (the trace takes it over while it plays).
    Log::SetSink([](const FLogCategory&, ELogVerbosity, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    FBundle Bundle;
    if (!ReadBundle(std::string_view(reinterpret_cast<const char*>(Data), Size), Bundle))
    {
        return 0;
    }
    FContentError Error;
    std::unique_ptr<FContentPack> Pack = FContentPack::LoadFromFiles(std::move(Bundle.PackFiles), "", Error);
    if (!Pack || Pack->GetDefaultMap().empty())
    {
        return 0;
    }
    const std::string Map = Pack->GetDefaultMap();
    FInputScript Script;
    if (Bundle.Script && !InputScriptReader::ReadInputScript(*Pack, *Bundle.Script, Map, Script, Error))
    {
        return 0;
    }
    FDiscardBuffer Discard;
    std::ostream Out(&Discard);
    {
        FPlaySession Session(*Pack, Bundle.Script ? &Script : nullptr);
        FPlayTrace Trace(Out, *Pack);
        Trace.Attach(Session);
        if (Session.Start(Map))
        {
            const int32 Frames = Bundle.Script && Script.Frames > 0 ? std::min(Script.Frames, MaxFrames) : MaxFrames;
            for (int32 Frame = 0; Frame < Frames; ++Frame)
            {
                Session.Tick(FrameSeconds);
            }
            Trace.WriteSummary();
        }
    }
    return 0;
}
