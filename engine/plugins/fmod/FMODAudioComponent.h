#pragma once

#include "framework/SceneComponent.h"

class UFMODEvent;

// Plays one audio event at its place. Nothing is heard: starts, stops, event changes and parameter values are
// handed to the game instance's playback backend. The event plays until stopped.
class UFMODAudioComponent : public USceneComponent
{
    DECLARE_CLASS(UFMODAudioComponent, USceneComponent)
  public:
    explicit UFMODAudioComponent(const FObjectInitializer& Initializer);

    UFMODEvent* Event = nullptr;

    // The event played from the next start on. A playing component stops and starts the new event at once; a
    // stopped one stays stopped.
    void SetEvent(UFMODEvent* NewEvent);
    // Sets a parameter of the event: at once while playing, and kept, so that every later start applies it. Each
    // call is recorded; one made while stopped belongs to no playing instance.
    void SetParameter(FName Name, float Value);
    // The value last given to a parameter; 0 for one never given.
    float GetParameter(FName Name) const;
    // Starts the event from its beginning (stopping it first when playing), then applies the kept parameters.
    // Nothing plays without an event.
    void Play();
    void Stop();
    bool IsPlaying() const { return bPlaying; }

    // Activation plays; deactivation stops. With bAutoActivate the component plays when registered.
    void Activate(bool bReset = false) override;
    void Deactivate() override;

    // Play ends with the owner's (or the component's own) end of play.
    void EndPlay(EEndPlayReason::Type EndPlayReason) override;

  protected:
    void OnComponentDestroyed(bool bDestroyingHierarchy) override;

  private:
    int32 Record(FName Kind, FName Parameter = NAME_None, float Value = 0.f);

    struct FParameterValue
    {
        FName Name;
        float Value = 0.f;
    };
    TArray<FParameterValue> ParameterCache;
    bool bPlaying = false;
    int32 PlayingInstance = 0; // the record that started the current play
};
