#pragma once

#include "content/json/ContentPack.h"
#include "object/WeakObjectPtr.h"
#include "play/InputScript.h"

#include <functional>
#include <string>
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
// handles input): key presses and releases, axis values, content calls on named actors, map changes.
class FPlaySession
{
  public:
    // The pack and the script (null: none) must outlive the session.
    FPlaySession(const FContentPack& InPack, const FInputScript* InScript);
    // Shuts the game instance down and frees it with its world.
    ~FPlaySession();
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
    UWorld* GetWorld() const;

    // What an input script names: an actor of the current world by name, or the player's: "@pawn", "@controller",
    // "@gamemode"; or a subsystem of the game instance ("@subsystem/TimerGISubSys", kept across map changes) or of
    // the current world (new with each map). Null when none.
    UObject* FindTarget(FName Name) const;
    AActor* FindActor(FName Name) const;

    // Told of each script entry as it is applied; Target is the actor an action ran on (null when it was
    // missing, or for input and map changes). Call is the function a "call" entry ran, valid during this call
    // only; null for other entries and for a call that did not run.
    std::function<void(const FInputScriptEvent& Event, UObject* Target, const FScriptCall* Call)> OnScriptEvent;

  private:
    void InstallInputStep();
    void ApplyScript();
    void SetAxis(FName Key, float Value);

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
};
