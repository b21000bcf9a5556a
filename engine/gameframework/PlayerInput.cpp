/*
 * Records key presses, releases and axis values as they arrive and turns them into handler calls
 * when ProcessInputStack runs. InputKey, InputAxis and FlushPressedKeys only change the states in
 * Keys. ProcessInputStack walks the stack from the top down, matches bindings to keys through the
 * mappings, marks consumed keys and collects handlers, then runs them after the walk. It ends by
 * zeroing the event counts, while held buttons and axis values carry over to the next call.
 */
#include "gameframework/PlayerInput.h"

#include "core/Log.h"
#include "framework/InputKeys.h"
#include "framework/InputSettings.h"

DEFINE_LOG_CATEGORY_STATIC(LogPlayerInput);

UPlayerInput::FKeyState* UPlayerInput::FindKey(FName Key)
{
    for (FKeyState& State : Keys)
    {
        if (State.Key == Key)
        {
            return &State;
        }
    }
    return nullptr;
}

const UPlayerInput::FKeyState* UPlayerInput::FindKey(FName Key) const
{
    return const_cast<UPlayerInput*>(this)->FindKey(Key);
}

UPlayerInput::FKeyState& UPlayerInput::FindOrAddKey(FName Key)
{
    if (FKeyState* State = FindKey(Key))
    {
        return *State;
    }
    // The reference points into Keys, so it holds only until another key is added.
    FKeyState& State = Keys.emplace_back();
    State.Key = Key;
    return State;
}

bool UPlayerInput::InputKey(FName Key, EInputEvent Event)
{
    if (!EKeys::IsValidKey(Key) || EKeys::IsAxisKey(Key) || (Event != IE_Pressed && Event != IE_Released))
    {
        UE_LOG(LogPlayerInput, Error, "input: cannot %s key \"%s\"", Event == IE_Released ? "release" : "press",
               Key.c_str());
        return false;
    }
    FKeyState& State = FindOrAddKey(Key);
    const bool bDown = Event == IE_Pressed;
    if (State.bDown != bDown)
    {
        State.bDown = bDown;
        // Counting events keeps a quick tap: a press and a release between two frames leave bDown
        // false but Presses 1 and Releases 1, so handlers of both still run.
        ++(bDown ? State.Presses : State.Releases);
    }
    return true;
}

bool UPlayerInput::InputAxis(FName Key, float Value)
{
    if (!EKeys::IsAxisKey(Key))
    {
        UE_LOG(LogPlayerInput, Error, "input: \"%s\" is not an axis key", Key.c_str());
        return false;
    }
    FindOrAddKey(Key).Value = Value;
    return true;
}

void UPlayerInput::FlushPressedKeys()
{
    for (FKeyState& State : Keys)
    {
        if (State.bDown)
        {
            State.bDown = false;
            // Counted as a real release, so handlers bound to IE_Released run at the next
            // ProcessInputStack.
            ++State.Releases;
        }
        State.Value = 0.f;
    }
}

bool UPlayerInput::IsPressed(FName Key) const
{
    const FKeyState* State = FindKey(Key);
    return State && State->bDown;
}

float UPlayerInput::GetKeyValue(FName Key) const
{
    const FKeyState* State = FindKey(Key);
    if (!State)
    {
        return 0.f;
    }
    return EKeys::IsAxisKey(Key) ? State->Value : (State->bDown ? 1.f : 0.f);
}

int32 UPlayerInput::CountEvents(FName Key, EInputEvent Event) const
{
    const FKeyState* State = FindKey(Key);
    if (!State || State->bConsumed)
    {
        return 0;
    }
    return Event == IE_Pressed ? State->Presses : (Event == IE_Released ? State->Releases : 0);
}

void UPlayerInput::ProcessInputStack(const UInputSettings* Settings, const TArray<UInputComponent*>& Stack,
                                     bool bGamePaused)
{
    PendingActions.clear();
    PendingAxes.clear();
    for (FKeyState& State : Keys)
    {
        State.bConsumed = false;
    }
    // Without settings there are no mappings: no action fires, but axis handlers are still called,
    // with 0.
    static const TArray<FInputActionKeyMapping> NoActions;
    static const TArray<FInputAxisKeyMapping> NoAxes;
    const TArray<FInputActionKeyMapping>& ActionMappings = Settings ? Settings->GetActionMappings() : NoActions;
    const TArray<FInputAxisKeyMapping>& AxisMappings = Settings ? Settings->GetAxisMappings() : NoAxes;

    for (auto It = Stack.rbegin(); It != Stack.rend(); ++It)
    {
        UInputComponent* Component = *It;
        if (!IsValid(Component))
        {
            continue;
        }
        // Consumption takes effect between components: bindings of one component all see the same keys.
        PendingConsume.clear();
        for (const FInputActionBinding& Binding : Component->ActionBindings)
        {
            for (const FInputActionKeyMapping& Mapping : ActionMappings)
            {
                if (Mapping.ActionName != Binding.ActionName)
                {
                    continue;
                }
                // Each mapped key counts by itself: two keys of one action, each pressed once,
                // give two calls.
                const int32 Count = CountEvents(Mapping.Key, Binding.KeyEvent);
                if (Count > 0 && (!bGamePaused || Binding.bExecuteWhenPaused))
                {
                    for (int32 I = 0; I < Count; ++I)
                    {
                        PendingActions.Add(Binding.ActionDelegate);
                    }
                }
                // Consumed even when the key had no event this frame, so a held key also stops
                // feeding axis bindings further down.
                if (Binding.bConsumeInput)
                {
                    PendingConsume.Add(Mapping.Key);
                }
            }
        }
        for (FInputAxisBinding& Binding : Component->AxisBindings)
        {
            float Value = 0.f;
            for (const FInputAxisKeyMapping& Mapping : AxisMappings)
            {
                if (Mapping.AxisName != Binding.AxisName)
                {
                    continue;
                }
                const FKeyState* State = FindKey(Mapping.Key);
                // GetKeyValue ignores consumption, so it is checked here. Two held buttons with
                // scales 1 and -1 sum to 0.
                if (State && !State->bConsumed)
                {
                    Value += GetKeyValue(Mapping.Key) * Mapping.Scale;
                }
                if (Binding.bConsumeInput)
                {
                    PendingConsume.Add(Mapping.Key);
                }
            }
            if (!bGamePaused || Binding.bExecuteWhenPaused)
            {
                // Runs every frame, also for a sum of 0, so a handler sees the input return to
                // rest.
                Binding.AxisValue = Value;
                PendingAxes.Add({Binding.AxisDelegate, Value});
            }
        }
        for (FName Key : PendingConsume)
        {
            if (FKeyState* State = FindKey(Key))
            {
                State->bConsumed = true;
            }
        }
        // The blocking component's own handlers are already collected and still run; those below
        // it get no call, not even an axis call with 0.
        if (Component->bBlockInput)
        {
            break;
        }
    }

    // Actions of the whole stack run before the first axis handler, whose values were fixed during
    // the walk.
    for (const TInputHandler<>& Handler : PendingActions)
    {
        Handler.Execute();
    }
    for (const FPendingAxis& Axis : PendingAxes)
    {
        Axis.Handler.Execute(Axis.Value);
    }
    for (FKeyState& State : Keys)
    {
        State.Presses = 0;
        State.Releases = 0;
    }
}

IMPLEMENT_CLASS(UPlayerInput, "/Script/Engine", "Input", CLASS_Transient) {}
