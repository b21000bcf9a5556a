/*
 * Holds a capsule's radius and half height and gives them at component scale. The setters share
 * one path that clamps the pair and then announces the shape change; a setter for one dimension
 * passes on the current value of the other.
 */
#include "framework/CapsuleComponent.h"

#include <algorithm>

UCapsuleComponent::UCapsuleComponent(const FObjectInitializer& Initializer) : Super(Initializer) {}

void UCapsuleComponent::InitCapsuleSize(float InRadius, float InHalfHeight)
{
    // The radius is clamped first because the half height is then raised to it: (50, 20) gives 50
    // and 50, (-5, 10) gives 0 and 10.
    CapsuleRadius = std::max(0.f, InRadius);
    CapsuleHalfHeight = std::max(CapsuleRadius, InHalfHeight);
}

void UCapsuleComponent::SetCapsuleSize(float InRadius, float InHalfHeight, bool)
{
    InitCapsuleSize(InRadius, InHalfHeight);
    OnShapeChanged();
}

void UCapsuleComponent::SetCapsuleRadius(float InRadius, bool bUpdateOverlaps)
{
    // A large radius lifts the half height for good: from 22/44, radius 60 gives 60/60, and going
    // back to 22 gives 22/60.
    SetCapsuleSize(InRadius, CapsuleHalfHeight, bUpdateOverlaps);
}

void UCapsuleComponent::SetCapsuleHalfHeight(float InHalfHeight, bool bUpdateOverlaps)
{
    // The radius wins over a smaller half height: 22/44 asked for 10 ends at 22/22.
    SetCapsuleSize(CapsuleRadius, InHalfHeight, bUpdateOverlaps);
}

float UCapsuleComponent::GetScaledCapsuleRadius() const
{
    const FVector Scale = GetComponentScale();
    // The cross-section must stay round, so one factor serves both axes: radius 22 at X 2 and Y 1
    // stays 22.
    return CapsuleRadius * float(std::min(Scale.X, Scale.Y));
}

float UCapsuleComponent::GetScaledCapsuleHalfHeight() const
{
    return CapsuleHalfHeight * float(GetComponentScale().Z);
}

IMPLEMENT_CLASS(UCapsuleComponent, "/Script/Engine", nullptr, CLASS_None)
{
    const EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure | FUNC_Public | FUNC_Const;
    Builder.Property<&UCapsuleComponent::CapsuleHalfHeight>("CapsuleHalfHeight", CPF_Edit | CPF_BlueprintVisible)
        .Property<&UCapsuleComponent::CapsuleRadius>("CapsuleRadius", CPF_Edit | CPF_BlueprintVisible)
        .Function<&UCapsuleComponent::SetCapsuleSize>("SetCapsuleSize", FUNC_BlueprintCallable | FUNC_Public,
                                                      {"InRadius", "InHalfHeight", "bUpdateOverlaps"})
        .Function<&UCapsuleComponent::GetScaledCapsuleRadius>("GetScaledCapsuleRadius", Pure)
        .Function<&UCapsuleComponent::GetScaledCapsuleHalfHeight>("GetScaledCapsuleHalfHeight", Pure)
        .Function<&UCapsuleComponent::GetUnscaledCapsuleRadius>("GetUnscaledCapsuleRadius", Pure)
        .Function<&UCapsuleComponent::GetUnscaledCapsuleHalfHeight>("GetUnscaledCapsuleHalfHeight", Pure);
}
