/*
 * Exposes a camera's field of view and pawn-rotation flag to reflection; the component stores
 * these values, and nothing here applies them.
 */
#include "framework/CameraComponent.h"

UCameraComponent::UCameraComponent(const FObjectInitializer& Initializer) : Super(Initializer) {}

IMPLEMENT_CLASS(UCameraComponent, "/Script/Engine", nullptr, CLASS_None)
{
    // SetFieldOfView writes the same field as the property, with no range check.
    Builder.Property<&UCameraComponent::FieldOfView>("FieldOfView", CPF_Edit | CPF_BlueprintVisible)
        .Property<&UCameraComponent::bUsePawnControlRotation>("bUsePawnControlRotation",
                                                              CPF_Edit | CPF_BlueprintVisible)
        .Function<&UCameraComponent::SetFieldOfView>("SetFieldOfView", FUNC_BlueprintCallable | FUNC_Public,
                                                     {"InFieldOfView"});
}
