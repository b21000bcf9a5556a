#pragma once

// What reads a local player's input at the frame's input step: the player controllers. Each registers with its world
// (UWorld::AddPlayerInputReceiver), which ticks them at step 1 in the order they registered.
class IPlayerInputReceiver
{
  public:
    virtual void TickPlayerInput(float DeltaSeconds, bool bGamePaused) = 0;

  protected:
    ~IPlayerInputReceiver() = default;
};
