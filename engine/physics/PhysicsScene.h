#pragma once

#include "core/Quat.h"
#include "core/Transform.h"
#include "core/Vector.h"
#include "physics/CollisionShape.h"
#include "physics/CollisionTypes.h"
#include "physics/PhysicsBodyHandle.h"
#include "physics/PhysicsHit.h"

#include <memory>
#include <span>
#include <vector>

// A scene given a NaN or infinite value, a substep of 0 or less or fewer than one substep logs it and uses these
// defaults instead.
struct FPhysicsSceneSettings
{
    double GravityZ = -980.0;           // cm/s²
    double FixedDeltaTime = 1.0 / 60.0; // seconds per simulation substep
    int MaxSubstepsPerStep = 8;         // time a Step cannot fit into this many substeps is dropped
};

// Everything a body is created with.
struct FPhysicsBodyDesc
{
    // Sizes in world centimetres: the scene applies no scale. A degenerate shape is refused (logged) and the body
    // then exists without a shape: it collides with nothing until SetBodyShape gives it one.
    FCollisionShape Shape;
    // World transform; its scale is ignored.
    FTransform Transform;
    FCollisionSettings Collision;
    // Opaque to the scene, handed back in hits, overlaps and moves (the framework's primitive component).
    void* UserData = nullptr;
    // A simulated body is moved by gravity, impulses and contacts in Step; otherwise the body moves only when set.
    bool bSimulatePhysics = false;
    // Kilograms; 0 derives the mass from the shape's volume at FPhysicsScene::DefaultDensity.
    double Mass = 0.0;
    // Kept for the framework's overlap bookkeeping and reported with overlaps; the scene itself raises no events.
    bool bGenerateOverlapEvents = false;
};

// What a query leaves out. The pointed-to array is not copied: it must outlive the call.
struct FPhysicsQueryParams
{
    // Bodies whose UserData is in this list are not seen. Null entries match nothing.
    std::span<void* const> IgnoredUserData;
};

// A simulated body that Step moved, and where to.
struct FPhysicsBodyMove
{
    FPhysicsBodyHandle Body;
    void* UserData = nullptr;
    FTransform Transform; // world, scale 1
};

// One game world's collision and simulation, on Bullet. Units are centimetres, kilograms and seconds; Z is up.
//
// Response rules: a trace on channel C sees a body that has query collision and blocks C. A sweep or an overlap
// takes the mover's object type and responses: the mover and a body block each other when each blocks the other's
// object type, overlap when neither ignores the other, and ignore each other otherwise. Simulated bodies collide
// with bodies that have physics collision where the two block each other.
//
// Misuse (a stale handle, a degenerate shape, NaN or infinite values) is refused, and each kind is logged once per
// scene. The same sequence of calls always gives the same results.
class FPhysicsScene
{
  public:
    // Density that derives a body's mass from its volume: kilograms per cubic centimetre (water).
    static constexpr double DefaultDensity = 0.001;
    // A blocked sweep stops this far (cm) before the contact, so that the next sweep from there starts clear.
    static constexpr double SweepPullBackDistance = 0.1;
    // A sweep reports bStartPenetrating only when the shape starts deeper (cm) than this in a blocking body;
    // shallower, the shape is touching and the sweep is blocked at once only if it moves into the body.
    static constexpr double StartPenetrationTolerance = 0.01;

    explicit FPhysicsScene(const FPhysicsSceneSettings& Settings = {});
    ~FPhysicsScene();
    FPhysicsScene(const FPhysicsScene&) = delete;
    FPhysicsScene& operator=(const FPhysicsScene&) = delete;

    // Bodies

    // An invalid handle when the transform has NaN or infinite values.
    FPhysicsBodyHandle AddBody(const FPhysicsBodyDesc& Desc);
    // False for a handle that is not valid in this scene. Simulated bodies that rested on the body wake up.
    bool RemoveBody(FPhysicsBodyHandle Body);
    bool IsValid(FPhysicsBodyHandle Body) const;
    int GetNumBodies() const;

    // Moves the body at once (no sweep). A teleport gives a non-simulated body no velocity; otherwise the next Step
    // treats the jump as the body's motion over that step, so simulated bodies it runs into are pushed. A simulated
    // body keeps its velocity. Refused (false) for NaN or infinite values.
    bool SetBodyTransform(FPhysicsBodyHandle Body, const FTransform& Transform, bool bTeleport = true);
    // Identity for an invalid handle.
    FTransform GetBodyTransform(FPhysicsBodyHandle Body) const;
    bool SetBodyCollision(FPhysicsBodyHandle Body, const FCollisionSettings& Collision);
    FCollisionSettings GetBodyCollision(FPhysicsBodyHandle Body) const;
    // A degenerate shape is refused (false, logged) and leaves the body without a shape.
    bool SetBodyShape(FPhysicsBodyHandle Body, const FCollisionShape& Shape);
    // ECollisionShape::None when the body has no shape.
    FCollisionShape GetBodyShape(FPhysicsBodyHandle Body) const;
    bool SetBodyGenerateOverlapEvents(FPhysicsBodyHandle Body, bool bGenerateOverlapEvents);
    bool GetBodyGenerateOverlapEvents(FPhysicsBodyHandle Body) const;
    void* GetBodyUserData(FPhysicsBodyHandle Body) const;

    // Starts or stops simulating the body; stopping also stops its motion.
    bool SetSimulatePhysics(FPhysicsBodyHandle Body, bool bSimulate);
    // True when the body asks to simulate and has a shape.
    bool IsSimulating(FPhysicsBodyHandle Body) const;
    // Kilograms; as given, or derived from the shape's volume. 0 for an invalid handle or a body without a shape.
    double GetBodyMass(FPhysicsBodyHandle Body) const;

    // Queries

    // The nearest body that blocks TraceChannel along the segment. A body the segment starts inside is not seen.
    // OutHit is always reset with TraceStart and TraceEnd; without a hit its Time is 1 and Location is End.
    bool LineTraceSingleByChannel(const FVector& Start, const FVector& End, ECollisionChannel TraceChannel,
                                  const FPhysicsQueryParams& Params, FPhysicsHit& OutHit) const;

    // The first blocking hit of Shape (turned by Rotation) moving from Start to End, as a mover of ObjectType with
    // Responses. When the shape starts penetrating a blocking body, that is the hit (the deepest, if several):
    // bStartPenetrating, Time 0, Normal out of the body, PenetrationDepth. A sweep with Start == End tests for that
    // only. OutHit is always reset with TraceStart and TraceEnd; without a hit its Time is 1 and Location is End.
    bool SweepSingle(const FCollisionShape& Shape, const FQuat& Rotation, const FVector& Start, const FVector& End,
                     ECollisionChannel ObjectType, const FCollisionResponseContainer& Responses,
                     const FPhysicsQueryParams& Params, FPhysicsHit& OutHit) const;
    // As above with the body's own shape, rotation and collision settings; the body never hits itself. Finds
    // nothing for a body without query collision or without a shape.
    bool SweepSingle(FPhysicsBodyHandle Body, const FVector& Start, const FVector& End,
                     const FPhysicsQueryParams& Params, FPhysicsHit& OutHit) const;

    // Every body that Shape at Transform (scale ignored) overlaps or is blocked by, as a mover of ObjectType with
    // Responses, in the order bodies were added (by handle index). Touching is not overlapping. OutOverlaps is
    // cleared first; its storage is reused. True when one of the overlaps blocks.
    bool OverlapMulti(const FCollisionShape& Shape, const FTransform& Transform, ECollisionChannel ObjectType,
                      const FCollisionResponseContainer& Responses, const FPhysicsQueryParams& Params,
                      std::vector<FPhysicsOverlap>& OutOverlaps) const;
    // As above with the body's own shape, place and collision settings; the body is not listed.
    bool OverlapMulti(FPhysicsBodyHandle Body, const FPhysicsQueryParams& Params,
                      std::vector<FPhysicsOverlap>& OutOverlaps) const;

    // Simulation

    // Advances the simulation by DeltaSeconds in fixed substeps (FPhysicsSceneSettings::FixedDeltaTime); time
    // shorter than a substep carries over to the next Step. Does nothing for a time of 0 or less.
    void Step(double DeltaSeconds);
    // The simulated bodies the last Step moved, in handle-index order. Valid until the next Step; the framework
    // writes these to its components without setting them back on the bodies.
    std::span<const FPhysicsBodyMove> GetMovedBodies() const;

    // kg·cm/s at the centre of mass (or cm/s as a velocity change). Only simulated bodies are pushed; false
    // otherwise and for NaN or infinite values.
    bool AddImpulse(FPhysicsBodyHandle Body, const FVector& Impulse, bool bVelChange = false);
    // kg·cm/s at a world location, which also sets the body spinning.
    bool AddImpulseAtLocation(FPhysicsBodyHandle Body, const FVector& Impulse, const FVector& Location);
    // cm/s; zero for a body that does not simulate.
    FVector GetLinearVelocity(FPhysicsBodyHandle Body) const;
    // Simulated bodies only; false otherwise and for NaN or infinite values.
    bool SetLinearVelocity(FPhysicsBodyHandle Body, const FVector& Velocity);

  private:
    friend struct FPhysicsSceneTestAccess;
    struct FImpl;
    std::unique_ptr<FImpl> Impl;
};
