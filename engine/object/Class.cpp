/*
 * Implements the parts of a reflected class that work at run time: finding functions through the
 * bases, setting up objects of content classes, and listing the properties that can hold
 * references. Name searches and the reference list are worked out on demand and kept in mutable
 * members. One counter shared by all classes tells when kept function searches have gone stale.
 * Content defaults are applied from the native parent down, through dotted paths resolved on the
 * live object.
 */
#include "object/Class.h"

#include "core/Log.h"
#include "object/Object.h"
#include "object/Reflect.h"

#include <algorithm>

DEFINE_LOG_CATEGORY_STATIC(LogClass);

UClass::UClass(FName InName, UPackage* InPackage, UClass* InSuper, int32 InSize, int32 InAlignment,
               FConstructor InConstructor)
    : UStruct(InName, InPackage, InSuper, InSize, InAlignment), ClassConstructor(InConstructor)
{
    // A root class has no super. Flags, config name and prefix are not inherited here;
    // CreateContentClass copies them itself.
    if (InSuper)
    {
        ClassWithin = InSuper->ClassWithin;
    }
}

namespace
{
// Counts functions added to any class: kept look-ups hold while the count has not moved. A content class gains
// functions after it is made, and so may any base of a class whose look-ups are already kept.
uint32 GFunctionGeneration = 1;

UFunction* FindIn(const std::unordered_map<FName, UFunction*>& FunctionMap, FName Name)
{
    auto Found = FunctionMap.find(Name);
    return Found != FunctionMap.end() ? Found->second : nullptr;
}
} // namespace

UFunction* UClass::FindFunctionByName(FName Name, bool bIncludeSuper) const
{
    if (!bIncludeSuper)
    {
        return FindIn(FunctionMap, Name);
    }
    // A new class starts at generation 0 and the counter at 1, so its first search always passes
    // through here.
    if (ResolvedGeneration != GFunctionGeneration)
    {
        ResolvedFunctions.clear();
        ResolvedGeneration = GFunctionGeneration;
    }
    // A kept null is an answer too: the name was searched for and no class in the chain has it.
    auto Kept = ResolvedFunctions.find(Name);
    if (Kept != ResolvedFunctions.end())
    {
        return Kept->second;
    }
    UFunction* Found = nullptr;
    // Goes from this class upwards and stops at the first match, so an override hides the base's
    // function.
    for (const UClass* C = this; C && !Found; C = C->GetSuperClass())
    {
        Found = FindIn(C->FunctionMap, Name);
    }
    ResolvedFunctions.emplace(Name, Found);
    return Found;
}

// Takes ownership. The map holds plain pointers into Functions, which stay valid when the vector
// grows because each function has its own allocation. The counter must move with each addition, or
// a kept null or base function would go on hiding the new one.
UFunction* UClass::AddFunction(std::unique_ptr<UFunction> Function)
{
    if (FunctionMap.count(Function->GetFName()))
    {
        Reflection::Fail(GetPathName() + " declares the function " + Function->GetName() + " twice");
    }
    UFunction* Raw = Function.get();
    FunctionMap.emplace(Raw->GetFName(), Raw);
    Functions.push_back(std::move(Function));
    ++GFunctionGeneration;
    return Raw;
}

UClass* UClass::GetNativeClass() const
{
    const UClass* C = this;
    while (C && C->bContentClass)
    {
        C = C->GetSuperClass();
    }
    return const_cast<UClass*>(C);
}

namespace
{
// Finds the container and property that a dotted path ("lifeComponent.hpMax") names on an object.
bool ResolvePath(UObject* Object, const std::string& Path, void*& OutContainer, FProperty*& OutProperty)
{
    void* Container = Object;
    const UStruct* Type = Object->GetClass();
    size_t Start = 0;
    while (true)
    {
        const size_t Dot = Path.find('.', Start);
        const std::string Part = Path.substr(Start, Dot == std::string::npos ? std::string::npos : Dot - Start);
        FProperty* Property = Type->FindPropertyByName(FName(Part));
        if (!Property)
        {
            return false;
        }
        if (Dot == std::string::npos)
        {
            OutContainer = Container;
            OutProperty = Property;
            return true;
        }
        // Only object references can be stepped through. For "lifeComponent.hpMax" the first pass
        // follows the pointer and the second looks up hpMax on the component's actual class, so
        // properties of a derived component are found as well.
        if (CastField<FObjectProperty>(Property))
        {
            UObject* Inner = FObjectProperty::GetObjectPropertyValue(Property->ContainerPtrToValuePtr(Container));
            if (!Inner)
            {
                return false;
            }
            Container = Inner;
            Type = Inner->GetClass();
        }
        else
        {
            return false;
        }
        Start = Dot + 1;
    }
}
} // namespace

void UClass::ApplyContentDefaults(UObject* Object) const
{
    if (!bContentClass)
    {
        return;
    }
    // The recursion ends at the first native class. Parents go first, so if a parent sets hpMax to
    // 150 and the child to 200, the object ends with 200.
    GetSuperClass()->ApplyContentDefaults(Object);
    // Initializers must precede the defaults, since a default's path may lead through a component
    // that an initializer adds.
    for (const FContentInitializer& Initializer : ContentInitializers)
    {
        Initializer(Object);
    }
    for (const FPropertyDefault& Default : PropertyDefaults)
    {
        void* Container = nullptr;
        FProperty* Property = nullptr;
        // A default that fails is logged and skipped; those after it are still applied.
        if (!ResolvePath(Object, Default.Path, Container, Property) ||
            !Property->ImportText(Default.Text, Property->ContainerPtrToValuePtr(Container)))
        {
            UE_LOG(LogClass, Error, "%s: cannot set %s to \"%s\"", GetName().c_str(), Default.Path.c_str(),
                   Default.Text.c_str());
        }
    }
}

const std::vector<const FProperty*>& UClass::GetReferenceProperties() const
{
    // Built on the first call and not again, so properties must all be in place by then. The flag
    // is separate because an empty list is a valid result.
    if (!bReferencePropertiesBuilt)
    {
        for (FProperty* P : GetAllProperties())
        {
            const auto* Array = CastField<FArrayProperty>(P);
            if (CastField<FObjectProperty>(P) || CastField<FMulticastInlineDelegateProperty>(P) ||
                (Array && CastField<FObjectProperty>(Array->Inner)))
            {
                ReferenceProperties.push_back(P);
            }
        }
        bReferencePropertiesBuilt = true;
    }
    return ReferenceProperties;
}
