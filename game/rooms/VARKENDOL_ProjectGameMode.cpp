/*
 * Sets the default pawn to the player's content class when the game mode is constructed and
 * registers the class without properties or functions.
 */
#include "rooms/VARKENDOL_ProjectGameMode.h"

#include "content/ClassFinder.h"
#include "gameframework/Pawn.h"
#include "module/VARKENDOL_Project.h"
#include "rooms/PlayerPawnClass.h"

AVARKENDOL_ProjectGameMode::AVARKENDOL_ProjectGameMode(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
    // Static, so the lookup runs once, by the first construction.
    static ConstructorHelpers::FClassFinder<APawn> PlayerPawnClassFinder(PlayerPawnContentPath);
    DefaultPawnClass = PlayerPawnClassFinder.Class;
}

IMPLEMENT_CLASS(AVARKENDOL_ProjectGameMode, VARKENDOL_PACKAGE, "Game",
                CLASS_Config | CLASS_Transient | CLASS_NotPlaceable | CLASS_MinimalAPI | CLASS_HasInstancedReference)
{
}
