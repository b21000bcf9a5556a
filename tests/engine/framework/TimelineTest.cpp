/*
 * Drives an FTimeline by hand and checks its position, its playing state and the calls its tracks
 * make. The fixture owns the timeline, and a reflected target object records what each bound track
 * passes or sees. Ramp curves make the expected value a simple multiple of the position, so a
 * table of steps can state exact results for playing, reversing, stopping, rate and looping. The
 * same table is run twice, once with a curve and once without, to show that movement does not
 * depend on a curve when the length is fixed. Further tests cover curves and objects that go away
 * and the signatures a track accepts.
 */
#include "framework/Timeline.h"

#include "framework/CurveFloat.h"
#include "object/ObjectRegistry.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// Records what a timeline's tracks call: the value passed, or the position read back as the grapple's field of view
// callback does.
class UTimelineTestTarget : public UObject
{
    DECLARE_CLASS(UTimelineTestTarget, UObject)
  public:
    void OnValue(float Value) { Values.push_back(Value); }
    // Returns no value to the timeline; it stores the position seen during the call, or -1, which
    // no valid position equals, when no timeline is linked.
    void ReadPosition() { Positions.push_back(Timeline ? Timeline->GetPlaybackPosition() : -1.f); }
    // Exists only to be refused: its int32 parameter does not match what a float track passes.
    void TakesInt(int32) {}

    std::vector<float> Values;
    std::vector<float> Positions;
    // Not owned. It points at the fixture's Subject, which outlives the target because TearDown
    // collects the target while the fixture still exists.
    const FTimeline* Timeline = nullptr;
};

IMPLEMENT_CLASS(UTimelineTestTarget, "/Script/FrameworkTests", nullptr, CLASS_None)
{
    // These names are what BindUFunction looks up, so they must match the strings used in the
    // tests.
    Builder.Function<&UTimelineTestTarget::OnValue>("OnValue", FUNC_Public, {"Value"})
        .Function<&UTimelineTestTarget::ReadPosition>("ReadPosition", FUNC_Public, {})
        .Function<&UTimelineTestTarget::TakesInt>("TakesInt", FUNC_Public, {"Value"});
}

namespace
{
class Timeline : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ObjectRegistry::ProcessNewlyLoadedObjects();
        Target = Make<UTimelineTestTarget>();
        Target->Timeline = &Subject;
    }
    void TearDown() override
    {
        // Everything created through Make is marked and then collected in one go, so no object
        // leaks into the next test. A curve that a test has already marked is simply marked again.
        for (UObject* Object : Made)
        {
            Object->MarkAsGarbage();
        }
        CollectGarbage();
    }
    // Create objects through this rather than NewObject directly, or TearDown will not release
    // them.
    template <typename T> T* Make()
    {
        T* Object = NewObject<T>();
        Made.push_back(Object);
        return Object;
    }
    // A curve from (0, 0) to (LastKey, 10): value = 10 × time / LastKey.
    UCurveFloat* MakeRamp(float LastKey)
    {
        UCurveFloat* Curve = Make<UCurveFloat>();
        Curve->AddKey(0.f, 0.f);
        Curve->AddKey(LastKey, 10.f);
        return Curve;
    }
    FOnTimelineFloat Callback(const char* FunctionName)
    {
        FOnTimelineFloat Func;
        // An EXPECT, not an ASSERT, because ASSERT needs a void function; a failed bind is
        // reported and the unbound delegate is still returned.
        EXPECT_TRUE(Func.BindUFunction(Target, FunctionName));
        return Func;
    }

    FTimeline Subject;
    UTimelineTestTarget* Target = nullptr;
    std::vector<UObject*> Made;
};

TEST_F(Timeline, DefaultsAndReflectedName)
{
    EXPECT_EQ(Subject.GetTimelineLengthMode(), TL_LastKeyFrame);
    EXPECT_FLOAT_EQ(Subject.GetPlayRate(), 1.f);
    EXPECT_FALSE(Subject.IsLooping());
    EXPECT_FALSE(Subject.IsPlaying());
    EXPECT_FALSE(Subject.IsReversing());
    EXPECT_FLOAT_EQ(Subject.GetPlaybackPosition(), 0.f);
    EXPECT_FLOAT_EQ(Subject.GetTimelineLength(), 0.f); // no curve yet
    Subject.SetTimelineLengthMode(TL_TimelineLength);
    // The fixed length defaults to 5 and applies only in this mode; in the last key mode above,
    // the length without curves is 0.
    EXPECT_FLOAT_EQ(Subject.GetTimelineLength(), 5.f);
    EXPECT_EQ(StaticStruct<FTimeline>()->GetName(), "Timeline");
    EXPECT_EQ(ObjectRegistry::FindStruct("/Script/Engine.Timeline"), StaticStruct<FTimeline>());
}

TEST_F(Timeline, LastKeyFrameLengthIsLatestKeyOverTracksWithCurves)
{
    UCurveFloat* Short = MakeRamp(0.8f);
    UCurveFloat* Long = MakeRamp(1.5f);
    Subject.AddInterpFloat(Short, Callback("OnValue"));
    // A track without a curve adds no key, so it must neither break nor change the maximum of 0.8
    // and 1.5.
    Subject.AddInterpFloat(nullptr, Callback("OnValue"));
    Subject.AddInterpFloat(Long, Callback("OnValue"));
    EXPECT_FLOAT_EQ(Subject.GetTimelineLength(), 1.5f);
    Subject.SetTimelineLengthMode(TL_TimelineLength);
    Subject.SetTimelineLength(3.f);
    EXPECT_FLOAT_EQ(Subject.GetTimelineLength(), 3.f);
    // Going back to the last key mode ignores the 3 set above and works the length out from the
    // curves again, so losing the longer curve shortens it to 0.8.
    Subject.SetTimelineLengthMode(TL_LastKeyFrame);
    Long->MarkAsGarbage(); // a track keeps its curve weakly
    EXPECT_FLOAT_EQ(Subject.GetTimelineLength(), 0.8f);
}

enum class EOp
{
    PlayFromStart,
    Play,
    Reverse,
    ReverseFromEnd,
    Stop,
    Tick,
    SetPosition,
};

struct FStep
{
    EOp Op;
    // Seconds for Tick and the target position for SetPosition; the other operations ignore it and
    // the table writes 0.
    float Arg;
    float Position;            // after the step
    bool bPlaying;             // after the step
    // Order matters, since a looping tick makes several calls. PlayFromStart and ReverseFromEnd
    // call the track at once, while Play, Reverse and Stop do not.
    std::vector<float> Values; // the track's calls during the step
};

struct FPlaybackCase
{
    const char* Name;
    // Multiplies the tick time. At rate 2, a 0.5 s tick moves to 1 and gives 5; a further 0.75 s
    // would reach 2.5, so it is held at the length 2, gives 10 and stops.
    float PlayRate;
    // Wraps instead of stopping. From 1.5 a 1 s tick reaches 2.5, which wraps to 0.5 and calls
    // with 10, 0 and 2.5; backward from 0.5 it reaches -0.5, which wraps to 1.5 and calls with 0,
    // 10 and 7.5.
    bool bLooping;
    std::vector<FStep> Steps;
};

// Curve: 0 at 0 s to 10 at 2 s, so the timeline is 2 s long and a value is 5 × position.
const FPlaybackCase PlaybackCases[] = {
    {"ForwardStopsAtLength",
     1.f,
     false,
     {{EOp::PlayFromStart, 0.f, 0.f, true, {0.f}},
      {EOp::Tick, 0.5f, 0.5f, true, {2.5f}},
      {EOp::Tick, 1.f, 1.5f, true, {7.5f}},
      {EOp::Tick, 1.f, 2.f, false, {10.f}},
      {EOp::Tick, 1.f, 2.f, false, {}}}},
    {"ReverseStopsAtZero",
     1.f,
     false,
     {{EOp::SetPosition, 1.f, 1.f, false, {5.f}},
      {EOp::Reverse, 0.f, 1.f, true, {}},
      {EOp::Tick, 0.5f, 0.5f, true, {2.5f}},
      {EOp::Tick, 1.f, 0.f, false, {0.f}},
      {EOp::Tick, 1.f, 0.f, false, {}}}},
    // The grapple: forward from 0 at a hit, back from where it is at the release.
    {"ReverseMidwayPlaysBackFromThere",
     1.f,
     false,
     {{EOp::PlayFromStart, 0.f, 0.f, true, {0.f}},
      {EOp::Tick, 1.f, 1.f, true, {5.f}},
      {EOp::Reverse, 0.f, 1.f, true, {}},
      {EOp::Tick, 0.25f, 0.75f, true, {3.75f}},
      {EOp::PlayFromStart, 0.f, 0.f, true, {0.f}},
      {EOp::Tick, 0.5f, 0.5f, true, {2.5f}}}},
    {"ReverseFromEndStartsAtLength",
     1.f,
     false,
     {{EOp::ReverseFromEnd, 0.f, 2.f, true, {10.f}}, {EOp::Tick, 0.5f, 1.5f, true, {7.5f}}}},
    {"PlayRateScalesTicks",
     2.f,
     false,
     {{EOp::Play, 0.f, 0.f, true, {}}, {EOp::Tick, 0.5f, 1.f, true, {5.f}}, {EOp::Tick, 0.75f, 2.f, false, {10.f}}}},
    {"StoppedDoesNotMove",
     1.f,
     false,
     {{EOp::PlayFromStart, 0.f, 0.f, true, {0.f}},
      {EOp::Stop, 0.f, 0.f, false, {}},
      {EOp::Tick, 1.f, 0.f, false, {}},
      {EOp::Play, 0.f, 0.f, true, {}},
      {EOp::Tick, 0.f, 0.f, true, {0.f}}}},
    // Wrapping touches the end, then the start, then the wrapped position.
    {"LoopingWrapsForward",
     1.f,
     true,
     {{EOp::SetPosition, 1.5f, 1.5f, false, {7.5f}},
      {EOp::Play, 0.f, 1.5f, true, {}},
      {EOp::Tick, 1.f, 0.5f, true, {10.f, 0.f, 2.5f}}}},
    {"LoopingWrapsBackward",
     1.f,
     true,
     {{EOp::SetPosition, 0.5f, 0.5f, false, {2.5f}},
      {EOp::Reverse, 0.f, 0.5f, true, {}},
      {EOp::Tick, 1.f, 1.5f, true, {0.f, 10.f, 7.5f}}}},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FPlaybackCase; without it a failure would print the raw bytes of the case.
void PrintTo(const FPlaybackCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

// Takes its parameter through WithParamInterface because the base fixture already derives from
// ::testing::Test.
class TimelinePlayback : public Timeline, public ::testing::WithParamInterface<FPlaybackCase>
{
  protected:
    void Run(const FStep& Step)
    {
        switch (Step.Op)
        {
        case EOp::PlayFromStart: Subject.PlayFromStart(); break;
        case EOp::Play: Subject.Play(); break;
        case EOp::Reverse: Subject.Reverse(); break;
        case EOp::ReverseFromEnd: Subject.ReverseFromEnd(); break;
        case EOp::Stop: Subject.Stop(); break;
        case EOp::Tick: Subject.TickTimeline(Step.Arg); break;
        // Passing false does not silence the tracks: the SetPosition steps expect a call with the
        // value at the new position, even while stopped.
        case EOp::SetPosition: Subject.SetPlaybackPosition(Step.Arg, false); break;
        }
    }
};

TEST_P(TimelinePlayback, MovesAndCallsTrackWithCurve)
{
    const FPlaybackCase& Case = GetParam();
    // The last key must stay at 2 s, since every position and value in the table is worked out
    // from it.
    Subject.AddInterpFloat(MakeRamp(2.f), Callback("OnValue"));
    Subject.SetPlayRate(Case.PlayRate);
    Subject.SetLooping(Case.bLooping);
    for (size_t I = 0; I < Case.Steps.size(); ++I)
    {
        const FStep& Step = Case.Steps[I];
        // Cleared for each step, so that the comparison covers the calls of that step alone.
        Target->Values.clear();
        Run(Step);
        EXPECT_FLOAT_EQ(Subject.GetPlaybackPosition(), Step.Position) << "step " << I;
        EXPECT_EQ(Subject.IsPlaying(), Step.bPlaying) << "step " << I;
        // Has to be an ASSERT: the loop below indexes both vectors and would read past the end of
        // a shorter one.
        ASSERT_EQ(Target->Values.size(), Step.Values.size()) << "step " << I;
        for (size_t V = 0; V < Step.Values.size(); ++V)
        {
            EXPECT_NEAR(Target->Values[V], Step.Values[V], 1e-5f) << "step " << I << " call " << V;
        }
    }
}

TEST_P(TimelinePlayback, TrackWithoutCurveNeverCalls)
{
    const FPlaybackCase& Case = GetParam();
    Subject.AddInterpFloat(nullptr, Callback("OnValue"));
    // Without a curve the last key mode would give length 0 and no movement, so the length is
    // fixed at 2 to fit the same table.
    Subject.SetTimelineLengthMode(TL_TimelineLength);
    Subject.SetTimelineLength(2.f);
    Subject.SetPlayRate(Case.PlayRate);
    Subject.SetLooping(Case.bLooping);
    for (const FStep& Step : Case.Steps)
    {
        Run(Step);
        EXPECT_FLOAT_EQ(Subject.GetPlaybackPosition(), Step.Position);
    }
    EXPECT_TRUE(Target->Values.empty());
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, TimelinePlayback, ::testing::ValuesIn(PlaybackCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(Timeline, NoCurveWithLastKeyFrameStopsAtZeroSilently)
{
    Subject.AddInterpFloat(nullptr, Callback("OnValue"));
    Subject.PlayFromStart();
    // The length is 0 here, so the first tick already reaches the end and stops playback.
    Subject.TickTimeline(0.5f);
    EXPECT_FALSE(Subject.IsPlaying());
    EXPECT_FLOAT_EQ(Subject.GetPlaybackPosition(), 0.f);
    EXPECT_TRUE(Target->Values.empty());
}

TEST_F(Timeline, ParameterlessCallbackSeesNewPosition)
{
    Subject.AddInterpFloat(MakeRamp(1.f), Callback("ReadPosition"));
    Subject.PlayFromStart();
    Subject.TickTimeline(0.25f);
    Subject.Reverse();
    Subject.TickTimeline(0.125f);
    // One entry each for the start and the two ticks; Reverse adds none. Exact comparison works
    // because 0.25 and 0.125 are exact in binary, and it shows that the position moves before the
    // tracks are called.
    EXPECT_EQ(Target->Positions, (std::vector<float>{0.f, 0.25f, 0.125f}));
}

TEST_F(Timeline, GoneCurveOrObjectCallsNothing)
{
    UCurveFloat* Curve = MakeRamp(1.f);
    UTimelineTestTarget* Other = Make<UTimelineTestTarget>();
    FOnTimelineFloat OtherFunc;
    // Bound by hand because Callback always binds to Target, and this track needs an object that
    // can go away by itself.
    ASSERT_TRUE(OtherFunc.BindUFunction(Other, "OnValue"));
    Subject.AddInterpFloat(Curve, Callback("OnValue"));
    Subject.AddInterpFloat(MakeRamp(1.f), OtherFunc);
    Subject.SetTimelineLengthMode(TL_TimelineLength);
    // Each track now lacks a different half: the first its curve, the second its object. Marking
    // does not yet free them, so Other's values can still be read below.
    Curve->MarkAsGarbage();
    Other->MarkAsGarbage();
    Subject.PlayFromStart();
    Subject.TickTimeline(0.5f);
    EXPECT_TRUE(Target->Values.empty());
    EXPECT_TRUE(Other->Values.empty());
}

// What BindDynamic(Object, Handler) expands to compiles only for a function taking one float or nothing.
template <typename TUser, auto Handler>
concept CTrackBindable = requires(FOnTimelineFloat Delegate, TUser* User)
{
    // Inside a requires expression a call that does not compile makes the concept false instead of
    // failing the build, which lets the rejected signature be tested as well.
    Delegate.__Internal_BindDynamic(User, Handler, FName());
};
static_assert(CTrackBindable<UTimelineTestTarget, &UTimelineTestTarget::OnValue>);
static_assert(CTrackBindable<UTimelineTestTarget, &UTimelineTestTarget::ReadPosition>);
static_assert(!CTrackBindable<UTimelineTestTarget, &UTimelineTestTarget::TakesInt>);

TEST_F(Timeline, TrackBoundByMemberPointerCallsThatFunction)
{
    FOnTimelineFloat Func;
    ASSERT_TRUE(Func.BindDynamic(Target, &UTimelineTestTarget::OnValue));
    Subject.AddInterpFloat(MakeRamp(1.f), Func);
    // Halfway along a 1 s ramp to 10 gives 5, and the call arrives although the timeline was never
    // played.
    Subject.SetPlaybackPosition(0.5f, false);
    EXPECT_EQ(Target->Values, (std::vector<float>{5.f}));
}

TEST_F(Timeline, BindRefusesMissingOrMismatchedFunction)
{
    FOnTimelineFloat Func;
    EXPECT_FALSE(Func.BindUFunction(Target, "NoSuchFunction"));
    EXPECT_FALSE(Func.BindUFunction(Target, "TakesInt"));
    EXPECT_FALSE(Func.BindUFunction(nullptr, "OnValue"));
    // Refused binds leave the delegate unbound, and it can still be bound properly afterwards.
    EXPECT_FALSE(Func.IsBound());
    EXPECT_TRUE(Func.BindUFunction(Target, "OnValue"));
    EXPECT_TRUE(Func.IsBound());
}

TEST_F(Timeline, EmptyReleasesTracks)
{
    Subject.AddInterpFloat(MakeRamp(1.f), Callback("OnValue"));
    Subject.Empty();
    Subject.PlayFromStart();
    EXPECT_TRUE(Target->Values.empty());
    EXPECT_FLOAT_EQ(Subject.GetTimelineLength(), 0.f);
}
} // namespace
