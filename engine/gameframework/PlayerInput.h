#pragma once

#include "framework/InputComponent.h"

class UInputSettings;

// One player's keys: which buttons are down, the value of each axis key, and the presses and releases since the
// last frame. Turns them, through the input mappings, into calls of the bound handlers of an input stack.
class UPlayerInput : public UObject
{
    DECLARE_CLASS(UPlayerInput, UObject)
  public:
    // A press of a key already down, or a release of a key already up, is no event. An unknown key is refused and
    // logged. IE_Pressed and IE_Released only.
    bool InputKey(FName Key, EInputEvent Event);
    // Sets an axis key's value ("MouseX", "Gamepad_LeftY"); it holds until set again. A button key or an unknown
    // key is refused and logged.
    bool InputAxis(FName Key, float Value);
    // Releases every key that is down and sets every axis key back to 0.
    void FlushPressedKeys();

    bool IsPressed(FName Key) const;
    // 1 or 0 for a button key, the value for an axis key.
    float GetKeyValue(FName Key) const;

    // Calls the handlers of Stack, top (last) first: for each component, its action bindings in binding order for
    // each press or release of a mapped key since the last frame, then each of its axis bindings with the sum of
    // its mapped keys' values times their scales. Keys a binding consumes reach no lower component. While paused
    // only bindings that execute when paused run. Then the frame's presses and releases are forgotten.
    void ProcessInputStack(const UInputSettings* Settings, const TArray<UInputComponent*>& Stack, bool bGamePaused);

  private:
    struct FKeyState
    {
        FName Key;
        bool bDown = false;
        float Value = 0.f;
        int32 Presses = 0;  // since the last frame
        int32 Releases = 0; // since the last frame
        bool bConsumed = false;
    };
    FKeyState* FindKey(FName Key);
    const FKeyState* FindKey(FName Key) const;
    FKeyState& FindOrAddKey(FName Key);
    int32 CountEvents(FName Key, EInputEvent Event) const;

    TArray<FKeyState> Keys;
    // Handlers collected for one frame, called once collected, so that a handler may change bindings safely.
    TArray<TInputHandler<>> PendingActions;
    struct FPendingAxis
    {
        TInputHandler<float> Handler;
        float Value = 0.f;
    };
    TArray<FPendingAxis> PendingAxes;
    TArray<FName> PendingConsume;
};
