/*
 * Sets up the input component without a tick of its own and looks up the stored value of a bound
 * axis.
 */
#include "framework/InputComponent.h"

UInputComponent::UInputComponent(const FObjectInitializer& Initializer) : Super(Initializer)
{
    PrimaryComponentTick.bCanEverTick = false;
}

float UInputComponent::GetAxisValue(FName AxisName) const
{
    // When several bindings share the axis name, the earliest one bound answers.
    for (const FInputAxisBinding& Binding : AxisBindings)
    {
        if (Binding.AxisName == AxisName)
        {
            return Binding.AxisValue;
        }
    }
    return 0.f;
}

IMPLEMENT_CLASS(UInputComponent, "/Script/Engine", nullptr, CLASS_None) {}
