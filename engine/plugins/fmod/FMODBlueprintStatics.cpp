/*
 * Records a one-shot play and hands back the record's number as the instance; no state is kept
 * here.
 */
#include "plugins/fmod/FMODBlueprintStatics.h"

#include "framework/PlaybackRecorder.h"
#include "object/Object.h"
#include "plugins/fmod/FMODEvent.h"

FFMODEventInstance UFMODBlueprintStatics::PlayEventAtLocation(UObject* WorldContextObject, UFMODEvent* Event,
                                                              const FTransform& Transform, bool bAutoPlay)
{
    if (!IsValid(Event))
    {
        return {};
    }
    FPlaybackRecord Record;
    Record.Kind = FName("FMODOneShot");
    Record.Asset = Event;
    Record.Source = WorldContextObject;
    Record.Transform = Transform;
    // The record is made either way, so an instance that was not started still gets a number.
    Record.Value = bAutoPlay ? 1.f : 0.f;
    return {RecordPlayback(WorldContextObject, Record)};
}
