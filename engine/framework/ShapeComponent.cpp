#include "framework/ShapeComponent.h"

UShapeComponent::UShapeComponent(const FObjectInitializer& Initializer) : Super(Initializer) {}

IMPLEMENT_CLASS(UShapeComponent, "/Script/Engine", nullptr, CLASS_Abstract) {}
