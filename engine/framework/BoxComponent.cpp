/*
 * Holds a box's half size, gives it at component scale, and reports a change made through the
 * setter to the shape code.
 */
#include "framework/BoxComponent.h"

UBoxComponent::UBoxComponent(const FObjectInitializer& Initializer) : Super(Initializer) {}

void UBoxComponent::SetBoxExtent(const FVector& InBoxExtent, bool)
{
    BoxExtent = InBoxExtent;
    // Comes after the store, so a reaction that reads BoxExtent sees the new size. The overlap
    // flag plays no part.
    OnShapeChanged();
}

FVector UBoxComponent::GetScaledBoxExtent() const
{
    // Scaled axis by axis: (32, 32, 32) at scale (2, 1, 1) gives (64, 32, 32).
    return BoxExtent * GetComponentScale();
}

IMPLEMENT_CLASS(UBoxComponent, "/Script/Engine", nullptr, CLASS_None)
{
    Builder.Property<&UBoxComponent::BoxExtent>("BoxExtent", CPF_Edit | CPF_BlueprintVisible)
        .Function<&UBoxComponent::SetBoxExtent>("SetBoxExtent", FUNC_BlueprintCallable | FUNC_Public,
                                                {"InBoxExtent", "bUpdateOverlaps"})
        .Function<&UBoxComponent::GetScaledBoxExtent>(
            "GetScaledBoxExtent", FUNC_BlueprintCallable | FUNC_BlueprintPure | FUNC_Public | FUNC_Const);
}
