#pragma once

#include "framework/ActorComponent.h"
#include "object/CoreStructs.h"

class UPrimitiveComponent;
class USceneComponent;

// Moves one scene component of its owner, the updated component (by default the owner's root).
class UMovementComponent : public UActorComponent
{
    DECLARE_CLASS(UMovementComponent, UActorComponent)
  public:
    explicit UMovementComponent(const FObjectInitializer& Initializer);

    // The component this moves; when null at registration and bAutoRegisterUpdatedComponent, the owner's root.
    USceneComponent* UpdatedComponent = nullptr;
    // UpdatedComponent when it is a primitive, else null.
    UPrimitiveComponent* UpdatedPrimitive = nullptr;
    // Current velocity of the updated component, cm/s.
    FVector Velocity;
    bool bAutoRegisterUpdatedComponent = true;

    virtual void SetUpdatedComponent(USceneComponent* NewUpdatedComponent);
    // Setting a velocity of zero.
    virtual void StopMovementImmediately() { Velocity = FVector::ZeroVector; }
    // The largest speed this component moves at, cm/s; 0 in the base.
    virtual float GetMaxSpeed() const { return 0.f; }

  protected:
    void OnRegister() override;
};
