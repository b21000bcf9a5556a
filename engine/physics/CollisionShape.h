#pragma once

#include "core/Vector.h"

#include <cstdint>
#include <string>

namespace ECollisionShape
{
enum Type : uint8_t
{
    None, // no shape: a body carrying it collides with nothing, a query with it finds nothing
    Sphere,
    Capsule,
    Box,
};
}

// A query or body shape in world units (centimetres), centred on its transform's location. A capsule stands along
// its local Z axis.
struct FCollisionShape
{
    ECollisionShape::Type ShapeType = ECollisionShape::None;

    static FCollisionShape MakeSphere(double Radius);
    // HalfHeight runs from the centre to the tip of a cap, so it includes the radius; a half-height below the
    // radius gives a sphere of that radius.
    static FCollisionShape MakeCapsule(double Radius, double HalfHeight);
    static FCollisionShape MakeBox(const FVector& HalfExtent);

    // True when the shape has a type and all its sizes are finite and above zero. Degenerate shapes are refused by
    // the physics scene.
    bool IsValid() const;
    bool IsSphere() const { return ShapeType == ECollisionShape::Sphere; }
    bool IsCapsule() const { return ShapeType == ECollisionShape::Capsule; }
    bool IsBox() const { return ShapeType == ECollisionShape::Box; }

    double GetSphereRadius() const { return IsSphere() ? Radius : 0.0; }
    double GetCapsuleRadius() const { return IsCapsule() ? Radius : 0.0; }
    // At least the radius.
    double GetCapsuleHalfHeight() const { return IsCapsule() ? FMath::Max(HalfHeight, Radius) : 0.0; }
    FVector GetBoxHalfExtent() const { return IsBox() ? HalfExtent : FVector::ZeroVector; }

    // Cubic centimetres; 0 for an invalid shape.
    double GetVolume() const;

    // "Sphere(R=50)", "Capsule(R=34 HH=88)", "Box(50 50 10)": for log lines.
    std::string ToString() const;

  private:
    double Radius = 0.0;
    double HalfHeight = 0.0;
    FVector HalfExtent;
};
