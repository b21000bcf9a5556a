#pragma once

#include "combat/Interactible.h"

class UFMODEvent;
class UStaticMesh;

// An ammunition pick-up: a touch hands AmmoGiven to the character, hides the mesh and, after TimeToRespawn
// seconds, shows VisualMesh again. It stays in the world.
class AAmmoPickUp : public AInteractible
{
    DECLARE_CLASS(AAmmoPickUp, AInteractible)
  public:
    explicit AAmmoPickUp(const FObjectInitializer& Initializer);

    // Makes the pick-up active.
    void BeginPlay() override;
    // Does nothing while inactive, without MeshComponent, or for a null _c (a character pending destruction is
    // still served). Otherwise gives the ammunition, hides the mesh, starts one respawn timer when TimeToRespawn is
    // above 0, plays PickupEvent and raises BP_OnInterract. Never removes the pick-up.
    void Interact(AVARKENDOL_ProjectCharacter* _c) override;

    // Event implemented by content, raised after a use.
    void BP_OnInterract();

    // Handed to the character's PickUpAmmo.
    int32 AmmoGiven = 0;
    // Seconds from a use to the mesh's return; 0 or below: it never returns.
    float TimeToRespawn = 0.f;
    // True while the pick-up can be used: from begin play until a use, and again after the respawn.
    bool IsActive = false;
    // The mesh the respawn puts back on MeshComponent; none: the pick-up stays hidden.
    UStaticMesh* VisualMesh = nullptr;
    // The component that shows the pick-up, set by content; none: the pick-up does nothing.
    UStaticMeshComponent* MeshComponent = nullptr;
    // Played once at the pick-up on a use; none: silent.
    UFMODEvent* PickupEvent = nullptr;

  private:
    // Respawn timer callback: active and visible again, when MeshComponent and VisualMesh are set.
    void RespawnPickup();
};
