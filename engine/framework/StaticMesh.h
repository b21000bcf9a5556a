#pragma once

#include "core/Math.h"
#include "object/CoreStructs.h"
#include "object/Object.h"

// The simple collision a static mesh asset carries.
DECLARE_ENUM_CLASS(EStaticMeshCollisionShape, uint8,
                   None, // the mesh does not collide
                   Box, Sphere, Capsule)

// A mesh asset as the game sees it: no geometry, only its simple collision, in the mesh's own space (centimetres).
class UStaticMesh : public UObject
{
    DECLARE_CLASS(UStaticMesh, UObject)
  public:
    EStaticMeshCollisionShape CollisionShape = EStaticMeshCollisionShape::None;
    FVector BoxExtent;         // half size, for Box
    float SphereRadius = 0.f;  // for Sphere
    float CapsuleRadius = 0.f; // for Capsule
    float CapsuleHalfHeight = 0.f;
};
