#pragma once

#include "content/json/JsonReader.h"

#include <vector>

class UObject;

// Assets as content packs define them, each with a "type" and an object "path" ("/Game/Audio/Jump", registered
// as "/Game/Audio/Jump.Jump"), and "properties" by reflected name where the type has editable ones:
//   {"type": "Sound", "path": "/Game/Audio/Click"}
//   {"type": "Curve", "path": "/Game/Curves/FOV", "keys": [[0, 90], [0.2, 110]]}
//   {"type": "Montage", "path": "/Game/Anim/Bonk", "length": 0.8}
//   {"type": "StaticMesh", "path": "/Game/Meshes/Cube", "collision": {"shape": "Box", "extent": [50, 50, 50]}}
//   {"type": "SkeletalMesh", "path": "/Game/Meshes/Arms", "sockets": [{"name": "GripPoint", "location": [..]}]}
//   {"type": "DataAsset", "path": "/Game/Data/Room1", "class": "DARoom", "properties": {"room": "Room1"}}
// and the kinds that plug-ins register (framework/AssetKinds.h), listed first: the audio plug-in's
//   {"type": "AudioEvent", "path": "/Game/FMOD/Events/Jump"}
// Read in two passes, so that assets and classes can name each other in any order: DeclareAsset makes the object
// and registers its path, DefineAsset reads what it holds.
namespace AssetReader
{
bool DeclareAsset(FContentReader& Reader, const FJsonNode& Definition, UObject*& OutAsset);
bool DefineAsset(FContentReader& Reader, const FJsonNode& Definition, UObject* Asset);
} // namespace AssetReader
