/*
 * Turns the component's starts, stops, event changes and parameter values into playback records.
 * The number Record returns for a start becomes PlayingInstance, which stamps the records that
 * follow until Stop clears it. Activation, deactivation, end of play and destruction all go
 * through Play and Stop, so bPlaying and PlayingInstance change nowhere else.
 */
#include "plugins/fmod/FMODAudioComponent.h"

#include "framework/PlaybackRecorder.h"
#include "plugins/fmod/FMODEvent.h"

UFMODAudioComponent::UFMODAudioComponent(const FObjectInitializer& Initializer) : Super(Initializer) {}

int32 UFMODAudioComponent::Record(FName Kind, FName Parameter, float Value)
{
    FPlaybackRecord R;
    R.Kind = Kind;
    R.Asset = Event;
    R.Source = this;
    R.Transform = GetComponentTransform();
    R.Parameter = Parameter;
    R.Value = Value;
    R.Instance = PlayingInstance;
    return RecordPlayback(this, R);
}

void UFMODAudioComponent::SetEvent(UFMODEvent* NewEvent)
{
    // Read before Stop clears it. Stop also comes before the new event is stored, so its record
    // still names the old one. If instance 7 was playing, the records are a stop with 7, the event
    // change with 0, then a new start. With a null NewEvent, Play returns early and the component
    // stays stopped.
    const bool bWasPlaying = bPlaying;
    Stop();
    Event = NewEvent;
    Record(FName("FMODSetEvent"));
    if (bWasPlaying)
    {
        Play();
    }
}

void UFMODAudioComponent::SetParameter(FName Name, float Value)
{
    FParameterValue* Cached = nullptr;
    for (FParameterValue& P : ParameterCache)
    {
        if (P.Name == Name)
        {
            Cached = &P;
            break;
        }
    }
    if (Cached)
    {
        Cached->Value = Value;
    }
    else
    {
        // Entries are not removed by Stop or SetEvent, so values carry over to the next event.
        ParameterCache.Add({Name, Value});
    }
    // Recorded also while stopped (with no playing instance), so every value sent can be read back.
    Record(FName("FMODParameter"), Name, Value);
}

float UFMODAudioComponent::GetParameter(FName Name) const
{
    for (const FParameterValue& P : ParameterCache)
    {
        if (P.Name == Name)
        {
            return P.Value;
        }
    }
    return 0.f;
}

void UFMODAudioComponent::Play()
{
    Stop();
    if (!IsValid(Event))
    {
        return;
    }
    bPlaying = true;
    // The start's own record carries instance 0, since its number is known only once Record
    // returns; the parameters below carry the new number.
    PlayingInstance = Record(FName("FMODPlay"));
    for (const FParameterValue& P : ParameterCache)
    {
        Record(FName("FMODParameter"), P.Name, P.Value);
    }
}

void UFMODAudioComponent::Stop()
{
    // Makes repeated stops harmless: end of play followed by destruction leaves one stop record.
    if (!bPlaying)
    {
        return;
    }
    // Recorded before the reset, so the record names the instance it ends.
    Record(FName("FMODStop"));
    bPlaying = false;
    PlayingInstance = 0;
}

void UFMODAudioComponent::Activate(bool bReset)
{
    // Read before the base call can change it. Activating an already active component without
    // bReset leaves its play running.
    const bool bWasActive = IsActive();
    Super::Activate(bReset);
    if (bReset || !bWasActive)
    {
        Play();
    }
}

void UFMODAudioComponent::Deactivate()
{
    Stop();
    Super::Deactivate();
}

void UFMODAudioComponent::EndPlay(EEndPlayReason::Type EndPlayReason)
{
    Stop();
    Super::EndPlay(EndPlayReason);
}

void UFMODAudioComponent::OnComponentDestroyed(bool bDestroyingHierarchy)
{
    Stop();
    Super::OnComponentDestroyed(bDestroyingHierarchy);
}

IMPLEMENT_CLASS(UFMODAudioComponent, "/Script/FMODStudio", nullptr, CLASS_None)
{
    Builder.Property<&UFMODAudioComponent::Event>("Event", CPF_Edit | CPF_BlueprintVisible)
        .Function<&UFMODAudioComponent::SetEvent>("SetEvent", FUNC_BlueprintCallable | FUNC_Public, {"NewEvent"})
        .Function<&UFMODAudioComponent::SetParameter>("SetParameter", FUNC_BlueprintCallable | FUNC_Public,
                                                      {"Name", "Value"})
        .Function<&UFMODAudioComponent::GetParameter>(
            "GetParameter", FUNC_BlueprintCallable | FUNC_BlueprintPure | FUNC_Const | FUNC_Public, {"Name"})
        .Function<&UFMODAudioComponent::Play>("Play", FUNC_BlueprintCallable | FUNC_Public, {})
        .Function<&UFMODAudioComponent::Stop>("Stop", FUNC_BlueprintCallable | FUNC_Public, {})
        .Function<&UFMODAudioComponent::IsPlaying>(
            "IsPlaying", FUNC_BlueprintCallable | FUNC_BlueprintPure | FUNC_Const | FUNC_Public, {});
}
