#pragma once

#include "framework/ActorComponent.h"

// The ammunition of a gun: the loader, the reserve and the loader's capacity. Content gives one to each gun and
// fires and reloads through it; the player character feeds the reserve. Counts saturate at the 32-bit limits.
class UAmmoComponent : public UActorComponent
{
    DECLARE_CLASS(UAmmoComponent, UActorComponent)
  public:
    explicit UAmmoComponent(const FObjectInitializer& Initializer);

    // Reloads once, through ReloadWeapon.
    void BeginPlay() override;
    void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

    // Unless the loader is at capacity or the reserve is empty (or below), the loader is refilled: what was in it
    // is dropped and the reserve pays a full loader, or all it holds when that is less.
    virtual void ReloadWeapon();
    // One round out of the loader, without a test: an empty loader goes below 0.
    virtual void Shoot();
    // Adds amount (any sign) to the reserve.
    virtual void GainAmmo(int32 amount);

    int32 LoaderAmmo = 0;
    int32 TotalAmmo = 0;
    int32 MaxLoaderAmmo = 0;
};
