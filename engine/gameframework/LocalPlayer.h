#pragma once

#include "framework/SubsystemCollection.h"

class APlayerController;
class UGameInstance;

// A player at this machine. Its outer is its game instance; it lives until the game instance removes it or shuts
// down, and owns one local-player subsystem of each class for that time.
class ULocalPlayer : public UObject
{
    DECLARE_CLASS(ULocalPlayer, UObject)
  public:
    UGameInstance* GetGameInstance() const;

    // The subsystem of this class (or the first derived from it); null when there is none.
    template <typename T> T* GetSubsystem() const { return Subsystems.GetSubsystem<T>(); }
    USubsystem* GetSubsystemBase(const UClass* Class) const { return Subsystems.GetSubsystem(Class); }
    const FSubsystemCollection& GetSubsystems() const { return Subsystems; }

    // The controller the game mode gave this player in the current world; null between worlds.
    APlayerController* PlayerController = nullptr;

    // Engine side: called by the game instance when it adds and removes the player.
    void PlayerAdded();
    void PlayerRemoved();

  private:
    FSubsystemCollection Subsystems;
};
