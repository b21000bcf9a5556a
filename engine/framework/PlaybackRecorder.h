#pragma once

#include "core/Math.h"
#include "core/Name.h"
#include "object/WeakObjectPtr.h"

// What the engine plays: one-shot sounds, audio-plug-in events and components, montages. No device is driven;
// each thing played is handed to the game instance's playback backend, which tests and the runner observe.
struct FPlaybackRecord
{
    FName Kind;                     // "SoundAtLocation", "Montage", "FMODOneShot", "FMODPlay", "FMODStop", ...
    TWeakObjectPtr<UObject> Asset;  // the sound, event or montage; null for a stop
    TWeakObjectPtr<UObject> Source; // the component or world-context object that asked
    FTransform Transform;           // where it plays, for sounds placed in the world
    FName Parameter;                // for parameter changes
    float Value = 0.f;              // the parameter's value, or the play rate of a montage
    double Time = 0.0;              // world time, seconds
    int32 Instance = 0;             // number of the record that started this playback; 0 on that record
};

// Receives every record. The number it returns identifies the record (from 1), so later records of the same
// playback can refer to it.
class IPlaybackBackend
{
  public:
    virtual ~IPlaybackBackend() = default;
    virtual int32 Record(const FPlaybackRecord& Record) = 0;
};

// The default backend: keeps every record, in order.
class FPlaybackRecorder : public IPlaybackBackend
{
  public:
    int32 Record(const FPlaybackRecord& Record) override;
    const TArray<FPlaybackRecord>& GetRecords() const { return Records; }
    // The records of one kind, in order.
    TArray<FPlaybackRecord> GetRecords(FName Kind) const;
    void Clear() { Records.Empty(); }

  private:
    TArray<FPlaybackRecord> Records;
};
// What opens worlds and keeps their playback backend across them: the game instance. The world holds it as an
// object; this is how the things played in a world reach its backend without knowing the owner's class.
class IPlaybackOwner
{
  public:
    virtual IPlaybackBackend* GetPlaybackBackend() = 0;

  protected:
    ~IPlaybackOwner() = default;
};

// Hands a record to the backend of the world-context object's game instance, with the world's time filled in.
// Returns the record's number, or 0 (nothing recorded) without a world or game instance.
int32 RecordPlayback(const UObject* WorldContextObject, FPlaybackRecord Record);
