#pragma once

#include "object/Field.h"
#include "object/Property.h"

#include <memory>
#include <unordered_map>
#include <vector>

// A reflected type with properties in declaration order: the base of structures, functions and classes.
class UStruct : public UField
{
  public:
    UStruct(FName InName, UField* InOuter, UStruct* InSuper, int32 InSize, int32 InAlignment);

    UStruct* GetSuperStruct() const { return SuperStruct; }
    // True for this type and each of its bases; false for null. Constant time, as Cast and IsA run it per call.
    bool IsChildOf(const UStruct* Other) const
    {
        return Other && Other->Depth <= Depth && Ancestors[Other->Depth] == Other;
    }

    // The properties this type declares, in declaration order (not the inherited ones).
    const std::vector<std::unique_ptr<FProperty>>& GetOwnProperties() const { return Properties; }
    // This type's properties after those of its bases, base-most first.
    std::vector<FProperty*> GetAllProperties() const;
    // Finds a property by name here or in a base; null when there is none.
    FProperty* FindPropertyByName(FName Name) const;

    int32 GetPropertiesSize() const { return PropertiesSize; }
    int32 GetMinAlignment() const { return MinAlignment; }

    // Takes ownership; fails fast on a duplicate name.
    FProperty* AddProperty(std::unique_ptr<FProperty> Property);

  protected:
    UStruct* SuperStruct = nullptr;
    int32 PropertiesSize = 0;
    int32 MinAlignment = 1;
    std::vector<std::unique_ptr<FProperty>> Properties;
    std::unordered_map<FName, FProperty*> PropertyMap;

  private:
    // The bases root first, then this type: a base sits at its own depth in the chain of every type below it. Built
    // from the base's chain when the type is made; the base never changes afterwards.
    std::vector<const UStruct*> Ancestors;
    size_t Depth = 0;
};

// A reflected native structure (FVector, FHitResult ...): how to construct, copy, destroy and print one.
class UScriptStruct : public UStruct
{
  public:
    struct FOps
    {
        void (*Construct)(void* Dest) = nullptr;
        void (*Destruct)(void* Dest) = nullptr;
        void (*Copy)(void* Dest, const void* Src) = nullptr;
        bool (*Identical)(const void* A, const void* B) = nullptr;
        std::string (*ExportText)(const void* Value) = nullptr;          // may be null: exported as "()"
        bool (*ImportText)(std::string_view Text, void* Dest) = nullptr; // may be null: import refused
    };

    UScriptStruct(FName InName, UPackage* InPackage, int32 InSize, int32 InAlignment, const FOps& InOps)
        : UStruct(InName, InPackage, nullptr, InSize, InAlignment), Ops(InOps)
    {
    }

    const FOps& GetOps() const { return Ops; }

  private:
    FOps Ops;
};
