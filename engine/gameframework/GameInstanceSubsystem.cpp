/*
 * Finds a subsystem's game instance through its outer, which the class registration declares to be
 * a UGameInstance.
 */
#include "gameframework/GameInstanceSubsystem.h"

#include "gameframework/GameInstance.h"

UGameInstance* UGameInstanceSubsystem::GetGameInstance() const
{
    return Cast<UGameInstance>(GetOuter());
}

IMPLEMENT_CLASS(UGameInstanceSubsystem, "/Script/Engine", nullptr, CLASS_Abstract)
{
    Builder.Within<UGameInstance>();
}
