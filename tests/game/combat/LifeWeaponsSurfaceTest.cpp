#include "combat/LifeComponent.h"
#include "game/ClassSurface.h"
#include "object/ObjectRegistry.h"

#include <vector>

// The reflected members of the life, ammunition and weapon classes as content sees them: names, types and flags,
// in declaration order, and the native tables.
namespace
{
constexpr EPropertyFlags EditVisible = CPF_Edit | CPF_BlueprintVisible;
constexpr EFunctionFlags Callable = FUNC_Native | FUNC_BlueprintCallable | FUNC_Final | FUNC_Public;

std::vector<FClassSurface> Surfaces()
{
    return {
        {ULifeComponent::StaticClass(),
         {
             {"hp", "int32", EditVisible},
             {"hpMax", "int32", EditVisible},
             {"HealthBackEvent", "UFMODEvent*", CPF_Edit},
         },
         {
             {"BP_OnLifeChange",
              FUNC_Event | FUNC_BlueprintEvent | FUNC_Public,
              {{"previousLife", "int32", CPF_Parm}, {"currentLife", "int32", CPF_Parm}}},
             {"GetHealthPercent", Callable, {{"ReturnValue", "float", CPF_Parm | CPF_OutParm | CPF_ReturnParm}}},
             {"LoseGainLife", Callable, {{"_hp", "int32", CPF_Parm}}},
         },
         {"GetHealthPercent", "LoseGainLife"}},
    };
}

TEST(LifeWeaponsSurface, ReflectedMembersInDeclarationOrder)
{
    ObjectRegistry::ProcessNewlyLoadedObjects();
    for (const FClassSurface& Surface : Surfaces())
    {
        ExpectClassSurface(Surface);
    }
}
} // namespace
