#pragma once

#include "object/ContentClass.h"
#include "object/ObjectRegistry.h"
#include "player/VARKENDOL_ProjectCharacter.h"

// The player's Blueprint that both game modes name as their default pawn. Content registers it before any game
// mode is built; tests call this in their set-up, before they build one.
inline UClass* EnsurePlayerBlueprint()
{
    static UClass* Blueprint = []
    {
        ObjectRegistry::ProcessNewlyLoadedObjects();
        return CreateContentClass("/Game/FirstPerson/Blueprints/BP_FirstPersonCharacter",
                                  AVARKENDOL_ProjectCharacter::StaticClass());
    }();
    return Blueprint;
}
