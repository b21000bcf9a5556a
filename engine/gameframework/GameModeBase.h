#pragma once

#include "framework/Actor.h"

class AController;
class APawn;
class APlayerController;
class ULocalPlayer;

// The rules of the level's game: which pawn and controller a player gets. When the game instance opens a map it
// spawns the game mode after the map's actors, logs every local player in (a player controller each, then the
// default pawn spawned at a player start and possessed, which runs the pawn's input set-up), and then starts
// play: every actor of the world begins play.
class AGameModeBase : public AActor
{
    DECLARE_CLASS(AGameModeBase, AActor)
  public:
    explicit AGameModeBase(const FObjectInitializer& Initializer);

    // The pawn spawned for each player; none: players get no pawn.
    TSubclassOf<APawn> DefaultPawnClass;
    TSubclassOf<APlayerController> PlayerControllerClass;

    // Spawns the controller of a local player; null when the class cannot be spawned.
    virtual APlayerController* Login(ULocalPlayer* NewPlayer);
    // After the login: restarts the player (gives it its pawn).
    virtual void PostLogin(APlayerController* NewPlayer);
    // Spawns the default pawn at the player start (or the origin) and has the controller possess it.
    virtual void RestartPlayer(AController* NewPlayer);
    // The first player start of the world (one tagged IncomingName when given and there is one); null when none.
    virtual AActor* FindPlayerStart(AController* Player, const FString& IncomingName = FString());
    // At the start's location with the start's yaw only; the origin without a start.
    virtual APawn* SpawnDefaultPawnFor(AController* NewPlayer, AActor* StartSpot);
    virtual UClass* GetDefaultPawnClassForController(AController* InController);
    // Begins play in the world.
    virtual void StartPlay();
};
