#pragma once

#include "object/Delegate.h"
#include "object/Object.h"

#include <cstring>
#include <type_traits>

// Names one timer of a timer manager: a slot index and the slot's generation, so a handle whose timer has finished
// or been cleared names nothing, even once the slot holds another timer.
struct FTimerHandle
{
    // Whether the handle was ever given a timer (not whether that timer is still active: ask the manager).
    bool IsValid() const { return Generation != 0; }
    void Invalidate()
    {
        Index = 0;
        Generation = 0;
    }
    bool operator==(const FTimerHandle&) const = default;

    uint32 Index = 0;
    uint32 Generation = 0; // 0: no timer
};

// A timer callback bound by name: an object, held weakly, and one of its reflected functions without parameters,
// called through ProcessEvent (so a content implementation runs). Native code binds it with
// BindDynamic(Object, &UClass::Function), which does not compile for a function that takes parameters.
class FTimerDynamicDelegate : public FScriptDelegate
{
  public:
    // Refuses, and logs, a missing object, a missing function, or a function that takes parameters.
    bool BindUFunction(UObject* InObject, FName InFunctionName);
    template <typename TUser, typename THandler>
    requires CDynamicHandler<THandler, TUser>
    bool __Internal_BindDynamic(TUser* InObject, THandler, FName InFunctionName)
    {
        return BindUFunction(InObject, InFunctionName);
    }
    void ExecuteIfBound() const { ProcessDelegate(nullptr); }
};

// What a timer calls: a member function of an object or a reflected function bound by name; the object is held
// weakly. Trivially copyable, so a timer is stored and fired without allocating.
class FTimerDelegate
{
  public:
    template <typename T> static FTimerDelegate CreateUObject(T* InObject, std::type_identity_t<void (T::*)()> Method)
    {
        static_assert(std::is_base_of_v<UObject, T>, "timer callbacks belong to objects");
        static_assert(sizeof(Method) <= sizeof(FTimerDelegate::MethodStorage));
        FTimerDelegate Delegate;
        Delegate.Object = InObject;
        std::memcpy(Delegate.MethodStorage, &Method, sizeof(Method));
        Delegate.CallMethod = &CallMember<T>;
        return Delegate;
    }
    static FTimerDelegate CreateDynamic(const FTimerDynamicDelegate& InDynamic);

    // The object still valid and something to call.
    bool IsBound() const { return (CallMethod || Function) && Object.IsValid(); }
    bool IsBoundToObject(const UObject* InObject) const { return Object.HasSameIndexAndSerialNumber(InObject); }
    void ExecuteIfBound() const;

  private:
    template <typename T> static void CallMember(UObject* Target, const unsigned char* Storage)
    {
        void (T::*Method)();
        std::memcpy(&Method, Storage, sizeof(Method));
        (static_cast<T*>(Target)->*Method)();
    }

    TWeakObjectPtr<UObject> Object;
    void (*CallMethod)(UObject* Target, const unsigned char* Storage) = nullptr;
    alignas(void*) unsigned char MethodStorage[2 * sizeof(void*)] = {};
    UFunction* Function = nullptr; // set instead of CallMethod for a call by name
};

// The world's timers. Time advances only in Tick; a timer set with rate R fires once the ticks since it was set add
// up to its first delay (R unless given), and a looping timer then again every R seconds.
//
// - A rate of 0 or less starts no timer and invalidates the handle. Setting a timer through a handle that names a
//   live timer replaces that timer.
// - Due timers fire in order of expiry time; timers due at the same time fire in the order they were set (a looping
//   timer's next round counts as set when its previous round fired).
// - A looping timer that a long tick leaves several rounds overdue fires once per round, in that tick, interleaved
//   with the other due timers by expiry time.
// - A one-shot timer is cleared, and a looping timer moved on to its next round, before its callback runs, so the
//   callback may set, clear or query it (and any other timer). Timers set or resumed inside Tick wait for the next
//   Tick even when already due, so a callback that sets a timer with a first delay of 0 cannot hold Tick in a loop.
// - Callbacks hold their object weakly: a timer whose object is gone when it comes due is dropped without a call.
// - Storage is reused: once the largest number of timers alive at once has been reached, nothing is allocated.
class FTimerManager
{
  public:
    FTimerManager() = default;
    FTimerManager(const FTimerManager&) = delete;
    FTimerManager& operator=(const FTimerManager&) = delete;

    // Calls Object's Method after InFirstDelay seconds (below 0: InRate seconds), then every InRate seconds when
    // InbLoop. Writes the new timer's handle to InOutHandle (invalidated when no timer starts).
    template <typename T>
    void SetTimer(FTimerHandle& InOutHandle, T* InObject, std::type_identity_t<void (T::*)()> InTimerMethod,
                  float InRate, bool InbLoop = false, float InFirstDelay = -1.f)
    {
        InternalSetTimer(InOutHandle,
                         InObject ? FTimerDelegate::CreateUObject(InObject, InTimerMethod) : FTimerDelegate(), InRate,
                         InbLoop, InFirstDelay);
    }
    // As above, calling a reflected function by name.
    void SetTimer(FTimerHandle& InOutHandle, const FTimerDynamicDelegate& InDynDelegate, float InRate, bool InbLoop,
                  float InFirstDelay = -1.f);

    // Stops the timer (nothing happens for a handle naming no live timer) and invalidates the handle.
    void ClearTimer(FTimerHandle& InHandle);
    // Clears every timer whose callback belongs to InObject.
    void ClearAllTimersForObject(const UObject* InObject);

    // Set, not finished or cleared, and not paused (a looping timer stays active inside its own callback).
    bool IsTimerActive(FTimerHandle InHandle) const;
    bool IsTimerPaused(FTimerHandle InHandle) const;
    // A paused timer keeps its remaining time until resumed.
    void PauseTimer(FTimerHandle InHandle);
    void UnPauseTimer(FTimerHandle InHandle);

    // Seconds until the timer next fires; -1 when the handle names no live timer.
    float GetTimerRemaining(FTimerHandle InHandle) const;
    // Seconds since the timer was set or last fired (rate minus remaining time); -1 when no live timer.
    float GetTimerElapsed(FTimerHandle InHandle) const;

    // Advances time by DeltaTime seconds and fires the timers that come due.
    void Tick(float DeltaTime);

  private:
    enum class EStatus : uint8
    {
        Free,
        Active,  // in the queue
        Pending, // set or resumed inside Tick; queued when Tick ends
        Paused,
    };
    struct FTimerData
    {
        FTimerDelegate Delegate;
        double ExpireTime = 0.0;
        uint64 Order = 0; // breaks ties between equal expiry times: lower was set first
        float Rate = 0.f;
        float PausedRemaining = 0.f;
        uint32 Generation = 1;
        int32 QueueIndex = -1;
        int32 NextFree = -1;
        EStatus Status = EStatus::Free;
        bool bLoop = false;
    };

    void InternalSetTimer(FTimerHandle& InOutHandle, const FTimerDelegate& Delegate, float InRate, bool InbLoop,
                          float InFirstDelay);
    FTimerData* Find(FTimerHandle Handle);
    const FTimerData* Find(FTimerHandle Handle) const;
    int32 AllocateSlot();
    void FreeSlot(int32 Index);
    // Queues the timer, or marks it pending while Tick runs.
    void Arm(int32 Index, double ExpireTime);

    // A binary min-heap of slot indices by (ExpireTime, Order); each slot knows its place, so removal is O(log n).
    bool QueueLess(int32 A, int32 B) const;
    void QueuePush(int32 Index);
    void QueueRemove(int32 Index);
    void QueueSiftUp(int32 Position);
    void QueueSiftDown(int32 Position);
    void QueuePlace(int32 Position, int32 Index);

    TArray<FTimerData> Timers;
    TArray<int32> Queue;
    int32 FirstFree = -1;
    int32 NumPending = 0;
    uint64 NextOrder = 0;
    double InternalTime = 0.0;
    bool bTicking = false;
};
