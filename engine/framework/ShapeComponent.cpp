#include "framework/ShapeComponent.h"

UShapeComponent::UShapeComponent(const FObjectInitializer& Initializer) : Super(Initializer)
{
    // Shapes are mostly triggers: they overlap what moves unless a profile of their own says otherwise.
    SetCollisionProfileName(FName("OverlapAllDynamic"));
}

IMPLEMENT_CLASS(UShapeComponent, "/Script/Engine", nullptr, CLASS_Abstract) {}
