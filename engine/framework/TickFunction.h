#pragma once

class AActor;
class UActorComponent;

// Whether and how an actor or a component ticks. The world ticks an object whose play has begun when it can ever
// tick and its tick is enabled; until someone enables or disables it, the tick is enabled as bStartWithTickEnabled
// says.
struct FTickFunction
{
    // Set in constructors: whether the object ticks at all. Enabling the tick of one that cannot tick does nothing.
    bool bCanEverTick = false;
    // Whether the tick is enabled before anyone enables or disables it.
    bool bStartWithTickEnabled = true;

    void SetTickFunctionEnable(bool bInEnabled)
    {
        bEnabled = bInEnabled;
        bEnableSet = true;
    }
    bool IsTickFunctionEnabled() const { return bEnableSet ? bEnabled : bStartWithTickEnabled; }
    // Whether the world ticks it: it can tick and its tick is enabled.
    bool WantsTick() const { return bCanEverTick && IsTickFunctionEnabled(); }

  private:
    bool bEnabled = false;
    bool bEnableSet = false;
};

// An actor's primary tick; the world calls the actor's Tick through it.
struct FActorTickFunction : FTickFunction
{
    AActor* Target = nullptr; // the owning actor, set by its constructor
};

// A component's primary tick; the world calls TickComponent with it.
struct FActorComponentTickFunction : FTickFunction
{
    UActorComponent* Target = nullptr; // the owning component, set by its constructor
};
