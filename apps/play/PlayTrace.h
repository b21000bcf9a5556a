#pragma once

#include "content/json/JsonReader.h"
#include "core/Log.h"
#include "framework/PlaybackRecorder.h"
#include "framework/WorldObserver.h"
#include "object/ObjectObserver.h"
#include "play/ReflectedJson.h"

#include <array>
#include <deque>
#include <map>
#include <ostream>
#include <string>
#include <vector>

class FContentPack;
class FPlaySession;
struct FInputScriptEvent;
struct FScriptCall;
struct FWatch;

// The trace of a play session, one JSON object per line, each starting with the frame (0 while a map opens) and
// the world time in seconds:
//   "spawn", "destroy"          actors appearing and destroyed
//   "event"                     content events raised: those content implements, and every event of a traced
//                               package, with their parameters
//   "broadcast"                 broadcasts of a traced package's delegates, with the object that holds them
//   "overlap", "hit"            begin-overlaps and blocking hits of components
//   "impulse"                   impulses given to simulated bodies at a location
//   "audio"                     sounds, montages, audio-plug-in one-shots and audio-component calls
//   "print"                     lines content writes
//   "input", "script", "open"   what the input script does; a call that gives a result is written with its
//                               parameters and that result
//   "log"                       the engine's log
// and, last, a "summary" of every actor's reflected properties and of the game instance's and the world's
// subsystems. Numbers are rounded (ReflectedJson), so two runs on the same input write the same bytes. The traced
// packages are those added with AddTracedPackage (the runner adds the game module's).
class FPlayTrace : public IObjectObserver, public IWorldObserver, public IPlaybackBackend
{
  public:
    // Lines go to Out, which must outlive the trace.
    FPlayTrace(std::ostream& Out, const FContentPack& Pack);
    // Stops observing and gives the engine its log back.
    ~FPlayTrace() override;
    FPlayTrace(const FPlayTrace&) = delete;
    FPlayTrace& operator=(const FPlayTrace&) = delete;

    // Observes a session from now on: call before it starts, to see its map open.
    void Attach(FPlaySession& Session);
    // The last line: every valid actor of the session's world, in spawn order, with its components; then the
    // subsystems of the game instance and of the world.
    void WriteSummary();

    // Traces the events and delegates of a package ("/Script/VARKENDOL_Project"); none is traced until added.
    void AddTracedPackage(const std::string& PackageName) { TracedPackages.push_back(PackageName); }

    // How many lines of each type were written.
    const std::map<std::string, int>& GetCounts() const { return Counts; }
    // Appends a name for an object in the trace: an actor's name, "Actor.Component" for what an actor holds, an
    // asset's path, or the object's name.
    void AppendNameOf(std::string& Out, const UObject* Object) const;

    // IObjectObserver
    void OnProcessEvent(UObject* Object, const UFunction* Function, const void* Parms) override;
    void OnBroadcast(const FMulticastScriptDelegate& Delegate, const UFunction* Signature, const void* Parms) override;
    // IWorldObserver
    void OnActorSpawned(AActor* Actor) override;
    void OnImpulseAtLocation(UPrimitiveComponent* Component, const FVector& Impulse, const FVector& Location) override;
    // IPlaybackBackend: writes the line, then keeps the record in the game instance's recorder.
    int32 Record(const FPlaybackRecord& Record) override;

  private:
    // A line is written straight into a buffer kept between lines: BeginLine writes its start (frame, time,
    // type), fields follow (",\"name\":value"), EndLine closes it and writes it out, after the frame's watch lines.
    std::string& BeginLine(const char* Type);
    void EndLine(const char* Type);
    void AppendLineStart(std::string& Line, const char* Type) const;
    // AppendNameOf's name quoted; or null for no object.
    void AppendName(std::string& Line, const UObject* Object) const;
    void AppendNameOrNull(std::string& Line, const UObject* Object) const;
    // A line whose fields are a document's members (the summary).
    void Write(const char* Type, const FJson& Fields);
    void OnScriptEvent(const FInputScriptEvent& Event, UObject* Target, const FScriptCall* Call);
    void WriteWatch(const FWatch& Watch, size_t Index, const FProperty* Property, const void* Value);
    void FlushWatchLines();
    // The object whose delegate property Delegate is; null when it is not an actor's or a component's.
    const UObject* FindDelegateOwner(const FMulticastScriptDelegate& Delegate, const FProperty*& OutProperty) const;

    std::ostream& Out;
    const FContentPack& Pack;
    FPlaySession* Session = nullptr;
    ReflectedJson::FObjectNamer Namer;
    std::map<std::string, int> Counts;
    Log::FSink PreviousLogSink;
    bool bAttached = false;
    std::vector<std::string> TracedPackages;
    std::deque<std::string> Lines; // line buffers, one per line being made at once
    size_t OpenLines = 0;
    // Watch lines are written directly, from parts written once: the start a frame's lines share, each watch's
    // name, and the rest of its last line where that depends on the value's bytes alone (or on its absence). A
    // frame's watch lines go out together, before any other line.
    struct FWatchText
    {
        std::string Name; // quoted
        bool bWritten = false;
        const FProperty* Property = nullptr; // of the last line written from Rest; null: absent
        std::array<uint8, 32> Bytes = {};    // the value Rest holds, when Property is set
        std::string Rest;                    // from the name to the line's end
    };
    std::string WatchLines; // the frame's, not yet written
    std::string WatchLineStart;
    int32 WatchLineStartFrame = -1;
    double WatchLineStartTime = 0.0;
    std::vector<FWatchText> WatchTexts; // by the watch's place in the script
    int* WatchCount = nullptr;          // Counts' entry, made with the first watch line
};
