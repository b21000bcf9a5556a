#pragma once

#include "object/Class.h"

// A class reference restricted to T and its subclasses: reads null when it holds any other class.
template <typename T> class TSubclassOf
{
  public:
    TSubclassOf() = default;
    TSubclassOf(UClass* InClass) : Class(InClass) {}

    UClass* Get() const { return Class && Class->IsChildOf(T::StaticClass()) ? Class : nullptr; }
    operator UClass*() const { return Get(); }
    UClass* operator*() const { return Get(); }
    UClass* operator->() const { return Get(); }

  private:
    UClass* Class = nullptr;
};
