#pragma once

#include "object/WeakObjectPtr.h"

#include <string_view>
#include <type_traits>

class UClass;
class UObject;

void LogNewObjectWrongClass(const UClass* Class, const UClass* Base);

// Makes an object of Class (or of T's class) on memory of its size (a collected object's, when one was kept) and
// runs its class's constructor, then the content defaults. Returns null, and logs why, when Class is null, not a T,
// abstract, or needs another outer.
UObject* StaticConstructObject(UClass* Class, UObject* Outer, FName Name = NAME_None, EObjectFlags Flags = RF_NoFlags);

template <typename T>
T* NewObject(UObject* Outer, UClass* Class, FName Name = NAME_None, EObjectFlags Flags = RF_NoFlags);
template <typename T> T* NewObject(UObject* Outer = nullptr)
{
    return NewObject<T>(Outer, T::StaticClass());
}

// The name an object gets when it is given none: its class's name, "_" and the class's count so far ("Sphere_3").
FName MakeObjectName(std::string_view ClassName, int32 Number);
// Blocks of object memory taken from the system so far. The memory of collected objects is given to later objects
// before any is taken.
int64 GetObjectMemorySystemAllocations();

// Not null, not being destroyed, not garbage.
bool IsValid(const UObject* Object);

template <typename T> T* Cast(UObject* Object)
{
    return Object && Object->IsA(T::StaticClass()) ? static_cast<T*>(Object) : nullptr;
}
template <typename T> const T* Cast(const UObject* Object)
{
    return Object && Object->IsA(T::StaticClass()) ? static_cast<const T*>(Object) : nullptr;
}

// Frees every object marked as garbage (and the objects inside them), after nulling every reflected reference to
// them (object properties, arrays of them) and dropping delegate bindings on them. Does nothing, quickly, when
// nothing was marked since the last collection.
void CollectGarbage();
// How many objects are marked and waiting for the collector.
int32 GetPendingGarbageCount();

template <typename T> T* NewObject(UObject* Outer, UClass* Class, FName Name, EObjectFlags Flags)
{
    static_assert(std::is_base_of_v<UObject, T>);
    UClass* Base = T::StaticClass();
    if (Class && !Class->IsChildOf(Base))
    {
        LogNewObjectWrongClass(Class, Base);
        return nullptr;
    }
    return static_cast<T*>(StaticConstructObject(Class, Outer, Name, Flags));
}
