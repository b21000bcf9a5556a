/*
 * Ties a local player's subsystems to its stay in the game instance: PlayerAdded creates them for
 * this player and PlayerRemoved shuts them down, while the outer leads back to the game instance.
 */
#include "gameframework/LocalPlayer.h"

#include "gameframework/GameInstance.h"
#include "gameframework/LocalPlayerSubsystem.h"
#include "gameframework/PlayerController.h"

UGameInstance* ULocalPlayer::GetGameInstance() const
{
    return Cast<UGameInstance>(GetOuter());
}

void ULocalPlayer::PlayerAdded()
{
    Subsystems.Initialize(this, ULocalPlayerSubsystem::StaticClass());
}

void ULocalPlayer::PlayerRemoved()
{
    Subsystems.Deinitialize();
}

IMPLEMENT_CLASS(ULocalPlayer, "/Script/Engine", "Engine", CLASS_Transient)
{
    Builder.Within<UGameInstance>().Property<&ULocalPlayer::PlayerController>("PlayerController", CPF_Transient);
}
