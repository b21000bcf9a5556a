#pragma once

#include "object/Function.h"

#include <unordered_map>
#include <utility>

class FObjectInitializer;
class UObject;

// A reflected class: native, or made by content at run time from a native parent.
class UClass : public UStruct
{
  public:
    using FConstructor = void (*)(const FObjectInitializer& Initializer);
    using FContentInitializer = std::function<void(UObject* Object)>;

    UClass(FName InName, UPackage* InPackage, UClass* InSuper, int32 InSize, int32 InAlignment,
           FConstructor InConstructor);

    UClass* GetSuperClass() const { return static_cast<UClass*>(SuperStruct); }
    bool IsChildOf(const UClass* Other) const { return UStruct::IsChildOf(Other); }
    template <typename T> bool IsChildOf() const { return IsChildOf(T::StaticClass()); }

    EClassFlags ClassFlags = CLASS_None;
    bool HasAnyClassFlags(EClassFlags Flags) const { return (ClassFlags & Flags) != 0; }
    bool HasAllClassFlags(EClassFlags Flags) const { return (ClassFlags & Flags) == Flags; }

    FName ClassConfigName;
    char CppPrefix = 'U'; // the native prefix letter, which the class name does not keep
    FConstructor ClassConstructor = nullptr;
    UClass* ClassWithin = nullptr; // objects of this class must have an outer of this class; null: any

    // Functions this class declares, in declaration order; FindFunctionByName also searches the bases. What a
    // search with the bases finds (or that it finds nothing) is kept per class, as events are looked up by name
    // every frame; adding a function to any class drops every class's kept results.
    const std::vector<std::unique_ptr<UFunction>>& GetOwnFunctions() const { return Functions; }
    UFunction* FindFunctionByName(FName Name, bool bIncludeSuper = true) const;
    UFunction* AddFunction(std::unique_ptr<UFunction> Function);

    // The nearest native class: itself for a native class, the native parent for a content class.
    UClass* GetNativeClass() const;
    bool IsContentClass() const { return bContentClass; }

    // Content classes: work done on each new object after the native constructor, base-most class first:
    // initializers (added components) then property defaults ("lifeComponent.hpMax" = "150").
    struct FPropertyDefault
    {
        std::string Path;
        std::string Text;
    };
    void AddContentInitializer(FContentInitializer Initializer)
    {
        ContentInitializers.push_back(std::move(Initializer));
    }
    void AddPropertyDefault(std::string Path, std::string Text)
    {
        PropertyDefaults.push_back({std::move(Path), std::move(Text)});
    }
    const std::vector<FPropertyDefault>& GetPropertyDefaults() const { return PropertyDefaults; }
    void ApplyContentDefaults(UObject* Object) const;

    // Properties whose values the collector scans: object references, arrays of them, delegates (bases included).
    const std::vector<const FProperty*>& GetReferenceProperties() const;

  private:
    friend UClass* CreateContentClass(const std::string& ObjectPath, UClass* Parent);

    std::vector<std::unique_ptr<UFunction>> Functions;
    std::unordered_map<FName, UFunction*> FunctionMap;
    mutable std::unordered_map<FName, UFunction*> ResolvedFunctions; // with the bases; null: none
    mutable uint32 ResolvedGeneration = 0;
    bool bContentClass = false;
    std::vector<FContentInitializer> ContentInitializers;
    std::vector<FPropertyDefault> PropertyDefaults;
    mutable bool bReferencePropertiesBuilt = false;
    mutable std::vector<const FProperty*> ReferenceProperties;
};
