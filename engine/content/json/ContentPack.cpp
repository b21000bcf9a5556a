/*
 * Turns parsed JSON files into live classes, assets, settings and maps, and hands the result to a
 * game instance. Loading from a folder gathers and parses the files, then joins the route that
 * files already in memory take, so both end in Load. Load declares all classes and assets before
 * it defines them, then reads the project settings and last the maps, because later steps look up
 * by name what earlier ones registered. The first error ends the load. Classes and collision
 * profiles are global, so a load number tells a dying pack whether they are still its own to
 * reset.
 */
#include "content/json/ContentPack.h"

#include "content/AssetRegistry.h"
#include "content/json/AssetReader.h"
#include "content/json/ContentClassReader.h"
#include "content/json/ContentNames.h"
#include "framework/InputSettings.h"
#include "gameframework/GameInstance.h"
#include "gameframework/GameModeBase.h"
#include "gameframework/Pawn.h"
#include "gameframework/PlayerController.h"
#include "object/Object.h"
#include "physics/CollisionProfile.h"

#include <algorithm>
#include <filesystem>

namespace
{
// A match at position 0 is the only one rfind may return here. Folder needs its closing slash:
// "maps/" accepts "maps/Arena.json" but not "maps2/Arena.json".
bool IsUnder(const std::string& Path, const char* Folder)
{
    return Path.rfind(Folder, 0) == 0;
}

// What a content file holds, in file order.
struct FContentDefinitions
{
    std::vector<FJsonNode> Classes;
    std::vector<FJsonNode> Assets;
};

// Appends to Out, so one Out gathers the definitions of many files in the order the files are
// passed.
bool CollectDefinitions(FContentReader& Reader, const FJsonFile& File, FContentDefinitions& Out)
{
    const FJsonNode Root(File);
    if (!Reader.ExpectObject(Root, {"classes", "assets"}))
    {
        return false;
    }
    for (const char* Key : {"classes", "assets"})
    {
        if (!Root.Has(Key))
        {
            continue;
        }
        const FJsonNode List = Root[Key];
        if (!Reader.ExpectArray(List))
        {
            return false;
        }
        // The two keys differ in their first letter, which is all the test looks at; another key
        // starting with 'c' would need a full comparison.
        for (size_t I = 0; I < List.Size(); ++I)
        {
            (Key[0] == 'c' ? Out.Classes : Out.Assets).push_back(List[I]);
        }
    }
    return true;
}
} // namespace

std::unique_ptr<FContentPack> FContentPack::LoadFromDirectory(const std::string& Dir, FContentError& OutError)
{
    namespace fs = std::filesystem;
    // Clears the whole error first, so no position from an earlier failure stays beside the new
    // message. The null it returns converts to the empty pack pointer.
    auto Fail = [&OutError](const std::string& File, std::string Message)
    {
        OutError = FContentError();
        OutError.File = File;
        OutError.Message = std::move(Message);
        return nullptr;
    };
    std::error_code Error;
    if (!fs::is_directory(Dir, Error))
    {
        // A path that exists but is no folder gives false without an error code, and counts as
        // missing too. Other errors, such as a denied permission, keep the system's message.
        const bool bMissing =
            !Error || Error == std::errc::no_such_file_or_directory || Error == std::errc::not_a_directory;
        return Fail(Dir, bMissing ? "is not a content folder" : "cannot be read: " + Error.message());
    }
    std::vector<std::string> Paths;
    fs::recursive_directory_iterator It(Dir, Error);
    // A failed construction or increment sets Error and ends the loop, so the check after the loop
    // is what tells a full walk from a broken one.
    for (const fs::recursive_directory_iterator End; !Error && It != End; It.increment(Error))
    {
        if (It->path().extension() != ".json")
        {
            continue;
        }
        // A link that leads nowhere or round in a loop is reported, not skipped: the pack would lose a file.
        const bool bFile = It->is_regular_file(Error);
        if (Error)
        {
            return Fail(It->path().string(), "cannot be read: " + Error.message());
        }
        // A folder called "old.json" passes the extension test but is not listed; the iterator
        // still goes into it.
        if (bFile)
        {
            // generic_string gives forward slashes on every platform, which the "maps/" and
            // "input/" tests depend on.
            Paths.push_back(It->path().lexically_relative(Dir).generic_string());
        }
    }
    if (Error)
    {
        return Fail(Dir, "cannot be read: " + Error.message());
    }
    // Directory order is unspecified. Sorting fixes the order of definitions and maps, and which
    // of several errors is reported first.
    std::sort(Paths.begin(), Paths.end());
    std::vector<FJsonFile> Files;
    const std::string Prefix = Dir.empty() || Dir.back() == '/' ? Dir : Dir + "/";
    for (const std::string& Path : Paths)
    {
        if (IsUnder(Path, "input/"))
        {
            continue;
        }
        FJsonFile File;
        if (!LoadJsonFile(Prefix + Path, Path, File, OutError))
        {
            // The file was parsed under its path within the pack, and Load, which adds the prefix,
            // is not reached on this way out.
            OutError.File = Prefix + Path;
            return nullptr;
        }
        Files.push_back(std::move(File));
    }
    return LoadFromFiles(std::move(Files), Prefix, OutError);
}

std::unique_ptr<FContentPack> FContentPack::LoadFromFiles(std::vector<FJsonFile> Files, const std::string& Prefix,
                                                          FContentError& OutError)
{
    // The constructor is private, so make_unique cannot be used. If Load fails, leaving this
    // function destroys the half-built pack, and its destructor clears away what was already
    // declared.
    std::unique_ptr<FContentPack> Pack(new FContentPack());
    FContentReader Reader;
    if (!Pack->Load(std::move(Files), Prefix, Reader))
    {
        OutError = Reader.GetError();
        return nullptr;
    }
    return Pack;
}

// Calls ResetAll before anything is checked, so even a load that fails has dropped what the
// previous pack's classes held.
bool FContentPack::Load(std::vector<FJsonFile> InFiles, const std::string& Prefix, FContentReader& Reader)
{
    // The files move into the member before pointers to them are taken; Project and MapFiles point
    // into this vector, which must not grow or shrink afterwards.
    Files = std::move(InFiles);
    // Messages name files as the user gave the folder.
    for (FJsonFile& File : Files)
    {
        File.Name = Prefix + File.Name;
    }
    LoadNumber = ContentClassReader::ResetAll();
    const FJsonFile* Project = nullptr;
    std::vector<const FJsonFile*> MapFiles;
    FContentDefinitions Definitions;
    for (const FJsonFile& File : Files)
    {
        const std::string Relative = File.Name.substr(Prefix.size());
        if (Relative == "project.json")
        {
            Project = &File;
        }
        else if (IsUnder(Relative, "maps/"))
        {
            // Maps are read once the classes and assets they name are known.
            MapFiles.push_back(&File);
        }
        else if (!CollectDefinitions(Reader, File, Definitions))
        {
            return false;
        }
    }
    // Declaring everything first lets definitions refer to one another in any order, across files
    // too. Classes must come back in the order of their definitions, as the defining loop pairs
    // them by index.
    if (!ContentClassReader::DeclareClasses(Reader, Definitions.Classes, Classes))
    {
        return false;
    }
    std::vector<UObject*> Declared;
    for (const FJsonNode& Definition : Definitions.Assets)
    {
        UObject* Asset = nullptr;
        if (!AssetReader::DeclareAsset(Reader, Definition, Asset))
        {
            return false;
        }
        Assets.emplace_back(Asset);
        // The completed path is kept, so an asset given as "/Game/Audio/Jump" is later reported as
        // "/Game/Audio/Jump.Jump". The get call needs "path" to be a string by now.
        AssetPaths.emplace(Asset, AssetRegistry::CompleteAssetPath((*Definition["path"]).get<std::string>()));
        Declared.push_back(Asset);
    }
    for (size_t I = 0; I < Classes.size(); ++I)
    {
        if (!ContentClassReader::DefineClass(Reader, Definitions.Classes[I], Classes[I]))
        {
            return false;
        }
    }
    for (size_t I = 0; I < Declared.size(); ++I)
    {
        if (!AssetReader::DefineAsset(Reader, Definitions.Assets[I], Declared[I]))
        {
            return false;
        }
    }
    if (Project)
    {
        if (!ProjectSettingsReader::ReadProjectSettings(Reader, FJsonNode(*Project), Settings))
        {
            return false;
        }
    }
    else
    {
        // Without a project file nothing else would replace the collision profiles left by an
        // earlier pack.
        FCollisionProfileTable::Get().ResetToEngineDefaults();
    }
    for (const FJsonFile* File : MapFiles)
    {
        // Cuts the prefix and "maps/", then the five characters of ".json": "maps/Arena.json"
        // becomes "Arena". A map in a subfolder keeps it in its name, as in "caves/Deep".
        const std::string Relative = File->Name.substr(Prefix.size() + std::string("maps/").size());
        Maps.emplace_back();
        if (!MapReader::ReadMap(Reader, FJsonNode(*File), Relative.substr(0, Relative.size() - 5), Maps.back()))
        {
            return false;
        }
    }
    if (Settings.DefaultMap.empty() && Maps.size() == 1)
    {
        Settings.DefaultMap = Maps.front().Name;
    }
    // Can only be checked once all maps are read, though the name comes from project.json, which
    // the error points at.
    if (!Settings.DefaultMap.empty() && !HasMap(Settings.DefaultMap))
    {
        return Project ? Reader.Fail(FJsonNode(*Project)["defaultMap"], "unknown map " + Quote(Settings.DefaultMap))
                       : false;
    }
    return true;
}

FContentPack::~FContentPack()
{
    for (const auto& [Class, Defaults] : GameModeDefaults)
    {
        if (UObject* Object = Defaults.Get())
        {
            Object->MarkAsGarbage();
        }
    }
    for (const TWeakObjectPtr<UObject>& Asset : Assets)
    {
        if (UObject* Object = Asset.Get())
        {
            Object->MarkAsGarbage();
        }
    }
    // Collects the marked objects before the reset below, while the classes they belong to still
    // hold their content.
    CollectGarbage();
    // A pack loaded since holds the classes and profiles now.
    if (ContentClassReader::GetResetCount() == LoadNumber)
    {
        ContentClassReader::ResetAll();
        FCollisionProfileTable::Get().ResetToEngineDefaults();
    }
}

std::vector<UObject*> FContentPack::GetAssets() const
{
    std::vector<UObject*> Out;
    for (const TWeakObjectPtr<UObject>& Asset : Assets)
    {
        if (UObject* Object = Asset.Get())
        {
            Out.push_back(Object);
        }
    }
    return Out;
}

// Compares addresses only and does not read the object, so null is a valid argument. The static
// string gives the returned reference something lasting to refer to.
const std::string& FContentPack::GetAssetPath(const UObject* Object) const
{
    static const std::string None;
    auto Found = AssetPaths.find(Object);
    return Found == AssetPaths.end() ? None : Found->second;
}

const FMapDescription* FContentPack::FindMap(std::string_view Name) const
{
    for (const FMapDescription& Map : Maps)
    {
        if (Map.Name == Name)
        {
            return &Map;
        }
    }
    return nullptr;
}

UClass* FContentPack::GetGameModeClass(const FMapDescription& Map) const
{
    if (Map.GameMode)
    {
        return Map.GameMode;
    }
    return Settings.DefaultGameMode ? Settings.DefaultGameMode : AGameModeBase::StaticClass();
}

// Tries placed actors, then subsystems, then the game mode's own names. A name with a leading '@'
// is not looked up among the placed actors.
const UClass* FContentPack::FindMapActorClass(std::string_view MapName, std::string_view Name) const
{
    const FMapDescription* Map = FindMap(MapName);
    if (!Map)
    {
        return nullptr;
    }
    if (Name.empty() || Name.front() != '@')
    {
        const FMapActor* Actor = Map->FindActor(Name);
        return Actor ? Actor->Class : nullptr;
    }
    if (const UClass* Subsystem = ContentNames::FindSubsystemTarget(Name))
    {
        return Subsystem;
    }
    UClass* GameModeClass = GetGameModeClass(*Map);
    if (Name == "@gamemode")
    {
        return GameModeClass;
    }
    // The classes the game mode's constructor and content defaults choose, read from an object made for it once.
    auto Found = GameModeDefaults.find(GameModeClass);
    // Constructing the object costs time, so there is one per game mode class, shared by all maps
    // that use it. The destructor marks these objects as garbage.
    if (Found == GameModeDefaults.end())
    {
        UObject* Defaults = StaticConstructObject(GameModeClass, nullptr, FName("Default__" + GameModeClass->GetName()),
                                                  RF_ClassDefaultObject | RF_Transient);
        Found = GameModeDefaults.emplace(GameModeClass, Defaults).first;
    }
    // The cache holds the object weakly and does not make it again: once it has been collected,
    // the answer is null.
    const auto* GameMode = Cast<AGameModeBase>(Found->second.Get());
    if (!GameMode)
    {
        return nullptr;
    }
    return Name == "@pawn"         ? GameMode->DefaultPawnClass.Get()
           : Name == "@controller" ? GameMode->PlayerControllerClass.Get()
                                   : nullptr;
}

void FContentPack::ConfigureGameInstance(UGameInstance& GameInstance) const
{
    // Init comes first so that the pack's values replace whatever it sets up, not the reverse.
    GameInstance.Init();
    GameInstance.DefaultGameMode = Settings.DefaultGameMode;
    for (const FMapDescription& Map : Maps)
    {
        FMapDefinition Definition;
        Definition.GameMode = Map.GameMode;
        // Captures a reference to an element of Maps, so the pack must outlive every use the game
        // instance makes of this function.
        Definition.PlaceActors = [&Map](UWorld& World) { Map.PlaceActors(World); };
        GameInstance.AddMap(FName(Map.Name), Definition);
    }
    if (UInputSettings* Input = GameInstance.GetInputSettings())
    {
        // Dropping the existing mappings first leaves only the pack's, and keeps a second call
        // from adding them twice.
        Input->RemoveAllMappings();
        for (const FInputActionKeyMapping& Mapping : Settings.ActionMappings)
        {
            Input->AddActionMapping(Mapping.ActionName, Mapping.Key);
        }
        for (const FInputAxisKeyMapping& Mapping : Settings.AxisMappings)
        {
            Input->AddAxisMapping(Mapping.AxisName, Mapping.Key, Mapping.Scale);
        }
    }
}
