#pragma once

#include "framework/PlaybackRecorder.h"
#include "framework/SubsystemCollection.h"

class UInputSettings;
class ULocalPlayer;

// The running game: it outlives the worlds it opens one after the other, and owns the game-instance subsystems
// (made when it initializes, one of each class, kept across level changes), the local players, the input
// mappings and the playback backend.
class UGameInstance : public UObject
{
    DECLARE_CLASS(UGameInstance, UObject)
  public:
    explicit UGameInstance(const FObjectInitializer& Initializer);

    // Makes the input settings and the game-instance subsystems. Once; later calls do nothing.
    virtual void Init();
    // Removes the local players and deinitializes the subsystems, which are destroyed with the next collection.
    virtual void Shutdown();
    bool IsInitialized() const { return bInitialized; }

    // The subsystem of this class (or the first derived from it); null when there is none.
    template <typename T> T* GetSubsystem() const { return Subsystems.GetSubsystem<T>(); }
    USubsystem* GetSubsystemBase(const UClass* Class) const { return Subsystems.GetSubsystem(Class); }

    // Adds a local player with its subsystems.
    ULocalPlayer* CreateLocalPlayer();
    void RemoveLocalPlayer(ULocalPlayer* Player);
    int32 GetNumLocalPlayers() const { return LocalPlayers.Num(); }
    ULocalPlayer* GetLocalPlayerByIndex(int32 Index) const;
    ULocalPlayer* GetFirstGamePlayer() const { return GetLocalPlayerByIndex(0); }

    // The key mappings of named actions and axes that every player controller reads.
    UInputSettings* GetInputSettings() const { return InputSettings; }

    // Where what is played goes: by default the game instance's own recorder. The backend is not owned; null
    // returns to the recorder.
    IPlaybackBackend* GetPlaybackBackend() { return PlaybackBackend ? PlaybackBackend : &PlaybackRecorder; }
    void SetPlaybackBackend(IPlaybackBackend* Backend) { PlaybackBackend = Backend; }
    FPlaybackRecorder& GetPlaybackRecorder() { return PlaybackRecorder; }

    TArray<ULocalPlayer*> LocalPlayers;
    UInputSettings* InputSettings = nullptr;

  private:
    FSubsystemCollection Subsystems;
    FPlaybackRecorder PlaybackRecorder;
    IPlaybackBackend* PlaybackBackend = nullptr;
    bool bInitialized = false;
};
