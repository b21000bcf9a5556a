#pragma once

#include "content/json/ContentError.h"
#include "content/json/InputScript.h"
#include "content/json/JsonReader.h"
#include "content/json/ProjectSettingsReader.h"
#include "object/WeakObjectPtr.h"

#include <memory>
#include <string>
#include <vector>

class UClass;
class UObject;

// A content pack: a folder of JSON files that gives the game its content.
//   project.json        the project's settings (ProjectSettingsReader.h); may be left out
//   maps/NAME.json      a map called NAME (MapReader.h)
//   input/...           input scripts, read on their own (ReadInputScript)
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
    // Destroys the pack's assets and returns the collision profiles to the engine's.
    ~FContentPack();
    FContentPack(const FContentPack&) = delete;
    FContentPack& operator=(const FContentPack&) = delete;

    const FProjectSettings& GetSettings() const { return Settings; }
    // Content classes in the order the pack's files give them.
    const std::vector<UClass*>& GetClasses() const { return Classes; }
    // Assets, likewise. They live as long as the pack.
    std::vector<UObject*> GetAssets() const;

    // Reads an input script against the pack, starting in map FirstMap.
    bool ReadInputScript(const FJsonFile& File, const std::string& FirstMap, FInputScript& Out,
                         FContentError& OutError) const;
    bool LoadInputScript(const std::string& Path, const std::string& FirstMap, FInputScript& Out,
                         FContentError& OutError) const;

    // Whether the pack has a map of that name.
    bool HasMap(std::string_view Name) const;
    // The class of the actor named Name in a map; null when there is none.
    const UClass* FindMapActorClass(std::string_view Map, std::string_view Name) const;

  private:
    FContentPack() = default;
    bool Load(std::vector<FJsonFile> Files, const std::string& Prefix, FContentReader& Reader);

    std::vector<FJsonFile> Files;
    FProjectSettings Settings;
    std::vector<UClass*> Classes;
    std::vector<TWeakObjectPtr<UObject>> Assets;
};
