/*
 * Runs the game's worlds one at a time and carries the local players from each to the next.
 * OpenLevel destroys the old world, builds the new one, logs the players in through the game mode
 * and only then starts play. Tick advances the world and afterwards opens a requested map, so a
 * level change never destroys a world in the middle of its own frame.
 */
#include "gameframework/GameInstance.h"

#include "core/Log.h"
#include "framework/InputSettings.h"
#include "framework/World.h"
#include "gameframework/GameInstanceSubsystem.h"
#include "gameframework/GameModeBase.h"
#include "gameframework/LocalPlayer.h"
#include "gameframework/PlayerController.h"

DEFINE_LOG_CATEGORY_STATIC(LogGameInstance);

UGameInstance::UGameInstance(const FObjectInitializer& Initializer) : Super(Initializer) {}

void UGameInstance::Init()
{
    if (bInitialized)
    {
        return;
    }
    bInitialized = true;
    // Input settings that are already set are kept, also when Init runs again after Shutdown.
    if (!InputSettings)
    {
        InputSettings = NewObject<UInputSettings>(this, UInputSettings::StaticClass(), FName("InputSettings"));
    }
    Subsystems.Initialize(this, UGameInstanceSubsystem::StaticClass());
}

void UGameInstance::Shutdown()
{
    // The world goes first, while the players and subsystems still exist for its teardown.
    DestroyWorld(EEndPlayReason::Quit);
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
    // Taken out of the list before PlayerRemoved runs, so each pass of the loop in Shutdown
    // shortens the list.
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

void UGameInstance::AddMap(FName MapName, FMapDefinition Map)
{
    Maps[MapName] = std::move(Map);
}

UWorld* UGameInstance::OpenLevel(FName MapName)
{
    auto Found = Maps.find(MapName);
    if (Found == Maps.end())
    {
        UE_LOG(LogGameInstance, Error, "cannot open map \"%s\": no such map", MapName.c_str());
        return nullptr;
    }
    // A copy: placing actors may change the map table.
    const FMapDefinition Map = Found->second;
    Init();
    // An unknown map has already returned above, so the current world is given up only for a map
    // that exists.
    DestroyWorld(EEndPlayReason::LevelTransition);
    if (LocalPlayers.IsEmpty())
    {
        CreateLocalPlayer();
    }

    UWorld* NewWorld = NewObject<UWorld>(this, UWorld::StaticClass(), MapName);
    if (!NewWorld)
    {
        return nullptr;
    }
    // Set before any actor is placed, so GetWorld already gives the new world to code that runs
    // during placement.
    World = NewWorld;
    CurrentMapName = MapName;
    NewWorld->SetGameInstance(this);
    NewWorld->InitializeSubsystems();
    if (Map.PlaceActors)
    {
        Map.PlaceActors(*NewWorld);
    }

    // The map's own game mode wins, then DefaultGameMode, then AGameModeBase.
    UClass* GameModeClass = Map.GameMode.Get() ? Map.GameMode.Get() : DefaultGameMode.Get();
    auto* GameMode = Cast<AGameModeBase>(NewWorld->SpawnActor(
        GameModeClass ? GameModeClass : AGameModeBase::StaticClass(), static_cast<const FTransform*>(nullptr)));
    NewWorld->SetGameMode(GameMode);
    // Without a game mode nobody is logged in, but the world still begins play.
    if (!GameMode)
    {
        NewWorld->BeginPlay();
        return NewWorld;
    }
    // The count is read again on each pass, so a player added during a login is logged in too.
    for (int32 Index = 0; Index < LocalPlayers.Num(); ++Index)
    {
        ULocalPlayer* Player = LocalPlayers[size_t(Index)];
        if (!Player)
        {
            continue;
        }
        Player->PlayerController = GameMode->Login(Player);
        if (Player->PlayerController)
        {
            GameMode->PostLogin(Player->PlayerController);
        }
    }
    GameMode->StartPlay();
    return NewWorld;
}

void UGameInstance::Tick(float DeltaSeconds)
{
    if (World)
    {
        World->Tick(DeltaSeconds);
    }
    if (!PendingMapName.IsNone())
    {
        // The request is cleared before opening, so one made while the map opens is kept for the
        // next Tick. Of several requests in one frame, the last wins.
        const FName MapName = PendingMapName;
        PendingMapName = NAME_None;
        OpenLevel(MapName);
    }
}

void UGameInstance::DestroyWorld(EEndPlayReason::Type Reason)
{
    UWorld* Old = World;
    if (!Old)
    {
        return;
    }
    // Cleared before the teardown, so a nested call returns early and GetWorld gives null
    // meanwhile.
    World = nullptr;
    Old->TearDown(Reason);
    Old->MarkAsGarbage();
    // The players outlive the world, so their pointers to its controllers are dropped before the
    // collection.
    for (ULocalPlayer* Player : LocalPlayers)
    {
        if (Player)
        {
            Player->PlayerController = nullptr;
        }
    }
    CollectGarbage();
}

IMPLEMENT_CLASS(UGameInstance, "/Script/Engine", "Engine", CLASS_Transient)
{
    Builder.Property<&UGameInstance::DefaultGameMode>("DefaultGameMode", CPF_Edit)
        .Property<&UGameInstance::LocalPlayers>("LocalPlayers", CPF_None)
        .Property<&UGameInstance::InputSettings>("InputSettings", CPF_None)
        .Property<&UGameInstance::World>("World", CPF_Transient);
}
