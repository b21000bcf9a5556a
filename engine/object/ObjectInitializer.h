#pragma once

#include "core/Name.h"
#include "object/ObjectFlags.h"

#include <vector>

class UClass;
class UObject;

// What NewObject hands to a constructor: the object being made and the sub-object class replacements that derived
// constructors ask for before their base constructor runs.
class FObjectInitializer
{
  public:
    FObjectInitializer(UObject* InObj, UClass* InClass, FName InName, UObject* InOuter, EObjectFlags InFlags)
        : Obj(InObj), Class(InClass), Name(InName), Outer(InOuter), Flags(InFlags)
    {
    }

    UObject* GetObj() const { return Obj; }
    UClass* GetClass() const { return Class; }

    // Makes the default sub-object created under Name use Class instead of the class its owner names.
    template <typename T> const FObjectInitializer& SetDefaultSubobjectClass(FName SubobjectName) const
    {
        return SetDefaultSubobjectClass(SubobjectName, T::StaticClass());
    }
    const FObjectInitializer& SetDefaultSubobjectClass(FName SubobjectName, UClass* SubobjectClass) const
    {
        Overrides.push_back({SubobjectName, SubobjectClass});
        return *this;
    }
    // The replacement class for a sub-object name, or null.
    UClass* FindSubobjectClassOverride(FName SubobjectName) const
    {
        for (const FOverride& O : Overrides)
        {
            if (O.Name == SubobjectName)
            {
                return O.Class;
            }
        }
        return nullptr;
    }

    UObject* Obj = nullptr;
    UClass* Class = nullptr;
    FName Name;
    UObject* Outer = nullptr;
    EObjectFlags Flags = RF_NoFlags;

    // The initializer of the object under construction on this thread, or null.
    static const FObjectInitializer* Get();

  private:
    struct FOverride
    {
        FName Name;
        UClass* Class = nullptr;
    };
    mutable std::vector<FOverride> Overrides;
};
