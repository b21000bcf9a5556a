/*
 * Makes, checks, measures and prints query and body shapes. The Make functions store sizes
 * unchecked, so a shape with bad sizes can exist until IsValid is asked; GetVolume asks it first,
 * while ToString prints whatever is stored.
 */
#include "physics/CollisionShape.h"

#include "core/Log.h"

namespace
{
bool IsPositiveFinite(double Value)
{
    return FMath::IsFinite(Value) && Value > 0.0;
}
} // namespace

FCollisionShape FCollisionShape::MakeSphere(double Radius)
{
    FCollisionShape Shape;
    Shape.ShapeType = ECollisionShape::Sphere;
    Shape.Radius = Radius;
    return Shape;
}

FCollisionShape FCollisionShape::MakeCapsule(double Radius, double HalfHeight)
{
    FCollisionShape Shape;
    Shape.ShapeType = ECollisionShape::Capsule;
    Shape.Radius = Radius;
    Shape.HalfHeight = HalfHeight;
    return Shape;
}

FCollisionShape FCollisionShape::MakeBox(const FVector& HalfExtent)
{
    FCollisionShape Shape;
    Shape.ShapeType = ECollisionShape::Box;
    Shape.HalfExtent = HalfExtent;
    return Shape;
}

bool FCollisionShape::IsValid() const
{
    switch (ShapeType)
    {
    case ECollisionShape::None: return false;
    case ECollisionShape::Sphere: return IsPositiveFinite(Radius);
    case ECollisionShape::Capsule: return IsPositiveFinite(Radius) && IsPositiveFinite(HalfHeight);
    case ECollisionShape::Box:
        return IsPositiveFinite(HalfExtent.X) && IsPositiveFinite(HalfExtent.Y) && IsPositiveFinite(HalfExtent.Z);
    }
    // Reached only when ShapeType holds a value outside the enum.
    return false;
}

double FCollisionShape::GetVolume() const
{
    if (!IsValid())
    {
        return 0.0;
    }
    const double SphereVolume = 4.0 / 3.0 * UE_PI * Radius * Radius * Radius;
    switch (ShapeType)
    {
    case ECollisionShape::Sphere: return SphereVolume;
    case ECollisionShape::Capsule:
        // Two half-spheres plus the cylinder between them: radius 34 and half-height 88 leave a
        // cylinder 2 * (88 - 34) = 108 high. The clamped half-height keeps this term at 0, never
        // negative, when the half-height is below the radius.
        return SphereVolume + UE_PI * Radius * Radius * 2.0 * (GetCapsuleHalfHeight() - Radius);
    // The extents are halves, so 2 * 2 * 2 = 8: Box(50 50 10) has 200000.
    case ECollisionShape::Box: return 8.0 * HalfExtent.X * HalfExtent.Y * HalfExtent.Z;
    case ECollisionShape::None: break;
    }
    return 0.0;
}

// Prints the half-height as given, not clamped, so a log line shows the sizes a refused shape
// really had.
std::string FCollisionShape::ToString() const
{
    switch (ShapeType)
    {
    case ECollisionShape::None: return "None";
    case ECollisionShape::Sphere: return Log::Format("Sphere(R=%g)", Radius);
    case ECollisionShape::Capsule: return Log::Format("Capsule(R=%g HH=%g)", Radius, HalfHeight);
    case ECollisionShape::Box: return Log::Format("Box(%g %g %g)", HalfExtent.X, HalfExtent.Y, HalfExtent.Z);
    }
    return "None";
}
