/*
 * Compares the reflected surface of two combat classes with a table written out by hand.
 * Surfaces() gives one row for each class: its properties, its functions with their parameters,
 * and the names of its native functions. The test passes the rows one by one to
 * ExpectClassSurface, so a member that is renamed, retyped or given other flags has to be changed
 * in the table as well.
 */
#include "combat/TP_WeaponComponent.h"
#include "combat/VARKENDOL_ProjectProjectile.h"
#include "game/ClassSurface.h"
#include "object/ObjectRegistry.h"

#include <gtest/gtest.h>
#include <vector>

// The reflected members of the weapon component and the projectile as content sees them: names, types and flags,
// in declaration order, and the native tables.
namespace
{
constexpr EPropertyFlags EditVisible = CPF_Edit | CPF_BlueprintVisible;
constexpr EPropertyFlags Component = CPF_EditConst | CPF_InstancedReference | CPF_ExportObject;
// A const reference is passed by address, so it carries the out and reference flags too;
// CPF_ConstParm is what sets it apart from a parameter the function writes to.
constexpr EPropertyFlags ConstRef = CPF_Parm | CPF_ConstParm | CPF_OutParm | CPF_ReferenceParm;
// EndPlay and OnHit spell out their own flags below because neither has FUNC_BlueprintCallable.
constexpr EFunctionFlags Callable = FUNC_Native | FUNC_BlueprintCallable | FUNC_Final | FUNC_Public;

std::vector<FClassSurface> Surfaces()
{
    return {
        {UTP_WeaponComponent::StaticClass(),
         {
             // Class defaults only, and not for content's graphs.
             {"ProjectileClass", "TSubclassOf<AVARKENDOL_ProjectProjectile>", CPF_Edit | CPF_DisableEditOnInstance},
             {"FireSound", "USoundBase*", EditVisible},
             {"FireAnimation", "UAnimMontage*", EditVisible},
             {"MuzzleOffset", "FVector", EditVisible},
         },
         {
             {"AttachWeapon", Callable, {{"TargetCharacter", "AVARKENDOL_ProjectCharacter*", CPF_Parm}}},
             // Native only and overridable: not callable from content, not final.
             {"EndPlay", FUNC_Native | FUNC_Protected, {{"EndPlayReason", "TEnumAsByte<EEndPlayReason>", CPF_Parm}}},
             {"Fire", Callable, {}},
         },
         {"AttachWeapon", "EndPlay", "Fire"}},
        {AVARKENDOL_ProjectProjectile::StaticClass(),
         {
             {"CollisionComp", "USphereComponent*", CPF_Edit | CPF_DisableEditOnInstance | Component},
             {"ProjectileMovement", "UProjectileMovementComponent*", EditVisible | CPF_BlueprintReadOnly | Component},
         },
         {
             {"OnHit",
              FUNC_Native | FUNC_Final | FUNC_Public,
              {{"HitComp", "UPrimitiveComponent*", CPF_Parm},
               {"OtherActor", "AActor*", CPF_Parm},
               {"OtherComp", "UPrimitiveComponent*", CPF_Parm},
               {"NormalImpulse", "FVector", CPF_Parm},
               {"Hit", "FHitResult", ConstRef}}},
         },
         {"OnHit"}},
    };
}

TEST(WeaponProjectileSurface, ReflectedMembersInDeclarationOrder)
{
    // Runs before Surfaces(), whose rows call StaticClass(), so that registration has been
    // processed when the classes are read.
    ObjectRegistry::ProcessNewlyLoadedObjects();
    for (const FClassSurface& Surface : Surfaces())
    {
        ExpectClassSurface(Surface);
    }
}
} // namespace
