/*
 * Writes a content pack to a temporary folder, runs the player on it as a separate process and
 * checks the audio lines of the trace it prints. The trace is one JSON object per line; the lines
 * of the music manager are turned into short strings and split into playback events and parameter
 * values. The events are compared as a whole, the values only for the fade at the start of the
 * fight.
 */
#include "RunnerProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

// A music manager placed by content, with its tracks given as lists of event paths, played by the runner under
// script calls: the trace reads as the cross-fade. FadeTime 0.5 and frames of 0.125 s keep the values exact: a
// fade-out ends at the third frame of its state, a fade-in takes four.
namespace
{
using FJson = nlohmann::ordered_json;

void WritePack(const FTempFolder& Pack)
{
    Pack.Write("project.json", R"({"defaultMap": "Hall"})");
    Pack.Write("assets/music.json", R"({"assets": [
        {"type": "AudioEvent", "path": "/Game/Hall/Break_1"}, {"type": "AudioEvent", "path": "/Game/Hall/Break_2"},
        {"type": "AudioEvent", "path": "/Game/Hall/Break_3"}, {"type": "AudioEvent", "path": "/Game/Hall/Drop_1"},
        {"type": "AudioEvent", "path": "/Game/Hall/Drop_2"}, {"type": "AudioEvent", "path": "/Game/Hall/Drop_3"}]})");
    Pack.Write("classes/music.json", R"({"classes": [{"path": "/Game/Hall/BP_Music", "parent": "MusicManager",
        "defaults": {"BreakEvents": ["/Game/Hall/Break_1", "/Game/Hall/Break_2", "/Game/Hall/Break_3"],
                     "DropEvents": ["/Game/Hall/Drop_1", "/Game/Hall/Drop_2", "/Game/Hall/Drop_3"],
                     "FadeTime": 0.5}}]})");
    Pack.Write("maps/Hall.json", R"({"actors": [
        {"name": "Start", "class": "PlayerStart", "location": [0, 0, 100]},
        {"name": "Music", "class": "/Game/Hall/BP_Music", "location": [0, -500, 100]}]})");
    // StartRoom comes at frame 2 and EndRoom at frame 10, which leaves the first fade, done by
    // frame 5, time to finish before the second begins.
    Pack.Write("input/script.json", R"({"frames": 16, "events": [
        {"frame": 2, "actor": "Music", "call": "StartRoom"},
        {"frame": 10, "actor": "Music", "call": "EndRoom"}]})");
}

// "frame component kind asset" for the starts, stops and event changes; "frame component parameter=value" with
// "(stopped)" for a value sent to a stopped component.
std::vector<std::string> MusicLines(const std::string& Trace, bool bParameters)
{
    std::vector<std::string> Out;
    for (const std::string& Text : SplitLines(Trace))
    {
        const FJson Line = FJson::parse(Text);
        // The type is tested first because only audio lines are sure to have a source; reading a
        // missing key of a const JSON object is undefined. The rfind call with position 0 tests
        // for the prefix "Music.", the name of the placed actor.
        if (Line["type"] != "audio" || Line["source"].get<std::string>().rfind("Music.", 0) != 0)
        {
            continue;
        }
        const bool bParameter = Line["kind"] == "FMODParameter";
        if (bParameter != bParameters)
        {
            continue;
        }
        // Cuts off the six characters of "Music." and leaves the component name.
        std::string Described =
            std::to_string(Line["frame"].get<int>()) + " " + Line["source"].get<std::string>().substr(6) + " ";
        if (bParameter)
        {
            char Value[32];
            // %g drops trailing zeros, so 0.5 prints as "0.5" and 0 as "0", the form used in the
            // expected lines.
            std::snprintf(Value, sizeof(Value), "%g", Line["value"].get<double>());
            Described +=
                Line["parameter"].get<std::string>() + "=" + Value + (Line.contains("instance") ? "" : " (stopped)");
        }
        else
        {
            Described += Line["kind"].get<std::string>() + " " + Line["asset"].get<std::string>();
        }
        Out.push_back(Described);
    }
    return Out;
}

TEST(MusicTrace, ScriptedRoomsCrossFadeAndAdvanceTheTracks)
{
    FTempFolder Pack;
    WritePack(Pack);
    // The fixed step of 0.125 s makes the fade values exact in binary, so they can be compared as
    // text.
    const FRunResult Run =
        RunPlayer({"--content", Pack.String(), "--input", Pack / "input/script.json", "--dt", "0.125"});
    ASSERT_EQ(Run.ExitCode, 0) << Run.Err;
    // Each room change starts the new track at once and stops the old one two frames later: 2 and
    // 4 for the fight, 10 and 12 for the break. The stopped component gets its next track right
    // away but plays it only at the next change, so Break_2 is set at frame 4 and starts at frame
    // 10.
    EXPECT_EQ(MusicLines(Run.Out, false), (std::vector<std::string>{
                                              "0 BreakComponent FMODSetEvent /Game/Hall/Break_1.Break_1",
                                              "0 DropComponent FMODSetEvent /Game/Hall/Drop_1.Drop_1",
                                              "0 BreakComponent FMODPlay /Game/Hall/Break_1.Break_1",
                                              "2 DropComponent FMODPlay /Game/Hall/Drop_1.Drop_1",
                                              "4 BreakComponent FMODStop /Game/Hall/Break_1.Break_1",
                                              "4 BreakComponent FMODSetEvent /Game/Hall/Break_2.Break_2",
                                              "10 BreakComponent FMODPlay /Game/Hall/Break_2.Break_2",
                                              "12 DropComponent FMODStop /Game/Hall/Drop_1.Drop_1",
                                              "12 DropComponent FMODSetEvent /Game/Hall/Drop_2.Drop_2",
                                          }));

    const std::vector<std::string> Values = MusicLines(Run.Out, true);
    // Returns the lines from the first match of First up to and including the next match of Last.
    // If First is missing the result is empty, and if Last is missing it runs to the end, so
    // either way the comparison below fails. With steps of 0.125 s, "Volume" goes 0.5, 0.375,
    // 0.25, 0.125, 0 over frames 2 to 5, while "VolumeBreak" reaches 0.5 in two steps of 0.25.
    const auto Between = [&Values](const std::string& First, const std::string& Last)
    {
        std::vector<std::string> Out;
        bool bIn = false;
        for (const std::string& Line : Values)
        {
            // Stays true once First is found, so a repeat of that line, as at frame 2, doesn't
            // restart the range.
            bIn = bIn || Line == First;
            if (bIn)
            {
                Out.push_back(Line);
            }
            if (bIn && Line == Last)
            {
                break;
            }
        }
        return Out;
    };
    // The fight: "Volume" falls by 1 a second, "VolumeBreak" rises by 2 and rests at FadeTime on the stopped track.
    EXPECT_EQ(Between("2 DropComponent Volume=0.5", "5 BreakComponent VolumeBreak=0.5 (stopped)"),
              (std::vector<std::string>{
                  "2 DropComponent Volume=0.5",
                  "2 DropComponent Volume=0.5",
                  "2 DropComponent Volume=0.375",
                  "2 BreakComponent VolumeBreak=0.25",
                  "3 DropComponent Volume=0.25",
                  "3 BreakComponent VolumeBreak=0.5",
                  "4 DropComponent Volume=0.125",
                  "4 BreakComponent VolumeBreak=0.5 (stopped)",
                  "5 DropComponent Volume=0",
                  "5 BreakComponent VolumeBreak=0.5 (stopped)",
              }));
}
} // namespace
