/*
 * Brings players into a world: Login spawns a controller for a local player, and PostLogin gives
 * it a pawn through RestartPlayer. RestartPlayer picks a start spot, spawns the pawn there,
 * possesses it and levels the view. StartPlay comes after the logins, so the first pawns exist
 * before the world begins play.
 */
#include "gameframework/GameModeBase.h"

#include "framework/World.h"
#include "gameframework/LocalPlayer.h"
#include "gameframework/Pawn.h"
#include "gameframework/PlayerController.h"
#include "gameframework/PlayerStart.h"

AGameModeBase::AGameModeBase(const FObjectInitializer& Initializer) : Super(Initializer)
{
    DefaultPawnClass = APawn::StaticClass();
    PlayerControllerClass = APlayerController::StaticClass();
}

APlayerController* AGameModeBase::Login(ULocalPlayer* NewPlayer)
{
    UWorld* World = GetWorld();
    if (!World)
    {
        return nullptr;
    }
    FActorSpawnParameters Parameters;
    // A controller must appear even where something blocks the spawn point.
    Parameters.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
    UClass* ControllerClass =
        PlayerControllerClass.Get() ? PlayerControllerClass.Get() : APlayerController::StaticClass();
    // Null when the spawn fails or the class is not a player controller; the caller then skips
    // PostLogin.
    auto* PC = Cast<APlayerController>(
        World->SpawnActor(ControllerClass, static_cast<const FTransform*>(nullptr), Parameters));
    if (PC)
    {
        PC->SetPlayer(NewPlayer);
    }
    return PC;
}

void AGameModeBase::PostLogin(APlayerController* NewPlayer)
{
    if (IsValid(NewPlayer))
    {
        RestartPlayer(NewPlayer);
    }
}

void AGameModeBase::RestartPlayer(AController* NewPlayer)
{
    if (!IsValid(NewPlayer))
    {
        return;
    }
    AActor* StartSpot = FindPlayerStart(NewPlayer);
    APawn* Pawn = SpawnDefaultPawnFor(NewPlayer, StartSpot);
    // Without a new pawn the controller keeps the pawn and rotation it had.
    if (!Pawn)
    {
        return;
    }
    NewPlayer->Possess(Pawn);
    // Possess has just copied the pawn's whole rotation, so this must follow it. Only the yaw is
    // kept: a pawn at pitch 10, yaw 90 gives a view at pitch 0, yaw 90.
    FRotator StartRotation;
    StartRotation.Yaw = Pawn->GetActorRotation().Yaw;
    NewPlayer->SetControlRotation(StartRotation);
    if (auto* PC = Cast<APlayerController>(NewPlayer))
    {
        PC->UpdateRotation(0.f);
    }
}

AActor* AGameModeBase::FindPlayerStart(AController*, const FString& IncomingName)
{
    UWorld* World = GetWorld();
    if (!World)
    {
        return nullptr;
    }
    APlayerStart* First = nullptr;
    APlayerStart* Tagged = nullptr;
    const FName Tag = IncomingName.empty() ? NAME_None : FName(IncomingName);
    World->ForEachActor<APlayerStart>(
        [&](APlayerStart* Start)
        {
            // The first start visited is the fallback. With starts A (no tag), B and C (both
            // "Red"), the name "Red" gives B, while "Blue" or an empty name gives A.
            First = First ? First : Start;
            if (!Tag.IsNone() && !Tagged && Start->PlayerStartTag == Tag)
            {
                Tagged = Start;
            }
        });
    return Tagged ? Tagged : First;
}

APawn* AGameModeBase::SpawnDefaultPawnFor(AController* NewPlayer, AActor* StartSpot)
{
    UWorld* World = GetWorld();
    UClass* PawnClass = GetDefaultPawnClassForController(NewPlayer);
    if (!World || !PawnClass)
    {
        return nullptr;
    }
    // Without a start spot the pawn is spawned at the world origin, facing yaw 0.
    const FVector Location = StartSpot ? StartSpot->GetActorLocation() : FVector::ZeroVector;
    // Pitch and roll of the start are dropped, so a tilted start still gives an upright pawn.
    const FRotator Rotation(0.0, StartSpot ? StartSpot->GetActorRotation().Yaw : 0.0, 0.0);
    return Cast<APawn>(World->SpawnActor(PawnClass, &Location, &Rotation));
}

UClass* AGameModeBase::GetDefaultPawnClassForController(AController*)
{
    return DefaultPawnClass.Get();
}

void AGameModeBase::StartPlay()
{
    // A world that has already begun play is not started a second time.
    if (UWorld* World = GetWorld(); World && !World->HasBegunPlay())
    {
        World->BeginPlay();
    }
}

IMPLEMENT_CLASS(AGameModeBase, "/Script/Engine", "Game", CLASS_Config | CLASS_NotPlaceable | CLASS_Transient)
{
    Builder.Property<&AGameModeBase::DefaultPawnClass>("DefaultPawnClass", CPF_Edit | CPF_BlueprintVisible)
        .Property<&AGameModeBase::PlayerControllerClass>("PlayerControllerClass", CPF_Edit | CPF_BlueprintVisible);
}
