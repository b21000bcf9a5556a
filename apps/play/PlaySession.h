#pragma once

#include "content/json/ContentPack.h"
#include "framework/WorldObserver.h"
#include "object/ParamBlock.h"
#include "object/WeakObjectPtr.h"
#include "play/InputScript.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class AActor;
class UGameInstance;
class UWorld;

// A function that an input script entry called, with its parameter block (the result last).
struct FScriptCall
{
    const UFunction* Function = nullptr;
    const void* Parms = nullptr;
};

// Plays a content pack's maps headless: a game instance with the pack's maps and input mappings, one map opened,
// frames of fixed length, and an input script applied at each frame's input step (before the player controller
// handles input): key presses and releases, axis values, content calls on named actors, map changes; and the
// script's watches read at the end of each frame.
class FPlaySession : public IWorldObserver
{
  public:
    // The pack and the script (null: none) must outlive the session.
    FPlaySession(const FContentPack& InPack, const FInputScript* InScript);
    // Shuts the game instance down and frees it with its world.
    ~FPlaySession() override;
    FPlaySession(const FPlaySession&) = delete;
    FPlaySession& operator=(const FPlaySession&) = delete;

    // Opens a map of the pack (frame 0: its actors are placed, the player is given a pawn, play begins). False
    // for an unknown map.
    bool Start(const std::string& Map);
    // Plays the next frame, DeltaSeconds long.
    void Tick(float DeltaSeconds);

    // 0 until the first frame; then the number of the frame being played, or last played (from 1).
    int32 GetFrame() const { return Frame; }
    UGameInstance* GetGameInstance() const { return GameInstance; }
    // The script played; null when none.
    const FInputScript* GetScript() const { return Script; }
    UWorld* GetWorld() const;

    // What an input script names (FScriptTarget): an actor of the current world by name, the player's "@pawn",
    // "@controller", "@gamemode", a subsystem ("@subsystem/TimerGISubSys", "@local-subsystem/NAME",
    // "@world-subsystem/NAME"), a spawned actor ("@spawned/BP_Hook_C_0") or a data asset by path. Null when none.
    UObject* FindTarget(FName Name) const;
    UObject* FindTarget(const FScriptTarget& Target) const;
    AActor* FindActor(FName Name) const;

    // A call a script made, as it returned: its parameter block, with the objects it held kept weakly.
    struct FCallRecord
    {
        explicit FCallRecord(const UFunction& InFunction) : Block(&InFunction) {}
        FParamBlock Block;
        std::vector<TWeakObjectPtr<UObject>> Objects; // per parameter; for object parameters only
    };

    // Told of each script entry as it is applied; Target is the object an action ran on (null when it was
    // missing, or for input and map changes). Call is the function a "call" entry ran, valid during this call
    // only; null for other entries and for a call that did not run.
    std::function<void(const FInputScriptEvent& Event, UObject* Target, const FScriptCall* Call)> OnScriptEvent;
    // Told of each watch due at the end of a frame, with its place in the script's Watches: the property and its
    // value, both null when the value does not exist then (its object is gone or not yet there).
    std::function<void(const FWatch& Watch, size_t Index, const FProperty* Property, const void* Value)> OnWatch;
    // Told at the end of each frame once OnWatch was told of every watch due then.
    std::function<void()> OnWatchesRead;

    // The spawned actors the script names that have not been spawned so far, in the script's order.
    std::vector<FName> GetUnseenSpawnedNames() const;

    // IWorldObserver
    void OnActorSpawned(AActor* Actor) override;

  private:
    void InstallInputStep();
    void ApplyScript();
    void SetAxis(FName Key, float Value);
    void RecordWatches();
    // FindTarget for the spawned actor the watch at Index names, looked for again only when it may have changed.
    UObject* FindWatchedSpawned(size_t Index, const FScriptTarget& Target);
    void KeepCall(const FInputScriptAction& Action, const UFunction& Function, const void* Parms);
    const void* FindKeptResult(FName Result, const FProperty* Param) const;

    const FContentPack& Pack;
    const FInputScript* Script;
    UGameInstance* GameInstance = nullptr;
    // The world whose input step applies the script; weak, as the next world may take the freed one's memory.
    TWeakObjectPtr<UWorld> InputStepWorld;
    int32 Frame = 0;
    size_t NextEvent = 0;
    struct FAxisState
    {
        FName Key;
        float Value = 0.f;
    };
    std::vector<const FInputScriptEvent*> ActiveAxes; // ranges that hold this frame, in script order
    std::vector<FAxisState> AxisValues;               // what each axis key was last set to
    std::function<UObject*(FName)> ActorFinder;
    // The actors the current map placed, by name, found when its world opened: a name never finds an actor the
    // engine made, even once the placed one is gone.
    std::vector<std::pair<FName, TWeakObjectPtr<AActor>>> PlacedActors;
    std::function<const void*(FName, const FProperty*)> ResultFinder;
    mutable std::unordered_map<FName, FScriptTarget> TargetsByName;    // FindTarget(FName)'s other names, as read
    std::unordered_map<FName, std::shared_ptr<FCallRecord>> KeptCalls; // by the name the script keeps them as
    std::unordered_set<FName> SeenSpawnedNames;                        // of the script's spawned names
    uint32 NamedSpawns = 0; // how many actors of the script's spawned names were spawned
    // A watch's spawned actor as last looked for in World: it stands until an actor of a name the script names
    // is spawned or the world changes; once it is gone the name is looked for again.
    struct FSpawnedLookup
    {
        TWeakObjectPtr<UWorld> World;
        uint32 Spawns = 0;            // NamedSpawns then
        TWeakObjectPtr<AActor> Actor; // explicitly null when none had the name
    };
    std::vector<FSpawnedLookup> SpawnedLookups; // by the watch's place in the script
};
