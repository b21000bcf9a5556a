#pragma once

#include "framework/SphereComponent.h"
#include "object/Delegate.h"

class AVARKENDOL_ProjectCharacter;
struct FHitResult;

// Raised once by a pick-up component with the player character who touched it.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnPickUp, AVARKENDOL_ProjectCharacter*, PickUpCharacter);

// A sphere (radius 32 cm) that content adds to its actors: the first player character to touch it is announced
// through OnPickUp, once; then the component stops listening to its own overlaps.
class UTP_PickUpComponent : public USphereComponent
{
    DECLARE_CLASS(UTP_PickUpComponent, USphereComponent)
  public:
    explicit UTP_PickUpComponent(const FObjectInitializer& Initializer);
    ~UTP_PickUpComponent() override;

    // Starts listening to the sphere's begin-overlaps.
    void BeginPlay() override;

    // Content binds to it; only the component raises it.
    FOnPickUp OnPickUp;

  protected:
    // Bound by name to the component's own OnComponentBeginOverlap. Other actors than the player character are
    // ignored; the first player character is announced, then only this component's bindings are removed.
    void OnSphereBeginOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor,
                              UPrimitiveComponent* OtherComp, int32 OtherBodyIndex, bool bFromSweep,
                              const FHitResult& SweepResult);
};
