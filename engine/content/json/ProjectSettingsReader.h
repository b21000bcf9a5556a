#pragma once

#include "content/json/JsonReader.h"
#include "framework/InputSettings.h"

#include <string>
#include <vector>

class UClass;

// The project's settings as a content pack gives them in project.json:
//   {"defaultMap": "Arena", "defaultGameMode": "GM_Arena",
//    "collisionChannels": [{"channel": "GameTraceChannel1", "name": "Projectile"}],
//    "collisionProfiles": [{"name": "Projectile", "collisionEnabled": "QueryAndPhysics", "objectType": "Projectile",
//                           "defaultResponse": "Block", "responses": {"Pawn": "Ignore"}}],
//    "input": {"actions": [{"name": "Jump", "key": "SpaceBar"}],
//              "axes": [{"name": "Move Forward / Backward", "key": "S", "scale": -1}]}}
struct FProjectSettings
{
    std::string DefaultMap;            // a map of the pack; empty: the pack's only map
    UClass* DefaultGameMode = nullptr; // null: the engine's game mode
    std::vector<FInputActionKeyMapping> ActionMappings;
    std::vector<FInputAxisKeyMapping> AxisMappings;
};

namespace ProjectSettingsReader
{
// Reads the settings. Collision channel names and profiles go straight into the process's collision profile
// table, which first returns to the engine's own.
bool ReadProjectSettings(FContentReader& Reader, const FJsonNode& Root, FProjectSettings& Out);
} // namespace ProjectSettingsReader
