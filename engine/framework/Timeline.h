#pragma once

#include "object/Delegate.h"
#include "object/Object.h"

class UCurveFloat;

// How a timeline's length is decided.
DECLARE_ENUM(ETimelineLengthMode, uint8,
             TL_TimelineLength, // the timeline's Length
             TL_LastKeyFrame    // the time of the last key over all its tracks' curves (0 without curves)
)

// The callback of a float track, bound by name: an object, held weakly, and one of its reflected functions, taking
// either the track's value (one float) or nothing (it then reads what it needs itself). Native code binds it with
// BindDynamic(Object, &UClass::Function), which does not compile for a function that takes anything else.
class FOnTimelineFloat : public FScriptDelegate
{
  public:
    // Refuses, and logs, a missing object or function, or one whose parameters are neither none nor one float.
    bool BindUFunction(UObject* InObject, FName InFunctionName);
    template <typename TUser, typename THandler>
    requires(CDynamicHandler<THandler, TUser, float> ||
             CDynamicHandler<THandler, TUser>) bool __Internal_BindDynamic(TUser* InObject, THandler,
                                                                           FName InFunctionName)
    {
        return BindUFunction(InObject, InFunctionName);
    }
    // Calls the function through ProcessEvent (so a content implementation runs) when bound.
    void ExecuteIfBound(float Output) const;
};

// One float track: a curve, held weakly (the owner's reflected properties keep the asset), and its callback.
struct FTimelineFloatTrack
{
    TWeakObjectPtr<UCurveFloat> FloatCurve;
    FOnTimelineFloat InterpFunc;
    FName TrackName;         // names the track for its owner; not used by the timeline
    FName FloatPropertyName; // kept with the track; the timeline writes no property
};

// A timeline held by value in its owner, which ticks it: a position in seconds that moves at PlayRate forward or
// backward between 0 and the timeline's length, and float tracks that follow it. Each time the position is set or
// moved (playing from the start, setting it, every tick while playing), every track that has a curve evaluates it at
// the new position and calls its callback; a track without a curve calls nothing.
struct FTimeline
{
    // Adds a float track; InFloatCurve may be null (the track then never calls anything).
    void AddInterpFloat(UCurveFloat* InFloatCurve, const FOnTimelineFloat& InInterpFunc,
                        FName InPropertyName = NAME_None, FName InTrackName = NAME_None);
    // Removes every track; settings and position stay.
    void Empty() { InterpFloats.Empty(); }

    // Plays forward from the current position.
    void Play();
    // Sets the position to 0 (tracks called), then plays forward.
    void PlayFromStart();
    // Plays backward from the current position.
    void Reverse();
    // Sets the position to the length (tracks called), then plays backward.
    void ReverseFromEnd();
    // Stops where it is.
    void Stop();
    bool IsPlaying() const { return bPlaying; }
    // Playing, backward.
    bool IsReversing() const { return bPlaying && bReversePlayback; }

    // Moves to NewPosition (seconds, not clamped) and calls the tracks. This timeline has no event tracks or
    // update callback, so bFireEvents and bFireUpdate change nothing.
    void SetPlaybackPosition(float NewPosition, bool bFireEvents, bool bFireUpdate = true);
    float GetPlaybackPosition() const { return Position; }

    void SetPlayRate(float NewRate) { PlayRate = NewRate; }
    float GetPlayRate() const { return PlayRate; }
    void SetLooping(bool bNewLooping) { bLooping = bNewLooping; }
    bool IsLooping() const { return bLooping; }
    void SetTimelineLength(float NewLength) { Length = NewLength; }
    void SetTimelineLengthMode(ETimelineLengthMode NewLengthMode) { LengthMode = NewLengthMode; }
    ETimelineLengthMode GetTimelineLengthMode() const { return LengthMode; }
    // Length, or the last key time over the tracks' curves with TL_LastKeyFrame.
    float GetTimelineLength() const;

    // While playing: moves the position by DeltaTime × PlayRate (seconds) in the playing direction. Without looping
    // it stops at the length going forward and at 0 going backward; with looping it wraps: it moves to the end, jumps
    // to the start, then goes on to the wrapped position (backward the other way round), calling the tracks at each.
    // A timeline that is not playing does not move and calls nothing.
    void TickTimeline(float DeltaTime);

  private:
    float GetLastKeyframeTime() const;

    TEnumAsByte<ETimelineLengthMode> LengthMode = TL_LastKeyFrame;
    bool bLooping = false;
    bool bReversePlayback = false;
    bool bPlaying = false;
    float Length = 5.f;   // seconds; used with TL_TimelineLength
    float PlayRate = 1.f; // timeline seconds per tick second
    float Position = 0.f; // seconds
    TArray<FTimelineFloatTrack> InterpFloats;
};
DECLARE_STRUCT(FTimeline)
