/*
 * Tests how the player character spawns its shotgun, rifle and melee weapon, attaches them to the
 * arms, and shares out picked-up ammunition. A test describes a loadout, ArmedPlayer turns it into
 * a content class derived from the test player, and OpenArmed opens the arena with that class. The
 * checks then read the weapon pointers, the ammunition components and the log of raised events.
 * Content classes are kept by name for the whole run, so a loadout name has to stand for the same
 * classes wherever it is used.
 */
#include "combat/AmmoComponent.h"
#include "combat/DemonicRifle.h"
#include "combat/DemonicShotgun.h"
#include "framework/PrimitiveComponent.h"
#include "framework/SkeletalMeshComponent.h"
#include "game/combat/CombatFixture.h"
#include "game/combat/CombatTestTypes.h"
#include "object/ContentClass.h"

#include <limits>
#include <map>
#include <string>

namespace
{
constexpr int32 Int32Max = std::numeric_limits<int32>::max();
constexpr int32 Int32Min = std::numeric_limits<int32>::min();

struct FLoadout
{
    // Plain UClass pointers rather than TSubclassOf, so that a loadout can name a class of the
    // wrong kind. Null leaves that weapon unset.
    UClass* Shotgun = nullptr;
    UClass* Rifle = nullptr;
    UClass* Melee = nullptr;
};

// Players carrying the arms mesh with the weapon sockets, and the weapon classes a test chooses.
class WeaponsFixture : public CombatFixture
{
  protected:
    void SetUp() override
    {
        // The base fixture is set up first, before the content classes are fetched.
        CombatFixture::SetUp();
        Guns = &CombatTestContent::Get();
    }

    // A player class with these weapon classes. The class references are written as stored, unchecked, so a
    // class of the wrong kind can be given.
    UClass* ArmedPlayer(const std::string& Name, const FLoadout& Loadout)
    {
        // Static, so a class outlives the test that made it and its path is created only once.
        // Only the name is the key: a second call with the same name and another loadout returns
        // the first class unchanged. "All" and "NoneSet" are used by several tests, each time with
        // equal loadouts.
        static std::map<std::string, UClass*> Made;
        // A reference into the map, so the assignment below also stores the new class; a name not
        // seen before starts as null.
        UClass*& Class = Made[Name];
        if (!Class)
        {
            Class = CreateContentClass("/Game/CombatTests/BP_Armed" + Name, Content->Player);
            Class->AddPropertyDefault("Mesh1P.SkeletalMesh", "/Game/CombatTests/SK_CombatArms");
            // The loadout is captured by value because the initializer is kept by the class and
            // runs on objects made after this call has returned.
            Class->AddContentInitializer(
                [Loadout](UObject* Object)
                {
                    auto* Armed = static_cast<AVARKENDOL_ProjectCharacter*>(Object);
                    Armed->ShotgunDefault = TSubclassOf<ADemonicShotgun>(Loadout.Shotgun);
                    Armed->RifleDefault = TSubclassOf<ADemonicRifle>(Loadout.Rifle);
                    Armed->MeleeDefault = TSubclassOf<AActor>(Loadout.Melee);
                });
        }
        return Class;
    }
    AVARKENDOL_ProjectCharacter* OpenArmed(const std::string& Name, const FLoadout& Loadout, int32 SettleFrames = 10)
    {
        return OpenArena(ArmedPlayer(Name, Loadout), SettleFrames);
    }
    FLoadout AllGuns() const { return {Guns->Shotgun, Guns->Rifle, Guns->Melee}; }

    template <typename T> int32 CountActors() const
    {
        int32 Count = 0;
        GetWorld()->ForEachActor<T>([&Count](T*) { ++Count; });
        return Count;
    }
    int32 CountOfClass(const UClass* Class) const
    {
        int32 Count = 0;
        // Compares the class exactly, so actors of derived classes are not counted; the comparison
        // adds 1 or 0.
        GetWorld()->ForEachActor<AActor>([&Count, Class](AActor* Actor) { Count += Actor->GetClass() == Class; });
        return Count;
    }
    static UAmmoComponent* AmmoOf(AActor* Actor)
    {
        return Actor ? Actor->GetComponentByClass<UAmmoComponent>() : nullptr;
    }

    // The weapon is attached to the arms at the socket and has taken its whole transform.
    void ExpectAtSocket(AActor* Weapon, const char* Socket)
    {
        SCOPED_TRACE(Socket);
        // A failed ASSERT leaves only this helper, not the test that called it; it keeps the lines
        // below from reading through a null pointer.
        ASSERT_NE(Weapon, nullptr);
        USceneComponent* Root = Weapon->GetRootComponent();
        ASSERT_NE(Root, nullptr);
        EXPECT_EQ(Root->GetAttachParent(), Player->Mesh1P);
        EXPECT_EQ(Root->GetAttachSocketName(), FName(Socket));
        // Read at the time of the call, so the same check holds after the player has moved.
        const FTransform Expected = Player->Mesh1P->GetSocketTransform(FName(Socket));
        const FTransform Actual = Weapon->GetActorTransform();
        EXPECT_TRUE(Actual.GetLocation().Equals(Expected.GetLocation(), 1e-6)) << Actual.GetLocation().ToString();
        EXPECT_TRUE(Actual.GetRotation().Equals(Expected.GetRotation(), 1e-6));
        EXPECT_TRUE(Actual.GetScale3D().Equals(Expected.GetScale3D(), 1e-6)) << Actual.GetScale3D().ToString();
    }

    const CombatTestContent* Guns = nullptr;
};

TEST_F(WeaponsFixture, ConstructorDefaults)
{
    ASSERT_NE(OpenArena(), nullptr);
    EXPECT_EQ(GetProperty<TEnumAsByte<EWeaponType>>(Player, "CurrentWeaponType"), WT_Shotgun);
    EXPECT_EQ(Player->RationAmmoSG, 1);
    EXPECT_EQ(Player->RationAmmoRf, 2);
    EXPECT_EQ(Player->bonkCount, 2);
    EXPECT_FALSE(Player->AnimBlocker);
    EXPECT_EQ(Player->ShotgunDefault.Get(), nullptr);
    EXPECT_EQ(Player->RifleDefault.Get(), nullptr);
    EXPECT_EQ(Player->MeleeDefault.Get(), nullptr);

    for (UClass* Class : {ADemonicShotgun::StaticClass(), ADemonicRifle::StaticClass()})
    {
        AActor* Weapon = GetWorld()->SpawnActor(Class);
        ASSERT_NE(Weapon, nullptr);
        EXPECT_TRUE(Weapon->PrimaryActorTick.bCanEverTick);
        EXPECT_TRUE(Weapon->HasActorBegunPlay());
    }
}

struct FBeginPlayCase
{
    const char* Name;
    // A function instead of a finished loadout: the table is filled at namespace scope, before
    // SetUp has fetched the content. The lambdas capture nothing, which lets them convert to this
    // pointer type.
    FLoadout (*Loadout)(const CombatTestContent&);
    bool bShotgun;
    bool bRifle;
    bool bMelee;
};

const FBeginPlayCase BeginPlayCases[] = {
    {"NoneSet", [](const CombatTestContent&) { return FLoadout{}; }, false, false, false},
    {"OnlyMelee",
     [](const CombatTestContent& C) {
         return FLoadout{nullptr, nullptr, C.Melee};
     },
     false, false, true},
    {"All",
     [](const CombatTestContent& C) {
         return FLoadout{C.Shotgun, C.Rifle, C.Melee};
     },
     true, true, true},
    // A rifle class held as the shotgun class, and the reverse: neither is of the required kind.
    {"GunsOfTheWrongKind",
     [](const CombatTestContent& C) {
         return FLoadout{C.Rifle, C.Shotgun, C.Melee};
     },
     false, false, true},
    {"MeleeClassThatIsNoActor",
     [](const CombatTestContent& C) {
         return FLoadout{C.Shotgun, C.Rifle, C.PlainAmmo};
     },
     true, true, false},
};

class WeaponsAtBeginPlay : public WeaponsFixture, public ::testing::WithParamInterface<FBeginPlayCase>
{
};

TEST_P(WeaponsAtBeginPlay, SpawnTheSetClassesAndAttachThemAtTheirSockets)
{
    const FBeginPlayCase& Case = GetParam();
    ASSERT_NE(OpenArmed(Case.Name, Case.Loadout(*Guns)), nullptr);
    // Each weapon is judged by itself: in the last case the melee class is no actor, yet both guns
    // must still be there.
    EXPECT_EQ(Player->Shotgun != nullptr, Case.bShotgun);
    EXPECT_EQ(Player->Rifle != nullptr, Case.bRifle);
    EXPECT_EQ(Player->Melee != nullptr, Case.bMelee);
    // Nothing else was spawned: a class of the wrong kind spawns nothing.
    EXPECT_EQ(CountActors<ADemonicShotgun>(), Case.bShotgun ? 1 : 0);
    EXPECT_EQ(CountActors<ADemonicRifle>(), Case.bRifle ? 1 : 0);
    EXPECT_EQ(CountOfClass(Guns->Melee), Case.bMelee ? 1 : 0);
    if (Case.bShotgun)
    {
        ExpectAtSocket(Player->Shotgun, "GripPoint");
    }
    if (Case.bRifle)
    {
        ExpectAtSocket(Player->Rifle, "Second");
    }
    if (Case.bMelee)
    {
        ExpectAtSocket(Player->Melee, "Melee");
    }
}

// The row's name becomes part of the test's name, so it has to be unique and made of letters,
// digits and underscores. It also names the player class through OpenArmed.
INSTANTIATE_TEST_SUITE_P(Loadouts, WeaponsAtBeginPlay, ::testing::ValuesIn(BeginPlayCases),
                         [](const ::testing::TestParamInfo<FBeginPlayCase>& Info) { return Info.param.Name; });
TEST_F(WeaponsFixture, AWeaponThatCannotBeAttachedIsLeftWhereItIs)
{
    const struct
    {
        const char* Name;
        UClass* Shotgun;
    } Cases[] = {{"Rootless", Guns->RootlessShotgun}, {"SelfDestroying", Guns->SelfDestroyingShotgun}};
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // No settle frames, so the weapons are looked at as they stand when the arena has opened.
        // Only the shotgun differs between the cases; the rifle and the melee weapon must be
        // attached in spite of it.
        ASSERT_NE(OpenArmed(Case.Name, {Case.Shotgun, Guns->Rifle, Guns->Melee}, 0), nullptr);
        // Both outcomes are accepted: the player may hold no shotgun, or one that is attached to
        // nothing.
        if (Player->Shotgun)
        {
            EXPECT_EQ(Player->Shotgun->GetAttachParentActor(), nullptr);
        }
        ExpectAtSocket(Player->Rifle, "Second");
        ExpectAtSocket(Player->Melee, "Melee");
    }
}

TEST_F(WeaponsFixture, SimulatedBodiesAreWeldedToTheArmsAndFollowThem)
{
    ASSERT_NE(OpenArmed("Simulating", {Guns->Shotgun, Guns->SimulatingRifle, Guns->Melee}), nullptr);
    auto* Body = Cast<UPrimitiveComponent>(Player->Rifle->GetRootComponent());
    ASSERT_NE(Body, nullptr);
    // The rifle's class simulates physics; once it is attached, its body must no longer do so by
    // itself.
    EXPECT_FALSE(Body->IsSimulatingPhysics());
    Player->SetActorLocation(Player->GetActorLocation() + FVector(300.0, -200.0, 0.0));
    // Time for a body that was still simulating to fall or stay behind, which the socket checks
    // would then show.
    Frames(30);
    ExpectAtSocket(Player->Rifle, "Second");
    ExpectAtSocket(Player->Shotgun, "GripPoint");
}

// One pick-up: the amount given, the two ration factors set on the player, and the gain each gun
// must be handed, which is amount times ration held within the int32 range.
struct FPickUpCase
{
    const char* Name;
    int32 AmmoGiven;
    int32 RationSG;
    int32 RationRf;
    int32 ShotgunGain;
    int32 RifleGain;
};

// With 5 given and rations 1 and 2 the gains are 5 and 10; with 7 and rations 3 and 0 they are 21
// and 0. A negative amount is passed on as it is, -3 giving -3 and -6. In the last row the lowest
// int32 times -1 would be 2147483648, one more than the type holds, so the gain is Int32Max.
const FPickUpCase PickUpCases[] = {
    {"FiveWithTheDefaultRations", 5, 1, 2, 5, 10},
    {"Zero", 0, 1, 2, 0, 0},
    {"Negative", -3, 1, 2, -3, -6},
    {"RationsContentChose", 7, 3, 0, 21, 0},
    // The products saturate instead of overflowing.
    {"LargestAmount", Int32Max, 1, 2, Int32Max, Int32Max},
    {"LowestAmount", Int32Min, 1, 2, Int32Min, Int32Min},
    {"LowestAmountTimesMinusOne", Int32Min, -1, 2, Int32Max, Int32Min},
};

class PickUpAmmo : public WeaponsFixture, public ::testing::WithParamInterface<FPickUpCase>
{
};

// Through the counting components: each call reaches the gun's own override with the product, 0 included.
TEST_P(PickUpAmmo, HandsEachGunItsRationThroughTheVirtualThenRaisesTheEvent)
{
    const FPickUpCase& Case = GetParam();
    ASSERT_NE(OpenArmed("Counting", {Guns->ShotgunWithCountingAmmo, Guns->GunWithCountingAmmo, Guns->Melee}), nullptr);
    // Set on the spawned player, after its defaults were applied and before the pick-up reads
    // them.
    Player->RationAmmoSG = Case.RationSG;
    Player->RationAmmoRf = Case.RationRf;
    FEventLog Log;
    CallReflected(Player, "PickUpAmmo", Case.AmmoGiven);
    // The cast gives null if the gun has no ammunition component or one of another class, and the
    // asserts below then end the test.
    auto* ShotgunAmmo = Cast<UCountingAmmoComponent>(AmmoOf(Player->Shotgun));
    auto* RifleAmmo = Cast<UCountingAmmoComponent>(AmmoOf(Player->Rifle));
    ASSERT_NE(ShotgunAmmo, nullptr);
    ASSERT_NE(RifleAmmo, nullptr);
    // Nothing here clears Calls after the arena has opened, so the whole list is compared, order
    // included: one extra or missing call fails.
    EXPECT_EQ(ShotgunAmmo->Calls,
              (std::vector<std::string>{"ReloadWeapon", "GainAmmo " + std::to_string(Case.ShotgunGain)}));
    EXPECT_EQ(RifleAmmo->Calls,
              (std::vector<std::string>{"ReloadWeapon", "GainAmmo " + std::to_string(Case.RifleGain)}));
    // Equality with a list of one: the event must be raised exactly once, and on the player.
    EXPECT_EQ(Log.Named("BP_OnAmmoPickup"), (std::vector<FRaisedEvent>{{Player, "BP_OnAmmoPickup", {}}}));
}

INSTANTIATE_TEST_SUITE_P(Amounts, PickUpAmmo, ::testing::ValuesIn(PickUpCases),
                         [](const ::testing::TestParamInfo<FPickUpCase>& Info) { return Info.param.Name; });

TEST_F(WeaponsFixture, PickUpAmmoAddsToTheGunsReservesOnly)
{
    ASSERT_NE(OpenArmed("All", AllGuns()), nullptr);
    FEventLog Log;
    CallReflected(Player, "PickUpAmmo", 5);
    // The reserves start at 92: the shotgun gets 5 * 1 and ends at 97, the rifle gets 5 * 2 and
    // ends at 102. The loader's 8 rounds stay as they are.
    EXPECT_EQ(AmmoOf(Player->Shotgun)->TotalAmmo, 97);
    EXPECT_EQ(AmmoOf(Player->Rifle)->TotalAmmo, 102);
    EXPECT_EQ(AmmoOf(Player->Shotgun)->LoaderAmmo, 8);
    // The melee weapon's own ammunition component gets nothing.
    EXPECT_EQ(AmmoOf(Player->Melee)->TotalAmmo, 92);
    EXPECT_EQ(Log.Count("BP_OnAmmoPickup"), 1);
}

TEST_F(WeaponsFixture, DebugAmmoPicksUpTwoThousand)
{
    ASSERT_NE(OpenArmed("All", AllGuns()), nullptr);
    FEventLog Log;
    Tap("F1");
    // The same rations apply to the key's 2000: times 1 for the shotgun, times 2 for the rifle.
    EXPECT_EQ(AmmoOf(Player->Shotgun)->TotalAmmo, 92 + 2000);
    EXPECT_EQ(AmmoOf(Player->Rifle)->TotalAmmo, 92 + 4000);
    EXPECT_EQ(AmmoOf(Player->Melee)->TotalAmmo, 92);
    EXPECT_EQ(Log.Count("BP_OnAmmoPickup"), 1);
}

TEST_F(WeaponsFixture, PickUpAmmoSkipsWhatIsMissing)
{
    {
        SCOPED_TRACE("no weapons: only the event");
        ASSERT_NE(OpenArmed("NoneSet", {}), nullptr);
        FEventLog Log;
        CallReflected(Player, "PickUpAmmo", 5);
        EXPECT_EQ(Log.Count("BP_OnAmmoPickup"), 1);
    }
    {
        SCOPED_TRACE("a shotgun without an ammunition component");
        ASSERT_NE(OpenArmed("ShotgunWithoutAmmo", {Guns->ShotgunWithoutAmmo, Guns->Rifle, nullptr}), nullptr);
        ASSERT_NE(Player->Shotgun, nullptr);
        // Confirms that the gun really lacks the component, or the case would test nothing new.
        // The rifle must still get its 5 * 2, ending at 102.
        EXPECT_EQ(AmmoOf(Player->Shotgun), nullptr);
        FEventLog Log;
        CallReflected(Player, "PickUpAmmo", 5);
        EXPECT_EQ(AmmoOf(Player->Rifle)->TotalAmmo, 102);
        EXPECT_EQ(Log.Count("BP_OnAmmoPickup"), 1);
    }
}

TEST_F(WeaponsFixture, SwitchAndStrikeOnlyRaiseTheirEvents)
{
    ASSERT_NE(OpenArmed("All", AllGuns()), nullptr);
    // Set to the rifle, which is not the default, so that a switch to either weapon or a reset to
    // the default would show in the check below.
    SetProperty(Player, "CurrentWeaponType", TEnumAsByte<EWeaponType>(WT_Rifle));
    FEventLog Log;
    Tap("Q");
    EXPECT_EQ(Log.Named("BP_OnSwitchWeapon"), (std::vector<FRaisedEvent>{{Player, "BP_OnSwitchWeapon", {}}}));
    EXPECT_EQ(GetProperty<TEnumAsByte<EWeaponType>>(Player, "CurrentWeaponType"), WT_Rifle);
    Tap("F");
    EXPECT_EQ(Log.Named("BP_BonkWithMorningStar"), (std::vector<FRaisedEvent>{{Player, "BP_BonkWithMorningStar", {}}}));
    // Still the constructor's values, so the strike has neither used up a bonk nor set the
    // blocker.
    EXPECT_EQ(Player->bonkCount, 2);
    EXPECT_FALSE(Player->AnimBlocker);
    // Counted again after F, to show that the strike key did not raise the switch event a second
    // time.
    EXPECT_EQ(Log.Count("BP_OnSwitchWeapon"), 1);
}
} // namespace
