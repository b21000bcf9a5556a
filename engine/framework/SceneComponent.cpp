/*
 * Keeps a tree of components in which each one stores its location, rotation and scale relative to
 * its parent's socket, and derives its world transform from them. The location and rotation
 * setters end in MoveToRelative or MoveToWorld, which refuse values that are not finite. Without a
 * sweep these write the relative values directly; with one they go through MoveComponentImpl,
 * which a subclass can override to stop short. UpdateComponentToWorld then places the whole
 * subtree before overlaps are updated. Attaching and detaching change both ends of the link
 * together and finish with the OnAttachmentChanged hook.
 */
#include "framework/SceneComponent.h"

#include "core/Log.h"
#include "core/LogOnce.h"
#include "framework/Actor.h"

DEFINE_LOG_CATEGORY_STATIC(LogSceneComponent);

namespace
{
// "No hit": the move went the whole way from Start to End.
void WriteNoHit(FHitResult* OutHit, const FVector& Start, const FVector& End)
{
    if (OutHit)
    {
        *OutHit = FHitResult(Start, End);
    }
}
// A move to or by a NaN or infinite value would spread into every transform below the component: it is refused
// and logged the first time, so that a fault repeated every frame does not flood the log.
bool RefuseNonFiniteMove(const USceneComponent& Component, const char* What, const FVector& Vector,
                         bool bRotationNonFinite, FHitResult* OutHit)
{
    if (!Vector.ContainsNaN() && !bRotationNonFinite)
    {
        return false;
    }
    // One flag serves the whole program: after the first refusal, those of other components and
    // other kinds of move are not logged either.
    static FLogOnce Once;
    if (Once.First())
    {
        UE_LOG(LogSceneComponent, Warning, "%s: %s with a NaN or infinite value refused (%s)",
               Component.GetName().c_str(), What, Vector.ToString().c_str());
    }
    // The caller gets a move of zero length at the present location, so a hit result read after a
    // refusal shows no obstacle and holds no bad values.
    const FVector Here = Component.GetComponentLocation();
    WriteNoHit(OutHit, Here, Here);
    return true;
}
} // namespace

USceneComponent::USceneComponent(const FObjectInitializer& Initializer) : Super(Initializer) {}

void USceneComponent::OnRegister()
{
    Super::OnRegister();
    // SetupAttachment only links components, so this is where the relative values set before
    // registration first become a world transform.
    UpdateComponentToWorld();
}

void USceneComponent::OnComponentDestroyed(bool bDestroyingHierarchy)
{
    Super::OnComponentDestroyed(bDestroyingHierarchy);
    // Children of other actors stay where they are in the world.
    while (!AttachChildren.IsEmpty())
    {
        // Detaching removes the child from this list, so the loop takes the last entry until none
        // is left. Null entries have to be popped here, or the loop would not end.
        USceneComponent* Child = AttachChildren.Last();
        if (!Child)
        {
            AttachChildren.pop_back();
            continue;
        }
        Child->DetachFromComponent(FDetachmentTransformRules::KeepWorldTransform);
    }
    // Only the link is cut. DetachFromComponent would also compute a new transform and call the
    // hook, which a component being destroyed does not need.
    RemoveFromParent();
}

// --- attachment

void USceneComponent::SetupAttachment(USceneComponent* InParent, FName InSocketName)
{
    // A link to itself or to one of its own children would close a ring, and both the walk in
    // IsAttachedTo and the recursion over the children would then run without end.
    if (!InParent || InParent == this || InParent->IsAttachedTo(this))
    {
        UE_LOG(LogSceneComponent, Warning, "%s: SetupAttachment refused (%s)", GetName().c_str(),
               InParent ? "the parent is the component or one of its children" : "no parent");
        return;
    }
    // Leaves an earlier parent first, so the component does not stay in two child lists. Unlike
    // AttachToComponent, this keeps the relative values as they are, computes no transform and
    // calls no hook.
    RemoveFromParent();
    AttachParent = InParent;
    AttachSocketName = InSocketName;
    InParent->AttachChildren.Add(this);
}

bool USceneComponent::IsAttachedTo(const USceneComponent* Other) const
{
    // The walk starts at the parent, so a component does not count as attached to itself. Callers
    // that must rule this out test for it separately.
    for (const USceneComponent* Parent = AttachParent; Parent; Parent = Parent->AttachParent)
    {
        if (Parent == Other)
        {
            return true;
        }
    }
    return false;
}

bool USceneComponent::AttachToComponent(USceneComponent* Parent, const FAttachmentTransformRules& AttachmentRules,
                                        FName InSocketName)
{
    if (!Parent || Parent == this || Parent->IsAttachedTo(this))
    {
        UE_LOG(LogSceneComponent, Warning, "%s: cannot attach to %s", GetName().c_str(),
               Parent ? (Parent == this ? "itself" : "one of its own children") : "nothing");
        return false;
    }
    if (IsBeingDestroyed() || Parent->IsBeingDestroyed())
    {
        UE_LOG(LogSceneComponent, Warning, "%s: cannot attach to %s: being destroyed", GetName().c_str(),
               Parent->GetName().c_str());
        return false;
    }
    // An unknown socket is only warned about. The name is still stored, and the parent's
    // GetSocketTransform decides what it yields.
    if (!InSocketName.IsNone() && !Parent->DoesSocketExist(InSocketName))
    {
        UE_LOG(LogSceneComponent, Warning, "%s: %s has no socket %s; attached to the component itself",
               GetName().c_str(), Parent->GetName().c_str(), InSocketName.c_str());
    }

    // Copied before the link changes: the KeepWorld rules below need the placement the component
    // had under its old parent.
    const FTransform World = ComponentToWorld;
    // This also clears the socket name, so it has to come before the new parent and socket are
    // stored.
    RemoveFromParent();
    AttachParent = Parent;
    AttachSocketName = InSocketName;
    Parent->AttachChildren.Add(this);

    // Reads the new parent and socket through the members, so it must follow their assignment.
    // Each of the three rules below then decides on its part of the transform alone.
    const FTransform ParentWorld = GetParentSocketWorldTransform();
    switch (AttachmentRules.LocationRule)
    {
    case EAttachmentRule::KeepRelative: break;
    case EAttachmentRule::KeepWorld:
        // With an unrotated, unscaled parent at (100, 0, 0), a component at (130, 0, 0) gets the
        // relative location (30, 0, 0) and does not move in the world.
        RelativeLocation = ParentWorld.InverseTransformPosition(World.GetLocation());
        break;
    case EAttachmentRule::SnapToTarget: RelativeLocation = FVector::ZeroVector; break;
    }
    switch (AttachmentRules.RotationRule)
    {
    case EAttachmentRule::KeepRelative: break;
    case EAttachmentRule::KeepWorld:
        RelativeRotation = ParentWorld.InverseTransformRotation(World.GetRotation()).Rotator();
        break;
    case EAttachmentRule::SnapToTarget: RelativeRotation = FRotator::ZeroRotator; break;
    }
    switch (AttachmentRules.ScaleRule)
    {
    case EAttachmentRule::KeepRelative: break;
    case EAttachmentRule::KeepWorld:
        // A world scale of 2 under a parent scaled by 4 gives a relative scale of 0.5. The safe
        // reciprocal avoids a division by zero when the parent is scaled to 0 on an axis.
        RelativeScale3D = World.GetScale3D() * FTransform::GetSafeScaleReciprocal(ParentWorld.GetScale3D());
        break;
    case EAttachmentRule::SnapToTarget: RelativeScale3D = FVector::OneVector; break;
    }
    UpdateComponentToWorld(ETeleportType::TeleportPhysics);
    // Called last, so an override finds the link and the world transform already in their new
    // state.
    OnAttachmentChanged(&AttachmentRules);
    return true;
}

// Each part that keeps the world takes the old world value. A part that keeps the relative value
// is read as a world value from now on: a child at (30, 0, 0) below a parent at (100, 0, 0) jumps
// from 130 to 30 on X.
void USceneComponent::DetachFromComponent(const FDetachmentTransformRules& DetachmentRules)
{
    if (!AttachParent)
    {
        return;
    }
    const FTransform World = ComponentToWorld;
    RemoveFromParent();
    if (DetachmentRules.LocationRule == EDetachmentRule::KeepWorld)
    {
        RelativeLocation = World.GetLocation();
    }
    if (DetachmentRules.RotationRule == EDetachmentRule::KeepWorld)
    {
        RelativeRotation = World.Rotator();
    }
    if (DetachmentRules.ScaleRule == EDetachmentRule::KeepWorld)
    {
        RelativeScale3D = World.GetScale3D();
    }
    UpdateComponentToWorld(ETeleportType::TeleportPhysics);
    OnAttachmentChanged(nullptr);
}

// Cuts the link on both sides and can be called without a parent. The transforms are left alone,
// so a caller that keeps the component in use has to update them.
void USceneComponent::RemoveFromParent()
{
    if (AttachParent)
    {
        AttachParent->AttachChildren.Remove(this);
    }
    AttachParent = nullptr;
    AttachSocketName = NAME_None;
}

void USceneComponent::OnAttachmentChanged(const FAttachmentTransformRules*) {}

// --- sockets

FTransform USceneComponent::GetSocketTransform(FName, ERelativeTransformSpace TransformSpace) const
{
    // A plain scene component has no sockets, so the name is ignored and the component's own
    // transform stands in, expressed in the space asked for. In component space that is the
    // identity.
    switch (TransformSpace)
    {
    case RTS_World: return ComponentToWorld;
    case RTS_Actor:
    {
        const AActor* Owner = GetOwner();
        return Owner ? ComponentToWorld.GetRelativeTransform(Owner->GetActorTransform()) : ComponentToWorld;
    }
    case RTS_Component: return FTransform::Identity;
    case RTS_ParentBoneSpace: return GetRelativeTransform();
    }
    return ComponentToWorld;
}

bool USceneComponent::DoesSocketExist(FName) const
{
    // With this default, attaching to a plain component by a socket name logs the warning in
    // AttachToComponent. Kinds with sockets have to override it together with GetSocketTransform.
    return false;
}

FVector USceneComponent::GetSocketLocation(FName InSocketName) const
{
    return GetSocketTransform(InSocketName, RTS_World).GetLocation();
}

FRotator USceneComponent::GetSocketRotation(FName InSocketName) const
{
    return GetSocketTransform(InSocketName, RTS_World).Rotator();
}

// --- transforms

FTransform USceneComponent::GetRelativeTransform() const
{
    return FTransform(RelativeRotation, RelativeLocation, RelativeScale3D);
}

FTransform USceneComponent::GetParentSocketWorldTransform() const
{
    // The identity for a component without a parent makes its relative values count as world
    // values, so callers need no separate case.
    return AttachParent ? AttachParent->GetSocketTransform(AttachSocketName, RTS_World) : FTransform::Identity;
}

void USceneComponent::UpdateComponentToWorld(ETeleportType Teleport)
{
    // Two passes: the whole subtree gets its new transforms first, and only then are overlaps
    // compared. Done in one pass, a handler could see a parent already moved and its children
    // still in the old place.
    PropagateTransformUpdate(Teleport);
    UpdateOverlaps();
}

void USceneComponent::PropagateTransformUpdate(ETeleportType Teleport)
{
    // The relative transform is applied first and the parent's after it. A relative location of
    // (10, 0, 0) below an unrotated parent at (100, 0, 0) with scale 2 lands at (120, 0, 0).
    ComponentToWorld = GetRelativeTransform() * GetParentSocketWorldTransform();
    OnUpdateTransform(Teleport);
    // By index: a child's hook may attach or detach components.
    for (int32 Index = 0; Index < AttachChildren.Num(); ++Index)
    {
        if (USceneComponent* Child = AttachChildren[size_t(Index)])
        {
            // Goes down only after this component is placed, because the child reads its parent's
            // new world transform.
            Child->PropagateTransformUpdate(Teleport);
        }
    }
}

void USceneComponent::UpdateOverlaps()
{
    // A plain scene component has no overlaps of its own and only passes the call on. The index is
    // compared with the list on each step, since handlers below may change it.
    for (int32 Index = 0; Index < AttachChildren.Num(); ++Index)
    {
        if (USceneComponent* Child = AttachChildren[size_t(Index)])
        {
            Child->UpdateOverlaps();
        }
    }
}

bool USceneComponent::MoveComponent(const FVector& Delta, const FQuat& NewRotation, bool bSweep, FHitResult* OutHit,
                                    ETeleportType Teleport)
{
    // Delta is an offset in world space, while NewRotation is the complete new world rotation and
    // not a change to the old one. The test comes before the call, so an override does not receive
    // bad values from here.
    if (RefuseNonFiniteMove(*this, "MoveComponent", Delta, NewRotation.ContainsNaN(), OutHit))
    {
        return false;
    }
    return MoveComponentImpl(Delta, NewRotation, bSweep, OutHit, Teleport);
}

bool USceneComponent::MoveComponent(const FVector& Delta, const FRotator& NewRotation, bool bSweep, FHitResult* OutHit,
                                    ETeleportType Teleport)
{
    if (RefuseNonFiniteMove(*this, "MoveComponent", Delta, NewRotation.ContainsNaN(), OutHit))
    {
        return false;
    }
    return MoveComponentImpl(Delta, NewRotation.Quaternion(), bSweep, OutHit, Teleport);
}

void USceneComponent::OnUpdateTransform(ETeleportType) {}

// The base moves without collision, so the sweep argument has no name and no effect. It is the
// final placement for an override too, which calls it with the distance it found to be free.
bool USceneComponent::MoveComponentImpl(const FVector& Delta, const FQuat& NewRotation, bool, FHitResult* OutHit,
                                        ETeleportType Teleport)
{
    // Tested again, since swept moves from MoveToRelative and MoveToWorld arrive here with a Delta
    // they have computed themselves.
    if (RefuseNonFiniteMove(*this, "a move", Delta, NewRotation.ContainsNaN(), OutHit))
    {
        return false;
    }
    const FVector Start = GetComponentLocation();
    const FVector End = Start + Delta;
    WriteNoHit(OutHit, Start, End);
    const FTransform ParentWorld = GetParentSocketWorldTransform();
    // The target is a world location and is stored in the parent's space. From (120, 0, 0) with a
    // Delta of (10, 0, 0), below an unrotated parent at (100, 0, 0) with scale 2, the relative
    // location becomes (15, 0, 0).
    RelativeLocation = ParentWorld.InverseTransformPosition(End);
    RelativeRotation = ParentWorld.InverseTransformRotation(NewRotation).Rotator();
    UpdateComponentToWorld(Teleport);
    return true;
}

bool USceneComponent::MoveToRelative(const FVector& NewLocation, const FRotator& NewRotation, bool bSweep,
                                     FHitResult* OutHit, ETeleportType Teleport)
{
    if (RefuseNonFiniteMove(*this, "a relative move", NewLocation, NewRotation.ContainsNaN(), OutHit))
    {
        return false;
    }
    if (bSweep)
    {
        // A sweep works on a world offset, so the relative target is first taken into the world
        // and the present location subtracted from it.
        const FTransform NewWorld =
            FTransform(NewRotation, NewLocation, RelativeScale3D) * GetParentSocketWorldTransform();
        return MoveComponentImpl(NewWorld.GetLocation() - GetComponentLocation(), NewWorld.GetRotation(), true, OutHit,
                                 Teleport);
    }
    const FVector Start = GetComponentLocation();
    // Without a sweep the values are stored just as given and make no detour through the world
    // transform that could round them.
    RelativeLocation = NewLocation;
    RelativeRotation = NewRotation;
    UpdateComponentToWorld(Teleport);
    WriteNoHit(OutHit, Start, GetComponentLocation());
    return true;
}

bool USceneComponent::MoveToWorld(const FVector& NewLocation, const FQuat& NewRotation, bool bSweep, FHitResult* OutHit,
                                  ETeleportType Teleport)
{
    if (RefuseNonFiniteMove(*this, "a world move", NewLocation, NewRotation.ContainsNaN(), OutHit))
    {
        return false;
    }
    if (bSweep)
    {
        return MoveComponentImpl(NewLocation - GetComponentLocation(), NewRotation, true, OutHit, Teleport);
    }
    if (!AttachParent)
    {
        // Without a parent the relative values are the world values, exactly.
        return MoveToRelative(NewLocation, NewRotation.Rotator(), false, OutHit, Teleport);
    }
    const FTransform ParentWorld = GetParentSocketWorldTransform();
    return MoveToRelative(ParentWorld.InverseTransformPosition(NewLocation),
                          ParentWorld.InverseTransformRotation(NewRotation).Rotator(), false, OutHit, Teleport);
}

void USceneComponent::SetRelativeLocation(const FVector& NewLocation, bool bSweep, FHitResult* OutSweepHitResult,
                                          ETeleportType Teleport)
{
    MoveToRelative(NewLocation, RelativeRotation, bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetRelativeRotation(const FRotator& NewRotation, bool bSweep, FHitResult* OutSweepHitResult,
                                          ETeleportType Teleport)
{
    MoveToRelative(RelativeLocation, NewRotation, bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetRelativeLocationAndRotation(const FVector& NewLocation, const FRotator& NewRotation,
                                                     bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    MoveToRelative(NewLocation, NewRotation, bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetRelativeTransform(const FTransform& NewTransform, bool bSweep, FHitResult* OutSweepHitResult,
                                           ETeleportType Teleport)
{
    // Set before the move, so the one update at its end applies all three parts. A blocked sweep
    // shortens the move but not the change of scale.
    RelativeScale3D = NewTransform.GetScale3D();
    MoveToRelative(NewTransform.GetLocation(), NewTransform.Rotator(), bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetRelativeScale3D(const FVector& NewScale3D)
{
    RelativeScale3D = NewScale3D;
    // A change of scale is not swept: it takes effect at once for the component and everything
    // below it.
    UpdateComponentToWorld();
}

void USceneComponent::AddRelativeLocation(const FVector& DeltaLocation, bool bSweep, FHitResult* OutSweepHitResult,
                                          ETeleportType Teleport)
{
    // The offset is along the parent's axes: below a parent turned 90 degrees in yaw, (10, 0, 0)
    // moves the component along the world's Y axis. AddWorldOffset uses the world's axes instead.
    MoveToRelative(RelativeLocation + DeltaLocation, RelativeRotation, bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetWorldLocation(const FVector& NewLocation, bool bSweep, FHitResult* OutSweepHitResult,
                                       ETeleportType Teleport)
{
    MoveToWorld(NewLocation, GetComponentQuat(), bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetWorldRotation(const FRotator& NewRotation, bool bSweep, FHitResult* OutSweepHitResult,
                                       ETeleportType Teleport)
{
    // Without a parent the rotator is stored as given. By way of a quaternion a yaw of 270 would
    // come back as -90, the same direction but a different value to read.
    if (!AttachParent && !bSweep)
    {
        MoveToRelative(RelativeLocation, NewRotation, false, OutSweepHitResult, Teleport);
        return;
    }
    MoveToWorld(GetComponentLocation(), NewRotation.Quaternion(), bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetWorldRotation(const FQuat& NewRotation, bool bSweep, FHitResult* OutSweepHitResult,
                                       ETeleportType Teleport)
{
    MoveToWorld(GetComponentLocation(), NewRotation, bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetWorldLocationAndRotation(const FVector& NewLocation, const FRotator& NewRotation, bool bSweep,
                                                  FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    // The same shortcut as in SetWorldRotation, so the caller's angles are kept as they are.
    if (!AttachParent && !bSweep)
    {
        MoveToRelative(NewLocation, NewRotation, false, OutSweepHitResult, Teleport);
        return;
    }
    MoveToWorld(NewLocation, NewRotation.Quaternion(), bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetWorldTransform(const FTransform& NewTransform, bool bSweep, FHitResult* OutSweepHitResult,
                                        ETeleportType Teleport)
{
    const FVector ParentScale = GetParentSocketWorldTransform().GetScale3D();
    // The scale is stored relative to the parent: a world scale of 3 below a parent scaled by 2
    // becomes 1.5. It is set before the move, whose update then applies it as well.
    RelativeScale3D = NewTransform.GetScale3D() * FTransform::GetSafeScaleReciprocal(ParentScale);
    MoveToWorld(NewTransform.GetLocation(), NewTransform.GetRotation(), bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetWorldScale3D(const FVector& NewScale)
{
    const FVector ParentScale = GetParentSocketWorldTransform().GetScale3D();
    SetRelativeScale3D(NewScale * FTransform::GetSafeScaleReciprocal(ParentScale));
}

void USceneComponent::AddWorldOffset(const FVector& DeltaLocation, bool bSweep, FHitResult* OutSweepHitResult,
                                     ETeleportType Teleport)
{
    MoveToWorld(GetComponentLocation() + DeltaLocation, GetComponentQuat(), bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::AddWorldRotation(const FRotator& DeltaRotation, bool bSweep, FHitResult* OutSweepHitResult,
                                       ETeleportType Teleport)
{
    // The added rotation stands on the left of the product, so it is applied after the present one
    // and turns about the world's axes, not the component's own.
    MoveToWorld(GetComponentLocation(), DeltaRotation.Quaternion() * GetComponentQuat(), bSweep, OutSweepHitResult,
                Teleport);
}

// --- visibility

void USceneComponent::SetVisibility(bool bNewVisibility, bool bPropagateToChildren)
{
    bVisible = bNewVisibility;
    // Without propagation the children keep their own flags. With it the value overwrites theirs
    // through the whole subtree, so a child's earlier setting is lost and does not return when the
    // parent is shown again.
    if (bPropagateToChildren)
    {
        for (USceneComponent* Child : AttachChildren)
        {
            if (Child)
            {
                Child->SetVisibility(bNewVisibility, true);
            }
        }
    }
}

void USceneComponent::SetHiddenInGame(bool bNewHidden, bool bPropagateToChildren)
{
    // Kept apart from bVisible: changing one leaves the other as it is.
    bHiddenInGame = bNewHidden;
    if (bPropagateToChildren)
    {
        for (USceneComponent* Child : AttachChildren)
        {
            if (Child)
            {
                Child->SetHiddenInGame(bNewHidden, true);
            }
        }
    }
}

IMPLEMENT_CLASS(USceneComponent, "/Script/Engine", nullptr, CLASS_None)
{
    // The strings are the names under which the members are registered, so renaming a C++ member
    // leaves them as they are, and changing a string breaks whatever looks it up. AttachParent and
    // AttachChildren are exposed read-only, since the two ends of a link must change together
    // through the attach methods.
    Builder.Property<&USceneComponent::RelativeLocation>("RelativeLocation", CPF_Edit | CPF_BlueprintVisible)
        .Property<&USceneComponent::RelativeRotation>("RelativeRotation", CPF_Edit | CPF_BlueprintVisible)
        .Property<&USceneComponent::RelativeScale3D>("RelativeScale3D", CPF_Edit | CPF_BlueprintVisible)
        .Property<&USceneComponent::bVisible>("bVisible", CPF_Edit | CPF_BlueprintVisible)
        .Property<&USceneComponent::bHiddenInGame>("bHiddenInGame", CPF_Edit | CPF_BlueprintVisible)
        .Property<&USceneComponent::AttachParent>("AttachParent", CPF_BlueprintVisible | CPF_BlueprintReadOnly)
        .Property<&USceneComponent::AttachChildren>("AttachChildren", CPF_BlueprintVisible | CPF_BlueprintReadOnly)
        .Function<&USceneComponent::GetComponentLocation>(
            "K2_GetComponentLocation", FUNC_BlueprintCallable | FUNC_BlueprintPure | FUNC_Public | FUNC_Const)
        .Function<&USceneComponent::GetComponentRotation>(
            "K2_GetComponentRotation", FUNC_BlueprintCallable | FUNC_BlueprintPure | FUNC_Public | FUNC_Const)
        .Function<&USceneComponent::GetForwardVector>("GetForwardVector", FUNC_BlueprintCallable | FUNC_BlueprintPure |
                                                                              FUNC_Public | FUNC_Const)
        .Function<&USceneComponent::GetRightVector>("GetRightVector", FUNC_BlueprintCallable | FUNC_BlueprintPure |
                                                                          FUNC_Public | FUNC_Const)
        .Function<&USceneComponent::GetUpVector>("GetUpVector",
                                                 FUNC_BlueprintCallable | FUNC_BlueprintPure | FUNC_Public | FUNC_Const)
        .Function<&USceneComponent::SetVisibility>("SetVisibility", FUNC_BlueprintCallable | FUNC_Public,
                                                   {"bNewVisibility", "bPropagateToChildren"})
        .Function<&USceneComponent::SetHiddenInGame>("SetHiddenInGame", FUNC_BlueprintCallable | FUNC_Public,
                                                     {"NewHidden", "bPropagateToChildren"});
}
