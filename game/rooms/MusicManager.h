#pragma once

#include "framework/Actor.h"
#include "object/WeakObjectPtr.h"

class UFMODAudioComponent;
class UFMODEvent;

// Plays a level's music: the break tracks between fights and the fight tracks during them, each list on its own
// audio component. StartRoom and EndRoom switch between the two; the tick cross-fades them by driving "Volume" on
// the fight music and "VolumeBreak" on the break music, where 0 is a track at its full level and FadeTime its
// faded-out end. A track that has faded out is stopped and its list moves on to the next of its first three
// entries.
class AMusicManager : public AActor
{
    DECLARE_CLASS(AMusicManager, AActor)
  public:
    explicit AMusicManager(const FObjectInitializer& Initializer);
    ~AMusicManager() override;

    // Sets the current tracks (only when the current break entry is set) and starts the break music at its full
    // level, with the fight music stopped at its faded-out end.
    void BeginPlay() override;
    // Moves the fades: the incoming music by 1 unit a second toward 0, the outgoing one by 2 toward FadeTime; then
    // sends both parameters, whatever changed.
    void Tick(float DeltaSeconds) override;

    // The fight ends: the break music starts at its faded-out end and fades in; the fight music fades out.
    void EndRoom();
    // Starts (true) or stops (false) both components; the fades go on either way.
    void PlayStopMusic(bool play);
    // A fight begins: the fight music starts at its faded-out end and fades in; the break music fades out.
    void StartRoom();

    // Default sub-objects, held weakly.
    TWeakObjectPtr<UFMODAudioComponent> DropComponent;
    TWeakObjectPtr<UFMODAudioComponent> BreakComponent;
    // Entries 0 to 2 are played in turn; an empty or missing entry leaves the component with its former event.
    TArray<UFMODEvent*> BreakEvents;
    TArray<UFMODEvent*> DropEvents;
    // The faded-out end of both parameters: a fade-in takes FadeTime seconds, a fade-out half of it.
    float FadeTime = 0.f;
    // True from StartRoom to EndRoom. Content writing it turns the fades around without starting a component.
    bool IsEntryFight = false;
    int32 currentDrop_id = 0;  // content may write any value; one past the list reads as an empty entry
    int32 currentBreak_id = 0; // likewise

  private:
    bool BreakFadeDone = false;
    bool DropFadeDone = true;
    float DropFade = 0.f;  // the value last given to "Volume"; FadeTime from begin of play
    float BreakFade = 0.f; // the value last given to "VolumeBreak"
};
