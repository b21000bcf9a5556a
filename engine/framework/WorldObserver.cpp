/*
 * Keeps the program-wide list of world observers and passes each notification to them in the order
 * they were added.
 */
#include "framework/WorldObserver.h"

#include <algorithm>
#include <vector>

namespace
{
// A function-local static is built on first use, so observers can register during static
// initialization.
std::vector<IWorldObserver*>& Observers()
{
    static std::vector<IWorldObserver*> List;
    return List;
}
} // namespace

namespace WorldObservers
{
void Add(IWorldObserver* Observer)
{
    // Null and repeated observers are dropped, so nobody is notified twice.
    if (Observer && std::find(Observers().begin(), Observers().end(), Observer) == Observers().end())
    {
        Observers().push_back(Observer);
    }
    GAnyObserver = !Observers().empty();
}

void Remove(IWorldObserver* Observer)
{
    Observers().erase(std::remove(Observers().begin(), Observers().end(), Observer), Observers().end());
    GAnyObserver = !Observers().empty();
}

void NotifyActorSpawned(AActor* Actor)
{
    for (IWorldObserver* Observer : Observers())
    {
        Observer->OnActorSpawned(Actor);
    }
}

void NotifyImpulseAtLocation(UPrimitiveComponent* Component, const FVector& Impulse, const FVector& Location)
{
    for (IWorldObserver* Observer : Observers())
    {
        Observer->OnImpulseAtLocation(Component, Impulse, Location);
    }
}
} // namespace WorldObservers
