// The collision of primitive components: each registered primitive with collision geometry has one body in its
// world's physics scene, kept at its world transform; moves sweep that body, and overlaps are brought up to date
// after every move.
#include "core/Log.h"
#include "framework/Actor.h"
#include "framework/BoxComponent.h"
#include "framework/CapsuleComponent.h"
#include "framework/PrimitiveComponent.h"
#include "framework/SphereComponent.h"
#include "framework/StaticMesh.h"
#include "framework/StaticMeshComponent.h"
#include "framework/World.h"
#include "framework/WorldCollision.h"
#include "framework/WorldObserver.h"
#include "physics/CollisionProfile.h"

#include <algorithm>

DEFINE_LOG_CATEGORY_STATIC(LogPrimitiveCollision);

namespace
{
// A start-penetrating hit that the move leaves (moves along its normal) is skipped, so nothing stays stuck in what
// it started in. A move looks past at most this many such bodies.
constexpr int32 MaxSkippedPenetrations = 8;

// Reads the stored overlap pairs and does not query the scene, so the answer is as recent as the
// last overlap update. Entries whose component no longer resolves are passed over.
bool HasOverlapWithActor(const UPrimitiveComponent& Component, const AActor* OtherActor)
{
    for (const FOverlapInfo& Info : Component.GetOverlapInfos())
    {
        const UPrimitiveComponent* Other = Info.OverlapComponent.Get();
        if (Other && Other->GetOwner() == OtherActor)
        {
            return true;
        }
    }
    return false;
}

// Whether any component of A overlaps a component of B.
bool AreActorsOverlapping(const AActor* A, const AActor* B)
{
    if (!A || !B)
    {
        return false;
    }
    // Walking the components of A is enough: BeginComponentOverlap and EndComponentOverlap change
    // the lists of both components together, so a pair with B is also found from A's side.
    for (const UActorComponent* Component : A->GetComponents())
    {
        const auto* Primitive = Cast<UPrimitiveComponent>(Component);
        if (Primitive && HasOverlapWithActor(*Primitive, B))
        {
            return true;
        }
    }
    return false;
}

// An overlap has no sweep behind it, so the hit is a trace of zero length at Location. Callers
// pass the location of the component that gets the event, so ImpactPoint is not a point of
// contact.
FHitResult MakeOverlapHit(UPrimitiveComponent& Other, const FVector& Location)
{
    FHitResult Hit(Location, Location);
    Hit.Component = &Other;
    Hit.HitObjectHandle = Other.GetOwner();
    Hit.ImpactPoint = Location;
    return Hit;
}

// The hit as the component that was run into sees it: the mover is the other side.
FHitResult MakeReversedHit(const FHitResult& Hit, UPrimitiveComponent& Mover)
{
    // What is not overwritten below stays as the mover recorded it, Location included, so both
    // sides report the same place. A normal of (0, 0, 1) becomes (0, 0, -1).
    FHitResult Reversed = Hit;
    Reversed.Normal = -Hit.Normal;
    Reversed.ImpactNormal = -Hit.ImpactNormal;
    Reversed.Component = &Mover;
    Reversed.HitObjectHandle = Mover.GetOwner();
    return Reversed;
}

// The owner's primitives and those of the actors attached below the owner: they move with the mover.
void GatherMoveIgnoredBodies(const USceneComponent& Component, const AActor* Owner, std::vector<void*>& Out)
{
    for (const USceneComponent* Child : Component.GetAttachChildren())
    {
        if (!Child)
        {
            continue;
        }
        const AActor* ChildOwner = Child->GetOwner();
        // Only the root of another actor adds that actor's bodies, which avoids adding them again
        // for each of its other components. The recursion goes on below it with the same Owner, so
        // an actor attached to an attached actor is found as well.
        if (ChildOwner && ChildOwner != Owner && ChildOwner->GetRootComponent() == Child)
        {
            FWorldCollision::AddActorBodies(*ChildOwner, Out);
        }
        GatherMoveIgnoredBodies(*Child, Owner, Out);
    }
}
} // namespace

// Covers a component that goes away with its body still in place. The body carries a raw pointer
// to the component, so it must not outlive it. After DestroyPhysicsState the handle is empty and
// nothing is left to do.
UPrimitiveComponent::~UPrimitiveComponent()
{
    if (UWorld* World = BodyWorld.Get(); World && BodyHandle.IsSet())
    {
        World->GetPhysicsScene().RemoveBody(BodyHandle);
    }
}

// --- shapes

FCollisionShape UPrimitiveComponent::GetCollisionShape(float) const
{
    return FCollisionShape();
}

FCollisionShape USphereComponent::GetCollisionShape(float Inflation) const
{
    return FCollisionShape::MakeSphere(double(GetScaledSphereRadius()) + double(Inflation));
}

FCollisionShape UCapsuleComponent::GetCollisionShape(float Inflation) const
{
    // The inflation goes on both sizes, so their difference is kept: radius 34 and half height 88
    // inflated by 2 give 36 and 90, still 54 apart.
    return FCollisionShape::MakeCapsule(double(GetScaledCapsuleRadius()) + double(Inflation),
                                        double(GetScaledCapsuleHalfHeight()) + double(Inflation));
}

FCollisionShape UBoxComponent::GetCollisionShape(float Inflation) const
{
    // The inflation is added to the half size on each axis, so the full width grows by twice as
    // much: an extent of 50 inflated by 2 gives 52, a width of 104 instead of 100.
    return FCollisionShape::MakeBox(GetScaledBoxExtent() + FVector(double(Inflation)));
}

// The mesh sizes are scaled first and the inflation is added afterwards, so the inflation is in
// world units whatever the component's scale.
FCollisionShape UStaticMeshComponent::GetCollisionShape(float Inflation) const
{
    if (!StaticMesh)
    {
        return FCollisionShape();
    }
    const FVector Scale = GetComponentScale();
    const double Grow = double(Inflation);
    switch (StaticMesh->CollisionShape)
    {
    case EStaticMeshCollisionShape::None: break;
    case EStaticMeshCollisionShape::Box: return FCollisionShape::MakeBox(StaticMesh->BoxExtent * Scale + FVector(Grow));
    case EStaticMeshCollisionShape::Sphere:
        // A sphere cannot stretch along one axis, so the smallest scale decides: radius 50 at
        // scale (2, 1, 3) stays 50.
        return FCollisionShape::MakeSphere(
            double(StaticMesh->SphereRadius) * FMath::Min(Scale.X, FMath::Min(Scale.Y, Scale.Z)) + Grow);
    case EStaticMeshCollisionShape::Capsule:
        // Width and height scale apart: radius 20 and half height 60 at scale (2, 1, 3) give 20
        // and 180.
        return FCollisionShape::MakeCapsule(double(StaticMesh->CapsuleRadius) * FMath::Min(Scale.X, Scale.Y) + Grow,
                                            double(StaticMesh->CapsuleHalfHeight) * Scale.Z + Grow);
    }
    return FCollisionShape();
}

// --- collision settings

FCollisionSettings UPrimitiveComponent::GetCollisionSettings() const
{
    // Works on a copy, so the owner's switch overrides the component without changing
    // BodyInstance. When the owner allows collision again, the component's own setting is still
    // there.
    FCollisionSettings Settings;
    Settings.CollisionEnabled = BodyInstance.CollisionEnabled;
    Settings.ObjectType = BodyInstance.ObjectType;
    Settings.Responses = BodyInstance.CollisionResponses;
    const AActor* Owner = GetOwner();
    if (Owner && !Owner->GetActorEnableCollision())
    {
        Settings.CollisionEnabled = ECollisionEnabled::NoCollision;
    }
    return Settings;
}

// The scene holds its own copy of the settings, so a change in BodyInstance or in the owner's
// switch has no effect on the body until this runs.
void UPrimitiveComponent::OnCollisionSettingsChanged()
{
    FPhysicsScene* Scene = GetBodyScene();
    if (!Scene)
    {
        return;
    }
    Scene->SetBodyCollision(BodyHandle, GetCollisionSettings());
    Scene->SetBodyGenerateOverlapEvents(BodyHandle, bGenerateOverlapEvents);
    // A welded body follows its parent and must not simulate even though BodyInstance asks for it.
    // The comparison leaves a body alone that is already in the wanted state.
    if (Scene->IsSimulating(BodyHandle) != (BodyInstance.bSimulatePhysics && !bWeldedToParent))
    {
        Scene->SetSimulatePhysics(BodyHandle, BodyInstance.bSimulatePhysics && !bWeldedToParent);
        // A simulated body moves in the world on its own, no longer with a parent.
        if (BodyInstance.bSimulatePhysics && GetAttachParent())
        {
            // Detaching calls OnAttachmentChanged without rules, which clears bWeldedToParent and
            // sets the simulation state once more.
            DetachFromComponent(FDetachmentTransformRules::KeepWorldTransform);
        }
    }
    // Pairs that the new settings no longer allow end here, and newly allowed ones begin. This
    // goes straight to the component's own update, so it neither waits for EndDeferOverlaps nor
    // visits the children.
    UpdateComponentOverlaps(false);
}

void UPrimitiveComponent::OnAttachmentChanged(const FAttachmentTransformRules* Rules)
{
    Super::OnAttachmentChanged(Rules);
    // Welded holds only for an attachment whose rules ask for it while the component is set to
    // simulate. Detaching passes null and so clears it.
    bWeldedToParent = Rules && Rules->bWeldSimulatedBodies && BodyInstance.bSimulatePhysics;
    if (FPhysicsScene* Scene = GetBodyScene())
    {
        Scene->SetSimulatePhysics(BodyHandle, BodyInstance.bSimulatePhysics && !bWeldedToParent);
    }
}

// --- the body

FPhysicsScene* UPrimitiveComponent::GetBodyScene() const
{
    // A null result covers both having no body and a world that is gone. The other methods test it
    // before they use BodyHandle.
    UWorld* World = BodyHandle.IsSet() ? BodyWorld.Get() : nullptr;
    return World ? &World->GetPhysicsScene() : nullptr;
}

void UPrimitiveComponent::CreatePhysicsState()
{
    UWorld* World = GetWorld();
    // A body that already exists is kept, so a repeated call cannot add a second one for the same
    // component.
    if (!World || BodyHandle.IsSet() || !IsRegistered())
    {
        return;
    }
    const FCollisionShape Shape = GetCollisionShape();
    if (Shape.ShapeType == ECollisionShape::None)
    {
        return; // no collision geometry (no mesh, or a kind of primitive without a shape)
    }
    FPhysicsBodyDesc Desc;
    Desc.Shape = Shape;
    Desc.Transform = GetComponentTransform();
    Desc.Collision = GetCollisionSettings();
    // Sweeps and overlaps hand this pointer back, and the code below casts it to
    // UPrimitiveComponent without a check. Ignore lists hold the same pointers.
    Desc.UserData = this;
    Desc.bSimulatePhysics = BodyInstance.bSimulatePhysics && !bWeldedToParent;
    Desc.bGenerateOverlapEvents = bGenerateOverlapEvents;
    BodyHandle = World->GetPhysicsScene().AddBody(Desc);
    BodyWorld = World;
    // The scale is already part of the shape. It is remembered so that OnUpdateTransform can tell
    // when the shape has to be made anew.
    BodyScale = GetComponentScale();
    if (!BodyHandle.IsSet())
    {
        BodyWorld = nullptr;
    }
}

void UPrimitiveComponent::DestroyPhysicsState()
{
    // The pairs end first, so handlers of the end events run while the body is still in the scene
    // and the handle is still set.
    ClearComponentOverlaps();
    if (FPhysicsScene* Scene = GetBodyScene())
    {
        Scene->RemoveBody(BodyHandle);
    }
    // Emptied even if the world is gone: a handle left set would make a later CreatePhysicsState
    // return without adding a body.
    BodyHandle = FPhysicsBodyHandle();
    BodyWorld = nullptr;
}

// Brings the body in line with the present geometry: it is removed when there is no shape, given
// the new shape when it exists, and created when the component had none before, as when a mesh is
// set on an empty component.
void UPrimitiveComponent::UpdateBodyShape()
{
    if (!IsRegistered())
    {
        return;
    }
    const FCollisionShape Shape = GetCollisionShape();
    if (Shape.ShapeType == ECollisionShape::None)
    {
        DestroyPhysicsState();
        return;
    }
    if (FPhysicsScene* Scene = GetBodyScene())
    {
        Scene->SetBodyShape(BodyHandle, Shape);
        BodyScale = GetComponentScale();
    }
    else
    {
        CreatePhysicsState();
    }
    UpdateOverlaps();
}

void UPrimitiveComponent::OnUnregister()
{
    DestroyPhysicsState();
    Super::OnUnregister();
}

void UPrimitiveComponent::BeginPlay()
{
    Super::BeginPlay();
    // A component registered after its owner began play: its overlaps start now. Otherwise the owner's begin play
    // brings them up to date once it is over, so that bindings made during it see the first overlaps.
    if (const AActor* Owner = GetOwner(); Owner && Owner->HasActorBegunPlay())
    {
        // Before the owner has begun play CanTrackOverlaps refuses, so an update made any earlier
        // would begin no pairs.
        UpdateComponentOverlaps(false);
    }
}

void UPrimitiveComponent::OnUpdateTransform(ETeleportType Teleport)
{
    Super::OnUpdateTransform(Teleport);
    if (bApplyingSimulatedTransform)
    {
        return; // the body is already there
    }
    FPhysicsScene* Scene = GetBodyScene();
    if (!Scene)
    {
        return;
    }
    // The tolerance is 0, so even the smallest change of scale reaches the shape. Plain moves and
    // turns keep the shape and only place the body.
    if (!GetComponentScale().Equals(BodyScale, 0.0))
    {
        BodyScale = GetComponentScale();
        Scene->SetBodyShape(BodyHandle, GetCollisionShape());
    }
    Scene->SetBodyTransform(BodyHandle, GetComponentTransform(), Teleport != ETeleportType::None);
    // Only ResetPhysics stops a simulated body here; a TeleportPhysics move leaves this step out.
    if (Teleport == ETeleportType::ResetPhysics && Scene->IsSimulating(BodyHandle))
    {
        Scene->SetLinearVelocity(BodyHandle, FVector::ZeroVector);
    }
}

// --- moves

bool UPrimitiveComponent::MoveComponentImpl(const FVector& Delta, const FQuat& NewRotation, bool bSweep,
                                            FHitResult* OutHit, ETeleportType Teleport)
{
    FPhysicsScene* Scene = GetBodyScene();
    UWorld* World = BodyWorld.Get();
    const FVector Start = GetComponentLocation();
    // These cases place the component without a sweep. A pure rotation is among them, since its
    // Delta is zero: it is applied in full and cannot be blocked.
    if (!bSweep || !Scene || !World || Delta.IsNearlyZero() || Delta.ContainsNaN() ||
        !CollisionEnabledHasQuery(GetCollisionSettings().CollisionEnabled))
    {
        // The base refuses NaN and infinite moves.
        return Super::MoveComponentImpl(Delta, NewRotation, false, OutHit, Teleport);
    }

    const FVector End = Start + Delta;
    AActor* Owner = GetOwner();
    FWorldCollision& Collision = World->GetCollision();
    // The list belongs to the world's collision and is only borrowed. No event handlers run
    // between here and the end of the sweep loop, so they cannot refill it while it is in use.
    std::vector<void*>& Ignored = Collision.GatherIgnoredBodies(FCollisionQueryParams(NAME_None, false, Owner));
    // Without an owner there is no actor to ignore, so the component names itself to keep the
    // sweep from hitting its own body.
    Ignored.push_back(this);
    GatherMoveIgnoredBodies(*this, Owner, Ignored);

    // Starts as a miss that reaches End. If no sweep blocks, its Location still carries the whole
    // move to the placement below.
    FHitResult Hit(Start, End);
    bool bBlocked = false;
    FPhysicsHit PhysicsHit;
    for (int32 Skipped = 0; Skipped <= MaxSkippedPenetrations; ++Skipped)
    {
        if (!Scene->SweepSingle(BodyHandle, Start, End, {Ignored}, PhysicsHit))
        {
            break;
        }
        // The sign of the dot product decides. With normal (1, 0, 0), a Delta of (10, 0, 0) gives
        // 10 and leaves the body; (-10, 0, 0) gives -10 and is blocked; a slide at right angles
        // gives 0 and is blocked too.
        const bool bMovingOut = PhysicsHit.bStartPenetrating && (Delta | PhysicsHit.Normal) > 0.0;
        // A body can be skipped only through its UserData, the key of the ignore list. After eight
        // skips the ninth sweep takes whatever it hits as blocking, which bounds the loop.
        if (bMovingOut && PhysicsHit.UserData && Skipped < MaxSkippedPenetrations)
        {
            Ignored.push_back(PhysicsHit.UserData);
            continue;
        }
        CopyPhysicsHit(PhysicsHit, Hit);
        bBlocked = true;
        break;
    }

    // Placing the component updates the body and then the overlaps, which report the sweep.
    bMovingBySweep = true;
    // Moves only as far as the sweep got: a Delta of 100 stopped at 40 moves the component by 40.
    // The new rotation is applied in full even then. OutHit is held back, because the base would
    // write a miss into it.
    Super::MoveComponentImpl(Hit.Location - Start, NewRotation, false, nullptr, Teleport);
    bMovingBySweep = false;
    if (OutHit)
    {
        *OutHit = Hit;
    }
    // Overlap handlers ran during the placement and may have destroyed the owner, so it is tested
    // again before the hit is reported.
    if (bBlocked && IsValid(Owner))
    {
        DispatchBlockingHit(*Owner, Hit);
    }
    return !bBlocked;
}

// Tells the mover's component first, then its actor, then the other side in the same order. Any
// handler may destroy either actor, so validity is tested anew before each further step.
void UPrimitiveComponent::DispatchBlockingHit(AActor& Owner, const FHitResult& BlockingHit)
{
    AActor* OtherActor = BlockingHit.GetActor();
    UPrimitiveComponent* OtherComp = BlockingHit.GetComponent();
    const FVector NormalImpulse = FVector::ZeroVector;
    OnComponentHit.Broadcast(this, OtherActor, OtherComp, NormalImpulse, BlockingHit);
    if (IsValid(&Owner))
    {
        Owner.NotifyHit(this, OtherActor, OtherComp, true, BlockingHit.Location, BlockingHit.Normal, NormalImpulse,
                        BlockingHit);
    }
    if (IsValid(&Owner))
    {
        Owner.OnActorHit.Broadcast(&Owner, OtherActor, NormalImpulse, BlockingHit);
    }
    // What was run into hears of it too, with the mover as the other side.
    if (!IsValid(OtherComp))
    {
        return;
    }
    const FHitResult Reversed = MakeReversedHit(BlockingHit, *this);
    // If a handler has destroyed the mover's owner, the other side still hears of the hit, but
    // with null as the other actor.
    AActor* Mover = IsValid(&Owner) ? &Owner : nullptr;
    OtherComp->OnComponentHit.Broadcast(OtherComp, Mover, this, NormalImpulse, Reversed);
    if (IsValid(OtherActor))
    {
        OtherActor->NotifyHit(OtherComp, Mover, this, false, Reversed.Location, Reversed.Normal, NormalImpulse,
                              Reversed);
    }
    if (IsValid(OtherActor))
    {
        OtherActor->OnActorHit.Broadcast(OtherActor, Mover, NormalImpulse, Reversed);
    }
}

// --- overlaps

bool UPrimitiveComponent::CanTrackOverlaps() const
{
    // Both sides of a pair must pass this test. When it fails for the component being updated,
    // UpdateComponentOverlaps ends the pairs it still has.
    const AActor* Owner = GetOwner();
    return bGenerateOverlapEvents && BodyHandle.IsSet() && BodyWorld.Get() && !IsBeingDestroyed() && Owner &&
           Owner->HasActorBegunPlay() && !Owner->IsActorBeingDestroyed() &&
           CollisionEnabledHasQuery(GetCollisionSettings().CollisionEnabled);
}

void UPrimitiveComponent::UpdateOverlaps()
{
    if (OverlapDeferDepth > 0)
    {
        bOverlapUpdatePending = true;
        // One swept move among the deferred ones is enough for the later update to report a sweep.
        // The children wait too, since the base call below is not reached.
        bPendingUpdateFromSweep = bPendingUpdateFromSweep || bMovingBySweep;
        return;
    }
    // The sweep flag belongs to this component. Children update through their own flag, so being
    // carried along by a swept parent does not mark their overlaps as swept.
    UpdateComponentOverlaps(bMovingBySweep);
    Super::UpdateOverlaps();
}

// Compares what the scene finds now with the stored pairs: pairs no longer found end first, then
// new ones begin. Handlers run in both loops while the buffer is held, so no path may leave before
// it is released.
void UPrimitiveComponent::UpdateComponentOverlaps(bool bFromSweep)
{
    if (!CanTrackOverlaps())
    {
        ClearComponentOverlaps();
        return;
    }
    FWorldCollision& Collision = BodyWorld.Get()->GetCollision();
    std::vector<FPhysicsOverlap>& Found = Collision.AcquireOverlapBuffer();
    Collision.Scene.OverlapMulti(BodyHandle, {}, Found);
    // The scene also returns bodies with other responses. Only live components that answer with
    // overlap, and track overlaps themselves, are kept.
    std::erase_if(Found,
                  [](const FPhysicsOverlap& Overlap)
                  {
                      const auto* Other = static_cast<const UPrimitiveComponent*>(Overlap.UserData);
                      return Overlap.Response != ECR_Overlap || !IsValid(Other) || !Other->CanTrackOverlaps();
                  });

    // Handlers may move, destroy or add components: every step checks the lists afresh.
    for (int32 Index = OverlappingComponents.Num() - 1; Index >= 0; --Index)
    {
        // A handler may have shortened the list. With five pairs, if ending index 4 makes its
        // handler end three more, one is left: indexes 3, 2 and 1 are passed over and 0 is still
        // checked.
        if (Index >= OverlappingComponents.Num())
        {
            continue;
        }
        UPrimitiveComponent* Other = OverlappingComponents[size_t(Index)].OverlapComponent.Get();
        const bool bStillOverlapping =
            Other && std::any_of(Found.begin(), Found.end(),
                                 [Other](const FPhysicsOverlap& Overlap) { return Overlap.UserData == Other; });
        if (!Other)
        {
            // The other component is gone, so there is nobody to name in an end event and the
            // entry is dropped silently.
            OverlappingComponents.RemoveAt(Index);
        }
        else if (!bStillOverlapping)
        {
            EndComponentOverlap(*Other);
        }
    }
    for (size_t Index = 0; Index < Found.size() && CanTrackOverlaps(); ++Index)
    {
        auto* Other = static_cast<UPrimitiveComponent*>(Found[Index].UserData);
        // A handler may have destroyed it (its body then is gone) or already paired the two.
        if (Collision.Scene.IsValid(Found[Index].Body) && IsValid(Other) && Other->CanTrackOverlaps() &&
            !IsOverlappingComponent(Other))
        {
            BeginComponentOverlap(*Other, bFromSweep);
        }
    }
    Collision.ReleaseOverlapBuffer();
}

void UPrimitiveComponent::BeginComponentOverlap(UPrimitiveComponent& Other, bool bFromSweep)
{
    AActor* MyOwner = GetOwner();
    AActor* OtherOwner = Other.GetOwner();
    // Must be asked before the pair is stored, or the new pair itself would count and the actors
    // would not be told. When two components of one actor enter another actor in turn, only the
    // first pair notifies the actors.
    const bool bNotifyActors = MyOwner != OtherOwner && !AreActorsOverlapping(MyOwner, OtherOwner);
    // Both lists are filled before any event goes out, so a handler that asks sees the pair, and
    // an update it triggers does not begin the pair again.
    OverlappingComponents.Add(FOverlapInfo{&Other});
    Other.OverlappingComponents.Add(FOverlapInfo{this});

    const FHitResult MyHit = MakeOverlapHit(Other, GetComponentLocation());
    OnComponentBeginOverlap.Broadcast(this, OtherOwner, &Other, 0, bFromSweep, MyHit);
    if (IsValid(&Other) && IsValid(this))
    {
        const FHitResult OtherHit = MakeOverlapHit(*this, Other.GetComponentLocation());
        Other.OnComponentBeginOverlap.Broadcast(&Other, MyOwner, this, 0, bFromSweep, OtherHit);
    }
    if (!bNotifyActors)
    {
        return;
    }
    if (IsValid(MyOwner))
    {
        MyOwner->NotifyActorBeginOverlap(OtherOwner);
    }
    if (IsValid(MyOwner))
    {
        MyOwner->OnActorBeginOverlap.Broadcast(MyOwner, OtherOwner);
    }
    if (IsValid(OtherOwner))
    {
        OtherOwner->NotifyActorBeginOverlap(MyOwner);
    }
    if (IsValid(OtherOwner))
    {
        OtherOwner->OnActorBeginOverlap.Broadcast(OtherOwner, MyOwner);
    }
}

void UPrimitiveComponent::EndComponentOverlap(UPrimitiveComponent& Other)
{
    const auto IsOther = [&Other](const FOverlapInfo& Info) { return Info.OverlapComponent.Get() == &Other; };
    const auto IsThis = [this](const FOverlapInfo& Info) { return Info.OverlapComponent.Get() == this; };
    // Removal comes before the events and doubles as the test for a pair that has already ended,
    // so a nested call from a handler does not report the same end twice.
    if (std::erase_if(OverlappingComponents, IsOther) == 0)
    {
        return;
    }
    std::erase_if(Other.OverlappingComponents, IsThis);

    AActor* MyOwner = GetOwner();
    AActor* OtherOwner = Other.GetOwner();
    OnComponentEndOverlap.Broadcast(this, OtherOwner, &Other, 0);
    Other.OnComponentEndOverlap.Broadcast(&Other, MyOwner, this, 0);
    // Asked after the removal, the mirror of the begin case: as long as another pair links the two
    // actors they hear nothing, and the end of the last pair notifies them.
    if (MyOwner == OtherOwner || AreActorsOverlapping(MyOwner, OtherOwner))
    {
        return;
    }
    if (MyOwner)
    {
        MyOwner->NotifyActorEndOverlap(OtherOwner);
        MyOwner->OnActorEndOverlap.Broadcast(MyOwner, OtherOwner);
    }
    if (OtherOwner)
    {
        OtherOwner->NotifyActorEndOverlap(MyOwner);
        OtherOwner->OnActorEndOverlap.Broadcast(OtherOwner, MyOwner);
    }
}

void UPrimitiveComponent::ClearComponentOverlaps()
{
    // Takes the last entry until none is left instead of iterating, since handlers may change the
    // list. Each pass removes at least that entry, because EndComponentOverlap erases the pair
    // before it calls any handler.
    while (!OverlappingComponents.IsEmpty())
    {
        UPrimitiveComponent* Other = OverlappingComponents.Last().OverlapComponent.Get();
        if (Other)
        {
            EndComponentOverlap(*Other);
        }
        else
        {
            OverlappingComponents.pop_back();
        }
    }
}

void UPrimitiveComponent::BeginDeferOverlaps()
{
    ++OverlapDeferDepth;
}

void UPrimitiveComponent::EndDeferOverlaps()
{
    // The depth is lowered inside the condition. After two begins and a move, the first end goes
    // from 2 to 1 and returns; the second reaches 0 and runs the one update. An end without a
    // begin does nothing.
    if (OverlapDeferDepth == 0 || --OverlapDeferDepth > 0 || !bOverlapUpdatePending)
    {
        return;
    }
    // Both notes are cleared before the update, so a deferral that a handler opens starts afresh.
    bOverlapUpdatePending = false;
    const bool bFromSweep = bPendingUpdateFromSweep;
    bPendingUpdateFromSweep = false;
    const bool bWasMovingBySweep = bMovingBySweep;
    // UpdateOverlaps takes the sweep flag from this member, so the remembered value is lent to it
    // and the old one put back.
    bMovingBySweep = bFromSweep;
    UpdateOverlaps();
    bMovingBySweep = bWasMovingBySweep;
}

bool UPrimitiveComponent::IsOverlappingComponent(const UPrimitiveComponent* Other) const
{
    // The null test matters: an entry whose component is gone also resolves to null and would
    // otherwise match.
    return Other && std::any_of(OverlappingComponents.begin(), OverlappingComponents.end(),
                                [Other](const FOverlapInfo& Info) { return Info.OverlapComponent.Get() == Other; });
}

bool UPrimitiveComponent::IsOverlappingActor(const AActor* Other) const
{
    return Other && HasOverlapWithActor(*this, Other);
}

void UPrimitiveComponent::GetOverlappingComponents(TArray<UPrimitiveComponent*>& OutComponents) const
{
    OutComponents.Empty();
    for (const FOverlapInfo& Info : OverlappingComponents)
    {
        if (UPrimitiveComponent* Other = Info.OverlapComponent.Get())
        {
            OutComponents.AddUnique(Other);
        }
    }
}

void UPrimitiveComponent::GetOverlappingActors(TArray<AActor*>& OutActors) const
{
    OutActors.Empty();
    for (const FOverlapInfo& Info : OverlappingComponents)
    {
        const UPrimitiveComponent* Other = Info.OverlapComponent.Get();
        // Components without an owner are left out, and an actor met through several components is
        // listed once.
        if (AActor* OtherOwner = Other ? Other->GetOwner() : nullptr)
        {
            OutActors.AddUnique(OtherOwner);
        }
    }
}

// --- simulation

bool UPrimitiveComponent::IsSimulatingPhysics(FName) const
{
    // Asks the scene and not BodyInstance, so a component without a body, or one welded to its
    // parent, does not count as simulating.
    const FPhysicsScene* Scene = GetBodyScene();
    return Scene && Scene->IsSimulating(BodyHandle);
}

void UPrimitiveComponent::AddImpulse(FVector Impulse, FName, bool bVelChange)
{
    if (FPhysicsScene* Scene = GetBodyScene())
    {
        Scene->AddImpulse(BodyHandle, Impulse, bVelChange);
    }
}

void UPrimitiveComponent::AddImpulseAtLocation(FVector Impulse, FVector Location, FName)
{
    FPhysicsScene* Scene = GetBodyScene();
    // Observers are told only when the scene reports that it applied the impulse.
    if (Scene && Scene->AddImpulseAtLocation(BodyHandle, Impulse, Location) && WorldObservers::GAnyObserver)
    {
        WorldObservers::NotifyImpulseAtLocation(this, Impulse, Location);
    }
}

FVector UPrimitiveComponent::GetPhysicsLinearVelocity(FName) const
{
    const FPhysicsScene* Scene = GetBodyScene();
    return Scene ? Scene->GetLinearVelocity(BodyHandle) : FVector::ZeroVector;
}

void UPrimitiveComponent::SetPhysicsLinearVelocity(FVector NewVel, bool bAddToCurrent, FName)
{
    if (FPhysicsScene* Scene = GetBodyScene())
    {
        // Adding reads the body's present velocity first: (100, 0, 0) with a NewVel of (0, 0, 50)
        // gives (100, 0, 50).
        Scene->SetLinearVelocity(BodyHandle, bAddToCurrent ? Scene->GetLinearVelocity(BodyHandle) + NewVel : NewVel);
    }
}

float UPrimitiveComponent::GetMass() const
{
    const FPhysicsScene* Scene = GetBodyScene();
    // Without a body the mass is 0, so a caller that divides by it must test for that.
    return Scene ? float(Scene->GetBodyMass(BodyHandle)) : 0.f;
}

FVector UPrimitiveComponent::GetComponentVelocity() const
{
    return IsSimulatingPhysics() ? GetPhysicsLinearVelocity() : Super::GetComponentVelocity();
}

// Takes over where the simulation has put the body. The flag stops OnUpdateTransform from writing
// the same transform back, while children and overlaps are updated as in any other move. The
// component keeps its own scale.
void UPrimitiveComponent::ApplySimulatedTransform(const FTransform& Transform)
{
    bApplyingSimulatedTransform = true;
    SetWorldTransform(FTransform(Transform.GetRotation(), Transform.GetLocation(), GetComponentScale()), false, nullptr,
                      ETeleportType::TeleportPhysics);
    bApplyingSimulatedTransform = false;
}
