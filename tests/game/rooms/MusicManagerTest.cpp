#include "game/rooms/MusicTestFixture.h"

#include <climits>

namespace
{
using MusicManager = MusicFixture;
using FStrings = std::vector<std::string>;

TEST_F(MusicManager, TwoSilentComponentsUntilPlayBegins)
{
    ASSERT_NE(Open(), nullptr);
    const TArray<UActorComponent*>& Components = Manager->GetComponents();
    ASSERT_EQ(Components.Num(), 2);
    EXPECT_EQ(Components[0]->GetName(), "BreakComponent");
    EXPECT_EQ(Components[1]->GetName(), "DropComponent");
    EXPECT_EQ(Components[0], Break);
    EXPECT_EQ(Components[1], Drop);
    EXPECT_TRUE(Manager->PrimaryActorTick.bCanEverTick);
    EXPECT_FLOAT_EQ(Manager->FadeTime, 5.f); // the fixture leaves it at its default
}

// The worked run: play begins on break track 0; a fight fades the fight music in and the break music out, which
// stops and moves to track 1; the next break does the same the other way; the next fight plays fight track 1.
TEST_F(MusicManager, WorkedRunAtItsTurningPoints)
{
    ASSERT_NE(Open({}, false), nullptr);
    EXPECT_EQ(Described(), (FStrings{"Break SetEvent Break0", "Drop SetEvent Drop0", "Drop Volume=5",
                                     "Break VolumeBreak=0", "Break Play Break0", "Break VolumeBreak=0"}));
    EXPECT_TRUE(Break->IsPlaying());
    EXPECT_FLOAT_EQ(Break->GetParameter("VolumeBreak"), 0.f);
    EXPECT_FALSE(Drop->IsPlaying());
    EXPECT_EQ(Drop->Event, Drops[0]);
    EXPECT_FLOAT_EQ(Drop->GetParameter("Volume"), 5.f);
    // The first break fades nothing out; both values are sent every frame.
    EXPECT_EQ(During([&] { Frames(1); }), (FStrings{"Drop Volume=5", "Break VolumeBreak=0"}));

    EXPECT_EQ(During([&] { Call("StartRoom"); }), (FStrings{"Drop Play Drop0", "Drop Volume=5", "Drop Volume=5"}));
    EXPECT_TRUE(Manager->IsEntryFight);
    Frames(9);
    // 2.5 s in: "VolumeBreak" has reached FadeTime, which does not yet end the fade-out.
    EXPECT_EQ(During([&] { Frames(1); }), (FStrings{"Drop Volume=2.5", "Break VolumeBreak=5"}));
    EXPECT_TRUE(Break->IsPlaying());
    EXPECT_EQ(Manager->currentBreak_id, 0);
    // The first frame past it stops the break music, advances its list and sets the next track, stopped; the value
    // rests at exactly FadeTime.
    EXPECT_EQ(During([&] { Frames(1); }),
              (FStrings{"Break Stop Break0", "Break SetEvent Break1", "Drop Volume=2.25", "Break VolumeBreak=5"}));
    EXPECT_FALSE(Break->IsPlaying());
    EXPECT_EQ(Manager->currentBreak_id, 1);
    EXPECT_EQ(Break->Event, Breaks[1]);
    Frames(9);
    // The fight music has faded in (5 s) and rests at 0.
    EXPECT_EQ(During([&] { Frames(1); }), (FStrings{"Drop Volume=0", "Break VolumeBreak=5"}));
    EXPECT_TRUE(Drop->IsPlaying());

    EXPECT_EQ(During([&] { Call("EndRoom"); }),
              (FStrings{"Break Play Break1", "Break VolumeBreak=5", "Break VolumeBreak=5"}));
    EXPECT_FALSE(Manager->IsEntryFight);
    Frames(9);
    EXPECT_EQ(During([&] { Frames(1); }), (FStrings{"Drop Volume=5", "Break VolumeBreak=2.5"}));
    EXPECT_TRUE(Drop->IsPlaying());
    EXPECT_EQ(During([&] { Frames(1); }),
              (FStrings{"Drop Stop Drop0", "Drop SetEvent Drop1", "Drop Volume=5", "Break VolumeBreak=2.25"}));
    EXPECT_EQ(Manager->currentDrop_id, 1);
    EXPECT_FALSE(Drop->IsPlaying());

    EXPECT_EQ(During([&] { Call("StartRoom"); }), (FStrings{"Drop Play Drop1", "Drop Volume=5", "Drop Volume=5"}));
}

TEST_F(MusicManager, ThreeCompletedFadeOutsReturnEachListToTrackZero)
{
    ASSERT_NE(Open(), nullptr);
    std::vector<int32> BreakIds;
    std::vector<int32> DropIds;
    for (int32 Cycle = 0; Cycle < 3; ++Cycle)
    {
        Call("StartRoom");
        Frames(20);
        BreakIds.push_back(Manager->currentBreak_id);
        Call("EndRoom");
        Frames(20);
        DropIds.push_back(Manager->currentDrop_id);
    }
    EXPECT_EQ(BreakIds, (std::vector<int32>{1, 2, 0}));
    EXPECT_EQ(DropIds, (std::vector<int32>{1, 2, 0}));
    FStrings Plays;
    for (const std::string& Line : Described())
    {
        if (Line.find(" Play ") != std::string::npos)
        {
            Plays.push_back(Line);
        }
    }
    EXPECT_EQ(Plays, (FStrings{"Drop Play Drop0", "Break Play Break1", "Drop Play Drop1", "Break Play Break2",
                               "Drop Play Drop2", "Break Play Break0"}));
    EXPECT_EQ(Drop->Event, Drops[0]);
}

TEST_F(MusicManager, ZeroFrameTimeOnlyResendsBothValues)
{
    ASSERT_NE(Open(), nullptr);
    Call("StartRoom");
    EXPECT_EQ(During([&] { Frames(3); }).back(), "Break VolumeBreak=1.5");
    EXPECT_EQ(During([&] { Frames(1, 0.f); }), (FStrings{"Drop Volume=4.25", "Break VolumeBreak=1.5"}));
    // Also at the faded-out end: a zero frame does not pass FadeTime.
    Frames(7);
    EXPECT_EQ(During([&] { Frames(1, 0.f); }), (FStrings{"Drop Volume=2.5", "Break VolumeBreak=5"}));
    EXPECT_TRUE(Break->IsPlaying());
}

TEST_F(MusicManager, StartRoomDuringAFightRestartsTheFightTrackAndTheFadeGoesOn)
{
    ASSERT_NE(Open(), nullptr);
    Call("StartRoom");
    Frames(3);
    // The restart re-applies the last value, then sends FadeTime once.
    EXPECT_EQ(During([&] { Call("StartRoom"); }),
              (FStrings{"Drop Stop Drop0", "Drop Play Drop0", "Drop Volume=4.25", "Drop Volume=5"}));
    EXPECT_EQ(During([&] { Frames(1); }), (FStrings{"Drop Volume=4", "Break VolumeBreak=2"}));
}

TEST_F(MusicManager, StartRoomBeforeTheFightMusicFadedOutKeepsItsTrack)
{
    ASSERT_NE(Open(), nullptr);
    Call("StartRoom");
    Frames(20);
    Call("EndRoom");
    Frames(4);
    EXPECT_EQ(During([&] { Call("StartRoom"); }),
              (FStrings{"Drop Stop Drop0", "Drop Play Drop0", "Drop Volume=2", "Drop Volume=5"}));
    // "Volume" falls again from where it stood; the break music, faded in to 4, fades out again.
    EXPECT_EQ(During([&] { Frames(1); }), (FStrings{"Drop Volume=1.75", "Break VolumeBreak=4.5"}));
    Frames(20);
    EXPECT_EQ(Manager->currentDrop_id, 0);
    EXPECT_EQ(Drop->Event, Drops[0]);
    EXPECT_EQ(Manager->currentBreak_id, 2);
    // The next completed fade-out advances once.
    Call("EndRoom");
    Frames(20);
    EXPECT_EQ(Manager->currentDrop_id, 1);
}

TEST_F(MusicManager, ZeroFadeTimeFadesInAtOnceAndOutAtTheFirstPositiveFrame)
{
    ASSERT_NE(Open([](AMusicManager& M) { M.FadeTime = 0.f; }), nullptr);
    EXPECT_FLOAT_EQ(Drop->GetParameter("Volume"), 0.f);
    EXPECT_EQ(During([&] { Call("StartRoom"); }), (FStrings{"Drop Play Drop0", "Drop Volume=0", "Drop Volume=0"}));
    EXPECT_EQ(During([&] { Frames(1, 0.f); }), (FStrings{"Drop Volume=0", "Break VolumeBreak=0"}));
    EXPECT_TRUE(Break->IsPlaying());
    EXPECT_EQ(During([&] { Frames(1); }),
              (FStrings{"Break Stop Break0", "Break SetEvent Break1", "Drop Volume=0", "Break VolumeBreak=0"}));
    EXPECT_EQ(Manager->currentBreak_id, 1);
}

TEST_F(MusicManager, StoppedMusicKeepsFadingAndRestartsAtTheCurrentValues)
{
    ASSERT_NE(Open(), nullptr);
    Call("StartRoom");
    Frames(4);
    EXPECT_EQ(During([&] { CallPlayStopMusic(false); }), (FStrings{"Break Stop Break0", "Drop Stop Drop0"}));
    EXPECT_EQ(During([&] { Frames(1); }), (FStrings{"Drop Volume=3.75", "Break VolumeBreak=2.5"}));
    EXPECT_FALSE(Break->IsPlaying());
    EXPECT_FALSE(Drop->IsPlaying());
    Frames(5);
    // The fade-out ends at its usual frame; the stopped component has nothing more to stop.
    EXPECT_EQ(During([&] { Frames(1); }),
              (FStrings{"Break SetEvent Break1", "Drop Volume=2.25", "Break VolumeBreak=5"}));
    EXPECT_EQ(Manager->currentBreak_id, 1);
    EXPECT_EQ(During([&] { CallPlayStopMusic(true); }),
              (FStrings{"Break Play Break1", "Break VolumeBreak=5", "Drop Play Drop0", "Drop Volume=2.25"}));
    EXPECT_TRUE(Manager->IsEntryFight);
}

// Lists shorter than three entries and indices content wrote outside 0 to 2: each such entry reads as empty. The
// run: play begins, a fight and a break each complete their fade-out.
struct FListCase
{
    const char* Name;
    int32 BreakCount;
    int32 DropCount;
    int32 BreakId;
    int32 DropId;
    FStrings EventsAtBegin; // the SetEvent records of begin of play
    int32 BreakIdAfter;
    const char* BreakEventAfter;
    int32 DropIdAfter;
    const char* DropEventAfter;
};

class MusicLists : public MusicFixture, public ::testing::WithParamInterface<FListCase>
{
};

TEST_P(MusicLists, MissingEntriesReadAsEmpty)
{
    const FListCase& Case = GetParam();
    ASSERT_NE(Open(
                  [&](AMusicManager& M)
                  {
                      M.BreakEvents.resize(size_t(Case.BreakCount));
                      M.DropEvents.resize(size_t(Case.DropCount));
                      M.currentBreak_id = Case.BreakId;
                      M.currentDrop_id = Case.DropId;
                  },
                  false),
              nullptr);
    FStrings SetEvents;
    for (const std::string& Line : Described())
    {
        if (Line.find("SetEvent") != std::string::npos)
        {
            SetEvents.push_back(Line);
        }
    }
    EXPECT_EQ(SetEvents, Case.EventsAtBegin);
    // Without an event the break component cannot play.
    EXPECT_EQ(Break->IsPlaying(), !Case.EventsAtBegin.empty());

    Call("StartRoom");
    Frames(11);
    Call("EndRoom");
    Frames(11);
    EXPECT_EQ(Manager->currentBreak_id, Case.BreakIdAfter);
    EXPECT_EQ(Break->Event ? Break->Event->GetName() : "none", Case.BreakEventAfter);
    EXPECT_EQ(Manager->currentDrop_id, Case.DropIdAfter);
    EXPECT_EQ(Drop->Event ? Drop->Event->GetName() : "none", Case.DropEventAfter);
}

const FListCase ListCases[] = {
    {"EmptyLists", 0, 0, 0, 0, {}, 1, "none", 1, "none"},
    {"OneBreakTrackIsKept", 1, 3, 0, 0, {"Break SetEvent Break0", "Drop SetEvent Drop0"}, 1, "Break0", 1, "Drop1"},
    {"NoFightTracksLeaveTheFightComponentEmpty",
     3,
     0,
     0,
     0,
     {"Break SetEvent Break0", "Drop SetEvent none"},
     1,
     "Break1",
     1,
     "none"},
    {"FightIndexPastTheList", 3, 3, 0, 3, {"Break SetEvent Break0", "Drop SetEvent none"}, 1, "Break1", 1, "Drop1"},
    {"BreakIndexPastTheListSetsNeither", 3, 3, 7, 0, {}, 2, "Break2", 1, "Drop1"},
    {"NegativeIndices", 3, 3, -1, -5, {}, 0, "Break0", 2, "Drop2"},
    {"LargestIndices", 3, 3, INT32_MAX, INT32_MAX, {}, 2, "Break2", 2, "Drop2"},
    {"SmallestIndices", 3, 3, INT32_MIN, INT32_MIN, {}, 2, "Break2", 2, "Drop2"},
};
INSTANTIATE_TEST_SUITE_P(Table, MusicLists, ::testing::ValuesIn(ListCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });
} // namespace
