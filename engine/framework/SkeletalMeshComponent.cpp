/*
 * Resolves socket names against the assigned mesh, composing the stored offset with the
 * component's current world transform on each query. Because no result is cached here, swapping
 * the mesh must rerun the transform update to move attached children. The animation instance is
 * made from AnimClass at registration, or at once by SetAnimInstanceClass.
 */
#include "framework/SkeletalMeshComponent.h"

#include "framework/Actor.h"
#include "framework/AnimInstance.h"
#include "framework/SkeletalMesh.h"

USkeletalMeshComponent::USkeletalMeshComponent(const FObjectInitializer& Initializer) : Super(Initializer) {}

void USkeletalMeshComponent::OnRegister()
{
    Super::OnRegister();
    // An instance that already exists is kept, so registering again does not replace it.
    if (!AnimScriptInstance && AnimClass.Get())
    {
        SetAnimInstanceClass(AnimClass.Get());
    }
}

void USkeletalMeshComponent::SetSkeletalMesh(USkeletalMesh* NewMesh, bool)
{
    SkeletalMesh = NewMesh;
    // Children at sockets follow the new mesh's sockets.
    UpdateComponentToWorld();
}

void USkeletalMeshComponent::SetAnimInstanceClass(TSubclassOf<UAnimInstance> NewClass)
{
    AnimClass = NewClass;
    // Setting the same class again still makes a new instance; state held in the old one is not
    // carried over.
    AnimScriptInstance = AnimClass.Get() ? NewObject<UAnimInstance>(this, AnimClass.Get()) : nullptr;
}

FTransform USkeletalMeshComponent::GetSocketTransform(FName InSocketName, ERelativeTransformSpace TransformSpace) const
{
    const FMeshSocket* Socket = SkeletalMesh ? SkeletalMesh->FindSocket(InSocketName) : nullptr;
    if (!Socket)
    {
        // Reached with no mesh, a None name or a name the mesh lacks.
        return Super::GetSocketTransform(InSocketName, TransformSpace);
    }
    switch (TransformSpace)
    {
    // The offset goes on the left: with an unrotated, unscaled component at (100, 0, 0), a socket
    // at (0, 0, 50) lands at (100, 0, 50).
    case RTS_World: return Socket->RelativeTransform * GetComponentTransform();
    case RTS_Actor:
    {
        const FTransform World = Socket->RelativeTransform * GetComponentTransform();
        const AActor* Owner = GetOwner();
        return Owner ? World.GetRelativeTransform(Owner->GetActorTransform()) : World;
    }
    case RTS_Component:
    // Sockets record no bone, so both spaces give the stored offset.
    case RTS_ParentBoneSpace: return Socket->RelativeTransform;
    }
    return Socket->RelativeTransform * GetComponentTransform();
}

bool USkeletalMeshComponent::DoesSocketExist(FName InSocketName) const
{
    return SkeletalMesh && SkeletalMesh->FindSocket(InSocketName);
}

IMPLEMENT_CLASS(USkeletalMeshComponent, "/Script/Engine", nullptr, CLASS_None)
{
    Builder.Property<&USkeletalMeshComponent::SkeletalMesh>("SkeletalMesh", CPF_Edit | CPF_BlueprintVisible)
        .Property<&USkeletalMeshComponent::AnimClass>("AnimClass", CPF_Edit | CPF_BlueprintVisible)
        .Property<&USkeletalMeshComponent::AnimScriptInstance>("AnimScriptInstance",
                                                               CPF_BlueprintVisible | CPF_BlueprintReadOnly)
        .Function<&USkeletalMeshComponent::GetAnimInstance>(
            "GetAnimInstance", FUNC_BlueprintCallable | FUNC_BlueprintPure | FUNC_Public | FUNC_Const)
        .Function<&USkeletalMeshComponent::SetAnimInstanceClass>("SetAnimInstanceClass",
                                                                 FUNC_BlueprintCallable | FUNC_Public, {"NewClass"});
}
