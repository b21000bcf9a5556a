#pragma once

#include "content/json/ContentError.h"
#include "content/json/JsonReader.h"
#include "content/json/MapReader.h"
#include "content/json/ProjectSettingsReader.h"
#include "object/WeakObjectPtr.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class UClass;
class UGameInstance;
class UObject;

// A content pack: a folder of JSON files that gives the game its content.
//   project.json        the project's settings (ProjectSettingsReader.h); may be left out
//   maps/NAME.json      a map called NAME (MapReader.h)
//   input/...           input scripts, left to the runner that plays them
//   any other *.json    content files: {"classes": [...], "assets": [...]} (ContentClassReader.h, AssetReader.h)
// Everything is read and checked against the reflection when the pack loads; a pack with anything wrong does
// not load. One pack is loaded at a time: loading one forgets what the classes of the last one held.
class FContentPack
{
  public:
    // The pack in folder Dir. Messages name each file as Dir/relative/path.
    static std::unique_ptr<FContentPack> LoadFromDirectory(const std::string& Dir, FContentError& OutError);
    // A pack from files already read, named by their paths within the pack ("project.json", "maps/Arena.json").
    static std::unique_ptr<FContentPack> LoadFromFiles(std::vector<FJsonFile> Files, const std::string& Prefix,
                                                       FContentError& OutError);
    // Destroys the pack's assets; when no pack was loaded since, forgets its classes and returns the collision
    // profiles to the engine's.
    ~FContentPack();
    FContentPack(const FContentPack&) = delete;
    FContentPack& operator=(const FContentPack&) = delete;

    const FProjectSettings& GetSettings() const { return Settings; }
    // Content classes in the order the pack's files give them.
    const std::vector<UClass*>& GetClasses() const { return Classes; }
    // Assets, likewise. They live as long as the pack.
    std::vector<UObject*> GetAssets() const;
    // The path an asset of the pack was registered under ("/Game/Audio/Jump.Jump"); empty for other objects.
    const std::string& GetAssetPath(const UObject* Object) const;

    // Maps in the order of their file names; a map is named after its file ("maps/Arena.json": "Arena").
    const std::vector<FMapDescription>& GetMaps() const { return Maps; }
    const FMapDescription* FindMap(std::string_view Name) const;
    bool HasMap(std::string_view Name) const { return FindMap(Name) != nullptr; }
    // The map played when none is asked for: the project's default map, or the pack's only one.
    const std::string& GetDefaultMap() const { return Settings.DefaultMap; }
    // The game mode that plays a map: its own, the project's, or the engine's.
    UClass* GetGameModeClass(const FMapDescription& Map) const;

    // The class of the actor named Name in a map: a placed actor, or one of the player's actors, "@gamemode",
    // "@pawn" (the game mode's default pawn) and "@controller" (its player controller). Null when there is none.
    const UClass* FindMapActorClass(std::string_view Map, std::string_view Name) const;

    // Gives the game instance the pack's maps, default game mode and input mappings.
    void ConfigureGameInstance(UGameInstance& GameInstance) const;

  private:
    FContentPack() = default;
    bool Load(std::vector<FJsonFile> Files, const std::string& Prefix, FContentReader& Reader);

    std::vector<FJsonFile> Files;
    // Which load this was (ContentClassReader::ResetAll); only the last pack loaded resets the classes it leaves.
    uint64_t LoadNumber = 0;
    FProjectSettings Settings;
    std::vector<UClass*> Classes;
    std::vector<TWeakObjectPtr<UObject>> Assets;
    std::unordered_map<const UObject*, std::string> AssetPaths;
    std::vector<FMapDescription> Maps;
    // Objects of the game mode classes that input scripts' "@pawn" and "@controller" are read from.
    mutable std::unordered_map<const UClass*, TWeakObjectPtr<UObject>> GameModeDefaults;
};
