#pragma once

#include "content/json/JsonReader.h"
#include "core/Name.h"

#include <string>
#include <string_view>
#include <vector>

class FProperty;
class UClass;
class UObject;

// Who writes a property, which decides what the reflection lets them touch.
enum class EContentAccess : uint8_t
{
    ClassDefaults, // a content class's defaults: CPF_Edit, not CPF_EditConst
    Instance,      // a placed actor's values: as above, and not CPF_DisableEditOnInstance
    Graph,         // actions and script calls: CPF_BlueprintVisible, and not CPF_BlueprintReadOnly to set
    Inspect,       // tools that only read (the runner's watches): every reflected property, as the summary shows
};

// A dotted path from an object through its object references (and components content added) to an object, and
// optionally a property of it: "LifeComponent.hp" names the property hp of the object in LifeComponent.
struct FPropertyPath
{
    struct FStep
    {
        const FProperty* Reference = nullptr; // an object property to follow, or null for a component by name
        FName ComponentName;
        const UClass* From = nullptr; // the class the path was read for at this step
    };
    std::vector<FStep> Steps;
    const UClass* TargetClass = nullptr; // the class the steps lead to, as declared
    const FProperty* Leaf = nullptr;     // null for a path to an object

    // The object the steps lead to from Root; null when a reference on the way is None or a component is missing,
    // and null, with the reason in OutWhy, when an object on the way is not of the class the path was read for
    // (its properties lie elsewhere, if it has them at all).
    UObject* ResolveTarget(UObject* Root, std::string* OutWhy = nullptr) const;
};

// "Door is an APawn, not an ADoor": why Object cannot be acted on as one of Expected.
std::string DescribeMismatch(const UObject& Object, const UClass* Expected);

// Reads a path whose last segment is a property that Access may set. Fails at Node, naming the segment.
bool ReadPropertyPath(FContentReader& Reader, const FJsonNode& Node, std::string_view Path, const UClass* RootClass,
                      EContentAccess Access, FPropertyPath& Out);
// Reads a path whose segments all lead to objects.
bool ReadObjectPath(FContentReader& Reader, const FJsonNode& Node, std::string_view Path, const UClass* RootClass,
                    EContentAccess Access, FPropertyPath& Out);
