/*
 * Moves rounds from a reserve into a loader and out again. BeginPlay reloads once, so a gun with
 * rounds in reserve starts loaded; after that the counts change only through ReloadWeapon, Shoot
 * and GainAmmo or when content writes them, since the tick just forwards to the base.
 */
#include "combat/AmmoComponent.h"

#include "combat/SaturatingMath.h"
#include "module/VARKENDOL_Project.h"

UAmmoComponent::UAmmoComponent(const FObjectInitializer& Initializer) : Super(Initializer)
{
    PrimaryComponentTick.bCanEverTick = true;
}

void UAmmoComponent::BeginPlay()
{
    Super::BeginPlay();
    ReloadWeapon();
}

void UAmmoComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
}

void UAmmoComponent::ReloadWeapon()
{
    if (LoaderAmmo == MaxLoaderAmmo || TotalAmmo <= 0)
    {
        return;
    }
    // A reserve smaller than the loader empties completely: with a capacity of 30 and 8 in
    // reserve, the loader ends at 8 and the reserve at 0.
    if (TotalAmmo < MaxLoaderAmmo)
    {
        LoaderAmmo = TotalAmmo;
        TotalAmmo = 0;
        return;
    }
    // The reserve holds at least a loader here, so a negative capacity is what may push it past the limit.
    LoaderAmmo = MaxLoaderAmmo;
    TotalAmmo = SaturatingMath::Subtract(TotalAmmo, MaxLoaderAmmo);
}

void UAmmoComponent::Shoot()
{
    LoaderAmmo = SaturatingMath::Subtract(LoaderAmmo, 1);
}

void UAmmoComponent::GainAmmo(int32 amount)
{
    // A negative amount can take the reserve below 0, which is why ReloadWeapon tests for 0 or
    // less.
    TotalAmmo = SaturatingMath::Add(TotalAmmo, amount);
}

IMPLEMENT_CLASS(UAmmoComponent, VARKENDOL_PACKAGE, "Engine",
                CLASS_Config | CLASS_RequiredAPI | CLASS_DefaultToInstanced | CLASS_HasInstancedReference)
{
    Builder.Property<&UAmmoComponent::LoaderAmmo>("LoaderAmmo", CPF_Edit | CPF_BlueprintVisible)
        .Property<&UAmmoComponent::TotalAmmo>("TotalAmmo", CPF_Edit | CPF_BlueprintVisible)
        .Property<&UAmmoComponent::MaxLoaderAmmo>("MaxLoaderAmmo", CPF_Edit | CPF_BlueprintVisible)
        .Function<&UAmmoComponent::GainAmmo>("GainAmmo", FUNC_BlueprintCallable | FUNC_Public, {"amount"})
        .Function<&UAmmoComponent::ReloadWeapon>("ReloadWeapon", FUNC_BlueprintCallable | FUNC_Public, {})
        .Function<&UAmmoComponent::Shoot>("Shoot", FUNC_BlueprintCallable | FUNC_Public, {});
}
