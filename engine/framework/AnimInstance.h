#pragma once

#include "object/Object.h"

class AActor;
class USkeletalMeshComponent;

// The animation state of one skeletal mesh component (its outer).
class UAnimInstance : public UObject
{
    DECLARE_CLASS(UAnimInstance, UObject)
  public:
    USkeletalMeshComponent* GetOwningComponent() const;
    AActor* GetOwningActor() const;
};
