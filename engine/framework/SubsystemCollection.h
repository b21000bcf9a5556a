#pragma once

#include "framework/Subsystem.h"

#include <vector>

// The subsystems of one owner: one object of each native, non-abstract subclass of a base class, made inside the
// owner. Held weakly: the owner is their outer, so they go when it goes.
class FSubsystemCollection
{
  public:
    // Makes and initializes the subsystems, in class registration order. Does nothing when already initialized.
    void Initialize(UObject* Owner, UClass* BaseClass);
    // Deinitializes the subsystems in reverse order and marks them for destruction.
    void Deinitialize();

    // The subsystem of exactly this class, else the first one derived from it; null when there is none.
    USubsystem* GetSubsystem(const UClass* Class) const;
    template <typename T> T* GetSubsystem() const { return static_cast<T*>(GetSubsystem(T::StaticClass())); }

    // The live subsystems, in the order they were made.
    std::vector<USubsystem*> GetAll() const
    {
        std::vector<USubsystem*> All;
        for (const TWeakObjectPtr<USubsystem>& Subsystem : Subsystems)
        {
            if (USubsystem* Live = Subsystem.Get())
            {
                All.push_back(Live);
            }
        }
        return All;
    }

    bool IsInitialized() const { return bInitialized; }
    int32 Num() const { return Subsystems.Num(); }

  private:
    TArray<TWeakObjectPtr<USubsystem>> Subsystems;
    bool bInitialized = false;
};
