/*
 * Runs callbacks after a delay, once or in a loop, on a clock that Tick advances. Timers live in
 * reusable slots named by handles of index and generation; active ones are also in Queue, a binary
 * heap of slot indices with the earliest expiry first. Tick fires from the front of the heap until
 * the next expiry lies ahead. Timers armed by callbacks meanwhile wait as Pending and join the
 * heap when the loop ends. QueueIndex in each slot mirrors its place in the heap and must stay in
 * step with it.
 */
#include "framework/TimerManager.h"

#include "core/Log.h"

#include <cmath>
#include <utility>

DEFINE_LOG_CATEGORY_STATIC(LogTimerManager);

bool FTimerDynamicDelegate::BindUFunction(UObject* InObject, FName InFunctionName)
{
    // Parameters are refused because ExecuteIfBound passes no parameter block.
    return FScriptDelegate::BindUFunction(InObject, InFunctionName,
                                          [](const UFunction* Function) { return Function->NumParms() == 0; });
}

FTimerDelegate FTimerDelegate::CreateDynamic(const FTimerDynamicDelegate& InDynamic)
{
    FTimerDelegate Delegate;
    // An unbound source leaves the delegate empty, and InternalSetTimer then refuses it.
    if (InDynamic.IsBound())
    {
        Delegate.Object = InDynamic.GetUObject();
        Delegate.Function = InDynamic.GetFunction();
    }
    return Delegate;
}

void FTimerDelegate::ExecuteIfBound() const
{
    // Looked up at call time, so a target that has gone makes this do nothing.
    UObject* Target = Object.Get();
    if (!Target)
    {
        return;
    }
    // A delegate holds either a direct method call or a reflected function; the latter goes
    // through ProcessEvent.
    if (CallMethod)
    {
        CallMethod(Target, MethodStorage);
    }
    else if (Function)
    {
        Target->ProcessEvent(Function, nullptr);
    }
}

void FTimerManager::SetTimer(FTimerHandle& InOutHandle, const FTimerDynamicDelegate& InDynDelegate, float InRate,
                             bool InbLoop, float InFirstDelay)
{
    InternalSetTimer(InOutHandle, FTimerDelegate::CreateDynamic(InDynDelegate), InRate, InbLoop, InFirstDelay);
}

void FTimerManager::InternalSetTimer(FTimerHandle& InOutHandle, const FTimerDelegate& Delegate, float InRate,
                                     bool InbLoop, float InFirstDelay)
{
    // Comes before the checks, so a rate of 0 or less clears the old timer and leaves the handle
    // invalid.
    ClearTimer(InOutHandle);
    // Written as a negation so that NaN is refused too.
    if (!(InRate > 0.f))
    {
        return;
    }
    if (!Delegate.IsBound())
    {
        UE_LOG(LogTimerManager, Warning, "timer not set: its callback has no valid object or function");
        return;
    }
    const int32 Index = AllocateSlot();
    // Taken after AllocateSlot, which may move the array.
    FTimerData& Timer = Timers[size_t(Index)];
    Timer.Delegate = Delegate;
    Timer.Rate = InRate;
    Timer.bLoop = InbLoop;
    // A negative first delay means one full rate. At time 10 with rate 2, a first delay of 0.5
    // gives expiries 10.5, 12.5, 14.5; a delay of 0 fires on the next Tick.
    Arm(Index, InternalTime + double(InFirstDelay >= 0.f ? InFirstDelay : InRate));
    InOutHandle.Index = uint32(Index);
    InOutHandle.Generation = Timer.Generation;
}

void FTimerManager::ClearTimer(FTimerHandle& InHandle)
{
    if (FTimerData* Timer = Find(InHandle))
    {
        // The slot index is the distance from the start of the array.
        FreeSlot(int32(Timer - Timers.data()));
    }
    InHandle.Invalidate();
}

void FTimerManager::ClearAllTimersForObject(const UObject* InObject)
{
    if (!InObject)
    {
        return;
    }
    // Covers paused and pending timers as well; freeing a slot does not move the array, so the
    // walk stays valid.
    for (int32 Index = 0; Index < Timers.Num(); ++Index)
    {
        const FTimerData& Timer = Timers[size_t(Index)];
        if (Timer.Status != EStatus::Free && Timer.Delegate.IsBoundToObject(InObject))
        {
            FreeSlot(Index);
        }
    }
}

bool FTimerManager::IsTimerActive(FTimerHandle InHandle) const
{
    const FTimerData* Timer = Find(InHandle);
    // A pending timer counts as active, so one set from a callback reports true at once.
    return Timer && Timer->Status != EStatus::Paused;
}

bool FTimerManager::IsTimerPaused(FTimerHandle InHandle) const
{
    const FTimerData* Timer = Find(InHandle);
    return Timer && Timer->Status == EStatus::Paused;
}

void FTimerManager::PauseTimer(FTimerHandle InHandle)
{
    FTimerData* Timer = Find(InHandle);
    if (!Timer || Timer->Status == EStatus::Paused)
    {
        return;
    }
    // Saved as a duration because the clock runs on: expiry 12.5 paused at time 10 keeps 2.5, and
    // resuming at 20 expires at 22.5.
    Timer->PausedRemaining = float(Timer->ExpireTime - InternalTime);
    if (Timer->Status == EStatus::Active)
    {
        // Only active timers are in the heap; a pending one is merely counted.
        QueueRemove(int32(Timer - Timers.data()));
    }
    else
    {
        --NumPending;
    }
    Timer->Status = EStatus::Paused;
}

void FTimerManager::UnPauseTimer(FTimerHandle InHandle)
{
    FTimerData* Timer = Find(InHandle);
    if (Timer && Timer->Status == EStatus::Paused)
    {
        Arm(int32(Timer - Timers.data()), InternalTime + double(Timer->PausedRemaining));
    }
}

float FTimerManager::GetTimerRemaining(FTimerHandle InHandle) const
{
    const FTimerData* Timer = Find(InHandle);
    if (!Timer)
    {
        return -1.f;
    }
    return Timer->Status == EStatus::Paused ? Timer->PausedRemaining : float(Timer->ExpireTime - InternalTime);
}

float FTimerManager::GetTimerElapsed(FTimerHandle InHandle) const
{
    const FTimerData* Timer = Find(InHandle);
    // Rate 2 with 0.5 remaining gives 1.5.
    return Timer ? Timer->Rate - GetTimerRemaining(InHandle) : -1.f;
}

void FTimerManager::Tick(float DeltaTime)
{
    InternalTime += double(DeltaTime);
    // Makes Arm hold new timers back, so a callback that sets another timer with no delay cannot
    // keep this loop running for ever.
    bTicking = true;
    while (!Queue.IsEmpty())
    {
        const int32 Index = Queue.front();
        FTimerData& Timer = Timers[size_t(Index)];
        if (Timer.ExpireTime > InternalTime)
        {
            break;
        }
        // Copied: the callback may set timers, which can move the storage.
        const FTimerDelegate Delegate = Timer.Delegate;
        // A timer whose object has gone is dropped here, even a looping one.
        if (!Delegate.IsBound())
        {
            FreeSlot(Index);
            continue;
        }
        // The slot is settled before the callback, which may clear or pause its own loop. Rate 1
        // with expiry 10 and time 12.5 fires for 10, 11 and 12, then waits for 13.
        if (Timer.bLoop)
        {
            // The next round counts from this round's expiry, not from now, so an overdue loop catches up.
            double Next = Timer.ExpireTime + double(Timer.Rate);
            if (!(Next > Timer.ExpireTime))
            {
                // A rate too small to move a time this large: go past now instead of firing for ever.
                Next = std::nextafter(InternalTime, INFINITY);
            }
            Timer.ExpireTime = Next;
            // A fresh order number puts this loop behind other timers with the same expiry.
            Timer.Order = NextOrder++;
            // The front entry's expiry has only grown, so it can only move down.
            QueueSiftDown(0);
        }
        else
        {
            // Freed first, so the handle is already inactive inside the callback and may be used
            // to set a new timer.
            FreeSlot(Index);
        }
        Delegate.ExecuteIfBound();
    }
    bTicking = false;
    if (NumPending > 0)
    {
        // Slot order does not matter here: the heap sorts by expiry and by the order given when
        // armed.
        for (int32 Index = 0; Index < Timers.Num(); ++Index)
        {
            if (Timers[size_t(Index)].Status == EStatus::Pending)
            {
                Timers[size_t(Index)].Status = EStatus::Active;
                QueuePush(Index);
            }
        }
        NumPending = 0;
    }
}

FTimerManager::FTimerData* FTimerManager::Find(FTimerHandle Handle)
{
    return const_cast<FTimerData*>(std::as_const(*this).Find(Handle));
}

const FTimerManager::FTimerData* FTimerManager::Find(FTimerHandle Handle) const
{
    if (!Handle.IsValid() || Handle.Index >= uint32(Timers.Num()))
    {
        return nullptr;
    }
    const FTimerData& Timer = Timers[Handle.Index];
    // The generation tells apart successive users of one slot, so an old handle does not reach the
    // timer that reused it.
    return Timer.Status != EStatus::Free && Timer.Generation == Handle.Generation ? &Timer : nullptr;
}

int32 FTimerManager::AllocateSlot()
{
    // Free slots form a list through NextFree, last freed first; -1 ends it.
    if (FirstFree >= 0)
    {
        const int32 Index = FirstFree;
        FirstFree = Timers[size_t(Index)].NextFree;
        Timers[size_t(Index)].NextFree = -1;
        return Index;
    }
    Timers.emplace_back();
    // The queue never holds more entries than there are slots: growing it with them keeps Tick from allocating.
    Queue.reserve(Timers.capacity());
    return Timers.Num() - 1;
}

void FTimerManager::FreeSlot(int32 Index)
{
    FTimerData& Timer = Timers[size_t(Index)];
    // Must precede the reset below, since removal needs the slot's QueueIndex. A paused timer is
    // in neither the heap nor the pending count.
    if (Timer.Status == EStatus::Active)
    {
        QueueRemove(Index);
    }
    else if (Timer.Status == EStatus::Pending)
    {
        --NumPending;
    }
    // Moves on at each release so that old handles stop matching; after the largest value comes 1,
    // skipping 0.
    const uint32 Generation = Timer.Generation + 1 == 0 ? 1 : Timer.Generation + 1;
    Timer = FTimerData();
    Timer.Generation = Generation;
    Timer.NextFree = FirstFree;
    FirstFree = Index;
}

void FTimerManager::Arm(int32 Index, double ExpireTime)
{
    FTimerData& Timer = Timers[size_t(Index)];
    Timer.ExpireTime = ExpireTime;
    // Grows with each arming, so timers with equal expiry fire in the order they were armed.
    Timer.Order = NextOrder++;
    if (bTicking)
    {
        Timer.Status = EStatus::Pending;
        ++NumPending;
    }
    else
    {
        Timer.Status = EStatus::Active;
        QueuePush(Index);
    }
}

bool FTimerManager::QueueLess(int32 A, int32 B) const
{
    const FTimerData& TA = Timers[size_t(A)];
    const FTimerData& TB = Timers[size_t(B)];
    return TA.ExpireTime < TB.ExpireTime || (TA.ExpireTime == TB.ExpireTime && TA.Order < TB.Order);
}

void FTimerManager::QueuePush(int32 Index)
{
    Queue.Add(Index);
    Timers[size_t(Index)].QueueIndex = Queue.Num() - 1;
    QueueSiftUp(Queue.Num() - 1);
}

void FTimerManager::QueueRemove(int32 Index)
{
    // The last entry fills the hole, which keeps the heap without gaps.
    const int32 Position = Timers[size_t(Index)].QueueIndex;
    Timers[size_t(Index)].QueueIndex = -1;
    const int32 Last = Queue.Last();
    Queue.pop_back();
    // The removed entry was itself the last one, so there is no hole to fill.
    if (Position == Queue.Num())
    {
        return;
    }
    QueuePlace(Position, Last);
    // The moved entry may come from another branch, so it can be earlier than its new parent or
    // later than its new children. At most one of the two sifts moves it.
    QueueSiftUp(Position);
    // Starts from the recorded position, because the sift up may have moved the entry.
    QueueSiftDown(Timers[size_t(Last)].QueueIndex);
}

void FTimerManager::QueueSiftUp(int32 Position)
{
    // Held aside while later parents move down, then written once at the end. The parent of
    // position 4 is (4 - 1) / 2 = 1.
    const int32 Index = Queue[size_t(Position)];
    while (Position > 0)
    {
        const int32 Parent = (Position - 1) / 2;
        if (!QueueLess(Index, Queue[size_t(Parent)]))
        {
            break;
        }
        QueuePlace(Position, Queue[size_t(Parent)]);
        Position = Parent;
    }
    QueuePlace(Position, Index);
}

void FTimerManager::QueueSiftDown(int32 Position)
{
    const int32 Index = Queue[size_t(Position)];
    const int32 Count = Queue.Num();
    while (true)
    {
        int32 Child = 2 * Position + 1;
        if (Child >= Count)
        {
            break;
        }
        // Picks the earlier of the two children, such as 3 and 4 for position 1, so that the one
        // moved up also precedes its sibling.
        if (Child + 1 < Count && QueueLess(Queue[size_t(Child + 1)], Queue[size_t(Child)]))
        {
            ++Child;
        }
        if (!QueueLess(Queue[size_t(Child)], Index))
        {
            break;
        }
        QueuePlace(Position, Queue[size_t(Child)]);
        Position = Child;
    }
    QueuePlace(Position, Index);
}

void FTimerManager::QueuePlace(int32 Position, int32 Index)
{
    // Both sides of the mapping change together; QueueRemove would take out the wrong entry
    // otherwise.
    Queue[size_t(Position)] = Index;
    Timers[size_t(Index)].QueueIndex = Position;
}
