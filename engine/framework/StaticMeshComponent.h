#pragma once

#include "framework/PrimitiveComponent.h"

class UStaticMesh;

// A primitive showing a static mesh asset; it collides with the mesh's simple collision.
class UStaticMeshComponent : public UPrimitiveComponent
{
    DECLARE_CLASS(UStaticMeshComponent, UPrimitiveComponent)
  public:
    // The initializer defaults to the one NewObject is running, so derived classes need no constructor.
    explicit UStaticMeshComponent(const FObjectInitializer& Initializer = *FObjectInitializer::Get());

    // Returns false when the mesh is already the component's.
    virtual bool SetStaticMesh(UStaticMesh* NewMesh);
    UStaticMesh* GetStaticMesh() const { return StaticMesh; }

    UStaticMesh* StaticMesh = nullptr;

    // The mesh's simple collision, scaled; none without a mesh or when the mesh has none.
    FCollisionShape GetCollisionShape(float Inflation = 0.f) const override;

  protected:
    // After the mesh changed: the body takes the mesh's shape.
    virtual void OnStaticMeshChanged() { UpdateBodyShape(); }
};
