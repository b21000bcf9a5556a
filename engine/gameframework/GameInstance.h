#pragma once

#include "framework/EngineTypes.h"
#include "framework/PlaybackRecorder.h"
#include "framework/SubsystemCollection.h"
#include "object/ScriptExecution.h"

#include <functional>
#include <unordered_map>

class AGameModeBase;
class UInputSettings;
class ULocalPlayer;
class UWorld;

// A map the game instance can open: its game mode (none: the game instance's default) and what places the map's
// actors in a new world.
struct FMapDefinition
{
    TSubclassOf<AGameModeBase> GameMode;
    std::function<void(UWorld& World)> PlaceActors;
};

// The running game: it outlives the worlds it opens one after the other, and owns the game-instance subsystems
// (made when it initializes, one of each class, kept across level changes), the local players, the input
// mappings, the playback backend and the sink of the lines content writes.
class UGameInstance : public UObject, public IPlaybackOwner
{
    DECLARE_CLASS(UGameInstance, UObject)
  public:
    explicit UGameInstance(const FObjectInitializer& Initializer);

    // Makes the input settings and the game-instance subsystems. Once; later calls do nothing.
    virtual void Init();
    // Tears the world down, removes the local players and deinitializes the subsystems, which are destroyed with
    // the next collection.
    virtual void Shutdown();
    bool IsInitialized() const { return bInitialized; }

    // The subsystem of this class (or the first derived from it); null when there is none.
    template <typename T> T* GetSubsystem() const { return Subsystems.GetSubsystem<T>(); }
    USubsystem* GetSubsystemBase(const UClass* Class) const { return Subsystems.GetSubsystem(Class); }
    const FSubsystemCollection& GetSubsystems() const { return Subsystems; }

    // Adds a local player with its subsystems.
    ULocalPlayer* CreateLocalPlayer();
    void RemoveLocalPlayer(ULocalPlayer* Player);
    int32 GetNumLocalPlayers() const { return LocalPlayers.Num(); }
    ULocalPlayer* GetLocalPlayerByIndex(int32 Index) const;
    ULocalPlayer* GetFirstGamePlayer() const { return GetLocalPlayerByIndex(0); }

    // --- worlds: one at a time, each opened from a map

    // Makes a map known under a name; a later definition under the same name replaces it.
    void AddMap(FName MapName, FMapDefinition Map);
    bool HasMap(FName MapName) const { return Maps.count(MapName) != 0; }
    // Opens a map at once: the current world ends play (EEndPlayReason::LevelTransition) and is destroyed with
    // its world subsystems; a new world gets its world subsystems and the map's actors; the game mode is spawned
    // and logs every local player in (making the first when there is none); then play begins. Game-instance
    // subsystems live on. Null, logged, for an unknown map, and the current world stays. Not to be called from
    // inside the world's frame: use RequestOpenLevel there.
    UWorld* OpenLevel(FName MapName);
    // Opens the map once the current frame has ended (in Tick).
    void RequestOpenLevel(FName MapName) { PendingMapName = MapName; }
    // One frame of the current world, then a requested level change.
    void Tick(float DeltaSeconds);
    UWorld* GetWorld() const override { return World; }
    FName GetCurrentMapName() const { return CurrentMapName; }
    // The game mode of maps that name none; none: AGameModeBase.
    TSubclassOf<AGameModeBase> DefaultGameMode;

    // The key mappings of named actions and axes that every player controller reads.
    UInputSettings* GetInputSettings() const { return InputSettings; }

    // Where what is played goes: by default the game instance's own recorder. The backend is not owned; null
    // returns to the recorder.
    IPlaybackBackend* GetPlaybackBackend() override { return PlaybackBackend ? PlaybackBackend : &PlaybackRecorder; }
    void SetPlaybackBackend(IPlaybackBackend* Backend) { PlaybackBackend = Backend; }
    FPlaybackRecorder& GetPlaybackRecorder() { return PlaybackRecorder; }

    // Where the lines written by content bodies on its objects and those of its worlds go; without a sink they
    // are logged. Kept across level changes; an empty sink returns to the log.
    void SetPrintSink(FScriptPrintSink Sink) { PrintSink = std::move(Sink); }
    const FScriptPrintSink& GetPrintSink() const { return PrintSink; }

    TArray<ULocalPlayer*> LocalPlayers;
    UInputSettings* InputSettings = nullptr;
    UWorld* World = nullptr;

  private:
    void DestroyWorld(EEndPlayReason::Type Reason);

    std::unordered_map<FName, FMapDefinition> Maps;
    FName CurrentMapName;
    FName PendingMapName;
    FSubsystemCollection Subsystems;
    FPlaybackRecorder PlaybackRecorder;
    IPlaybackBackend* PlaybackBackend = nullptr;
    FScriptPrintSink PrintSink;
    bool bInitialized = false;
};
