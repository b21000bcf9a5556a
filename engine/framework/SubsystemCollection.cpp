/*
 * Creates, starts, finds and shuts down the subsystems of one owner. Initialize gathers the native
 * classes, makes an object of each fitting one, and then starts them in a second pass;
 * Deinitialize walks back through the same list. After that the collection can be initialized
 * again.
 */
#include "framework/SubsystemCollection.h"

#include "object/ObjectRegistry.h"

#include <algorithm>
#include <cstring>

namespace
{
// Every native class, in registration order, package by package.
std::vector<UClass*> AllNativeClasses()
{
    // Keeps each package name once, compared by text, so that no package's classes are gathered
    // twice.
    std::vector<const char*> PackageNames;
    for (const Reflection::FPendingRegistration& P : Reflection::GetPendingRegistrations())
    {
        if (P.Kind == Reflection::FPendingRegistration::EKind::Class &&
            std::none_of(PackageNames.begin(), PackageNames.end(),
                         [&P](const char* Name) { return std::strcmp(Name, P.PackageName) == 0; }))
        {
            PackageNames.push_back(P.PackageName);
        }
    }
    std::vector<UClass*> Classes;
    for (const char* Name : PackageNames)
    {
        if (const UPackage* Package = ObjectRegistry::FindPackage(Name))
        {
            std::vector<UClass*> InPackage = ObjectRegistry::GetClassesInPackage(Package);
            Classes.insert(Classes.end(), InPackage.begin(), InPackage.end());
        }
    }
    return Classes;
}
} // namespace

void FSubsystemCollection::Initialize(UObject* Owner, UClass* BaseClass)
{
    if (bInitialized || !Owner || !BaseClass)
    {
        return;
    }
    // Set before anything is made, so a nested call from a subsystem's Initialize returns at the
    // guard above.
    bInitialized = true;
    // Has to come before the class search, so that newly registered classes can be found.
    ObjectRegistry::ProcessNewlyLoadedObjects();
    for (UClass* Class : AllNativeClasses())
    {
        if (Class->IsChildOf(BaseClass) && !Class->HasAnyClassFlags(CLASS_Abstract))
        {
            if (USubsystem* Subsystem = NewObject<USubsystem>(Owner, Class, Class->GetFName()))
            {
                Subsystems.Add(Subsystem);
            }
        }
    }
    // Initialized once all exist, so that one subsystem may look another up from its initialisation.
    for (const TWeakObjectPtr<USubsystem>& Subsystem : Subsystems)
    {
        if (USubsystem* Live = Subsystem.Get())
        {
            Live->Initialize(*this);
        }
    }
}

void FSubsystemCollection::Deinitialize()
{
    if (!bInitialized)
    {
        return;
    }
    for (auto It = Subsystems.rbegin(); It != Subsystems.rend(); ++It)
    {
        if (USubsystem* Live = It->Get())
        {
            // Reverse order lets a subsystem still look up those made before it. The hook runs
            // before the object is marked for destruction.
            Live->Deinitialize();
            Live->MarkAsGarbage();
        }
    }
    Subsystems.Empty();
    bInitialized = false;
}

USubsystem* FSubsystemCollection::GetSubsystem(const UClass* Class) const
{
    if (!Class)
    {
        return nullptr;
    }
    USubsystem* Derived = nullptr;
    for (const TWeakObjectPtr<USubsystem>& Subsystem : Subsystems)
    {
        USubsystem* Live = Subsystem.Get();
        if (!Live)
        {
            continue;
        }
        if (Live->GetClass() == Class)
        {
            return Live;
        }
        // Remembered, not returned at once, because an exact match may follow: with a derived
        // object first and a base object second, asking for the base class gives the second.
        if (!Derived && Live->IsA(Class))
        {
            Derived = Live;
        }
    }
    return Derived;
}
