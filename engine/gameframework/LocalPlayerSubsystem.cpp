/*
 * Finds the owning player through the outer, which the class registration declares to be a
 * ULocalPlayer.
 */
#include "gameframework/LocalPlayerSubsystem.h"

#include "gameframework/LocalPlayer.h"

ULocalPlayer* ULocalPlayerSubsystem::GetLocalPlayer() const
{
    return Cast<ULocalPlayer>(GetOuter());
}

IMPLEMENT_CLASS(ULocalPlayerSubsystem, "/Script/Engine", nullptr, CLASS_Abstract)
{
    Builder.Within<ULocalPlayer>();
}
