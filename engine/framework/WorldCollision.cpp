// The collision of a world: UWorld's queries, the spawn's collision handling and the physics step, on the world's
// FWorldCollision.
#include "framework/WorldCollision.h"

#include "core/Log.h"
#include "framework/Actor.h"
#include "framework/PrimitiveComponent.h"
#include "framework/World.h"

DEFINE_LOG_CATEGORY_STATIC(LogCollision);

namespace
{
// A blocking body a query may skip and look past (a body of an object type the response parameters do not block).
// Bounded: bodies without user data cannot be skipped, and a pathological pile of skips ends the search.
constexpr int32 MaxSkippedBodies = 16;
// How far out of a blocking body a spawn adjustment moves, beyond its depth (cm), and how many adjustments it tries.
constexpr double SpawnAdjustMargin = 0.125;
constexpr int32 MaxSpawnAdjustments = 4;

// Reads the object type of the body in Hit, so call it only after a query has reported a hit.
bool ResponseBlocks(const FCollisionResponseParams& ResponseParam, const FPhysicsScene& Scene, const FPhysicsHit& Hit)
{
    return ResponseParam.CollisionResponse.GetResponse(Scene.GetBodyCollision(Hit.Body).ObjectType) == ECR_Block;
}

// Picks the component whose shape stands for the whole actor in encroachment tests. Null means
// there is nothing to test: no actor, a root that is not a primitive, collision without queries,
// or an invalid shape.
const UPrimitiveComponent* GetEncroachTestComponent(const AActor* TestActor)
{
    const auto* Root = TestActor ? Cast<UPrimitiveComponent>(TestActor->GetRootComponent()) : nullptr;
    if (!Root || !CollisionEnabledHasQuery(Root->GetCollisionSettings().CollisionEnabled))
    {
        return nullptr;
    }
    return Root->GetCollisionShape().IsValid() ? Root : nullptr;
}
} // namespace

// --- FWorldCollision

std::vector<void*>& FWorldCollision::GatherIgnoredBodies(const FCollisionQueryParams& Params)
{
    // Clearing keeps the vector's capacity, so a later gather of similar size need not allocate.
    IgnoredBodies.clear();
    for (int32_t Index = 0; Index < Params.GetNumIgnoredActors(); ++Index)
    {
        if (const AActor* Actor = Params.GetIgnoredActor(Index))
        {
            AddActorBodies(*Actor, IgnoredBodies);
        }
    }
    for (int32_t Index = 0; Index < Params.GetNumIgnoredComponents(); ++Index)
    {
        if (const UPrimitiveComponent* Component = Params.GetIgnoredComponent(Index))
        {
            // The list holds plain void pointers, hence the cast; the component serves only as an
            // identity to compare with a body's user data.
            IgnoredBodies.push_back(const_cast<UPrimitiveComponent*>(Component));
        }
    }
    return IgnoredBodies;
}

void FWorldCollision::AddActorBodies(const AActor& Actor, std::vector<void*>& Out)
{
    for (UActorComponent* Component : Actor.GetComponents())
    {
        if (auto* Primitive = Cast<UPrimitiveComponent>(Component))
        {
            // Pushed as a UPrimitiveComponent pointer, the type that CopyPhysicsHit casts user
            // data back to. A void pointer made from another base type need not hold the same
            // address.
            Out.push_back(Primitive);
        }
    }
}

std::vector<FPhysicsOverlap>& FWorldCollision::AcquireOverlapBuffer()
{
    // A buffer is added only when nesting goes deeper than before. With none in use the first call
    // makes buffer 0, and a call nested in it makes buffer 1; once both are released, the next
    // call takes buffer 0 again with its capacity.
    if (OverlapDepth == OverlapBuffers.size())
    {
        OverlapBuffers.emplace_back();
    }
    std::vector<FPhysicsOverlap>& Buffer = OverlapBuffers[OverlapDepth++];
    Buffer.clear();
    return Buffer;
}

void FWorldCollision::ReleaseOverlapBuffer()
{
    // OverlapDepth is unsigned: lowering it from 0 would wrap to a huge index for the next
    // acquire.
    if (OverlapDepth > 0)
    {
        --OverlapDepth;
    }
}

void CopyPhysicsHit(const FPhysicsHit& In, FHitResult& Out)
{
    // Starting from a fresh result clears whatever the caller's object held, so a miss cannot
    // carry the component or actor of an earlier hit.
    Out = FHitResult(In.TraceStart, In.TraceEnd);
    Out.bBlockingHit = In.bBlockingHit;
    Out.bStartPenetrating = In.bStartPenetrating;
    Out.Time = float(In.Time);
    Out.Distance = float(In.Distance);
    Out.Location = In.Location;
    Out.ImpactPoint = In.ImpactPoint;
    Out.Normal = In.Normal;
    Out.ImpactNormal = In.ImpactNormal;
    Out.PenetrationDepth = float(In.PenetrationDepth);
    if (In.bBlockingHit)
    {
        Out.Item = 0;
        // The cast relies on the bodies of the scene carrying a UPrimitiveComponent as user data.
        // A body without user data still gives a blocking hit, with a null component and a null
        // owner.
        auto* Component = static_cast<UPrimitiveComponent*>(In.UserData);
        Out.Component = Component;
        Out.HitObjectHandle = Component ? Component->GetOwner() : nullptr;
    }
}

// --- UWorld

UWorld::~UWorld() = default;

FWorldCollision& UWorld::GetCollision() const
{
    // Made on first use, also from const queries. StepSimulatedBodies tests the pointer itself, so
    // a world that never got here has no scene to step.
    if (!Collision)
    {
        Collision = std::make_unique<FWorldCollision>();
    }
    return *Collision;
}

FPhysicsScene& UWorld::GetPhysicsScene() const
{
    return GetCollision().Scene;
}

// Traces again and again, adding each body that ResponseParam does not block to the ignored list,
// until a hit counts or nothing is hit. Skips happen for Skipped 0 to 15, so there are at most 17
// traces, and the result of the last one stands whatever its type.
bool UWorld::LineTraceSingleByChannel(FHitResult& OutHit, const FVector& Start, const FVector& End,
                                      ECollisionChannel TraceChannel, const FCollisionQueryParams& Params,
                                      const FCollisionResponseParams& ResponseParam) const
{
    FWorldCollision& World = GetCollision();
    std::vector<void*>& Ignored = World.GatherIgnoredBodies(Params);
    FPhysicsHit Hit;
    for (int32 Skipped = 0;; ++Skipped)
    {
        const bool bHit = World.Scene.LineTraceSingleByChannel(Start, End, TraceChannel, {Ignored}, Hit);
        // The order of the tests matters: the body is looked up only after a hit, and only a hit
        // with user data can be skipped, since the ignored list works by user data.
        if (bHit && Hit.UserData && Skipped < MaxSkippedBodies && !ResponseBlocks(ResponseParam, World.Scene, Hit))
        {
            Ignored.push_back(Hit.UserData);
            continue;
        }
        CopyPhysicsHit(Hit, OutHit);
        return bHit;
    }
}

// Needs no skipping loop like the line trace's, because this scene query takes the responses
// itself and filters in one pass.
bool UWorld::SweepSingleByChannel(FHitResult& OutHit, const FVector& Start, const FVector& End, const FQuat& Rot,
                                  ECollisionChannel TraceChannel, const FCollisionShape& CollisionShape,
                                  const FCollisionQueryParams& Params,
                                  const FCollisionResponseParams& ResponseParam) const
{
    FWorldCollision& World = GetCollision();
    std::vector<void*>& Ignored = World.GatherIgnoredBodies(Params);
    FPhysicsHit Hit;
    // As a mover of the channel's type that blocks what the response parameters block, a body is seen where it
    // blocks the channel and the parameters block its type.
    const bool bHit = World.Scene.SweepSingle(CollisionShape, Rot, Start, End, TraceChannel,
                                              ResponseParam.CollisionResponse, {Ignored}, Hit);
    CopyPhysicsHit(Hit, OutHit);
    return bHit;
}

// Hands the scene the component's own body instead of a shape, a rotation and a channel.
bool UWorld::ComponentSweepSingle(FHitResult& OutHit, const UPrimitiveComponent* Component, const FVector& Start,
                                  const FVector& End, const FCollisionQueryParams& Params) const
{
    if (!Component)
    {
        // Without a component the result is a clean miss over the requested path, so the caller
        // never reads a stale hit.
        OutHit = FHitResult(Start, End);
        return false;
    }
    FWorldCollision& World = GetCollision();
    std::vector<void*>& Ignored = World.GatherIgnoredBodies(Params);
    FPhysicsHit Hit;
    const bool bHit = World.Scene.SweepSingle(Component->GetBodyHandle(), Start, End, {Ignored}, Hit);
    CopyPhysicsHit(Hit, OutHit);
    return bHit;
}

bool UWorld::OverlapBlockingTestByChannel(const FVector& Pos, const FQuat& Rot, ECollisionChannel TraceChannel,
                                          const FCollisionShape& CollisionShape, const FCollisionQueryParams& Params,
                                          const FCollisionResponseParams& ResponseParam) const
{
    FWorldCollision& World = GetCollision();
    std::vector<void*>& Ignored = World.GatherIgnoredBodies(Params);
    std::vector<FPhysicsOverlap>& Overlaps = World.AcquireOverlapBuffer();
    const bool bBlocked = World.Scene.OverlapMulti(CollisionShape, FTransform(Rot, Pos), TraceChannel,
                                                   ResponseParam.CollisionResponse, {Ignored}, Overlaps);
    // Pairs with the acquire above. A return placed between the two would leave the depth raised,
    // and that level's buffer would not be used again.
    World.ReleaseOverlapBuffer();
    return bBlocked;
}

bool UWorld::EncroachingBlockingGeometry(const AActor* TestActor, const FVector& TestLocation,
                                         const FRotator& TestRotation, FVector* ProposedAdjustment) const
{
    if (ProposedAdjustment)
    {
        *ProposedAdjustment = FVector::ZeroVector;
    }
    // Without a testable root the place counts as free, and the proposed adjustment is already
    // zero.
    const UPrimitiveComponent* Root = GetEncroachTestComponent(TestActor);
    if (!Root)
    {
        return false;
    }
    const FCollisionShape Shape = Root->GetCollisionShape();
    const FCollisionSettings Settings = Root->GetCollisionSettings();
    FWorldCollision& World = GetCollision();
    // The actor's own bodies are ignored, or it would block itself. The list lives in the world's
    // collision, not in the temporary parameters, and serves the sweep below too, so nothing in
    // between may gather again.
    std::vector<void*>& Ignored = World.GatherIgnoredBodies(FCollisionQueryParams(NAME_None, false, TestActor));
    std::vector<FPhysicsOverlap>& Overlaps = World.AcquireOverlapBuffer();
    const FQuat Rotation = TestRotation.Quaternion();
    const bool bBlocked = World.Scene.OverlapMulti(Shape, FTransform(Rotation, TestLocation), Settings.ObjectType,
                                                   Settings.Responses, {Ignored}, Overlaps);
    World.ReleaseOverlapBuffer();
    if (bBlocked && ProposedAdjustment)
    {
        // A sweep that does not move reports the deepest blocking body it starts in, with the way out.
        FPhysicsHit Hit;
        // The way out is the hit normal times the depth plus the margin: sunk 2 cm into a floor
        // with normal (0, 0, 1), the adjustment is (0, 0, 2.125). If the sweep does not start in
        // penetration, it stays zero, which FindTeleportSpot takes as no way out.
        if (World.Scene.SweepSingle(Shape, Rotation, TestLocation, TestLocation, Settings.ObjectType,
                                    Settings.Responses, {Ignored}, Hit) &&
            Hit.bStartPenetrating)
        {
            *ProposedAdjustment = Hit.Normal * (Hit.PenetrationDepth + SpawnAdjustMargin);
        }
    }
    return bBlocked;
}

// Tests the place, moves it by the proposed adjustment and tests again: up to five tests with four
// moves between them. TestLocation is changed in place and on failure holds the last place tried,
// so pass a copy if the original is still needed.
bool UWorld::FindTeleportSpot(const AActor* TestActor, FVector& TestLocation, const FRotator& TestRotation) const
{
    FVector Adjustment;
    for (int32 Attempt = 0; Attempt <= MaxSpawnAdjustments; ++Attempt)
    {
        if (!EncroachingBlockingGeometry(TestActor, TestLocation, TestRotation, &Adjustment))
        {
            return true;
        }
        // Stops before moving once the tests are used up, as a further move would go untested. A
        // zero adjustment would only repeat the same test.
        if (Attempt == MaxSpawnAdjustments || Adjustment.IsNearlyZero())
        {
            break;
        }
        TestLocation += Adjustment;
    }
    return false;
}

// Returns whether the actor may stay in the world. An actor without a root has no place to collide
// at and is accepted.
bool UWorld::HandleSpawnCollision(AActor* Actor, ESpawnActorCollisionHandlingMethod Method)
{
    USceneComponent* Root = Actor ? Actor->GetRootComponent() : nullptr;
    if (!Root)
    {
        return true;
    }
    const FVector Location = Root->GetComponentLocation();
    const FRotator Rotation = Root->GetComponentRotation();
    switch (Method)
    {
    case ESpawnActorCollisionHandlingMethod::Undefined:
    case ESpawnActorCollisionHandlingMethod::AlwaysSpawn: return true;
    case ESpawnActorCollisionHandlingMethod::DontSpawnIfColliding:
        return !EncroachingBlockingGeometry(Actor, Location, Rotation);
    case ESpawnActorCollisionHandlingMethod::AdjustIfPossibleButAlwaysSpawn:
    case ESpawnActorCollisionHandlingMethod::AdjustIfPossibleButDontSpawnIfColliding:
    {
        // The search works on a copy, so the actor stays at its spawn location when no free spot
        // is found.
        FVector Adjusted = Location;
        if (FindTeleportSpot(Actor, Adjusted, Rotation))
        {
            if (Adjusted != Location)
            {
                // Moved without a sweep: the way there may lead through the geometry the actor is
                // being freed from.
                Root->SetWorldLocation(Adjusted, false, nullptr, ETeleportType::TeleportPhysics);
            }
            return true;
        }
        // No free spot: one method keeps the actor where it is, overlapping; the other refuses it.
        return Method == ESpawnActorCollisionHandlingMethod::AdjustIfPossibleButAlwaysSpawn;
    }
    }
    return true;
}

void UWorld::StepSimulatedBodies(float DeltaSeconds)
{
    // Looks at the pointer rather than calling GetCollision, which would create a scene just to
    // step it.
    if (!Collision)
    {
        return; // no component ever asked for collision: nothing simulates
    }
    FPhysicsScene& Scene = Collision->Scene;
    Scene.Step(DeltaSeconds);
    // Moves stay listed until the next step; a handler run by a write-back may remove other bodies, so each is
    // checked before its component is used.
    for (const FPhysicsBodyMove& Move : Scene.GetMovedBodies())
    {
        if (!Scene.IsValid(Move.Body))
        {
            continue;
        }
        auto* Component = static_cast<UPrimitiveComponent*>(Move.UserData);
        // The body is checked before this, since its user data counts only while the body exists.
        // This check then covers a null component and one already being destroyed.
        if (IsValid(Component))
        {
            Component->ApplySimulatedTransform(Move.Transform);
        }
    }
}
