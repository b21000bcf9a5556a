// libFuzzer target for the content and input readers. Each input is read as every kind of file a pack holds (a
// content file, project.json, a map) and as an input script against a small pack; none may crash, hang or leak,
// whatever the input. Built only with clang, in the preset fuzz:
//   cmake --preset fuzz && cmake --build --preset fuzz --target fuzz_content_readers
//   build/fuzz/fuzz_content_readers -max_total_time=300 -max_len=4096 CORPUS_FOLDER
// (a corpus folder seeded with the sample pack's files).

#include "content/json/ContentPack.h"
#include "core/Log.h"
#include "object/EngineInit.h"
#include "play/InputScript.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace
{
const char* const BaseClasses = R"({"classes": [
    {"path": "/Game/Fuzz/BP_Block", "parent": "Actor",
     "components": [{"name": "Mesh", "class": "StaticMeshComponent"}],
     "defaults": {"Mesh.StaticMesh": "/Game/Fuzz/SM_Cube"},
     "events": {"ReceiveBeginPlay": [{"trace": "ready"}]}}],
  "assets": [{"type": "StaticMesh", "path": "/Game/Fuzz/SM_Cube", "collision": {"shape": "Box", "extent": [50, 50, 50]}},
             {"type": "AudioEvent", "path": "/Game/Fuzz/E_Beep"}]})";
const char* const BaseProject =
    R"({"defaultMap": "Base", "input": {"actions": [{"name": "Jump", "key": "SpaceBar"}]}})";
const char* const BaseMap = R"({"actors": [{"name": "Start", "class": "PlayerStart"},
                                           {"name": "Block", "class": "/Game/Fuzz/BP_Block"}]})";

// Loads a pack of the given files; files that are not JSON end the attempt, as they would the runner's.
std::unique_ptr<FContentPack> Load(const std::vector<std::pair<const char*, std::string_view>>& Files)
{
    std::vector<FJsonFile> Parsed;
    for (const auto& [Name, Text] : Files)
    {
        FJsonFile File;
        FContentError Error;
        if (!ParseJsonFile(Name, Text, File, Error))
        {
            return nullptr;
        }
        Parsed.push_back(std::move(File));
    }
    FContentError Error;
    return FContentPack::LoadFromFiles(std::move(Parsed), "", Error);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    InitEngine();
    // The engine's log would only slow the fuzzer down.
    Log::SetSink([](const FLogCategory&, ELogVerbosity, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    const std::string_view Text(reinterpret_cast<const char*>(Data), Size);
    FJsonFile Input;
    FContentError Error;
    if (!ParseJsonFile("fuzz.json", Text, Input, Error))
    {
        return 0;
    }
    // As an input script against the base pack.
    if (std::unique_ptr<FContentPack> Base =
            Load({{"classes.json", BaseClasses}, {"project.json", BaseProject}, {"maps/Base.json", BaseMap}}))
    {
        FInputScript Script;
        InputScriptReader::ReadInputScript(*Base, Input, "Base", Script, Error);
    }
    // As each file of a pack.
    Load({{"classes.json", BaseClasses},
          {"project.json", BaseProject},
          {"maps/Base.json", BaseMap},
          {"fuzz.json", Text}});
    Load({{"classes.json", BaseClasses}, {"project.json", Text}, {"maps/Base.json", BaseMap}});
    Load({{"classes.json", BaseClasses}, {"project.json", BaseProject}, {"maps/Base.json", Text}});
    return 0;
}
