#include "framework/WorldSubsystem.h"

#include "framework/World.h"

UWorld* UWorldSubsystem::GetWorld() const
{
    return Cast<UWorld>(GetOuter());
}

// Any outer, as the engine's own world subsystems: the world makes them inside itself, but the class does not
// demand it (game-instance and local-player subsystems do demand their owners).
IMPLEMENT_CLASS(UWorldSubsystem, "/Script/Engine", nullptr, CLASS_Abstract) {}
