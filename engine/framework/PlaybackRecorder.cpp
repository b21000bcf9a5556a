#include "framework/PlaybackRecorder.h"

int32 FPlaybackRecorder::Record(const FPlaybackRecord& Record)
{
    Records.Add(Record);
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
