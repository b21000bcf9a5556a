/*
 * Checks the arithmetic of the ammunition component and how its calls are dispatched. Tables of
 * starting and expected counts drive reload, shot and gain through reflected calls, on components
 * made outside any world. A counting subclass then shows that those calls reach a native override.
 * The tests in play spawn guns in an arena to see the reload at BeginPlay, and check that local
 * players do not share their subsystem's count.
 */
#include "ObjectFixture.h"
#include "combat/AmmoComponent.h"
#include "combat/VarkendolLPSubsystem.h"
#include "game/combat/CombatFixture.h"
#include "game/combat/CombatTestTypes.h"
#include "gameframework/LocalPlayer.h"

#include <limits>

namespace
{
constexpr int32 Int32Max = std::numeric_limits<int32>::max();
constexpr int32 Int32Min = std::numeric_limits<int32>::min();

// Starting counts. The tables fill it by position, as loader, capacity, reserve: {2, 8, 5} is 2
// rounds in a loader for 8, with 5 in reserve.
struct FAmmo
{
    int32 Loader = 0;
    int32 Capacity = 0;
    int32 Reserve = 0;
};

// Compares the two counts that change; the capacity is left to the caller.
void ExpectCounts(const UAmmoComponent* Ammo, int32 Loader, int32 Reserve)
{
    EXPECT_EQ(Ammo->LoaderAmmo, Loader);
    EXPECT_EQ(Ammo->TotalAmmo, Reserve);
}

// An ammunition component outside any world, used by reflected calls as content uses it.
class AmmoFixture : public FObjectFixture
{
  protected:
    // Class must be UAmmoComponent or derive from it. The counts are written straight into the
    // fields, so impossible starts such as a loader above its capacity can be set up.
    UAmmoComponent* MakeAmmo(const FAmmo& Start, UClass* Class = UAmmoComponent::StaticClass())
    {
        UAmmoComponent* Ammo = Make<UAmmoComponent>(Class);
        Ammo->LoaderAmmo = Start.Loader;
        Ammo->MaxLoaderAmmo = Start.Capacity;
        Ammo->TotalAmmo = Start.Reserve;
        return Ammo;
    }
};

struct FReloadCase
{
    const char* Name;
    FAmmo Start;
    int32 Loader;
    int32 Reserve;
};

// A reload does nothing when the loader is exactly full or the reserve is zero or less. Otherwise
// the loader becomes the smaller of capacity and reserve, and the reserve pays that much. What was
// in the loader is lost: {2, 8, 5} has 7 rounds before and 5 after, and {3, 8, 20} ends as 8 and
// 20 - 8 = 12.
const FReloadCase ReloadCases[] = {
    {"FullLoaderKeepsItsReserve", {8, 8, 20}, 8, 20},
    {"EmptyReserve", {2, 8, 0}, 2, 0},
    {"NegativeReserve", {2, 8, -3}, 2, -3},
    {"ReserveShortOfALoaderIsEmptiedIntoIt", {2, 8, 5}, 5, 0},
    // The 3 rounds in the loader are dropped: the reserve pays a full loader.
    {"LoaderDroppedAndAFullLoaderPaid", {3, 8, 20}, 8, 12},
    {"ReserveOfExactlyOneLoader", {0, 8, 8}, 8, 0},
    {"LoaderAboveCapacityComesDownAndPays", {12, 8, 20}, 8, 12},
    {"LoaderAboveCapacityWithAShortReserve", {12, 8, 5}, 5, 0},
    {"CapacityZero", {5, 0, 10}, 0, 10},
    // Paying a negative loader would carry the reserve past the limit.
    {"NegativeCapacityAtTheLargestReserve", {0, -5, Int32Max}, -5, Int32Max},
};

class Reload : public AmmoFixture, public ::testing::WithParamInterface<FReloadCase>
{
};

TEST_P(Reload, RefillsTheLoaderFromTheReserve)
{
    const FReloadCase& Case = GetParam();
    UAmmoComponent* Ammo = MakeAmmo(Case.Start);
    CallReflected(Ammo, "ReloadWeapon");
    ExpectCounts(Ammo, Case.Loader, Case.Reserve);
    // The capacity is an input to the reload and must come out unchanged.
    EXPECT_EQ(Ammo->MaxLoaderAmmo, Case.Start.Capacity);
}

INSTANTIATE_TEST_SUITE_P(Cases, Reload, ::testing::ValuesIn(ReloadCases),
                         [](const ::testing::TestParamInfo<FReloadCase>& Info) { return Info.param.Name; });

// Shared by two suites: Start is the loader for Shoot and the reserve for GainAmmo.
struct FCountCase
{
    const char* Name;
    int32 Start;
    int32 Amount; // GainAmmo only
    int32 Expected;
};

class Shoot : public AmmoFixture, public ::testing::WithParamInterface<FCountCase>
{
};

// The component does not ask whether a round is left, so an empty loader goes from 0 to -1.
// Whoever fires has to look at the count first. The reserve of 30 must not move.
TEST_P(Shoot, TakesOneFromTheLoaderWithoutATest)
{
    const FCountCase& Case = GetParam();
    UAmmoComponent* Ammo = MakeAmmo({Case.Start, 8, 30});
    CallReflected(Ammo, "Shoot");
    ExpectCounts(Ammo, Case.Expected, 30);
}

// In the last case one less than the lowest int32 would overflow, which is undefined for signed
// integers, so the count stays where it is.
INSTANTIATE_TEST_SUITE_P(Cases, Shoot,
                         ::testing::Values(FCountCase{"Loaded", 3, 0, 2}, FCountCase{"EmptyGoesBelowZero", 0, 0, -1},
                                           FCountCase{"AlreadyNegative", -1, 0, -2},
                                           FCountCase{"StopsAtTheLowestCount", Int32Min, 0, Int32Min}),
                         [](const ::testing::TestParamInfo<FCountCase>& Info) { return Info.param.Name; });

class GainAmmo : public AmmoFixture, public ::testing::WithParamInterface<FCountCase>
{
};

TEST_P(GainAmmo, AddsToTheReserveOnly)
{
    const FCountCase& Case = GetParam();
    UAmmoComponent* Ammo = MakeAmmo({4, 8, Case.Start});
    CallReflected(Ammo, "GainAmmo", Case.Amount);
    ExpectCounts(Ammo, 4, Case.Expected);
}

// The sum is held within the int32 range at both ends, but zero is no floor: 2 - 3 gives -1. The
// last case adds the largest amount to a full reserve, where a plain int32 sum would overflow.
INSTANTIATE_TEST_SUITE_P(Cases, GainAmmo,
                         ::testing::Values(FCountCase{"Positive", 5, 10, 15},
                                           FCountCase{"NegativeGoesBelowZero", 2, -3, -1}, FCountCase{"Zero", 7, 0, 7},
                                           FCountCase{"StopsAtTheLargestCount", Int32Max, 1, Int32Max},
                                           FCountCase{"StopsAtTheLowestCount", Int32Min, -1, Int32Min},
                                           FCountCase{"LargestAmountOnAFullReserve", Int32Max, Int32Max, Int32Max}),
                         [](const ::testing::TestParamInfo<FCountCase>& Info) { return Info.param.Name; });

TEST_F(AmmoFixture, ConstructedEmptyAndAbleToTick)
{
    UAmmoComponent* Ammo = Make<UAmmoComponent>();
    ExpectCounts(Ammo, 0, 0);
    EXPECT_EQ(Ammo->MaxLoaderAmmo, 0);
    EXPECT_TRUE(Ammo->PrimaryComponentTick.bCanEverTick);
}

TEST_F(AmmoFixture, ReflectedCallsRunTheMostDerivedNativeOverride)
{
    // A content class that overrides nothing reaches the native bodies.
    UAmmoComponent* Plain = MakeAmmo({3, 8, 20}, CombatTestContent::Get().PlainAmmo);
    // From {3, 8, 20}: the shot leaves 2 in the loader, the gain makes the reserve 24, and the
    // reload sets the loader to 8 and the reserve to 24 - 8 = 16.
    CallReflected(Plain, "Shoot");
    CallReflected(Plain, "GainAmmo", 4);
    CallReflected(Plain, "ReloadWeapon");
    ExpectCounts(Plain, 8, 16);

    // A native subclass's overrides run, for content subclasses of it too.
    for (UClass* Class : {UCountingAmmoComponent::StaticClass(), CombatTestContent::Get().CountingAmmo})
    {
        SCOPED_TRACE(Class->GetName());
        // The cast holds because both classes in the list are the counting component or derive
        // from it.
        auto* Counting = static_cast<UCountingAmmoComponent*>(MakeAmmo({3, 8, 20}, Class));
        CallReflected(Counting, "Shoot");
        CallReflected(Counting, "GainAmmo", 4);
        CallReflected(Counting, "ReloadWeapon");
        EXPECT_EQ(Counting->Calls, (std::vector<std::string>{"Shoot", "GainAmmo 4", "ReloadWeapon"}));
        // The counts are still the starting ones, so the overrides ran in place of the base bodies
        // and not in addition to them.
        ExpectCounts(Counting, 3, 20);
    }
}

class AmmoInPlay : public CombatFixture
{
};

TEST_F(AmmoInPlay, BeginPlayReloadsOnceThroughTheVirtual)
{
    ASSERT_NE(OpenArena(), nullptr);
    const CombatTestContent& Guns = CombatTestContent::Get();
    auto* Gun = GetWorld()->SpawnActor(Guns.Shotgun);
    ASSERT_NE(Gun, nullptr);
    auto* Ammo = Gun->GetComponentByClass<UAmmoComponent>();
    ASSERT_NE(Ammo, nullptr);
    // Content defaults 100 in reserve, a loader of 8, empty.
    ExpectCounts(Ammo, 8, 92);
    // Further frames must not reload again or use up ammunition.
    Frames(3);
    ExpectCounts(Ammo, 8, 92);

    // Reloading a full loader changes nothing, so the counts above could not reveal a second
    // reload. The list of calls can, and it also shows that BeginPlay goes through the virtual
    // function.
    auto* Counting = GetWorld()->SpawnActor(Guns.GunWithCountingAmmo)->GetComponentByClass<UCountingAmmoComponent>();
    ASSERT_NE(Counting, nullptr);
    EXPECT_EQ(Counting->Calls, std::vector<std::string>{"ReloadWeapon"});
}

TEST_F(AmmoInPlay, EachLocalPlayerHasItsOwnSubsystemStartingAt123)
{
    ASSERT_NE(OpenArena(), nullptr);
    ULocalPlayer* First = PC->GetLocalPlayer();
    ASSERT_NE(First, nullptr);
    auto* FirstSubsystem = First->GetSubsystem<UVarkendolLPSubsystem>();
    ASSERT_NE(FirstSubsystem, nullptr);
    EXPECT_EQ(FirstSubsystem->GetOuter(), First);
    EXPECT_EQ(FirstSubsystem->SG_Ammo, 123);
    // Changed before the second player exists, so that a shared or copied count would show up
    // there as 7 instead of 123.
    FirstSubsystem->SG_Ammo = 7;

    ULocalPlayer* Second = GameInstance->CreateLocalPlayer();
    ASSERT_NE(Second, nullptr);
    auto* SecondSubsystem = Second->GetSubsystem<UVarkendolLPSubsystem>();
    ASSERT_NE(SecondSubsystem, nullptr);
    EXPECT_NE(SecondSubsystem, FirstSubsystem);
    EXPECT_EQ(SecondSubsystem->SG_Ammo, 123);
    EXPECT_EQ(FirstSubsystem->SG_Ammo, 7);
}
} // namespace
