/*
 * These helpers start from any object, find its world and read a player, the game instance, the
 * game mode or the frame time from it. They keep no state, and a missing link in the chain ends in
 * null or 0, so callers check just the final result. The player lookups build on one another, from
 * controller to pawn to character. Requests go the other way: a sound becomes a playback record,
 * and a level name goes to the game instance.
 */
#include "gameframework/GameplayStatics.h"

#include "framework/SoundBase.h"
#include "framework/World.h"
#include "gameframework/Character.h"
#include "gameframework/GameInstance.h"
#include "gameframework/GameModeBase.h"
#include "gameframework/LocalPlayer.h"
#include "gameframework/PlayerController.h"

namespace
{
UWorld* WorldOf(const UObject* WorldContextObject)
{
    // The validity test comes first, so a null or destroyed context object counts as having no
    // world.
    return IsValid(WorldContextObject) ? WorldContextObject->GetWorld() : nullptr;
}
} // namespace

APlayerController* UGameplayStatics::GetPlayerController(const UObject* WorldContextObject, int32 PlayerIndex)
{
    UWorld* World = WorldOf(WorldContextObject);
    if (!World || PlayerIndex < 0)
    {
        return nullptr;
    }
    // Player controllers in the order their players joined, which is their spawn order.
    APlayerController* Found = nullptr;
    int32 Index = 0;
    World->ForEachActor<APlayerController>(
        [&](APlayerController* PC)
        {
            // Index grows only while nothing is found. For PlayerIndex 1 the first controller
            // compares 0 and the second compares 1 and is kept; later ones are still visited but
            // change nothing.
            if (!Found && Index++ == PlayerIndex)
            {
                Found = PC;
            }
        });
    return Found;
}

APawn* UGameplayStatics::GetPlayerPawn(const UObject* WorldContextObject, int32 PlayerIndex)
{
    APlayerController* PC = GetPlayerController(WorldContextObject, PlayerIndex);
    return PC ? PC->GetPawn() : nullptr;
}

ACharacter* UGameplayStatics::GetPlayerCharacter(const UObject* WorldContextObject, int32 PlayerIndex)
{
    // The cast gives null both for a missing pawn and for a pawn of another class.
    return Cast<ACharacter>(GetPlayerPawn(WorldContextObject, PlayerIndex));
}

UGameInstance* UGameplayStatics::GetGameInstance(const UObject* WorldContextObject)
{
    UWorld* World = WorldOf(WorldContextObject);
    return World ? World->GetGameInstance() : nullptr;
}

AGameModeBase* UGameplayStatics::GetGameMode(const UObject* WorldContextObject)
{
    UWorld* World = WorldOf(WorldContextObject);
    return World ? World->GetAuthGameMode() : nullptr;
}

float UGameplayStatics::GetWorldDeltaSeconds(const UObject* WorldContextObject)
{
    UWorld* World = WorldOf(WorldContextObject);
    return World ? World->GetDeltaSeconds() : 0.f;
}

void UGameplayStatics::PlaySoundAtLocation(const UObject* WorldContextObject, USoundBase* Sound, FVector Location,
                                           FRotator Rotation, float VolumeMultiplier, float, float, USoundAttenuation*,
                                           USoundConcurrency*, const AActor*, const UInitialActiveSoundParams*)
{
    if (!IsValid(Sound))
    {
        return;
    }
    // Of the playback settings, only the transform and the volume go into the record.
    FPlaybackRecord Record;
    Record.Kind = FName("SoundAtLocation");
    Record.Asset = Sound;
    Record.Source = WorldContextObject;
    Record.Transform = FTransform(Rotation, Location);
    Record.Value = VolumeMultiplier;
    RecordPlayback(WorldContextObject, Record);
}

void UGameplayStatics::OpenLevel(const UObject* WorldContextObject, FName LevelName)
{
    if (UGameInstance* GameInstance = GetGameInstance(WorldContextObject))
    {
        GameInstance->RequestOpenLevel(LevelName);
    }
}
