#pragma once

#include "gameframework/GameInstanceSubsystem.h"

// Keeps the play time across levels: one per game instance.
class UTimerGISubSys : public UGameInstanceSubsystem
{
    DECLARE_CLASS(UTimerGISubSys, UGameInstanceSubsystem)
  public:
    // Sets the saved play time to 0.
    void ResetTimer();

    float savedTimerValue = 0.f; // seconds; content stores the play time here before the level changes
    bool oldSchoolMode = true;   // for content; never read here
};
