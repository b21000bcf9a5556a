#pragma once

#include "framework/PrimitiveComponent.h"

class AActor;

// A cable from this component to an end point: a component of another actor (see SetAttachEndTo) or a point
// fixed relative to this component. Its two end points are brought up to date every tick; the cable hangs
// straight between them (nothing is simulated or drawn).
class UCableComponent : public UPrimitiveComponent
{
    DECLARE_CLASS(UCableComponent, UPrimitiveComponent)
  public:
    explicit UCableComponent(const FObjectInitializer& Initializer);

    // Whether the cable's end is held at its end point (otherwise it hangs free at this component).
    bool bAttachEnd = true;
    // The end, in the frame of the end component (the attached one, or this one when none): by default 100 cm
    // along its X axis.
    FVector EndLocation = FVector(100.0, 0.0, 0.0);
    float CableLength = 100.f; // cm, at rest
    int32 NumSegments = 10;
    float CableWidth = 10.f; // cm
    int32 NumSides = 4;
    float TileMaterial = 1.f;

    // Attaches the cable's end to a component of Actor: the one held by its reflected property ComponentProperty,
    // or its root when none is named; at Socket when given. Null Actor: the end returns to this component. A
    // property that names no scene component of the actor is logged, and the end then stays at this component.
    void SetAttachEndTo(AActor* Actor, FName ComponentProperty, FName SocketName = NAME_None);
    AActor* GetAttachedActor() const;
    // The component the end is held at; null when none.
    USceneComponent* GetAttachedComponent() const;

    // The two end points in world space, as they stand now.
    void GetEndPositions(FVector& OutStartPosition, FVector& OutEndPosition) const;
    // As of the last tick (or registration).
    FVector GetCableStart() const { return CableStart; }
    FVector GetCableEnd() const { return CableEnd; }

    void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

  protected:
    void OnRegister() override;

  private:
    void UpdateEndPoints();

    AActor* AttachEndToActor = nullptr;
    FName AttachEndToComponent;
    FName AttachEndToSocketName;
    FVector CableStart;
    FVector CableEnd;
};
