/*
 * Pins how life changes: LoseGainLife adds a signed amount, holds the result between 0 and hpMax,
 * and announces the previous and current life through BP_OnLifeChange. The announcement needs
 * HealthBackEvent to be set, and is withheld when the fraction lost drops from 0.6 or more to
 * below 0.6. The rule tests use components outside a world, while the PlayerLife tests open an
 * arena and go through the player's own component, with F2 healing and F3 killing. Announcements
 * are read from an FEventLog created before the change, or from GLivesSeen for a content
 * implementation.
 */
#include "ObjectFixture.h"
#include "game/combat/CombatFixture.h"
#include "object/ContentClass.h"
#include "plugins/fmod/FMODEvent.h"

#include <limits>
#include <optional>
#include <string>
#include <utility>

namespace
{
constexpr int32 Int32Max = std::numeric_limits<int32>::max();
constexpr int32 Int32Min = std::numeric_limits<int32>::min();

// A life component outside any world, changed by reflected calls as content changes it.
class LifeRuleFixture : public FObjectFixture
{
  protected:
    // Writes the fields directly, so the starting life may lie outside 0 to HpMax and no
    // announcement is made for it. Without bHealthBackEvent the event stays unset, which silences
    // later changes too.
    ULifeComponent* MakeLife(int32 Hp, int32 HpMax, bool bHealthBackEvent)
    {
        ULifeComponent* Life = Make<ULifeComponent>();
        Life->hp = Hp;
        Life->hpMax = HpMax;
        if (bHealthBackEvent)
        {
            Life->HealthBackEvent = Make<UFMODEvent>();
        }
        return Life;
    }
    FEventLog Log;
};

struct FLifeCase
{
    const char* Name;
    int32 Hp;
    int32 Change;
    int32 Expected;
    // Follows from the fraction lost, 1 - hp / 50, before and after. Heal21By10 starts at 0.58,
    // already under the 0.6 mark, so it is announced; Heal20By10 starts exactly on the mark and
    // ends at 0.4, so it is not.
    bool bRaises; // with HealthBackEvent set
};

// hpMax 50.
const FLifeCase LifeCases[] = {
    {"Hurt50By10", 50, -10, 40, true},
    // Lost 0.6 before (at most 40 % left) and 0.4 after: the climb out of low life is not announced.
    {"Heal20By10", 20, 10, 30, false},
    {"Hurt20By5", 20, -5, 15, true},
    // Still at or below 40 % afterwards.
    {"Heal10By5", 10, 5, 15, true},
    // Above 40 % already before.
    {"Heal21By10", 21, 10, 31, true},
    {"Heal45By20CapsAtMax", 45, 20, 50, true},
    {"Hurt5By20StopsAtZero", 5, -20, 0, true},
    {"NoChangeAtFullLife", 50, 0, 50, true},
    {"HealAtFullLife", 50, 10, 50, true},
};

// Pairs each of the nine cases with the event set and unset, giving 18 tests. The expected life is
// the same in both halves; only the announcement differs.
class LifeRule : public LifeRuleFixture, public ::testing::WithParamInterface<std::tuple<FLifeCase, bool>>
{
};

TEST_P(LifeRule, ChangesTheLifeAndRaisesUnlessItClimbsOutOfLowLife)
{
    const auto& [Case, bHealthBackEvent] = GetParam();
    ULifeComponent* Life = MakeLife(Case.Hp, 50, bHealthBackEvent);
    CallReflected(Life, "LoseGainLife", Case.Change);
    EXPECT_EQ(Life->hp, Case.Expected);
    std::vector<FRaisedEvent> Expected;
    if (bHealthBackEvent && Case.bRaises)
    {
        // Carries the clamped life, not the raw sum: Heal45By20 expects 45 then 50, never 65.
        Expected.push_back({Life, "BP_OnLifeChange", {Case.Hp, Case.Expected}});
    }
    // Comparing the whole list also catches a second announcement, and an empty Expected proves
    // silence.
    EXPECT_EQ(Log.Named("BP_OnLifeChange"), Expected);
}

INSTANTIATE_TEST_SUITE_P(HpMax50, LifeRule, ::testing::Combine(::testing::ValuesIn(LifeCases), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<LifeRule::ParamType>& Info)
                         {
                             return std::string(std::get<0>(Info.param).Name) +
                                    (std::get<1>(Info.param) ? "_WithHealthBackEvent" : "_WithoutHealthBackEvent");
                         });

struct FExtremeCase
{
    const char* Name;
    int32 Hp;
    int32 HpMax;
    int32 Change;
    // The exact sum held between 0 and HpMax. Int32Min + Int32Max is -1, which becomes 0; Int32Max
    // + Int32Max is 4294967294, which a 32-bit sum would wrap to -2, giving 0 instead of the
    // maximum.
    int32 Expected;
};

// Sums beyond 32 bits still clamp.
const FExtremeCase ExtremeCases[] = {
    {"LargestHurt", 50, 50, Int32Min, 0},
    {"LargestHeal", 50, 50, Int32Max, 50},
    {"LargestHealOnLargestLife", Int32Max, Int32Max, Int32Max, Int32Max},
    {"LargestHurtOnLifeContentMadeNegative", Int32Min, 50, Int32Min, 0},
    {"LargestHealOnLifeContentMadeNegative", Int32Min, Int32Max, Int32Max, 0},
    {"HealAboveMaximumContentWrote", Int32Max, 50, 1, 50},
};

class LifeExtremes : public LifeRuleFixture, public ::testing::WithParamInterface<FExtremeCase>
{
};

TEST_P(LifeExtremes, ClampWithoutOverflow)
{
    const FExtremeCase& Case = GetParam();
    ULifeComponent* Life = MakeLife(Case.Hp, Case.HpMax, true);
    CallReflected(Life, "LoseGainLife", Case.Change);
    EXPECT_EQ(Life->hp, Case.Expected);
    // None of these cases climbs out of low life, so each announces once. The heal from Int32Min,
    // for instance, goes from about 2 lost to exactly 1, both above the mark.
    EXPECT_EQ(Log.Count("BP_OnLifeChange"), 1);
}

INSTANTIATE_TEST_SUITE_P(Int32Limits, LifeExtremes, ::testing::ValuesIn(ExtremeCases),
                         [](const ::testing::TestParamInfo<FExtremeCase>& Info) { return Info.param.Name; });

// Without a positive maximum there is nothing to divide by: every fraction reads as all life lost, and the life
// is held at 0.
class LifeWithoutPositiveMaximum : public LifeRuleFixture, public ::testing::WithParamInterface<int32>
{
};

TEST_P(LifeWithoutPositiveMaximum, ReadsAsAllLifeLost)
{
    ULifeComponent* Life = MakeLife(7, GetParam(), true);
    EXPECT_EQ(ReflectedHealthPercent(Life), 1.f);
    CallReflected(Life, "LoseGainLife", 10);
    // 7 + 10 is 17, but the upper bound is not positive, so the life drops to 0 even though the
    // change was a heal.
    EXPECT_EQ(Life->hp, 0);
    EXPECT_EQ(ReflectedHealthPercent(Life), 1.f);
    // Both fractions are 1, at or above the low-life mark: announced.
    EXPECT_EQ(Log.Named("BP_OnLifeChange"), (std::vector<FRaisedEvent>{{Life, "BP_OnLifeChange", {7, 0}}}));
}

INSTANTIATE_TEST_SUITE_P(HpMax, LifeWithoutPositiveMaximum, ::testing::Values(0, -5, Int32Min),
                         [](const ::testing::TestParamInfo<int32>& Info) {
                             // Test names can't hold a minus sign, hence the word. The value is
                             // widened before negation because -Int32Min does not fit in 32 bits;
                             // it becomes Minus2147483648.
                             return Info.param == 0 ? std::string("Zero")
                                                    : "Minus" + std::to_string(-int64(Info.param));
                         });

struct FPercentCase
{
    const char* Why;
    int32 Hp;
    int32 HpMax;
    float Expected;
};

TEST_F(LifeRuleFixture, HealthPercentIsTheFractionLost)
{
    const FPercentCase Cases[] = {
        {"full life", 50, 50, 0.f},
        {"half", 25, 50, 0.5f},
        {"none", 0, 50, 1.f},
        {"content wrote more than the maximum", 75, 50, -0.5f},
        {"content wrote a negative life", -25, 50, 1.5f},
        // A division of its own: 9 × (1 / 10) would give 0.0999999642.
        {"9 of 10 by division", 9, 10, 1.f - 9.f / 10.f},
    };
    for (const FPercentCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Why);
        // Compared exactly, without a tolerance, because the last row depends on how the float
        // result is rounded. Lives outside the range are not clamped here: 75 of 50 reads as -0.5.
        EXPECT_EQ(ReflectedHealthPercent(MakeLife(Case.Hp, Case.HpMax, false)), Case.Expected);
    }
    // Keeps the last row meaningful: if both ways of computing gave the same float, it could not
    // tell a division from a multiplication by the reciprocal.
    EXPECT_NE(1.f - 9.f / 10.f, 0.0999999642f);
}

// A content life component that keeps what its BP_OnLifeChange receives.
std::vector<std::pair<int32, int32>> GLivesSeen;

// Builds the class on the first call and returns the same one afterwards, so its path is created
// only once. The body writes to a global because it lives as long as the class, beyond any single
// test.
UClass* ListeningLifeClass()
{
    static UClass* Class = []
    {
        UClass* Made = CreateContentClass("/Game/CombatTests/BP_ListeningLife", ULifeComponent::StaticClass());
        SetContentFunctionBody(Made, FName("BP_OnLifeChange"),
                               [](UObject* Self, void* Parms)
                               {
                                   // The arguments arrive as one raw block, so each is located
                                   // through the function's own parameter list: index 0 is the
                                   // previous life, index 1 the current one.
                                   const auto& Params = Self->FindFunction(FName("BP_OnLifeChange"))->GetParams();
                                   GLivesSeen.emplace_back(*Params[0]->ContainerPtrToValuePtr<int32>(Parms),
                                                           *Params[1]->ContainerPtrToValuePtr<int32>(Parms));
                               });
        ObjectRegistry::ProcessNewlyLoadedObjects();
        return Made;
    }();
    return Class;
}

TEST_F(LifeRuleFixture, ContentImplementationReceivesPreviousThenCurrentLife)
{
    // The list outlives the test, so entries from an earlier run, as when tests are repeated, have
    // to go first.
    GLivesSeen.clear();
    ULifeComponent* Life = Make<ULifeComponent>(ListeningLifeClass());
    Life->hpMax = 50;
    Life->hp = 30;
    Life->HealthBackEvent = Make<UFMODEvent>();
    CallReflected(Life, "LoseGainLife", -12);
    EXPECT_EQ(Life->hp, 18);
    EXPECT_EQ(GLivesSeen, (std::vector<std::pair<int32, int32>>{{30, 18}}));
}

class PlayerLife : public CombatFixture
{
};

TEST_F(PlayerLife, StartsWithFiftyOfFifty)
{
    ASSERT_NE(OpenArena(), nullptr);
    ASSERT_NE(Life(), nullptr);
    EXPECT_EQ(Life()->GetFName(), FName("LifeComponent"));
    EXPECT_EQ(Life()->GetOwner(), Player);
    EXPECT_EQ(GetProperty<ULifeComponent*>(Player, "lifeComponent"), Life());
    EXPECT_EQ(Life()->hp, 50);
    EXPECT_EQ(Life()->hpMax, 50);
    // Unset by default, so a player without content changes to it heals and loses life silently.
    // The tests that expect announcements open the arena with PlayerWithHealthBackEvent instead.
    EXPECT_EQ(Life()->HealthBackEvent, nullptr);
    EXPECT_TRUE(Life()->PrimaryComponentTick.bCanEverTick);
    EXPECT_EQ(ReflectedHealthPercent(Life()), 0.f);
}

TEST_F(PlayerLife, ContentDefaultsOfTheComponentReplaceTheConstructorsValues)
{
    // Made once for the whole run. The lambda runs at once and is not kept, so capturing this
    // fixture leaves no dangling pointer behind.
    static UClass* Tough = [this]
    {
        UClass* Made = CreateContentClass("/Game/CombatTests/BP_ToughPlayer", Content->Player);
        // The dotted path reaches into the component the player's constructor made. Both values
        // differ from the constructor's 50, and from each other, so a default that is ignored or
        // swapped shows up.
        Made->AddPropertyDefault("lifeComponent.hpMax", "80");
        Made->AddPropertyDefault("lifeComponent.hp", "70");
        return Made;
    }();
    ASSERT_NE(OpenArena(Tough), nullptr);
    EXPECT_EQ(Life()->hp, 70);
    EXPECT_EQ(Life()->hpMax, 80);
}

TEST_F(PlayerLife, DebugDeathSetsZeroSilentlyAndAHealFromThereIsAnnounced)
{
    ASSERT_NE(OpenArena(PlayerWithHealthBackEvent()), nullptr);
    // Created after the arena opens, so the checks cover the key presses alone.
    FEventLog Log;
    Tap("F3");
    EXPECT_EQ(Life()->hp, 0);
    EXPECT_EQ(Log.Count("BP_OnLifeChange"), 0);
    // Lost 1 before and 0.8 after: both at or above the low-life mark.
    Tap("F2");
    EXPECT_EQ(Life()->hp, 10);
    EXPECT_EQ(Log.Named("BP_OnLifeChange"), (std::vector<FRaisedEvent>{{Life(), "BP_OnLifeChange", {0, 10}}}));
}

TEST_F(PlayerLife, DebugDeathIsNotClampedOrTestedAgainstTheMaximum)
{
    ASSERT_NE(OpenArena(), nullptr);
    Life()->hpMax = 0;
    Life()->hp = 5;
    Tap("F3");
    EXPECT_EQ(Life()->hp, 0);
}

TEST_F(PlayerLife, DebugHealthHealsTenUpToTheMaximum)
{
    struct FCase
    {
        const char* Why;
        UClass* PlayerClass;
        int32 Hp;
        int32 Expected;
        // Previous then current life when an announcement is expected, or nullopt when there must
        // be none.
        std::optional<std::pair<int32, int32>> Raised;
    };
    const FCase Cases[] = {
        {"without HealthBackEvent nothing is announced", nullptr, 30, 40, std::nullopt},
        {"at full life it stays and is announced", PlayerWithHealthBackEvent(), 50, 50, std::pair(50, 50)},
        {"capped", PlayerWithHealthBackEvent(), 45, 50, std::pair(45, 50)},
        {"out of low life: not announced", PlayerWithHealthBackEvent(), 20, 30, std::nullopt},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Why);
        // Every case opens its own arena, since the player class differs. Life() must therefore be
        // asked again after this, not kept from the previous case.
        ASSERT_NE(OpenArena(Case.PlayerClass), nullptr);
        Life()->hp = Case.Hp;
        FEventLog Log;
        Tap("F2");
        EXPECT_EQ(Life()->hp, Case.Expected);
        std::vector<FRaisedEvent> Expected;
        if (Case.Raised)
        {
            Expected.push_back({Life(), "BP_OnLifeChange", {Case.Raised->first, Case.Raised->second}});
        }
        EXPECT_EQ(Log.Named("BP_OnLifeChange"), Expected);
    }
}
} // namespace
