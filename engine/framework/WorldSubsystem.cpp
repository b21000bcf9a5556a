#include "framework/WorldSubsystem.h"

#include "framework/World.h"

UWorld* UWorldSubsystem::GetWorld() const
{
    return Cast<UWorld>(GetOuter());
}

IMPLEMENT_CLASS(UWorldSubsystem, "/Script/Engine", nullptr, CLASS_Abstract)
{
    Builder.Within<UWorld>();
}
