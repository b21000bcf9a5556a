#pragma once

class FMulticastScriptDelegate;
class UFunction;
class UObject;

// Sees reflected calls and delegate broadcasts as they happen, for tools that record a run (the runner's trace).
// Each notification comes before the call or broadcast takes effect, so whatever it causes is seen after it.
class IObjectObserver
{
  public:
    virtual ~IObjectObserver() = default;
    // A reflected function is about to run on Object through ProcessEvent; Parms is its block (may be null).
    virtual void OnProcessEvent(UObject* /*Object*/, const UFunction* /*Function*/, const void* /*Parms*/) {}
    // A dynamic multicast delegate is about to call its bindings (it may have none). Signature lays out Parms; null
    // when the broadcaster did not give it.
    virtual void OnBroadcast(const FMulticastScriptDelegate& /*Delegate*/, const UFunction* /*Signature*/,
                             const void* /*Parms*/)
    {
    }
};

namespace ObjectObservers
{
// Observers are not owned: remove one before it is destroyed. Observers are not added or removed from inside a
// notification.
void Add(IObjectObserver* Observer);
void Remove(IObjectObserver* Observer);

// Whether any observer is installed (so that callers skip the notification's cost when none is).
inline bool GAnyObserver = false;

void NotifyProcessEvent(UObject* Object, const UFunction* Function, const void* Parms);
void NotifyBroadcast(const FMulticastScriptDelegate& Delegate, const UFunction* Signature, const void* Parms);
} // namespace ObjectObservers
