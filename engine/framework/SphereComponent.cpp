/*
 * Changes and scales a sphere shape's radius and exposes it to reflection. The stored radius stays
 * unscaled; the scale is applied on request, so a later scale change needs no update here.
 */
#include "framework/SphereComponent.h"

#include <algorithm>

USphereComponent::USphereComponent(const FObjectInitializer& Initializer) : Super(Initializer) {}

void USphereComponent::SetSphereRadius(float InSphereRadius, bool)
{
    SphereRadius = InSphereRadius;
    // Comes after the store, so a reaction to the change reads the new radius.
    OnShapeChanged();
}

float USphereComponent::GetScaledSphereRadius() const
{
    const FVector Scale = GetComponentScale();
    // Radius 32 with scale (2, 1, 3) gives 32.
    return SphereRadius * float(std::min({Scale.X, Scale.Y, Scale.Z}));
}

IMPLEMENT_CLASS(USphereComponent, "/Script/Engine", nullptr, CLASS_None)
{
    Builder.Property<&USphereComponent::SphereRadius>("SphereRadius", CPF_Edit | CPF_BlueprintVisible)
        .Function<&USphereComponent::SetSphereRadius>("SetSphereRadius", FUNC_BlueprintCallable | FUNC_Public,
                                                      {"InSphereRadius", "bUpdateOverlaps"})
        .Function<&USphereComponent::GetScaledSphereRadius>(
            "GetScaledSphereRadius", FUNC_BlueprintCallable | FUNC_BlueprintPure | FUNC_Public | FUNC_Const);
}
