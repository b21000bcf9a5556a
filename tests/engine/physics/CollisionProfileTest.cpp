/*
 * Tests how collision profiles and channels decide what two bodies do to each other. A table of
 * profile pairs checks the mutual response in both directions, and further tests look at single
 * engine profiles, at registering names and profiles in a local FCollisionProfileTable, and at the
 * text parsers and the response container. Tests that expect a refusal often count the captured
 * log lines, so adding a lookup or a refusal to them can change the expected number.
 */
#include "physics/CollisionProfile.h"

#include "engine/physics/PhysicsTestHelpers.h"

#include <gtest/gtest.h>

namespace
{
// A pair of profile names and the response both sides should arrive at, whichever is asked first.
struct FMutualCase
{
    const char* A;
    const char* B;
    ECollisionResponse Expected;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of FMutualCase. It
// makes a failure show the two names instead of raw bytes.
void PrintTo(const FMutualCase& Case, std::ostream* Out)
{
    *Out << Case.A << " vs " << Case.B;
}

class CollisionMutualResponse : public testing::TestWithParam<FMutualCase>
{
};

TEST_P(CollisionMutualResponse, FollowsTheWeakerOfTheTwoResponses)
{
    const FMutualCase& Case = GetParam();
    const FCollisionSettings A = ProfileSettings(Case.A);
    const FCollisionSettings B = ProfileSettings(Case.B);
    // Each side answers for the other's object type, and the weaker answer counts, with ignore
    // below overlap below block. Trigger overlaps pawns while Pawn blocks WorldDynamic, Trigger's
    // type, so the pair overlaps.
    EXPECT_EQ(GetMutualResponse(A.ObjectType, A.Responses, B.ObjectType, B.Responses), Case.Expected);
    // The rule is symmetric.
    EXPECT_EQ(GetMutualResponse(B.ObjectType, B.Responses, A.ObjectType, A.Responses), Case.Expected);
}

INSTANTIATE_TEST_SUITE_P(EngineProfiles, CollisionMutualResponse,
                         testing::Values(FMutualCase{"BlockAll", "Pawn", ECR_Block},
                                         FMutualCase{"Pawn", "Pawn", ECR_Block},
                                         FMutualCase{"BlockAllDynamic", "PhysicsActor", ECR_Block},
                                         FMutualCase{"OverlapAll", "Pawn", ECR_Overlap},
                                         FMutualCase{"Trigger", "Pawn", ECR_Overlap},
                                         FMutualCase{"OverlapAllDynamic", "OverlapAll", ECR_Overlap},
                                         FMutualCase{"NoCollision", "BlockAll", ECR_Ignore},
                                         // The character mesh ignores pawns, so it never stops its own capsule.
                                         FMutualCase{"CharacterMesh", "Pawn", ECR_Ignore},
                                         FMutualCase{"CharacterMesh", "BlockAll", ECR_Block}));

TEST(CollisionProfile, PawnIgnoresVisibilityAndBlocksTheRest)
{
    const FCollisionSettings Pawn = ProfileSettings("Pawn");
    EXPECT_EQ(Pawn.ObjectType, ECC_Pawn);
    EXPECT_EQ(Pawn.CollisionEnabled, ECollisionEnabled::QueryAndPhysics);
    for (int Channel = 0; Channel < ECC_MAX; ++Channel)
    {
        // The loop runs over the game's channels as well, so a channel without a name of its own
        // must also be blocked by default.
        EXPECT_EQ(Pawn.Responses.GetResponse(ECollisionChannel(Channel)),
                  Channel == ECC_Visibility ? ECR_Ignore : ECR_Block)
            << "channel " << Channel;
    }
}

TEST(CollisionProfile, TriggerIsQueryOnlyAndOverlapsEverything)
{
    const FCollisionSettings Trigger = ProfileSettings("Trigger");
    EXPECT_EQ(Trigger.CollisionEnabled, ECollisionEnabled::QueryOnly);
    EXPECT_EQ(Trigger.ObjectType, ECC_WorldDynamic);
    // Comparing whole containers covers every channel at once.
    EXPECT_EQ(Trigger.Responses, FCollisionResponseContainer(ECR_Overlap));
}

TEST(CollisionProfile, UnknownNameIsNullAndLoggedOnce)
{
    FCollisionProfileTable Table;
    FLogCapture Log;
    EXPECT_EQ(Table.FindProfile(FName("Projectil")), nullptr);
    EXPECT_EQ(Table.FindProfile(FName("Projectil")), nullptr);
    // The second lookup of the same unknown name returns null without another line.
    ASSERT_EQ(Log.Lines.size(), 1u);
    EXPECT_NE(Log.Lines[0].find("Projectil"), std::string::npos);
    EXPECT_NE(Table.FindProfile(FName("BlockAll")), nullptr);
    EXPECT_EQ(Table.FindProfile(FName("Custom")), nullptr);
}

TEST(CollisionProfile, ContentNamesAChannelAndRegistersAProfileOnIt)
{
    FCollisionProfileTable Table;
    ASSERT_TRUE(Table.SetChannelName(ECC_GameTraceChannel1, FName("Projectile")));
    // ECC_MAX is not a usable channel, so the check below shows that the lookup wrote the result.
    ECollisionChannel Channel = ECC_MAX;
    ASSERT_TRUE(Table.FindChannel(FName("Projectile"), Channel));
    EXPECT_EQ(Channel, ECC_GameTraceChannel1);
    EXPECT_EQ(Table.GetChannelName(ECC_GameTraceChannel1), FName("Projectile"));
    EXPECT_TRUE(Table.FindChannel(FName("Visibility"), Channel));
    EXPECT_EQ(Channel, ECC_Visibility);

    FCollisionProfile Projectile;
    Projectile.Name = FName("Projectile");
    Projectile.Settings.CollisionEnabled = ECollisionEnabled::QueryOnly;
    Projectile.Settings.ObjectType = ECC_GameTraceChannel1;
    // Only the answer to pawns is changed. The wall check below relies on the remaining channels
    // keeping their default, block.
    Projectile.Settings.Responses.SetResponse(ECC_Pawn, ECR_Ignore);
    ASSERT_TRUE(Table.RegisterProfile(Projectile));
    const FCollisionProfile* Found = Table.FindProfile(FName("Projectile"));
    ASSERT_NE(Found, nullptr);
    EXPECT_EQ(Found->Settings, Projectile.Settings);

    // A wall blocks the projectile's channel; the player does not.
    const FCollisionSettings Wall = ProfileSettings("BlockAll");
    // The wall blocks the projectile's channel and the projectile blocks the wall's type, so
    // neither side weakens the result.
    EXPECT_EQ(GetMutualResponse(Wall.ObjectType, Wall.Responses, ECC_GameTraceChannel1, Found->Settings.Responses),
              ECR_Block);
    const FCollisionSettings Pawn = ProfileSettings("Pawn");
    // Pawn itself blocks this channel, but the projectile ignores pawns, and the weaker answer
    // wins.
    EXPECT_EQ(GetMutualResponse(Pawn.ObjectType, Pawn.Responses, ECC_GameTraceChannel1, Found->Settings.Responses),
              ECR_Ignore);

    // The reset drops the registered profile and the channel's given name, and the channel answers
    // to its built-in name again.
    Table.ResetToEngineDefaults();
    FLogCapture Log;
    EXPECT_EQ(Table.FindProfile(FName("Projectile")), nullptr);
    EXPECT_FALSE(Table.FindChannel(FName("Projectile"), Channel));
    EXPECT_EQ(Table.GetChannelName(ECC_GameTraceChannel1), FName("GameTraceChannel1"));
}

TEST(CollisionProfile, RefusesTakenNamesAndEngineChannels)
{
    FCollisionProfileTable Table;
    FLogCapture Log;
    FCollisionProfile Profile;
    Profile.Name = FName("BlockAll");
    // These responses differ from the engine's BlockAll, so an overwrite would show in the
    // comparison below.
    Profile.Settings.Responses.SetAllChannels(ECR_Ignore);
    EXPECT_FALSE(Table.RegisterProfile(Profile)); // the engine's profile keeps its settings
    EXPECT_EQ(Table.FindProfile(FName("BlockAll"))->Settings.Responses, FCollisionResponseContainer(ECR_Block));
    // A profile left as constructed, with no name given, is refused too.
    EXPECT_FALSE(Table.RegisterProfile(FCollisionProfile()));

    EXPECT_FALSE(Table.SetChannelName(ECC_Pawn, FName("Player")));
    EXPECT_TRUE(Table.SetChannelName(ECC_GameTraceChannel2, FName("Grapple")));
    EXPECT_FALSE(Table.SetChannelName(ECC_GameTraceChannel3, FName("Grapple"))); // one name, one channel
    // Channel 3 is still unnamed after the failed attempt before, so here it is the name that is
    // refused: it belongs to an engine channel.
    EXPECT_FALSE(Table.SetChannelName(ECC_GameTraceChannel3, FName("Visibility")));
    EXPECT_FALSE(Table.SetChannelName(ECC_GameTraceChannel2, FName("Hook"))); // already named
    // Two refused profiles and four refused channel names give one line each. The accepted name
    // Grapple logs nothing.
    EXPECT_EQ(Log.Lines.size(), 6u);
}

TEST(CollisionTypes, ParsesContentText)
{
    ECollisionResponse Response = ECR_Ignore;
    EXPECT_TRUE(ParseCollisionResponse("Block", Response));
    EXPECT_EQ(Response, ECR_Block);
    // Matching is case-sensitive, and a failed parse leaves the output as it was.
    EXPECT_FALSE(ParseCollisionResponse("block", Response));
    EXPECT_EQ(Response, ECR_Block);
    ECollisionEnabled::Type Enabled = ECollisionEnabled::NoCollision;
    EXPECT_TRUE(ParseCollisionEnabled("QueryOnly", Enabled));
    EXPECT_EQ(Enabled, ECollisionEnabled::QueryOnly);
    // A mere beginning of a valid name does not match.
    EXPECT_FALSE(ParseCollisionEnabled("Query", Enabled));
}

TEST(CollisionTypes, ResponseContainerSetsAndGets)
{
    FCollisionResponseContainer Responses(ECR_Overlap);
    Responses.SetResponse(ECC_Camera, ECR_Ignore);
    EXPECT_EQ(Responses.GetResponse(ECC_Camera), ECR_Ignore);
    EXPECT_EQ(Responses.GetResponse(ECC_WorldStatic), ECR_Overlap);
    Responses.SetResponse(ECC_MAX, ECR_Block); // out of range: no effect
    // Reading out of range gives ignore, neither the container's overlap nor the block tried
    // above.
    EXPECT_EQ(Responses.GetResponse(ECC_MAX), ECR_Ignore);
}
} // namespace
