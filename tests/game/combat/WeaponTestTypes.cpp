/*
 * Implements the actors and the box that the weapon tests put into a world. The weapon actor
 * carries a weapon component beside its root, and the crate's root is a simulating box that writes
 * down each impulse it is given at a location. A test reads the box's Impulses afterwards to
 * compare the push with the projectile's state at that moment.
 */
#include "game/combat/WeaponTestTypes.h"

#include "combat/TP_WeaponComponent.h"
#include "combat/VARKENDOL_ProjectProjectile.h"
#include "framework/World.h"

ATestWeapon::ATestWeapon(const FObjectInitializer& Initializer) : Super(Initializer)
{
    Root = CreateDefaultSubobject<USceneComponent>("Root");
    SetRootComponent(Root);
    Weapon = CreateDefaultSubobject<UTP_WeaponComponent>("Weapon");
}

IMPLEMENT_CLASS(ATestWeapon, WEAPON_TEST_PACKAGE, nullptr, CLASS_None)
{
    Builder.Property<&ATestWeapon::Root>("Root", CPF_Edit | CPF_InstancedReference | CPF_ExportObject)
        .Property<&ATestWeapon::Weapon>("Weapon", CPF_Edit | CPF_InstancedReference | CPF_ExportObject);
}

void UImpulseRecordingBox::AddImpulseAtLocation(FVector Impulse, FVector Location, FName BoneName)
{
    FImpulseSighting Sighting;
    Sighting.Impulse = Impulse;
    Sighting.Location = Location;
    // Without a world the sighting is still recorded, with bProjectileValid left false.
    if (const UWorld* World = GetWorld())
    {
        // The projectile is the one still in the list, valid or not, as the hit happens during its own move.
        for (AActor* Actor : World->GetActors())
        {
            // The loop does not stop at a match: with several projectiles in the world, the last
            // one in the list is the one noted.
            if (auto* Projectile = Cast<AVARKENDOL_ProjectProjectile>(Actor))
            {
                Sighting.ProjectileVelocity = Projectile->GetVelocity();
                Sighting.ProjectileLocation = Projectile->GetActorLocation();
                Sighting.bProjectileValid = IsValid(Projectile);
            }
        }
    }
    Impulses.push_back(Sighting);
    Super::AddImpulseAtLocation(Impulse, Location, BoneName);
}

IMPLEMENT_CLASS(UImpulseRecordingBox, WEAPON_TEST_PACKAGE, nullptr, CLASS_None) {}

ATestCrate::ATestCrate(const FObjectInitializer& Initializer) : Super(Initializer)
{
    Box = CreateDefaultSubobject<UImpulseRecordingBox>("Box");
    // The extent is a half size, so the crate measures 100 on each side.
    Box->InitBoxExtent(FVector(50.0, 50.0, 50.0));
    Box->SetCollisionProfileName(FName("PhysicsActor"));
    Box->BodyInstance.bSimulatePhysics = true;
    SetRootComponent(Box);
}

IMPLEMENT_CLASS(ATestCrate, WEAPON_TEST_PACKAGE, nullptr, CLASS_None) {}

IMPLEMENT_CLASS(ATestMachineController, WEAPON_TEST_PACKAGE, nullptr, CLASS_None) {}
