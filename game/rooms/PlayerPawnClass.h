#pragma once

// The content class both game modes use as the player's pawn: the player character's Blueprint.
inline constexpr const char* PlayerPawnContentPath = "/Game/FirstPerson/Blueprints/BP_FirstPersonCharacter";
