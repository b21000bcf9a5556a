/*
 * Runs a pick-up that alternates between usable and used, with IsActive as the gate. Interact
 * gives the ammunition, closes the gate, empties the mesh and starts a timer; the timer calls
 * RespawnPickup, which opens the gate and puts the mesh back. BeginPlay opens the gate for the
 * first use.
 */
#include "combat/AmmoPickUp.h"

#include "framework/StaticMesh.h"
#include "framework/StaticMeshComponent.h"
#include "framework/World.h"
#include "module/VARKENDOL_Project.h"
#include "object/Event.h"
#include "player/VARKENDOL_ProjectCharacter.h"
#include "plugins/fmod/FMODBlueprintStatics.h"
#include "plugins/fmod/FMODEvent.h"

namespace
{
// Made once at start-up, before the class registers.
const FName NAME_BP_OnInterract("BP_OnInterract");

// The timer manager reads a negative first delay as one full delay.
constexpr float RespawnFirstDelay = -1.f;
} // namespace

AAmmoPickUp::AAmmoPickUp(const FObjectInitializer& Initializer) : Super(Initializer)
{
    TimeToRespawn = 10.f;
}

void AAmmoPickUp::BeginPlay()
{
    Super::BeginPlay();
    IsActive = true;
}

void AAmmoPickUp::Interact(AVARKENDOL_ProjectCharacter* _c)
{
    if (!IsActive || !MeshComponent || !_c)
    {
        return;
    }
    _c->PickUpAmmo(AmmoGiven);
    // Cleared before BP_OnInterract is raised, so content that calls Interact again from that
    // event is turned away by the first test.
    IsActive = false;
    // Only the mesh asset goes; the component stays, so RespawnPickup has something to put
    // VisualMesh on.
    MeshComponent->SetStaticMesh(nullptr);
    if (TimeToRespawn >= 0.f)
    {
        // The pick-up never looks at its timer again; the timer holds it weakly.
        FTimerHandle RespawnHandle;
        // The false makes the timer fire once: with the constructor's value of 10, the pick-up
        // returns 10 seconds after the use.
        GetWorldTimerManager().SetTimer(RespawnHandle, this, &AAmmoPickUp::RespawnPickup, TimeToRespawn, false,
                                        RespawnFirstDelay);
    }
    UFMODBlueprintStatics::PlayEventAtLocation(GetWorld(), PickupEvent, GetActorTransform(), true);
    BP_OnInterract();
}

void AAmmoPickUp::BP_OnInterract()
{
    // The event is looked up by name, so the FName must match the name registered in the class
    // table.
    RaiseEvent(this, NAME_BP_OnInterract);
}

void AAmmoPickUp::RespawnPickup()
{
    // Tested before IsActive is set, so a pick-up that cannot be shown again does not become
    // usable while invisible.
    if (!MeshComponent || !VisualMesh)
    {
        return;
    }
    IsActive = true;
    MeshComponent->SetStaticMesh(VisualMesh);
}

IMPLEMENT_CLASS(AAmmoPickUp, VARKENDOL_PACKAGE, "Engine",
                CLASS_Config | CLASS_RequiredAPI | CLASS_HasInstancedReference)
{
    Builder.Property<&AAmmoPickUp::AmmoGiven>("AmmoGiven", CPF_Edit | CPF_BlueprintVisible)
        .Property<&AAmmoPickUp::TimeToRespawn>("TimeToRespawn", CPF_Edit | CPF_BlueprintVisible)
        .Property<&AAmmoPickUp::IsActive>("IsActive", CPF_BlueprintVisible)
        .Property<&AAmmoPickUp::VisualMesh>("VisualMesh", CPF_Edit | CPF_BlueprintVisible)
        .Property<&AAmmoPickUp::MeshComponent>("MeshComponent",
                                               CPF_BlueprintVisible | CPF_InstancedReference | CPF_ExportObject)
        .Property<&AAmmoPickUp::PickupEvent>("PickupEvent", CPF_Edit)
        .Event<&AAmmoPickUp::BP_OnInterract>("BP_OnInterract", FUNC_Public, {});
}
