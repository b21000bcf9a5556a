#pragma once

#include "combat/TP_WeaponComponent.h"
#include "combat/VARKENDOL_ProjectProjectile.h"
#include "framework/AnimInstance.h"
#include "framework/AnimMontage.h"
#include "framework/SkeletalMesh.h"
#include "framework/SkeletalMeshComponent.h"
#include "framework/SoundBase.h"
#include "framework/SphereComponent.h"
#include "game/combat/WeaponTestTypes.h"
#include "game/player/PlayerFixture.h"
#include "object/ParamBlock.h"
#include "physics/CollisionProfile.h"

#include <vector>

// The content the weapon tests play with, made once: the "Projectile" collision profile (its own object type,
// blocking everything but the camera), a fire sound and a fire montage, arms with a "GripPoint" socket and an
// animation instance on a player class, and a weapon class whose component shoots the native projectile.
struct FWeaponTestContent
{
    USoundBase* FireSound = nullptr;
    UAnimMontage* FireMontage = nullptr;
    USkeletalMesh* Arms = nullptr;
    UClass* Player = nullptr;
    UClass* Weapon = nullptr;
    UClass* WeaponWithoutProjectile = nullptr;

    // Where the grip socket is on the arms mesh.
    inline static const FVector GripLocation = FVector(60.0, 10.0, 150.0);
    static constexpr float MontageLength = 0.5f; // s

    static const FWeaponTestContent& Get()
    {
        static const FWeaponTestContent Content = Make();
        return Content;
    }

  private:
    static FWeaponTestContent Make()
    {
        FCollisionProfileTable& Profiles = FCollisionProfileTable::Get();
        Profiles.SetChannelName(ECC_GameTraceChannel1, FName("Projectile"));
        FCollisionProfile Projectile;
        Projectile.Name = FName("Projectile");
        Projectile.Settings.CollisionEnabled = ECollisionEnabled::QueryAndPhysics;
        Projectile.Settings.ObjectType = ECC_GameTraceChannel1;
        Projectile.Settings.Responses.SetAllChannels(ECR_Block);
        Projectile.Settings.Responses.SetResponse(ECC_Camera, ECR_Ignore);
        Profiles.RegisterProfile(Projectile);

        const FPlayerTestContent& PlayerContent = FPlayerTestContent::Get();
        FWeaponTestContent C;
        C.FireSound = MakeTestAsset<USoundBase>("/Game/Tests/Weapon/FireSound");
        C.FireMontage = MakeTestAsset<UAnimMontage>("/Game/Tests/Weapon/FireMontage");
        C.FireMontage->SequenceLength = MontageLength;
        C.Arms = MakeTestAsset<USkeletalMesh>("/Game/Tests/Weapon/SK_Arms");
        C.Arms->AddSocket(FName("GripPoint"), FTransform(FRotator(), GripLocation));

        C.Player = CreateContentClass("/Game/Tests/Weapon/BP_ArmedPlayer", PlayerContent.Player);
        USkeletalMesh* Arms = C.Arms;
        C.Player->AddContentInitializer(
            [Arms](UObject* Object)
            {
                USkeletalMeshComponent* Mesh = static_cast<AVARKENDOL_ProjectCharacter*>(Object)->Mesh1P;
                Mesh->SetSkeletalMesh(Arms);
                Mesh->AnimClass = UAnimInstance::StaticClass();
            });

        C.WeaponWithoutProjectile = CreateContentClass("/Game/Tests/Weapon/BP_EmptyGun", ATestWeapon::StaticClass());
        C.WeaponWithoutProjectile->AddPropertyDefault("Weapon.FireSound", "/Game/Tests/Weapon/FireSound");
        C.WeaponWithoutProjectile->AddPropertyDefault("Weapon.FireAnimation", "/Game/Tests/Weapon/FireMontage");
        C.Weapon = CreateContentClass("/Game/Tests/Weapon/BP_Gun", C.WeaponWithoutProjectile);
        C.Weapon->AddPropertyDefault("Weapon.ProjectileClass",
                                     AVARKENDOL_ProjectProjectile::StaticClass()->GetPathName());
        return C;
    }
};

// The arena with an armed player: the player's arms have a grip socket and an animation instance; the tests
// spawn weapons and call the weapon component's functions by name, as content does.
class WeaponFixture : public PlayerFixture
{
  protected:
    void SetUp() override
    {
        PlayerFixture::SetUp();
        Weapons = &FWeaponTestContent::Get();
    }

    // Opens the arena with the armed player; the camera looks along +X.
    void Open() { ASSERT_NE(OpenArena(Weapons->Player), nullptr); }

    ATestWeapon* SpawnWeapon(UClass* Class = nullptr)
    {
        return GetWorld()->SpawnActor<ATestWeapon>(Class ? Class : Weapons->Weapon, FVector(0.0, 0.0, 0.0), FRotator());
    }

    // Content's calls of the weapon component's functions.
    static void AttachWeapon(UTP_WeaponComponent* Weapon, AVARKENDOL_ProjectCharacter* Character)
    {
        UFunction* Function = Weapon->FindFunction(FName("AttachWeapon"));
        ASSERT_NE(Function, nullptr);
        FParamBlock Block(Function);
        Block.SetParams(Character);
        Weapon->ProcessEvent(Function, Block.Data());
    }
    static void Fire(UTP_WeaponComponent* Weapon)
    {
        UFunction* Function = Weapon->FindFunction(FName("Fire"));
        ASSERT_NE(Function, nullptr);
        Weapon->ProcessEvent(Function, nullptr);
    }
    static void EndPlay(UTP_WeaponComponent* Weapon)
    {
        UFunction* Function = Weapon->FindFunction(FName("EndPlay"));
        ASSERT_NE(Function, nullptr);
        FParamBlock Block(Function);
        Block.SetParams(EEndPlayReason::Destroyed);
        Weapon->ProcessEvent(Function, Block.Data());
    }
    // Content raising the player's use-item event.
    void RaiseUseItem() { Player->OnUseItem.Broadcast(); }

    // Turns the control rotation, and with it the camera.
    void Look(const FRotator& Rotation) { PC->SetControlRotation(Rotation); }

    std::vector<AVARKENDOL_ProjectProjectile*> Projectiles() const
    {
        std::vector<AVARKENDOL_ProjectProjectile*> Found;
        GetWorld()->ForEachActor<AVARKENDOL_ProjectProjectile>([&Found](AVARKENDOL_ProjectProjectile* Projectile)
                                                               { Found.push_back(Projectile); });
        return Found;
    }
    AVARKENDOL_ProjectProjectile* SpawnProjectile(const FVector& Location, const FRotator& Rotation)
    {
        return GetWorld()->SpawnActor<AVARKENDOL_ProjectProjectile>(AVARKENDOL_ProjectProjectile::StaticClass(),
                                                                    Location, Rotation);
    }

    int32 Records(const char* Kind) const
    {
        return int32(GameInstance->GetPlaybackRecorder().GetRecords(FName(Kind)).Num());
    }
    int32 FireSounds() const { return Records("SoundAtLocation"); }
    int32 FireMontages() const { return Records("Montage"); }

    const FWeaponTestContent* Weapons = nullptr;
};
