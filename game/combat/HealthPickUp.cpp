/*
 * Turns one touch into one life change and then removes the actor. Interact leaves the clamping to
 * LoseGainLife, so a character already at full life still uses up the pick-up.
 */
#include "combat/HealthPickUp.h"

#include "combat/LifeComponent.h"
#include "framework/World.h"
#include "module/VARKENDOL_Project.h"
#include "object/Event.h"
#include "player/VARKENDOL_ProjectCharacter.h"
#include "plugins/fmod/FMODBlueprintStatics.h"
#include "plugins/fmod/FMODEvent.h"

namespace
{
// Made once at start-up, before the class registers.
const FName NAME_BP_OnPlayerInteract("BP_OnPlayerInteract");
} // namespace

AHealthPickUp::AHealthPickUp(const FObjectInitializer& Initializer) : Super(Initializer) {}

void AHealthPickUp::Interact(AVARKENDOL_ProjectCharacter* _c)
{
    if (IsValid(_c))
    {
        // Every player character creates its life component, and content cannot clear it.
        _c->lifeComponent->LoseGainLife(HPGiven);
        // Played at a place in the world, not attached to the pick-up that is destroyed below.
        UFMODBlueprintStatics::PlayEventAtLocation(GetWorld(), PickupEvent, GetActorTransform(), true);
        BP_OnPlayerInteract();
    }
    // Comes last because the sound and the event both need this actor, for its world, its
    // transform and its content handler.
    Destroy();
}

void AHealthPickUp::BP_OnPlayerInteract()
{
    RaiseEvent(this, NAME_BP_OnPlayerInteract);
}

IMPLEMENT_CLASS(AHealthPickUp, VARKENDOL_PACKAGE, "Engine",
                CLASS_Config | CLASS_RequiredAPI | CLASS_HasInstancedReference)
{
    Builder.Property<&AHealthPickUp::HPGiven>("HPGiven", CPF_Edit | CPF_BlueprintVisible)
        .Property<&AHealthPickUp::PickupEvent>("PickupEvent", CPF_Edit)
        .Event<&AHealthPickUp::BP_OnPlayerInteract>("BP_OnPlayerInteract", FUNC_Public, {});
}
