/*
 * Stores playback records and routes new ones from a world-context object to its game instance's
 * backend.
 */
#include "framework/PlaybackRecorder.h"

#include "framework/World.h"

int32 FPlaybackRecorder::Record(const FPlaybackRecord& Record)
{
    Records.Add(Record);
    // The count after adding is the record's number, so the first gets 1.
    return Records.Num();
}

TArray<FPlaybackRecord> FPlaybackRecorder::GetRecords(FName Kind) const
{
    TArray<FPlaybackRecord> OfKind;
    for (const FPlaybackRecord& R : Records)
    {
        if (R.Kind == Kind)
        {
            OfKind.Add(R);
        }
    }
    return OfKind;
}

int32 RecordPlayback(const UObject* WorldContextObject, FPlaybackRecord Record)
{
    UWorld* World = WorldContextObject ? WorldContextObject->GetWorld() : nullptr;
    // The world yields a plain UObject, so a runtime cast finds the interface; it gives null for a
    // null object or one without it.
    IPlaybackOwner* Owner = World ? dynamic_cast<IPlaybackOwner*>(World->GetGameInstance<UObject>()) : nullptr;
    if (!Owner)
    {
        return 0;
    }
    Record.Time = World->GetTimeSeconds();
    return Owner->GetPlaybackBackend()->Record(Record);
}
