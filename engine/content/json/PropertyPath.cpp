/*
 * Turns a dotted path into a chain of steps checked against reflection, and later follows that
 * chain on a live object. Reading walks the classes segment by segment, applying the access rules
 * and recording for each step the class it starts from. Resolving repeats the walk on real objects
 * and compares each with that recorded class before reading from it. The two public readers share
 * one walker and differ only in whether the last segment is a property to set or one more object
 * to reach.
 */
#include "content/json/PropertyPath.h"

#include "content/json/ContentClassReader.h"
#include "content/json/ContentNames.h"
#include "object/Object.h"

namespace
{
// Why Access may not set Property, or empty when it may.
std::string RefuseWrite(const FProperty& Property, EContentAccess Access)
{
    const std::string Name = Quote(Property.GetName());
    switch (Access)
    {
    case EContentAccess::ClassDefaults:
    case EContentAccess::Instance:
        if (!Property.HasAnyPropertyFlags(CPF_Edit))
        {
            return Name + " is not editable (no CPF_Edit)";
        }
        if (Property.HasAnyPropertyFlags(CPF_EditConst))
        {
            return Name + " is read-only (CPF_EditConst)";
        }
        // The edit flags above apply to defaults and placed actors alike; these two checks
        // separate them, each flag closing only one of the two.
        if (Access == EContentAccess::Instance && Property.HasAnyPropertyFlags(CPF_DisableEditOnInstance))
        {
            return Name + " can only be set in class defaults (CPF_DisableEditOnInstance)";
        }
        if (Access == EContentAccess::ClassDefaults && Property.HasAnyPropertyFlags(CPF_DisableEditOnTemplate))
        {
            return Name + " can only be set on placed actors (CPF_DisableEditOnTemplate)";
        }
        return {};
    case EContentAccess::Graph:
        if (!Property.HasAnyPropertyFlags(CPF_BlueprintVisible))
        {
            return Name + " is not visible to content (no CPF_BlueprintVisible)";
        }
        if (Property.HasAnyPropertyFlags(CPF_BlueprintReadOnly))
        {
            return Name + " is read-only to content (CPF_BlueprintReadOnly)";
        }
        return {};
    case EContentAccess::Inspect: return {};
    }
    // Reached only if Access holds a value outside the enumerators, since each case above returns.
    return {};
}

// Why Access may not go through Property to the object it refers to, or empty when it may.
std::string RefuseRead(const FProperty& Property, EContentAccess Access)
{
    if (Access == EContentAccess::Inspect)
    {
        return {};
    }
    // One matching flag is enough, so defaults and placed actors may pass through a reference that
    // is either editable or visible. The read-only flags are not consulted, because following a
    // reference does not change it.
    const EPropertyFlags Needed =
        Access == EContentAccess::Graph ? CPF_BlueprintVisible : (CPF_Edit | CPF_BlueprintVisible);
    if (!Property.HasAnyPropertyFlags(Needed))
    {
        return Quote(Property.GetName()) + " is not visible to content";
    }
    return {};
}

// Whether Owner is among the outers of Object.
bool IsOwnedBy(const UObject* Object, const UObject* Owner)
{
    // The walk starts at the outer, so an object does not count as its own owner, and a null
    // Object gives false.
    for (const UObject* Outer = Object ? Object->GetOuter() : nullptr; Outer; Outer = Outer->GetOuter())
    {
        if (Outer == Owner)
        {
            return true;
        }
    }
    return false;
}

// Class tracks the type the path has reached, and Template the matching object in the native
// defaults, or null once there is none. RootClass must not be null. After a failure Out may hold
// the steps read so far.
bool ReadPath(FContentReader& Reader, const FJsonNode& Node, std::string_view Path, const UClass* RootClass,
              EContentAccess Access, bool bLeafProperty, FPropertyPath& Out)
{
    Out = FPropertyPath();
    const UClass* Class = RootClass;
    // The native defaults tell which class a default sub-object really has (a constructor may have replaced it).
    UObject* const RootTemplate = ContentNames::GetNativeTemplate(RootClass->GetNativeClass());
    UObject* Template = RootTemplate;
    size_t Start = 0;
    while (true)
    {
        // For "LifeComponent.hp" the first pass finds the dot at 13 and takes "LifeComponent"; the
        // next starts at 14, finds no dot and takes "hp" as the last segment.
        const size_t Dot = Path.find('.', Start);
        const std::string Segment(
            Path.substr(Start, Dot == std::string_view::npos ? std::string_view::npos : Dot - Start));
        const bool bLast = Dot == std::string_view::npos;
        // Refuses an empty path as well as a leading, doubled or trailing dot. For "A." the search
        // resumes at the end of the string, where substr gives an empty segment.
        if (Segment.empty())
        {
            return Reader.Fail(Node, "empty segment in path " + Quote(Path));
        }
        const FProperty* Property = Class->FindPropertyByName(FName(Segment));
        if (bLast && bLeafProperty)
        {
            if (!Property)
            {
                return Reader.Fail(Node, ContentNames::GetCppName(Class) + " has no property " + Quote(Segment));
            }
            const std::string Why = RefuseWrite(*Property, Access);
            if (!Why.empty())
            {
                return Reader.Fail(Node, Why);
            }
            // Defaults and placed actors' values (Node is the value they give) cannot take away a sub-object that
            // the constructor made: native code may rely on it. The graph may, as the flags allow.
            if (Access != EContentAccess::Graph && Node->is_null() && Template &&
                CastField<FObjectProperty>(Property) &&
                IsOwnedBy(FObjectProperty::GetObjectPropertyValue(Property->ContainerPtrToValuePtr(Template)),
                          RootTemplate))
            {
                return Reader.Fail(Node, Quote(Segment) + " holds a sub-object that its constructor made; it cannot be "
                                                          "cleared");
            }
            // The leaf is not added to Steps, so a path of one segment has no steps and its target
            // is the root object itself.
            Out.TargetClass = Class;
            Out.Leaf = Property;
            return true;
        }
        FPropertyPath::FStep Step;
        Step.From = Class;
        // Properties are tried first, so a property hides an added component of the same name.
        if (Property)
        {
            const auto* Reference = CastField<FObjectProperty>(Property);
            // Without a PropertyClass there would be no class in which to look up the next
            // segment.
            if (!Reference || !Reference->PropertyClass)
            {
                return Reader.Fail(Node, Quote(Segment) + " of " + ContentNames::GetCppName(Class) + " is of type " +
                                             Property->GetCPPType() + ", not an object reference");
            }
            const std::string Why = RefuseRead(*Property, Access);
            if (!Why.empty())
            {
                return Reader.Fail(Node, Why);
            }
            Step.Reference = Property;
            Class = Reference->PropertyClass;
            // A reference that is null in the defaults ends the template walk; from there on only
            // declared classes are known.
            Template = Template ? FObjectProperty::GetObjectPropertyValue(Property->ContainerPtrToValuePtr(Template))
                                : nullptr;
            // Narrowing to the class of the default object lets the path name properties that the
            // declared class lacks. The recorded class then demands the narrower type when the
            // path is resolved.
            if (Template && Template->GetClass()->IsChildOf(Class))
            {
                Class = Template->GetClass();
            }
        }
        else if (const UClass* Added = ContentClassReader::FindComponentClass(Class, FName(Segment)))
        {
            Step.ComponentName = FName(Segment);
            Class = Added;
            // The native defaults do not hold a component that content added, so later segments
            // rely on declared classes, and the check against clearing sub-objects no longer
            // applies to them.
            Template = nullptr;
        }
        else
        {
            return Reader.Fail(Node,
                               ContentNames::GetCppName(Class) + " has no property or component " + Quote(Segment));
        }
        Out.Steps.push_back(Step);
        if (bLast)
        {
            // For an object path the last segment is a step too, so Class is already the class it
            // leads to.
            Out.TargetClass = Class;
            return true;
        }
        Start = Dot + 1;
    }
}
} // namespace

std::string DescribeMismatch(const UObject& Object, const UClass* Expected)
{
    return Object.GetName() + " is " + WithArticle(ContentNames::GetCppName(Object.GetClass())) + ", not " +
           WithArticle(ContentNames::GetCppName(Expected));
}

UObject* FPropertyPath::ResolveTarget(UObject* Root, std::string* OutWhy) const
{
    UObject* Object = Root;
    for (const FStep& Step : Steps)
    {
        // The previous step may have given null. OutWhy is left untouched here, so a caller that
        // passes in an empty string can tell a missing object from one of the wrong class.
        if (!Object)
        {
            return nullptr;
        }
        // This must precede the property access: the reference's location is valid only within
        // objects of the class it was read for.
        if (Step.From && !Object->IsA(Step.From))
        {
            if (OutWhy)
            {
                *OutWhy = DescribeMismatch(*Object, Step.From);
            }
            return nullptr;
        }
        Object = Step.Reference
                     ? FObjectProperty::GetObjectPropertyValue(Step.Reference->ContainerPtrToValuePtr(Object))
                     : ContentClassReader::FindAddedComponent(Object, Step.ComponentName);
    }
    // Only objects that a step starts from are compared with a class; the final one is not
    // compared with TargetClass. With no steps this is Root.
    return IsValid(Object) ? Object : nullptr;
}

bool ReadPropertyPath(FContentReader& Reader, const FJsonNode& Node, std::string_view Path, const UClass* RootClass,
                      EContentAccess Access, FPropertyPath& Out)
{
    // After an earlier failure in the same reader nothing is read and Out keeps its old content.
    return !Reader.HasFailed() && ReadPath(Reader, Node, Path, RootClass, Access, true, Out);
}

bool ReadObjectPath(FContentReader& Reader, const FJsonNode& Node, std::string_view Path, const UClass* RootClass,
                    EContentAccess Access, FPropertyPath& Out)
{
    // With false, the last segment must be an object too: "Mesh" becomes one step and no leaf,
    // whereas ReadPropertyPath makes it a leaf with no steps. It therefore needs only read access,
    // not permission to be set.
    return !Reader.HasFailed() && ReadPath(Reader, Node, Path, RootClass, Access, false, Out);
}
