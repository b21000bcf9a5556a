#pragma once

#include "framework/PrimitiveComponent.h"
#include "object/SubclassOf.h"

class UAnimInstance;
class USkeletalMesh;

// A primitive showing a skeletal mesh; its sockets are the mesh's.
class USkeletalMeshComponent : public UPrimitiveComponent
{
    DECLARE_CLASS(USkeletalMeshComponent, UPrimitiveComponent)
  public:
    // The initializer defaults to the one NewObject is running, so derived classes need no constructor.
    explicit USkeletalMeshComponent(const FObjectInitializer& Initializer = *FObjectInitializer::Get());

    USkeletalMesh* SkeletalMesh = nullptr;
    // The class of the animation instance made for this component when it is registered.
    TSubclassOf<UAnimInstance> AnimClass;
    UAnimInstance* AnimScriptInstance = nullptr;

    virtual void SetSkeletalMesh(USkeletalMesh* NewMesh, bool bReinitPose = true);
    USkeletalMesh* GetSkeletalMeshAsset() const { return SkeletalMesh; }

    // Makes a new animation instance of the class (none for null).
    void SetAnimInstanceClass(TSubclassOf<UAnimInstance> NewClass);
    // Null when none is set.
    UAnimInstance* GetAnimInstance() const { return AnimScriptInstance; }

    // The mesh's socket, relative to this component; a name the mesh lacks gives the component's own transform.
    FTransform GetSocketTransform(FName InSocketName,
                                  ERelativeTransformSpace TransformSpace = RTS_World) const override;
    bool DoesSocketExist(FName InSocketName) const override;

  protected:
    void OnRegister() override;
};
