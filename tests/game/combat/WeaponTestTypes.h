#pragma once

#include "core/Math.h"
#include "framework/Actor.h"
#include "framework/BoxComponent.h"
#include "gameframework/Controller.h"

#include <vector>

#define WEAPON_TEST_PACKAGE "/Script/WeaponTests"

class USceneComponent;
class UTP_WeaponComponent;

// A weapon actor as content builds one: a root and the weapon component "Weapon".
class ATestWeapon : public AActor
{
    DECLARE_CLASS(ATestWeapon, AActor)
  public:
    explicit ATestWeapon(const FObjectInitializer& Initializer);

    USceneComponent* Root = nullptr;
    UTP_WeaponComponent* Weapon = nullptr;
};

// What a crate's box saw when it was pushed: the impulse and where, and the projectile that pushed it as it was
// at that moment.
struct FImpulseSighting
{
    FVector Impulse;
    FVector Location;
    FVector ProjectileVelocity;
    FVector ProjectileLocation;
    bool bProjectileValid = false;
};

// A box that notes each impulse given at a location before it applies it.
class UImpulseRecordingBox : public UBoxComponent
{
    DECLARE_CLASS(UImpulseRecordingBox, UBoxComponent)
  public:
    void AddImpulseAtLocation(FVector Impulse, FVector Location, FName BoneName = NAME_None) override;

    std::vector<FImpulseSighting> Impulses;
};

// A crate of half size 50 cm that simulates physics.
class ATestCrate : public AActor
{
    DECLARE_CLASS(ATestCrate, AActor)
  public:
    explicit ATestCrate(const FObjectInitializer& Initializer);

    UImpulseRecordingBox* Box = nullptr;
};

// A controller that is not a player's.
class ATestMachineController : public AController
{
    DECLARE_CLASS(ATestMachineController, AController)
  public:
    explicit ATestMachineController(const FObjectInitializer& Initializer) : Super(Initializer) {}
};
