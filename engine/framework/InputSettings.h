#pragma once

#include "object/Object.h"

// One key that triggers a named action.
struct FInputActionKeyMapping
{
    FName ActionName;
    FName Key;
};

// One key that feeds a named axis, with the scale its value is multiplied by.
struct FInputAxisKeyMapping
{
    FName AxisName;
    FName Key;
    float Scale = 1.f;
};

// The project's input mappings: which keys trigger each named action and feed each named axis. The game instance
// owns one; its player controllers read it.
class UInputSettings : public UObject
{
    DECLARE_CLASS(UInputSettings, UObject)
  public:
    // Refuse, and log, an unknown key or an empty name. Mapping the same key twice to one name adds nothing.
    bool AddActionMapping(FName ActionName, FName Key);
    bool AddAxisMapping(FName AxisName, FName Key, float Scale);
    void RemoveAllMappings();

    const TArray<FInputActionKeyMapping>& GetActionMappings() const { return ActionMappings; }
    const TArray<FInputAxisKeyMapping>& GetAxisMappings() const { return AxisMappings; }

  private:
    TArray<FInputActionKeyMapping> ActionMappings;
    TArray<FInputAxisKeyMapping> AxisMappings;
};
