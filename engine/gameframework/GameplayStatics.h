#pragma once

#include "core/Math.h"
#include "core/Name.h"
#include "object/Containers.h"

class ACharacter;
class AActor;
class AGameModeBase;
class APawn;
class APlayerController;
class UGameInstance;
class UObject;
class USoundBase;
class USoundAttenuation;
class USoundConcurrency;
class UInitialActiveSoundParams;

// Helpers that reach the game's framework from any object in a world (its world-context object). Each returns
// none when the object has no world or the world lacks what is asked for.
class UGameplayStatics
{
  public:
    // The controller of the local player at PlayerIndex (0: the first player).
    static APlayerController* GetPlayerController(const UObject* WorldContextObject, int32 PlayerIndex);
    static APawn* GetPlayerPawn(const UObject* WorldContextObject, int32 PlayerIndex);
    // The player's pawn when it is a character.
    static ACharacter* GetPlayerCharacter(const UObject* WorldContextObject, int32 PlayerIndex);
    static UGameInstance* GetGameInstance(const UObject* WorldContextObject);
    static AGameModeBase* GetGameMode(const UObject* WorldContextObject);
    // The world's frame time, seconds; 0 without a world.
    static float GetWorldDeltaSeconds(const UObject* WorldContextObject);

    // Plays Sound once at Location (nothing is heard: the game instance's playback backend records it, with the
    // volume as its value). Nothing for an empty or destroyed sound or without a world.
    static void PlaySoundAtLocation(const UObject* WorldContextObject, USoundBase* Sound, FVector Location,
                                    FRotator Rotation = FRotator(), float VolumeMultiplier = 1.f,
                                    float PitchMultiplier = 1.f, float StartTime = 0.f,
                                    USoundAttenuation* AttenuationSettings = nullptr,
                                    USoundConcurrency* ConcurrencySettings = nullptr,
                                    const AActor* OwningActor = nullptr,
                                    const UInitialActiveSoundParams* InitialParams = nullptr);

    // Opens another map in the same game instance once the current frame has ended.
    static void OpenLevel(const UObject* WorldContextObject, FName LevelName);
};
