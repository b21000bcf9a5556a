#pragma once

#include "framework/ActorComponent.h"
#include "object/SubclassOf.h"
#include "object/WeakObjectPtr.h"

class AVARKENDOL_ProjectCharacter;
class AVARKENDOL_ProjectProjectile;
class UAnimMontage;
class USoundBase;

// A gun that content puts on a weapon actor. AttachWeapon puts the weapon in the player's hand and makes each raise
// of the player's OnUseItem fire: a projectile from the muzzle along the camera's view, a sound at the player and a
// montage on the arms.
class UTP_WeaponComponent : public UActorComponent
{
    DECLARE_CLASS(UTP_WeaponComponent, UActorComponent)
  public:
    explicit UTP_WeaponComponent(const FObjectInitializer& Initializer);
    ~UTP_WeaponComponent() override;

    // Sets the owning character (none included); with a character, attaches the owning actor to its arms at
    // "GripPoint" and adds one more binding of Fire to its OnUseItem. Without an owning actor only the character is
    // kept.
    void AttachWeapon(AVARKENDOL_ProjectCharacter* TargetCharacter);
    // Nothing without a character (or once it is gone), a controller or an owning actor. Spawns a projectile when a
    // projectile class, a world and a player controller with a camera manager are there; then the sound and the
    // montage, each when set.
    void Fire();

    // The projectile Fire spawns; set on the class defaults only.
    TSubclassOf<AVARKENDOL_ProjectProjectile> ProjectileClass;
    // Played at the character on each Fire; none: silent.
    USoundBase* FireSound = nullptr;
    // Played on the arms' animation instance on each Fire; none: no montage.
    UAnimMontage* FireAnimation = nullptr;
    // The spawn point from the owning actor's location, cm, turned by the camera's rotation (X along the view).
    FVector MuzzleOffset;

  protected:
    // Removes one binding of Fire from the character's OnUseItem. Does not end the base's play.
    void EndPlay(EEndPlayReason::Type EndPlayReason) override;

  private:
    // Held weakly: reads none once the character is destroyed.
    TWeakObjectPtr<AVARKENDOL_ProjectCharacter> OwningCharacter;
};
