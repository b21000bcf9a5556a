#include "framework/AnimInstance.h"

#include "framework/Actor.h"
#include "framework/SkeletalMeshComponent.h"

USkeletalMeshComponent* UAnimInstance::GetOwningComponent() const
{
    return Cast<USkeletalMeshComponent>(GetOuter());
}

AActor* UAnimInstance::GetOwningActor() const
{
    USkeletalMeshComponent* Component = GetOwningComponent();
    return Component ? Component->GetOwner() : nullptr;
}

IMPLEMENT_CLASS(UAnimInstance, "/Script/Engine", nullptr, CLASS_None)
{
    Builder
        .Function<&UAnimInstance::GetOwningComponent>(
            "GetOwningComponent", FUNC_BlueprintCallable | FUNC_BlueprintPure | FUNC_Public | FUNC_Const)
        .Function<&UAnimInstance::GetOwningActor>("GetOwningActor", FUNC_BlueprintCallable | FUNC_BlueprintPure |
                                                                        FUNC_Public | FUNC_Const);
}
