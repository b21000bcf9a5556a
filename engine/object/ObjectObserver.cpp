/*
 * Keeps one list of observers, passes each notification to them in the order they were added, and
 * has Add and Remove keep GAnyObserver in step with it, because UObject::InvokeAccepted tests that
 * flag alone.
 */
#include "object/ObjectObserver.h"

#include <algorithm>
#include <vector>

namespace
{
std::vector<IObjectObserver*>& Observers()
{
    static std::vector<IObjectObserver*> List;
    return List;
}
} // namespace

namespace ObjectObservers
{
void Add(IObjectObserver* Observer)
{
    // Null and duplicates are ignored, so an observer is told once per event.
    if (Observer && std::find(Observers().begin(), Observers().end(), Observer) == Observers().end())
    {
        Observers().push_back(Observer);
    }
    GAnyObserver = !Observers().empty();
}

void Remove(IObjectObserver* Observer)
{
    Observers().erase(std::remove(Observers().begin(), Observers().end(), Observer), Observers().end());
    GAnyObserver = !Observers().empty();
}

void NotifyProcessEvent(UObject* Object, const UFunction* Function, const void* Parms)
{
    // Walks the live list, which is why it must not change during a notification.
    for (IObjectObserver* Observer : Observers())
    {
        Observer->OnProcessEvent(Object, Function, Parms);
    }
}

void NotifyBroadcast(const FMulticastScriptDelegate& Delegate, const UFunction* Signature, const void* Parms)
{
    for (IObjectObserver* Observer : Observers())
    {
        Observer->OnBroadcast(Delegate, Signature, Parms);
    }
}
} // namespace ObjectObservers
