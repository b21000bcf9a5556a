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

  protected:
    // After the mesh changed. The physics integration rebuilds the body here.
    virtual void OnStaticMeshChanged() {}
};
