/*
 * Runs the game instance from setup to shutdown: input settings and subsystems are made first,
 * local players come and go, and shutdown removes the players before the subsystems. Shutdown also
 * clears the initialized flag, so Init can run again.
 */
#include "framework/GameInstance.h"

#include "framework/GameInstanceSubsystem.h"
#include "framework/InputSettings.h"
#include "framework/LocalPlayer.h"

UGameInstance::UGameInstance(const FObjectInitializer& Initializer) : Super(Initializer) {}

void UGameInstance::Init()
{
    if (bInitialized)
    {
        return;
    }
    // Set before the subsystems are made, so a nested Init call returns at once.
    bInitialized = true;
    // Shutdown leaves the settings in place, so a second Init reuses them.
    if (!InputSettings)
    {
        InputSettings = NewObject<UInputSettings>(this, UInputSettings::StaticClass(), FName("InputSettings"));
    }
    Subsystems.Initialize(this, UGameInstanceSubsystem::StaticClass());
}

void UGameInstance::Shutdown()
{
    // Each call takes its entry off the list, even a null one, so the loop ends.
    while (!LocalPlayers.IsEmpty())
    {
        RemoveLocalPlayer(LocalPlayers.Last());
    }
    Subsystems.Deinitialize();
    bInitialized = false;
}

ULocalPlayer* UGameInstance::CreateLocalPlayer()
{
    ULocalPlayer* Player = NewObject<ULocalPlayer>(this);
    if (!Player)
    {
        return nullptr;
    }
    // Listed before PlayerAdded, so code run from there can already find the player.
    LocalPlayers.Add(Player);
    Player->PlayerAdded();
    return Player;
}

void UGameInstance::RemoveLocalPlayer(ULocalPlayer* Player)
{
    const int32 Index = LocalPlayers.Find(Player);
    if (Index < 0)
    {
        return;
    }
    // Off the list before PlayerRemoved runs, and marked as garbage only afterwards; removing the
    // same player again finds nothing and returns above.
    LocalPlayers.RemoveAt(Index);
    if (Player)
    {
        Player->PlayerRemoved();
        Player->MarkAsGarbage();
    }
}

ULocalPlayer* UGameInstance::GetLocalPlayerByIndex(int32 Index) const
{
    return LocalPlayers.IsValidIndex(Index) ? LocalPlayers[Index] : nullptr;
}

IMPLEMENT_CLASS(UGameInstance, "/Script/Engine", "Engine", CLASS_Transient)
{
    Builder.Property<&UGameInstance::LocalPlayers>("LocalPlayers", CPF_None)
        .Property<&UGameInstance::InputSettings>("InputSettings", CPF_None);
}
