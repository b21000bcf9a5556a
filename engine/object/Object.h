#pragma once

#include "object/Class.h"
#include "object/ObjectInitializer.h"
#include "object/ObjectObserver.h"
#include "object/Reflect.h"

#include <string>

class UWorld;

// The root of every gameplay object: its class, name, outer and flags. Objects are made with NewObject, live in the
// global object table, and are freed by the collector once marked as garbage.
class UObject
{
  public:
    using ThisClass = UObject;
    using Super = UObject;
    static UClass* StaticClass();
    static void StaticDescribeClass(TClassBuilder<UObject>& Builder);
    static void __InternalConstructor(const FObjectInitializer& Initializer)
    {
        InternalConstructor<UObject>(Initializer);
    }

    // Takes its class, name, outer and flags from the initializer that NewObject is running.
    UObject();
    explicit UObject(const FObjectInitializer& Initializer);
    UObject(const UObject&) = delete;
    UObject& operator=(const UObject&) = delete;
    virtual ~UObject();

    UClass* GetClass() const { return ClassPrivate; }
    FName GetFName() const { return NamePrivate; }
    const std::string& GetName() const { return NamePrivate.ToString(); }
    UObject* GetOuter() const { return OuterPrivate; }
    // Outer names joined by '.', outermost first.
    std::string GetPathName() const;
    int32 GetUniqueID() const { return InternalIndex; }

    EObjectFlags GetFlags() const { return ObjectFlags; }
    bool HasAnyFlags(EObjectFlags Flags) const { return (ObjectFlags & Flags) != 0; }
    void SetFlags(EObjectFlags Flags) { ObjectFlags = ObjectFlags | Flags; }
    void ClearFlags(EObjectFlags Flags) { ObjectFlags = EObjectFlags(ObjectFlags & ~uint32(Flags)); }
    // Marks the object for the next collection; from then on it is not valid and weak pointers to it read null.
    void MarkAsGarbage();
    bool IsGarbage() const { return HasAnyFlags(RF_Garbage); }

    bool IsA(const UClass* Class) const { return ClassPrivate && ClassPrivate->IsChildOf(Class); }
    template <typename T> bool IsA() const { return IsA(T::StaticClass()); }

    // The world the object lives in, through its outers; null outside a world.
    virtual UWorld* GetWorld() const;

    // Finds a reflected function on the object's own class (so a content implementation is found); null if none.
    UFunction* FindFunction(FName Name) const;
    // As FindFunction, and logs the name and the class when there is no such function.
    UFunction* FindFunctionChecked(FName Name) const;

    // Runs a reflected function with a parameter block: the content body, or the native body through its thunk,
    // or nothing when there is neither. A function of another class is refused and logged.
    virtual void ProcessEvent(UFunction* Function, void* Parms);
    // ProcessEvent past its class test: the observers told, then the function run (a typed call builds its block
    // between the two).
    void InvokeAccepted(UFunction& Function, void* Parms)
    {
        if (ObjectObservers::GAnyObserver) [[unlikely]]
        {
            ObjectObservers::NotifyProcessEvent(this, &Function, Parms);
        }
        Function.Invoke(this, Parms);
    }
    // Whether Function may run on this object: it is of the object's class or of a base (a function of no class,
    // a delegate signature, always may). A refused function is logged with both names.
    bool AcceptsFunction(const UFunction& Function) const
    {
        const UClass* Owner = Function.GetOwnerClass();
        if (!Owner || ClassPrivate == Owner || IsA(Owner))
        {
            return true;
        }
        LogRefusedFunction(Function);
        return false;
    }

    // Creates a named default sub-object while this object is being constructed; a derived constructor may have
    // replaced the class for that name (FObjectInitializer::SetDefaultSubobjectClass).
    template <typename T> T* CreateDefaultSubobject(FName Name, bool bTransient = false)
    {
        return static_cast<T*>(CreateDefaultSubobject(Name, T::StaticClass(), T::StaticClass(), true, bTransient));
    }
    UObject* CreateDefaultSubobject(FName Name, UClass* ReturnType, UClass* ClassToCreateByDefault, bool bIsRequired,
                                    bool bTransient);

    // Runs after the native constructor and the content defaults.
    virtual void PostInitProperties() {}
    // Runs when the collector frees the object, before its destructor.
    virtual void BeginDestroy() {}

  private:
    friend class FObjectTable;
    friend UObject* StaticConstructObject(UClass* Class, UObject* Outer, FName Name, EObjectFlags Flags);

    void LogRefusedFunction(const UFunction& Function) const;

    UClass* ClassPrivate = nullptr;
    FName NamePrivate;
    UObject* OuterPrivate = nullptr;
    EObjectFlags ObjectFlags = RF_NoFlags;
    int32 InternalIndex = -1;
};

#include "object/ObjectGlobals.h"
