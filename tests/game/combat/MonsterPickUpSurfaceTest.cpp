/*
 * Compares the reflection data of five classes with a table written out by hand, so that a
 * renamed, reordered or reflagged member fails the test. Surfaces builds one entry per class,
 * listing its properties, its functions with their parameters, and the names in its native table.
 * The test registers the loaded classes first, then hands each entry to ExpectClassSurface. A
 * deliberate change to a reflected member has to be repeated here, at the same position.
 */
#include "combat/AmmoPickUp.h"
#include "combat/HealthPickUp.h"
#include "combat/Interactible.h"
#include "combat/Monster.h"
#include "combat/TP_PickUpComponent.h"
#include "game/ClassSurface.h"
#include "object/ObjectRegistry.h"

#include <vector>

// The reflected members of the monster, the interactibles and the pick-up component as content sees them: names,
// types and flags, in declaration order, and the native tables.
namespace
{
constexpr EPropertyFlags EditVisible = CPF_Edit | CPF_BlueprintVisible;
// Added to pointers that hold a component, but not to asset pointers such as VisualMesh or
// PickupEvent.
constexpr EPropertyFlags Component = CPF_ExportObject | CPF_InstancedReference;
// A const reference carries the out and reference flags as well as the const one, even though
// nothing is written back. By-value parameters, such as direction, have CPF_Parm alone.
constexpr EPropertyFlags ConstRef = CPF_Parm | CPF_ConstParm | CPF_OutParm | CPF_ReferenceParm;
// Has no FUNC_Native, which is why functions with these flags are missing from the native lists:
// both pick-up classes end with an empty one.
constexpr EFunctionFlags Event = FUNC_Event | FUNC_BlueprintEvent | FUNC_Public;

// A function rather than a constant table, so StaticClass() runs when the test asks and not during
// static initialisation. An entry lists just what its class declares itself: Interact stands under
// AInteractible and is not repeated for the two pick-ups.
std::vector<FClassSurface> Surfaces()
{
    return {
        {AMonster::StaticClass(),
         {
             {"lifeComponent", "ULifeComponent*", EditVisible | CPF_BlueprintReadOnly | CPF_EditConst | Component},
             {"KickForce", "float", CPF_Edit},
             {"OnGrappleKick", "FOnGrappleKick",
              CPF_InstancedReference | CPF_BlueprintAssignable | CPF_BlueprintCallable},
         },
         {
             {"KickMonster", FUNC_Native | FUNC_Final | FUNC_Public, {{"CharacterLocation", "FVector", ConstRef}}},
             {"KickMonsterCustom",
              FUNC_Native | FUNC_BlueprintCallable | FUNC_Final | FUNC_Public,
              {{"force", "float", CPF_Parm}, {"direction", "FVector", CPF_Parm}}},
         },
         {"KickMonster", "KickMonsterCustom"}},
        {AInteractible::StaticClass(),
         {{"collisionMesh", "UStaticMeshComponent*", EditVisible | CPF_EditConst | Component | CPF_Protected}},
         // Overridable: not final, so a call runs the most-derived native override.
         {{"Interact",
           FUNC_Native | FUNC_BlueprintCallable | FUNC_Public,
           {{"_c", "AVARKENDOL_ProjectCharacter*", CPF_Parm}}}},
         {"Interact"}},
        {AAmmoPickUp::StaticClass(),
         {
             {"AmmoGiven", "int32", EditVisible},
             {"TimeToRespawn", "float", EditVisible},
             {"IsActive", "bool", CPF_BlueprintVisible},
             {"VisualMesh", "UStaticMesh*", EditVisible},
             {"MeshComponent", "UStaticMeshComponent*", CPF_BlueprintVisible | Component},
             {"PickupEvent", "UFMODEvent*", CPF_Edit},
         },
         {{"BP_OnInterract", Event, {}}},
         {}},
        {AHealthPickUp::StaticClass(),
         {
             {"HPGiven", "int32", EditVisible},
             {"PickupEvent", "UFMODEvent*", CPF_Edit},
         },
         {{"BP_OnPlayerInteract", Event, {}}},
         {}},
        {UTP_PickUpComponent::StaticClass(),
         {{"OnPickUp", "FOnPickUp", CPF_BlueprintAssignable | CPF_InstancedReference}},
         {{"OnSphereBeginOverlap",
           FUNC_Native | FUNC_Final | FUNC_Protected,
           {{"OverlappedComponent", "UPrimitiveComponent*", CPF_Parm},
            {"OtherActor", "AActor*", CPF_Parm},
            {"OtherComp", "UPrimitiveComponent*", CPF_Parm},
            {"OtherBodyIndex", "int32", CPF_Parm},
            {"bFromSweep", "bool", CPF_Parm},
            {"SweepResult", "FHitResult", ConstRef}}}},
         {"OnSphereBeginOverlap"}},
    };
}

TEST(MonsterPickUpSurface, ReflectedMembersInDeclarationOrder)
{
    ObjectRegistry::ProcessNewlyLoadedObjects();
    for (const FClassSurface& Surface : Surfaces())
    {
        ExpectClassSurface(Surface);
    }
}
} // namespace
