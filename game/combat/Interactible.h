#pragma once

#include "framework/Actor.h"

class AVARKENDOL_ProjectCharacter;
class UStaticMeshComponent;

// An actor the player character uses by touching it: the character calls Interact with itself. By default the
// actor leaves the world; pick-ups replace that.
class AInteractible : public AActor
{
    DECLARE_CLASS(AInteractible, AActor)
  public:
    explicit AInteractible(const FObjectInitializer& Initializer);

    void BeginPlay() override;
    void Tick(float DeltaSeconds) override;

    // Removes the actor from the world; _c is not used and may be null. Content's calls run the most-derived
    // native override.
    virtual void Interact(AVARKENDOL_ProjectCharacter* _c);

  protected:
    // The "Collision Mesh" sub-object: no mesh, collision setting or attachment of its own, and not the root.
    UStaticMeshComponent* collisionMesh = nullptr;
};
