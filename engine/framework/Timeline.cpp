/*
 * Moves a playback position along float curves and hands each track's value to its callback.
 * TickTimeline works out the new position and handles the ends; SetPlaybackPosition stores it and
 * calls the tracks, so every move goes through it. Callbacks run in the middle of these methods
 * and may change the timeline, which is why the state is settled before they are called.
 */
#include "framework/Timeline.h"

#include "framework/CurveFloat.h"
#include "object/ParamBlock.h"

#include <algorithm>
#include <cmath>

bool FOnTimelineFloat::BindUFunction(UObject* InObject, FName InFunctionName)
{
    return FScriptDelegate::BindUFunction(InObject, InFunctionName,
                                          [](const UFunction* Function)
                                          {
                                              // A sole parameter could also be the return value,
                                              // so that is ruled out before the type is checked.
                                              return Function->NumParms() == 0 ||
                                                     (Function->NumParms() == 1 && !Function->GetReturnProperty() &&
                                                      Function->GetParams()[0]->GetKind() == EPropertyKind::Float);
                                          });
}

void FOnTimelineFloat::ExecuteIfBound(float Output) const
{
    const UFunction* Function = GetFunction();
    // IsBound is tested first, so Function is read only for a bound delegate. A function without
    // parameters needs no block.
    if (!IsBound() || Function->NumParms() == 0)
    {
        ProcessDelegate(nullptr);
        return;
    }
    FParamBlock Block(Function);
    Block.SetParam(0, Output);
    ProcessDelegate(Block.Data());
}

void FTimeline::AddInterpFloat(UCurveFloat* InFloatCurve, const FOnTimelineFloat& InInterpFunc, FName InPropertyName,
                               FName InTrackName)
{
    FTimelineFloatTrack Track;
    Track.FloatCurve = InFloatCurve;
    Track.InterpFunc = InInterpFunc;
    Track.TrackName = InTrackName;
    Track.FloatPropertyName = InPropertyName;
    InterpFloats.Add(Track);
}

void FTimeline::Play()
{
    bReversePlayback = false;
    bPlaying = true;
}

void FTimeline::PlayFromStart()
{
    // The tracks are called before playback starts, so a callback that stops the timeline here is
    // overruled by Play.
    SetPlaybackPosition(0.f, false);
    Play();
}

void FTimeline::Reverse()
{
    bReversePlayback = true;
    bPlaying = true;
}

void FTimeline::ReverseFromEnd()
{
    SetPlaybackPosition(GetTimelineLength(), false);
    Reverse();
}

void FTimeline::Stop()
{
    bPlaying = false;
}

void FTimeline::SetPlaybackPosition(float NewPosition, [[maybe_unused]] bool bFireEvents,
                                    [[maybe_unused]] bool bFireUpdate)
{
    Position = NewPosition;
    // By index: a callback may add tracks, which can move the array; tracks it adds wait for the next move.
    const int32 Count = InterpFloats.Num();
    for (int32 I = 0; I < Count && I < InterpFloats.Num(); ++I)
    {
        const FTimelineFloatTrack& Track = InterpFloats[size_t(I)];
        // Position is read again for each track: if a callback moves the timeline, the remaining
        // tracks follow the new position.
        if (const UCurveFloat* Curve = Track.FloatCurve.Get())
        {
            // A copy, because the callback may add or remove tracks and so destroy the one it was
            // started from.
            const FOnTimelineFloat Callback = Track.InterpFunc;
            Callback.ExecuteIfBound(Curve->GetFloatValue(Position));
        }
    }
}

float FTimeline::GetTimelineLength() const
{
    return LengthMode == TL_LastKeyFrame ? GetLastKeyframeTime() : Length;
}

float FTimeline::GetLastKeyframeTime() const
{
    // Starting from 0 keeps the length from going negative when the curves end before time 0.
    float LastTime = 0.f;
    for (const FTimelineFloatTrack& Track : InterpFloats)
    {
        if (const UCurveFloat* Curve = Track.FloatCurve.Get())
        {
            float MinTime = 0.f;
            float MaxTime = 0.f;
            Curve->GetTimeRange(MinTime, MaxTime);
            LastTime = std::max(LastTime, MaxTime);
        }
    }
    return LastTime;
}

void FTimeline::TickTimeline(float DeltaTime)
{
    if (!bPlaying)
    {
        return;
    }
    // Read once, so callbacks that add tracks during a wrap do not shift the ends used by this
    // tick.
    const float TimelineLength = GetTimelineLength();
    // The sign of the step, not the direction flag, picks the end to test below: a negative
    // PlayRate while playing forward moves toward 0.
    const float Step = DeltaTime * (bReversePlayback ? -PlayRate : PlayRate);
    float NewPosition = Position + Step;
    // Landing exactly on the length does not stop or wrap yet; the next forward step does.
    if (Step > 0.f && NewPosition > TimelineLength)
    {
        if (bLooping)
        {
            SetPlaybackPosition(TimelineLength, true);
            SetPlaybackPosition(0.f, false);
            // With length 5, position 5.25 becomes 0.25 and 12 becomes 2: several lengths in one
            // step still visit the ends once. A zero length would make fmod return NaN.
            NewPosition = TimelineLength > 0.f ? std::fmod(NewPosition, TimelineLength) : 0.f;
        }
        else
        {
            NewPosition = TimelineLength;
            // Stopped before the final call to the tracks, so a callback that calls Play or
            // Reverse there keeps the timeline running.
            Stop();
        }
    }
    else if (Step <= 0.f && NewPosition < 0.f)
    {
        if (bLooping)
        {
            SetPlaybackPosition(0.f, true);
            SetPlaybackPosition(TimelineLength, false);
            // fmod keeps the sign of its first argument: with length 5, position -0.25 gives 5 +
            // -0.25 = 4.75.
            NewPosition = TimelineLength > 0.f ? TimelineLength + std::fmod(NewPosition, TimelineLength) : 0.f;
        }
        else
        {
            NewPosition = 0.f;
            Stop();
        }
    }
    SetPlaybackPosition(NewPosition, true);
}

IMPLEMENT_ENUM(ETimelineLengthMode, "/Script/Engine")
IMPLEMENT_STRUCT(FTimeline, "/Script/Engine", nullptr, nullptr)
