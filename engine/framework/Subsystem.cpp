/*
 * Supplies empty start and end hooks, so subclasses override what they need.
 */
#include "framework/Subsystem.h"

void USubsystem::Initialize(FSubsystemCollection&) {}

void USubsystem::Deinitialize() {}

IMPLEMENT_CLASS(USubsystem, "/Script/Engine", nullptr, CLASS_Abstract) {}
