/*
 * Drives a weapon component from attachment to unbinding and checks what one shot leaves behind: a
 * projectile in the world, and a sound and a montage in the playback recorder. Arm() opens the
 * arena, spawns a weapon and attaches it, which binds Fire to the player's use-item event; a test
 * then raises that event or calls Fire directly. The three effects are counted apart because they
 * fail apart: without a projectile class, a camera or free space the sound and montage still play,
 * while without a controller or character nothing does.
 */
#include "game/combat/WeaponFixture.h"
#include "gameframework/PlayerCameraManager.h"

#include <cmath>
#include <string>

namespace
{
const FVector DefaultMuzzleOffset(100.0, 0.0, 10.0);

class WeaponTest : public WeaponFixture
{
  protected:
    // Opens the arena and puts a new weapon of Class in the player's hand.
    void Arm(UClass* Class = nullptr)
    {
        Open();
        // A failed ASSERT inside Open() returns from Open() alone, so the failure is asked for
        // here before anything is spawned into a world that may be absent.
        ASSERT_FALSE(HasFatalFailure());
        Gun = SpawnWeapon(Class);
        ASSERT_NE(Gun, nullptr);
        AttachWeapon(Gun->Weapon, Player);
    }
    // Nothing at all happened: no projectile, no sound, no montage.
    void ExpectNothingFired()
    {
        EXPECT_TRUE(Projectiles().empty());
        EXPECT_EQ(FireSounds(), 0);
        EXPECT_EQ(FireMontages(), 0);
    }

    // Null until Arm() has run.
    ATestWeapon* Gun = nullptr;
};

TEST_F(WeaponTest, ClassDefaultsHaveNoProjectileClassAndTheMuzzleAheadAndAbove)
{
    Open();
    // The native class is named here because the content classes preset the sound and the montage,
    // and would hide the native defaults.
    const UTP_WeaponComponent* Defaults = SpawnWeapon(ATestWeapon::StaticClass())->Weapon;
    EXPECT_EQ(Defaults->ProjectileClass.Get(), nullptr);
    EXPECT_EQ(Defaults->MuzzleOffset, DefaultMuzzleOffset);
    EXPECT_EQ(Defaults->FireSound, nullptr);
    EXPECT_EQ(Defaults->FireAnimation, nullptr);
}

TEST_F(WeaponTest, AttachWeaponSnapsTheWeaponToTheGripAndBindsFireByName)
{
    Arm();
    EXPECT_EQ(Gun->GetRootComponent()->GetAttachParent(), Player->Mesh1P);
    EXPECT_EQ(Gun->GetAttachParentSocketName(), FName("GripPoint"));
    const FTransform Grip = Player->Mesh1P->GetSocketTransform(FName("GripPoint"));
    EXPECT_TRUE(Gun->GetActorLocation().Equals(Grip.GetLocation(), 1e-6));
    EXPECT_TRUE(Gun->GetActorQuat().Equals(Grip.GetRotation(), 1e-9));
    const TArray<FScriptDelegateBinding> Bindings = Player->OnUseItem.GetAllBindings();
    ASSERT_EQ(Bindings.Num(), 1);
    EXPECT_EQ(Bindings[0].Object.Get(), Gun->Weapon);
    EXPECT_EQ(Bindings[0].FunctionName, FName("Fire"));
}

TEST_F(WeaponTest, RaisingUseItemSpawnsAProjectileAlongTheViewAndPlaysTheSoundAtThePlayerAndTheMontage)
{
    Arm();
    RaiseUseItem();
    const auto Shot = Projectiles();
    ASSERT_EQ(Shot.size(), 1u);
    // With the view along +X the muzzle offset needs no turning and can be added as it stands.
    EXPECT_TRUE(Shot[0]->GetActorLocation().Equals(Gun->GetActorLocation() + DefaultMuzzleOffset, 1e-6));
    EXPECT_TRUE(Shot[0]->GetActorRotation().Equals(FRotator(), 1e-6));
    EXPECT_TRUE(Shot[0]->GetVelocity().Equals(FVector(3000.0, 0.0, 0.0), 1e-3));

    const auto Sounds = GameInstance->GetPlaybackRecorder().GetRecords(FName("SoundAtLocation"));
    ASSERT_EQ(Sounds.Num(), 1);
    EXPECT_EQ(Sounds[0].Asset.Get(), Weapons->FireSound);
    // The component is recorded as the source of the sound, yet the place checked below is the
    // player's location and not the muzzle.
    EXPECT_EQ(Sounds[0].Source.Get(), Gun->Weapon);
    EXPECT_TRUE(Sounds[0].Transform.GetLocation().Equals(Player->GetActorLocation(), 1e-9));
    EXPECT_FLOAT_EQ(Sounds[0].Value, 1.f); // the volume
    const auto Montages = GameInstance->GetPlaybackRecorder().GetRecords(FName("Montage"));
    ASSERT_EQ(Montages.Num(), 1);
    EXPECT_EQ(Montages[0].Asset.Get(), Weapons->FireMontage);
    EXPECT_EQ(Montages[0].Source.Get(), Player->Mesh1P);
    EXPECT_FLOAT_EQ(Montages[0].Value, 1.f); // the play rate
    EXPECT_TRUE(Player->Mesh1P->GetAnimInstance()->Montage_IsPlaying(Weapons->FireMontage));
}

// The muzzle offset turns with the camera; the projectile faces where the camera looks.
struct FMuzzleCase
{
    const char* Name;
    FRotator View;
    FVector Offset; // from the weapon, cm
};

class WeaponMuzzleTest : public WeaponTest, public ::testing::WithParamInterface<FMuzzleCase>
{
};

TEST_P(WeaponMuzzleTest, TheProjectileStartsAtTheMuzzleTurnedByTheCameraAndFacesAlongIt)
{
    Arm();
    Look(GetParam().View);
    const FRotator Camera = PC->PlayerCameraManager->GetCameraRotation();
    // The camera has to follow the control rotation at once: no frame is stepped between Look()
    // and the shot.
    ASSERT_TRUE(Camera.Equals(GetParam().View, 1e-6));
    Fire(Gun->Weapon);
    const auto Shot = Projectiles();
    ASSERT_EQ(Shot.size(), 1u);
    EXPECT_TRUE(Shot[0]->GetActorLocation().Equals(Gun->GetActorLocation() + GetParam().Offset, 1e-3))
        << (Shot[0]->GetActorLocation() - Gun->GetActorLocation()).ToString();
    EXPECT_TRUE(Shot[0]->GetActorRotation().Equals(GetParam().View, 1e-6));
}

// Yaw turns the 100 ahead and leaves the 10 above alone: at 90 degrees (100, 0, 10) becomes (0,
// 100, 10). Pitch mixes them: at 30 degrees X is 86.60 - 5 = 81.60 and Z is 50 + 8.66 = 58.66.
INSTANTIATE_TEST_SUITE_P(Views, WeaponMuzzleTest,
                         ::testing::Values(FMuzzleCase{"AlongX", FRotator(0.0, 0.0, 0.0), FVector(100.0, 0.0, 10.0)},
                                           FMuzzleCase{"AlongY", FRotator(0.0, 90.0, 0.0), FVector(0.0, 100.0, 10.0)},
                                           FMuzzleCase{"Behind", FRotator(0.0, 180.0, 0.0), FVector(-100.0, 0.0, 10.0)},
                                           // 30 degrees up: (100 cos 30 - 10 sin 30, 0, 100 sin 30 + 10 cos 30).
                                           FMuzzleCase{"Up30", FRotator(30.0, 0.0, 0.0),
                                                       FVector(81.6025404, 0.0, 58.6602540)}),
                         [](const ::testing::TestParamInfo<FMuzzleCase>& Info)
                         { return std::string(Info.param.Name); });

TEST_F(WeaponTest, WithoutAControllerFireDoesNothing)
{
    Arm();
    PC->UnPossess();
    ASSERT_EQ(Player->GetController(), nullptr);
    // Fired both through the event and directly, so the result does not depend on whether the
    // binding survived the loss of the controller.
    RaiseUseItem();
    Fire(Gun->Weapon);
    ExpectNothingFired();
}

TEST_F(WeaponTest, WithoutAProjectileClassTheSoundAndTheMontageStillPlay)
{
    Arm(Weapons->WeaponWithoutProjectile);
    RaiseUseItem();
    EXPECT_TRUE(Projectiles().empty());
    EXPECT_EQ(FireSounds(), 1);
    EXPECT_EQ(FireMontages(), 1);
}

TEST_F(WeaponTest, WithoutSoundOrMontageOnlyTheProjectileIsShot)
{
    Arm();
    // Cleared on this one instance, after its class has filled in the presets; the projectile
    // class stays set.
    Gun->Weapon->FireSound = nullptr;
    Gun->Weapon->FireAnimation = nullptr;
    RaiseUseItem();
    EXPECT_EQ(Projectiles().size(), 1u);
    EXPECT_EQ(FireSounds(), 0);
    EXPECT_EQ(FireMontages(), 0);
}

TEST_F(WeaponTest, ArmsWithoutAnAnimationInstanceSkipOnlyTheMontage)
{
    Arm();
    Player->Mesh1P->SetAnimInstanceClass(nullptr);
    ASSERT_EQ(Player->Mesh1P->GetAnimInstance(), nullptr);
    RaiseUseItem();
    EXPECT_EQ(Projectiles().size(), 1u);
    EXPECT_EQ(FireSounds(), 1);
    EXPECT_EQ(FireMontages(), 0);
}

// A controller that gives no camera to aim with: no projectile, but the sound and the montage.
TEST_F(WeaponTest, AMachineControllerShootsNothingButPlaysTheSoundAndTheMontage)
{
    Arm();
    auto* Machine =
        GetWorld()->SpawnActor<ATestMachineController>(ATestMachineController::StaticClass(), FVector(), FRotator());
    ASSERT_NE(Machine, nullptr);
    // The player now has a controller again, so Fire gets past the check that stops it without
    // one, and goes on until it needs a camera.
    Machine->Possess(Player);
    ASSERT_EQ(Player->GetController(), Machine);
    RaiseUseItem();
    EXPECT_TRUE(Projectiles().empty());
    EXPECT_EQ(FireSounds(), 1);
    EXPECT_EQ(FireMontages(), 1);
}

TEST_F(WeaponTest, APlayerControllerWithoutACameraManagerShootsNothingButPlaysTheSoundAndTheMontage)
{
    Arm();
    PC->PlayerCameraManager->Destroy();
    // The pointer is cleared as well as the actor destroyed, so Fire finds no manager at all
    // rather than a destroyed one.
    PC->PlayerCameraManager = nullptr;
    RaiseUseItem();
    EXPECT_TRUE(Projectiles().empty());
    EXPECT_EQ(FireSounds(), 1);
    EXPECT_EQ(FireMontages(), 1);
}

TEST_F(WeaponTest, ASpawnPointJustInsideAWallIsMovedOutOfIt)
{
    Arm();
    const FVector Muzzle = Gun->GetActorLocation() + DefaultMuzzleOffset;
    // The wall's face is 2 cm behind the muzzle: the projectile's sphere starts 7 cm deep in it.
    SpawnBlock(FVector(Muzzle.X - 2.0 + 50.0, Muzzle.Y, Muzzle.Z), FVector(50.0, 200.0, 200.0));
    Fire(Gun->Weapon);
    const auto Shot = Projectiles();
    ASSERT_EQ(Shot.size(), 1u);
    // The wall's face is at Muzzle.X - 2, and the sphere's radius of 5 has to fit in front of it,
    // so the centre must have moved back by at least 7, less 0.01 of tolerance.
    EXPECT_LE(Shot[0]->GetActorLocation().X, Muzzle.X - 2.0 - 5.0 + 0.01);
    EXPECT_FALSE(GetWorld()->EncroachingBlockingGeometry(Shot[0], Shot[0]->GetActorLocation(), FRotator()));
    EXPECT_EQ(FireSounds(), 1);
}

// A slot 4 cm wide: out of one wall is into the other, so there is no free spot nearby.
TEST_F(WeaponTest, ASpawnPointInASlotTooNarrowForTheProjectileShootsNothingButPlaysTheSoundAndTheMontage)
{
    Arm();
    const FVector Muzzle = Gun->GetActorLocation() + DefaultMuzzleOffset;
    const FVector WallExtent(300.0, 50.0, 300.0);
    // The centre is 52 to the side and the wall is 50 thick from its middle, so its inner face is
    // 2 from the muzzle. With the other wall mirrored, the gap is 4, against a sphere 10 across.
    SpawnBlock(Muzzle + FVector(0.0, -2.0 - 50.0, 0.0), WallExtent);
    SpawnBlock(Muzzle + FVector(0.0, 2.0 + 50.0, 0.0), WallExtent);
    Fire(Gun->Weapon);
    Frames(1);
    EXPECT_TRUE(Projectiles().empty());
    EXPECT_EQ(FireSounds(), 1);
    EXPECT_EQ(FireMontages(), 1);
}

TEST_F(WeaponTest, AttachingTwiceFiresTwicePerRaiseAndOneEndPlayRemovesOneBinding)
{
    Arm();
    AttachWeapon(Gun->Weapon, Player);
    EXPECT_EQ(Player->OnUseItem.GetAllBindings().Num(), 2);
    RaiseUseItem();
    // The second projectile finds the first at the muzzle and is moved aside.
    EXPECT_EQ(Projectiles().size(), 2u);
    EXPECT_EQ(FireSounds(), 2);
    EXPECT_EQ(FireMontages(), 2);

    // The two bindings are identical, and one call takes away one of them; the other must still
    // fire below.
    EndPlay(Gun->Weapon);
    EXPECT_EQ(Player->OnUseItem.GetAllBindings().Num(), 1);
    Frames(1); // the first two fly off
    // Emptied so that the sound counted below belongs to the next raise and not to the earlier
    // pair.
    GameInstance->GetPlaybackRecorder().Clear();
    // The earlier projectiles may still be flying, so the next shot is measured as an increase.
    const size_t Before = Projectiles().size();
    RaiseUseItem();
    EXPECT_EQ(Projectiles().size(), Before + 1);
    EXPECT_EQ(FireSounds(), 1);
}

TEST_F(WeaponTest, TheReflectedEndPlayRunsTheOverrideAndNotTheBase)
{
    UClass* Listening =
        CreateContentClass("/Game/Tests/Weapon/BP_ListeningWeaponComponent", UTP_WeaponComponent::StaticClass());
    int32 ContentEndPlays = 0;
    // The counter stands in for a content handler that the base end of play would call, so a count
    // of zero shows that the base did not run.
    SetContentFunctionBody(Listening, FName("ReceiveEndPlay"),
                           [&ContentEndPlays](UObject*, void*) { ++ContentEndPlays; });
    Arm();
    // The gun is the outer object and so the owner, and registering starts play at once. With the
    // gun's own component already bound by Arm(), the player's event then holds two bindings.
    auto* Component = NewObject<UTP_WeaponComponent>(Gun, Listening, FName("Listening"));
    Component->RegisterComponent();
    ASSERT_TRUE(Component->HasBegunPlay());
    AttachWeapon(Component, Player);
    ASSERT_EQ(Player->OnUseItem.GetAllBindings().Num(), 2);

    EndPlay(Component);
    EXPECT_EQ(Player->OnUseItem.GetAllBindings().Num(), 1);
    EXPECT_FALSE(Player->OnUseItem.Contains(Component, FName("Fire")));
    EXPECT_EQ(ContentEndPlays, 0);
    // Play is still marked as begun, a second sign that the base end of play was left out.
    EXPECT_TRUE(Component->HasBegunPlay());
}

TEST_F(WeaponTest, DestroyingTheWeaponEndsItsPlayAndUnbindsFire)
{
    Arm();
    Gun->Destroy();
    // Checked without stepping a frame: the binding has to go during Destroy() itself.
    EXPECT_FALSE(Player->OnUseItem.IsBound());
    RaiseUseItem();
    ExpectNothingFired();
}

TEST_F(WeaponTest, AttachingToNoneClearsTheCharacterSoFireAndEndPlayDoNothing)
{
    Arm();
    AttachWeapon(Gun->Weapon, nullptr);
    // The binding from the first attach is still there: raising it reaches Fire, which has no character.
    EXPECT_EQ(Player->OnUseItem.GetAllBindings().Num(), 1);
    RaiseUseItem();
    Fire(Gun->Weapon);
    ExpectNothingFired();
    // With no character to unbind from, ending play leaves the old binding in place, as the count
    // below shows.
    EndPlay(Gun->Weapon);
    EXPECT_EQ(Player->OnUseItem.GetAllBindings().Num(), 1);
    // The weapon stays where it was attached.
    EXPECT_EQ(Gun->GetRootComponent()->GetAttachParent(), Player->Mesh1P);
}

TEST_F(WeaponTest, AfterTheCharacterIsDestroyedFireAndEndPlayDoNothing)
{
    Arm();
    Player->Destroy();
    // Tried twice: here the character is destroyed but no frame has passed, and further down it
    // has been collected. The component has to cope with both states.
    Fire(Gun->Weapon);
    ExpectNothingFired();
    EndPlay(Gun->Weapon);
    Frames(2); // the character is collected
    Fire(Gun->Weapon);
    EndPlay(Gun->Weapon);
    ExpectNothingFired();
}

TEST_F(WeaponTest, AComponentWithoutAnOwningActorBindsNothingAndNeverFires)
{
    Open();
    // The outer object is the game instance and not an actor, which leaves the component without
    // an owner.
    auto* Loose = NewObject<UTP_WeaponComponent>(GameInstance, UTP_WeaponComponent::StaticClass(), FName("Loose"));
    // Projectile class and sound are filled in so that the silence below comes from the missing
    // owner and not from missing content.
    Loose->ProjectileClass = AVARKENDOL_ProjectProjectile::StaticClass();
    Loose->FireSound = Weapons->FireSound;
    ASSERT_EQ(Loose->GetOwner(), nullptr);
    AttachWeapon(Loose, Player);
    EXPECT_FALSE(Player->OnUseItem.IsBound());
    // Called directly, since the event has no binding through which it could reach this component.
    Fire(Loose);
    ExpectNothingFired();
}
} // namespace
