#pragma once

#include "combat/Interactible.h"

class UFMODEvent;

// A health pick-up: a touch changes the character's life by HPGiven, and the pick-up leaves the world.
class AHealthPickUp : public AInteractible
{
    DECLARE_CLASS(AHealthPickUp, AInteractible)
  public:
    explicit AHealthPickUp(const FObjectInitializer& Initializer);

    // For a valid _c: LoseGainLife(HPGiven) on its life component, PickupEvent, then BP_OnPlayerInteract while the
    // pick-up still exists. In every case the pick-up is then removed.
    void Interact(AVARKENDOL_ProjectCharacter* _c) override;

    // Event implemented by content, raised after a use.
    void BP_OnPlayerInteract();

    // Life change handed to the character's life component; positive heals.
    int32 HPGiven = 0;
    // Played once at the pick-up on a use; none: silent.
    UFMODEvent* PickupEvent = nullptr;
};
