/*
 * Keeps the project's lists of action and axis mappings free of unnamed entries, unknown keys and
 * repeated name and key pairs. Both add methods validate first, then search their list, then
 * append, so mappings stay in the order they were added.
 */
#include "framework/InputSettings.h"

#include "core/Log.h"
#include "framework/InputKeys.h"

#include <algorithm>

DEFINE_LOG_CATEGORY_STATIC(LogInput);

namespace
{
// The name is tested first, so a mapping with neither a name nor a known key logs only the missing
// name.
bool CheckMapping(const char* What, FName Name, FName Key)
{
    if (Name.IsNone())
    {
        UE_LOG(LogInput, Error, "%s mapping to key \"%s\" has no name", What, Key.c_str());
        return false;
    }
    if (!EKeys::IsValidKey(Key))
    {
        UE_LOG(LogInput, Error, "%s mapping \"%s\": no key \"%s\"", What, Name.c_str(), Key.c_str());
        return false;
    }
    return true;
}
} // namespace

bool UInputSettings::AddActionMapping(FName ActionName, FName Key)
{
    if (!CheckMapping("action", ActionName, Key))
    {
        return false;
    }
    const bool bKnown =
        std::any_of(ActionMappings.begin(), ActionMappings.end(),
                    [&](const FInputActionKeyMapping& M) { return M.ActionName == ActionName && M.Key == Key; });
    if (!bKnown)
    {
        ActionMappings.Add({ActionName, Key});
    }
    // True means the mapping is present, whether it was added now or earlier.
    return true;
}

bool UInputSettings::AddAxisMapping(FName AxisName, FName Key, float Scale)
{
    if (!CheckMapping("axis", AxisName, Key))
    {
        return false;
    }
    // Scale is not compared: adding "W" to an axis at 1 and again at -1 keeps the entry at 1 and
    // still returns true.
    const bool bKnown =
        std::any_of(AxisMappings.begin(), AxisMappings.end(),
                    [&](const FInputAxisKeyMapping& M) { return M.AxisName == AxisName && M.Key == Key; });
    if (!bKnown)
    {
        AxisMappings.Add({AxisName, Key, Scale});
    }
    return true;
}

void UInputSettings::RemoveAllMappings()
{
    ActionMappings.Empty();
    AxisMappings.Empty();
}

IMPLEMENT_CLASS(UInputSettings, "/Script/Engine", "Input", CLASS_Config) {}
