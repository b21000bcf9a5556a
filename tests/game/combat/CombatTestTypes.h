#pragma once

#include "combat/AmmoComponent.h"

#include <string>
#include <vector>

#define COMBAT_TEST_PACKAGE "/Script/CombatTests"

class UClass;
class USkeletalMesh;
class UStaticMesh;

// An ammunition component whose three operations only note that they ran, to show which body a call reaches.
class UCountingAmmoComponent : public UAmmoComponent
{
    DECLARE_CLASS(UCountingAmmoComponent, UAmmoComponent)
  public:
    using UAmmoComponent::UAmmoComponent;

    void ReloadWeapon() override { Calls.push_back("ReloadWeapon"); }
    void Shoot() override { Calls.push_back("Shoot"); }
    void GainAmmo(int32 amount) override { Calls.push_back("GainAmmo " + std::to_string(amount)); }

    std::vector<std::string> Calls;
};

// The weapon content the combat tests play with, made once. Every weapon has a mesh component as its root
// ("Mesh", no collision, placed off its actor's origin, turned and scaled); guns carry an ammunition component "Ammo"
// with 100 in reserve and a loader of 8.
struct CombatTestContent
{
    UClass* PlainAmmo = nullptr;    // content ammunition component overriding nothing
    UClass* CountingAmmo = nullptr; // content subclass of UCountingAmmoComponent
    UClass* Shotgun = nullptr;
    UClass* Rifle = nullptr;
    UClass* ShotgunWithoutAmmo = nullptr;
    UClass* GunWithCountingAmmo = nullptr; // a rifle
    UClass* ShotgunWithCountingAmmo = nullptr;
    UClass* Melee = nullptr;                 // a plain actor class that also carries an ammunition component
    UClass* RootlessShotgun = nullptr;       // no root component: it cannot be attached
    UClass* SelfDestroyingShotgun = nullptr; // destroys itself in its begin play, before the attachments
    UClass* SimulatingRifle = nullptr;       // its mesh (a small box) starts simulating in its begin play
    // The arms mesh with the three weapon sockets: "GripPoint", "Second", "Melee".
    USkeletalMesh* Arms = nullptr;
    UStaticMesh* Box = nullptr;

    static const CombatTestContent& Get();
};
