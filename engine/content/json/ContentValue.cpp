/*
 * Reads a JSON value for a reflected property and writes it into real objects later.
 * ReadContentValue sends objects with a reference key to ReadResult or ReadReference, and all else
 * to a reader chosen by the property's kind, so types are checked while reading. A literal is
 * converted at once into storage the FContentValue owns; a reference records only where to look,
 * and WriteTo resolves it against the FValueContext at each write. FValueScope decides which
 * references are allowed where the value stands. A failed read returns false and leaves the reason
 * in the reader.
 */
#include "content/json/ContentValue.h"

#include "content/json/ContentNames.h"
#include "object/CoreStructs.h"
#include "object/Object.h"

#include <cfloat>
#include <new>

namespace
{
// Used for both allocation and release, because aligned delete must be given the alignment that
// new was given. A property that needs 4 bytes still gets the alignment of max_align_t.
std::align_val_t StorageAlignment(const FProperty* Property)
{
    return std::align_val_t(std::max<size_t>(size_t(Property->GetMinAlignment()), alignof(std::max_align_t)));
}

// Whether a parameter's value can be written into a property as it is.
bool IsAssignable(const FProperty& From, const FProperty& To)
{
    const auto* FromObject = CastField<FObjectProperty>(&From);
    const auto* ToObject = CastField<FObjectProperty>(&To);
    if (FromObject && ToObject)
    {
        // A target without a class takes any object. Otherwise the source's class must be the
        // target's or derived from it: a pawn property fits an actor property, but not the other
        // way round.
        return !ToObject->PropertyClass ||
               (FromObject->PropertyClass && FromObject->PropertyClass->IsChildOf(ToObject->PropertyClass));
    }
    // Other types must match exactly, with no conversion: an int property cannot feed a float one.
    return From.GetKind() == To.GetKind() && From.GetCPPType() == To.GetCPPType();
}

std::string EnumValueList(const UEnum& Enum)
{
    std::string List;
    for (const UEnum::FEntry& Entry : Enum.GetEntries())
    {
        List += (List.empty() ? "" : ", ") + Entry.Name.ToString();
    }
    return List;
}

// Takes a value's name when there is an enum, or an integer from 0 to 255. Both end in one byte,
// so the enum's values must fit in it.
bool ReadEnumValue(FContentReader& Reader, const FJsonNode& Node, const UEnum* Enum, uint8_t& Out)
{
    if (Node->is_string() && Enum)
    {
        const int64 Value = Enum->GetValueByName(Node->get_ref<const std::string&>());
        if (Value == UEnum::INDEX_NONE)
        {
            return Reader.Fail(Node, "unknown value " + Node->dump() + " of " + Enum->GetName() + " (" +
                                         EnumValueList(*Enum) + ")");
        }
        Out = uint8_t(Value);
        return true;
    }
    // A string gets here only when the property has no enum. A number written as 3.0 is refused as
    // well, since the parser stores it as a floating-point value.
    if (!Node->is_number_integer())
    {
        return Reader.Fail(Node,
                           std::string(Enum ? "expected a value name of " + Enum->GetName() : "expected an integer") +
                               ", got " + Node.DescribeType());
    }
    int64_t Value = 0;
    if (!Reader.ReadInteger(Node, 0, 255, Value))
    {
        return false;
    }
    // Fitting in a byte is not enough: with entries 0, 1 and 2, the number 7 passes the range
    // check and is refused here.
    if (Enum && !Enum->IsValidEnumValue(Value))
    {
        return Reader.Fail(Node, std::to_string(Value) + " is not a value of " + Enum->GetName() + " (" +
                                     EnumValueList(*Enum) + ")");
    }
    Out = uint8_t(Value);
    return true;
}

// Writes an object found by its registered path, or null when the JSON says null. Out is written
// only on success.
bool ReadObjectPath(FContentReader& Reader, const FJsonNode& Node, const FObjectProperty& Property, void* Out)
{
    if (Node->is_null())
    {
        FObjectProperty::SetObjectPropertyValue(Out, nullptr);
        return true;
    }
    std::string Path;
    if (!Node->is_string())
    {
        return Reader.Fail(Node, "expected an asset path, null or a reference, got " + Node.DescribeType());
    }
    if (!Reader.ReadString(Node, Path))
    {
        return false;
    }
    // The asset has to be registered already. A pack declares all its assets before defining any,
    // so a path may name an asset that comes later in the files.
    UObject* Asset = ContentNames::FindAsset(Path);
    if (!Asset)
    {
        return Reader.Fail(Node, "unknown asset " + Quote(Path));
    }
    if (Property.PropertyClass && !Asset->IsA(Property.PropertyClass))
    {
        return Reader.Fail(Node, Quote(Path) + " is " + WithArticle(ContentNames::GetCppName(Asset->GetClass())) +
                                     ", not " + WithArticle(ContentNames::GetCppName(Property.PropertyClass)));
    }
    FObjectProperty::SetObjectPropertyValue(Out, Asset);
    return true;
}

bool ReadClassPath(FContentReader& Reader, const FJsonNode& Node, const FClassProperty& Property, void* Out)
{
    if (Node->is_null())
    {
        *static_cast<UClass**>(Out) = nullptr;
        return true;
    }
    std::string Name;
    if (!Node->is_string())
    {
        return Reader.Fail(Node, "expected a class, got " + Node.DescribeType());
    }
    if (!Reader.ReadString(Node, Name))
    {
        return false;
    }
    std::string Why;
    UClass* Class = ContentNames::FindClass(Name, Why);
    if (!Class)
    {
        return Reader.Fail(Node, Why);
    }
    // A property without a MetaClass takes any class that FindClass knows.
    if (Property.MetaClass && !Class->IsChildOf(Property.MetaClass))
    {
        return Reader.Fail(Node, ContentNames::GetCppName(Class) + " is not " +
                                     WithArticle(ContentNames::GetCppName(Property.MetaClass)));
    }
    *static_cast<UClass**>(Out) = Class;
    return true;
}

// The four math structs are recognised by the identity of their reflected type and have readers of
// their own. Other structs can be given only as text, and only if they supply ImportText.
bool ReadStruct(FContentReader& Reader, const FJsonNode& Node, const FStructProperty& Property, void* Out)
{
    const UScriptStruct* Struct = Property.Struct;
    if (Struct == StaticStruct<FVector>())
    {
        return Reader.ReadVector(Node, *static_cast<FVector*>(Out));
    }
    if (Struct == StaticStruct<FRotator>())
    {
        return Reader.ReadRotator(Node, *static_cast<FRotator*>(Out));
    }
    if (Struct == StaticStruct<FVector2D>())
    {
        return Reader.ReadVector2D(Node, *static_cast<FVector2D*>(Out));
    }
    if (Struct == StaticStruct<FTransform>())
    {
        return Reader.ReadTransform(Node, *static_cast<FTransform*>(Out));
    }
    if (Struct->GetOps().ImportText && Node->is_string())
    {
        if (!Property.ImportText(Node->get_ref<const std::string&>(), Out))
        {
            return Reader.Fail(Node, Node->dump() + " is not a valid " + Property.GetCPPType());
        }
        return true;
    }
    return Reader.Fail(Node, "values of type " + Property.GetCPPType() + " cannot be given by content");
}

// Reads each element into a value of its own before touching Out, because only after the last one
// is it known whether the array can be stored as a literal.
bool ReadArray(FContentReader& Reader, const FJsonNode& Node, const FArrayProperty& Property, const FValueScope& Scope,
               FContentValue& Out)
{
    if (!Reader.ExpectArray(Node))
    {
        return false;
    }
    std::vector<FContentValue> Elements;
    bool bRefers = false;
    for (size_t I = 0; I < Node.Size(); ++I)
    {
        Elements.emplace_back(Property.Inner);
        // Recursion handles arrays inside arrays, and the same Scope applies at each depth.
        if (!ReadContentValue(Reader, Node[I], *Property.Inner, Scope, Elements.back()))
        {
            return false;
        }
        // One reference is enough to defer the whole array: [null, {"actor": "Door"}] is kept as
        // two elements, while [1, 2] becomes plain data below.
        bRefers = bRefers || !Elements.back().IsLiteral();
    }
    if (bRefers)
    {
        Out.SetElements(std::move(Elements));
        return true;
    }
    // With literals only, the values are copied into Out's own array, and the temporary elements
    // free their storage when this function returns.
    void* Array = Out.GetData();
    Property.Ops.Resize(Array, int32(Elements.size()));
    for (size_t I = 0; I < Elements.size(); ++I)
    {
        Property.Inner->CopyValue(Property.GetElement(Array, int32(I)), Elements[I].GetData());
    }
    return true;
}

// The actor that Node's "actor" names, with its class.
bool ReadActorName(FContentReader& Reader, const FJsonNode& Node, const FValueScope& Scope, std::string& OutName,
                   const UClass*& OutClass)
{
    if (!Reader.ReadString(Node["actor"], OutName))
    {
        return false;
    }
    // The scope supplies this function only where actors have names; without it the reference is
    // refused before any lookup.
    if (!Scope.FindActorClass)
    {
        return Reader.Fail(Node, "actors can only be named in maps and input scripts");
    }
    OutClass = Scope.FindActorClass(OutName);
    if (!OutClass)
    {
        return Reader.Fail(Node["actor"], "no actor named " + Quote(OutName));
    }
    return true;
}

// {"actor": "Name", "property": "Property"}: the value that property of that object holds when the action runs.
bool ReadActorProperty(FContentReader& Reader, const FJsonNode& Node, const FProperty& Property,
                       const FValueScope& Scope, FContentValue& Out)
{
    std::string Name, PropertyName;
    const UClass* ActorClass = nullptr;
    // "actor" is required explicitly because the caller came here on seeing "property" alone, so
    // {"property": "Health"} has to be caught now.
    if (!Reader.Require(Node, "actor") || !ReadActorName(Reader, Node, Scope, Name, ActorClass) ||
        !Reader.ReadString(Node["property"], PropertyName))
    {
        return false;
    }
    const FProperty* Source = ActorClass->FindPropertyByName(FName(PropertyName));
    // A property without the CPF_BlueprintVisible flag gets the same message as one that does not
    // exist.
    if (!Source || !Source->HasAnyPropertyFlags(CPF_BlueprintVisible))
    {
        return Reader.Fail(Node["property"], ContentNames::GetCppName(ActorClass) + " has no property " +
                                                 Quote(PropertyName) + " that content can read");
    }
    // The check uses the class known while reading; WriteTo checks again, since another object may
    // carry the name by then.
    if (!IsAssignable(*Source, Property))
    {
        return Reader.Fail(Node["property"], Quote(PropertyName) + " is of type " + Source->GetCPPType() + ", not " +
                                                 Property.GetCPPType());
    }
    Out.SetActorProperty(FName(Name), Source);
    return true;
}

// {"result": "Name"} or {"result": "Name", "out": "Param"}: what a kept call gave back, when the value is written.
bool ReadResult(FContentReader& Reader, const FJsonNode& Node, const FProperty& Property, const FValueScope& Scope,
                FContentValue& Out)
{
    std::string Name, Param, Why;
    // Only the names are read here. Param stays empty without "out", and FindResult is then asked
    // about the call's result itself.
    if (!Reader.ExpectObject(Node, {"result", "out"}) || !Reader.ReadString(Node["result"], Name) ||
        !Reader.ReadOptionalString(Node, "out", Param))
    {
        return false;
    }
    if (!Scope.FindResult)
    {
        return Reader.Fail(Node, "only input scripts can name a kept result");
    }
    // Gives the type of the kept value, not the value: the call has not necessarily run yet. On
    // failure FindResult explains itself through Why.
    const FProperty* Source = Scope.FindResult(Name, Param, Why);
    if (!Source)
    {
        return Reader.Fail(Node, Why);
    }
    if (!IsAssignable(*Source, Property))
    {
        return Reader.Fail(Node, Quote(Param.empty() ? Name : Param) + " is of type " + Source->GetCPPType() +
                                     ", not " + Property.GetCPPType());
    }
    Out.SetResult(FName(Name), Source);
    return true;
}

// {"self": true}, {"param": "Name"}, {"actor": "Name"}, or {"actor": "Name", "property": "Property"}.
bool ReadReference(FContentReader& Reader, const FJsonNode& Node, const FProperty& Property, const FValueScope& Scope,
                   FContentValue& Out)
{
    if (!Reader.ExpectObject(Node, {"self", "param", "actor", "property"}))
    {
        return false;
    }
    // Comes before the count below, as this is the only form with two keys.
    if (Node.Has("property"))
    {
        return ReadActorProperty(Reader, Node, Property, Scope, Out);
    }
    // Refuses mixtures such as {"self": true, "actor": "Door"}, where it would be unclear which
    // object is meant.
    if (Node->size() != 1)
    {
        return Reader.Fail(Node, "a reference names one of \"self\", \"param\" or \"actor\"");
    }
    const auto* ObjectProperty = CastField<FObjectProperty>(&Property);
    if (Node.Has("param"))
    {
        std::string Name;
        if (!Reader.ReadString(Node["param"], Name))
        {
            return false;
        }
        if (!Scope.Event)
        {
            return Reader.Fail(Node, "only an event's actions can name its parameters");
        }
        for (const FProperty* Param : Scope.Event->GetParams())
        {
            // The return value is listed among the function's parameters but carries nothing when
            // the event starts, so it cannot be named.
            if (Param->GetName() == Name && !Param->HasAnyPropertyFlags(CPF_ReturnParm))
            {
                if (!IsAssignable(*Param, Property))
                {
                    return Reader.Fail(Node["param"], "parameter " + Quote(Name) + " is of type " +
                                                          Param->GetCPPType() + ", not " + Property.GetCPPType());
                }
                Out.SetParam(Param);
                return true;
            }
        }
        return Reader.Fail(Node["param"], Scope.Event->GetName() + " has no parameter " + Quote(Name));
    }
    // Placed after the "param" branch because a parameter can fill a property of any type, while
    // "self" and "actor" always stand for objects.
    if (!ObjectProperty)
    {
        return Reader.Fail(Node,
                           "only an object reference can name an object, not a value of type " + Property.GetCPPType());
    }
    const UClass* Wanted = ObjectProperty->PropertyClass;
    if (Node.Has("self"))
    {
        bool bSelf = false;
        if (!Reader.ReadBool(Node["self"], bSelf))
        {
            return false;
        }
        // Two cases share this exit: {"self": false} has no meaning, and {"self": true} needs a
        // scope that knows the class of self.
        if (!bSelf || !Scope.SelfClass)
        {
            return Reader.Fail(Node["self"], bSelf ? "nothing is self here" : "\"self\" must be true");
        }
        if (Wanted && !Scope.SelfClass->IsChildOf(Wanted))
        {
            return Reader.Fail(Node, ContentNames::GetCppName(Scope.SelfClass) + " is not " +
                                         WithArticle(ContentNames::GetCppName(Wanted)));
        }
        // Only the fact is recorded. Which object is self comes from the context at each write, so
        // one value can serve many objects.
        Out.SetSelf();
        return true;
    }
    std::string Name;
    const UClass* ActorClass = nullptr;
    if (!ReadActorName(Reader, Node, Scope, Name, ActorClass))
    {
        return false;
    }
    if (Wanted && !ActorClass->IsChildOf(Wanted))
    {
        return Reader.Fail(Node["actor"], Quote(Name) + " is " + WithArticle(ContentNames::GetCppName(ActorClass)) +
                                              ", not " + WithArticle(ContentNames::GetCppName(Wanted)));
    }
    Out.SetActor(FName(Name));
    return true;
}
} // namespace

// Allocates raw storage of the property's size and has the property construct its default value
// there, so GetData refers to a valid value even before anything is read.
FContentValue::FContentValue(const FProperty* InProperty) : Property(InProperty)
{
    Data = ::operator new(size_t(Property->GetSize()), StorageAlignment(Property));
    Property->InitializeValue(Data);
}

FContentValue::~FContentValue()
{
    Release();
}

// The property destroys the value before the memory goes, as a string or array owns memory of its
// own. Null Data marks an object that was moved from or already released.
void FContentValue::Release()
{
    if (Data)
    {
        Property->DestroyValue(Data);
        ::operator delete(Data, StorageAlignment(Property));
        Data = nullptr;
    }
}

// Relies on Data starting out null through its member initializer, because the assignment calls
// Release first.
FContentValue::FContentValue(FContentValue&& Other) noexcept
{
    *this = std::move(Other);
}

FContentValue& FContentValue::operator=(FContentValue&& Other) noexcept
{
    if (this != &Other)
    {
        // Must run before Property is overwritten: the old value has to be destroyed and freed by
        // the property that created it.
        Release();
        Property = Other.Property;
        Data = Other.Data;
        Source = Other.Source;
        ParamProperty = Other.ParamProperty;
        ActorName = Other.ActorName;
        Elements = std::move(Other.Elements);
        // Ownership has passed on; without this both objects would free the same storage.
        Other.Data = nullptr;
    }
    return *this;
}

// Does not report errors, as the types were checked while reading. A reference that cannot be
// resolved now gives null for objects and the property's initial value for other types.
void FContentValue::WriteTo(void* Dest, const FValueContext& Context) const
{
    switch (Source)
    {
    case ESource::Literal: Property->CopyValue(Dest, Data); return;
    case ESource::Self:
    {
        // A script's self is found by name when it runs, and may be of another class than it was read for.
        const UClass* Wanted = static_cast<const FObjectProperty*>(Property)->PropertyClass;
        UObject* Self = Context.Self && (!Wanted || Context.Self->IsA(Wanted)) ? Context.Self : nullptr;
        FObjectProperty::SetObjectPropertyValue(Dest, Self);
        return;
    }
    case ESource::Param:
        // Without an event's parameters at hand there is nothing to copy, so the value falls back
        // to its initial state.
        if (!Context.EventParms)
        {
            Property->InitializeValue(Dest);
        }
        else if (CastField<FObjectProperty>(ParamProperty))
        {
            // The parameter may be declared with a more derived class than the target, so the
            // pointer goes through the object accessors instead of the target property's
            // CopyValue.
            FObjectProperty::SetObjectPropertyValue(
                Dest,
                FObjectProperty::GetObjectPropertyValue(ParamProperty->ContainerPtrToValuePtr(Context.EventParms)));
        }
        else
        {
            Property->CopyValue(Dest, ParamProperty->ContainerPtrToValuePtr(Context.EventParms));
        }
        return;
    case ESource::Actor:
    {
        // The name is looked up on each write, so an actor spawned, replaced or destroyed since
        // the last one is taken into account. One of the wrong class counts as absent.
        UObject* Actor = Context.FindActor ? (*Context.FindActor)(ActorName) : nullptr;
        const UClass* Wanted = static_cast<const FObjectProperty*>(Property)->PropertyClass;
        FObjectProperty::SetObjectPropertyValue(Dest, Actor && (!Wanted || Actor->IsA(Wanted)) ? Actor : nullptr);
        return;
    }
    case ESource::ActorProperty:
    {
        // The object of that name may be another one by now: read only a property its class really has.
        UObject* Object = Context.FindActor ? (*Context.FindActor)(ActorName) : nullptr;
        // Compares the property itself, not just its name: a property of the same name in an
        // unrelated class may lie at another offset and have another type. Inherited properties
        // still match.
        if (Object && Object->GetClass()->FindPropertyByName(ParamProperty->GetFName()) == ParamProperty)
        {
            Property->CopyValue(Dest, ParamProperty->ContainerPtrToValuePtr(Object));
        }
        else
        {
            Property->InitializeValue(Dest);
        }
        return;
    }
    case ESource::Result:
    {
        // ActorName holds the name the call's result was kept under, and ParamProperty says which
        // of its values is wanted.
        const void* Kept = Context.FindResult ? (*Context.FindResult)(ActorName, ParamProperty) : nullptr;
        if (Kept)
        {
            Property->CopyValue(Dest, Kept);
        }
        else
        {
            Property->InitializeValue(Dest);
        }
        return;
    }
    case ESource::Elements:
    {
        const auto* Array = static_cast<const FArrayProperty*>(Property);
        // Emptying the array first makes each element start afresh. If Dest held three elements
        // and two are written, no old element shows through.
        Array->Ops.Resize(Dest, 0);
        Array->Ops.Resize(Dest, int32(Elements.size()));
        for (size_t I = 0; I < Elements.size(); ++I)
        {
            Elements[I].WriteTo(Array->GetElement(Dest, int32(I)), Context);
        }
        return;
    }
    }
}

std::string DescribePropertyType(const FProperty& Property)
{
    return Property.GetCPPType();
}

// Out must have been constructed for this same Property, because literals are written straight
// into its storage.
bool ReadContentValue(FContentReader& Reader, const FJsonNode& Node, const FProperty& Property,
                      const FValueScope& Scope, FContentValue& Out)
{
    // Keeps the first error: reading on after a failure could replace it with a later one.
    if (Reader.HasFailed())
    {
        return false;
    }
    if (Node->is_object() && Node.Has("result"))
    {
        return ReadResult(Reader, Node, Property, Scope, Out);
    }
    // "property" is in the list although it cannot stand alone, so that a missing "actor" is
    // reported as such and not as a bad literal.
    if (Node->is_object() && (Node.Has("self") || Node.Has("param") || Node.Has("actor") || Node.Has("property")))
    {
        return ReadReference(Reader, Node, Property, Scope, Out);
    }
    void* Value = Out.GetData();
    switch (Property.GetKind())
    {
    case EPropertyKind::Int:
    {
        int64_t Integer = 0;
        // Reads in 64 bits with the limits of int32, so 2147483648 is an error and does not wrap
        // to a negative number in the cast.
        if (!Reader.ReadInteger(Node, INT32_MIN, INT32_MAX, Integer))
        {
            return false;
        }
        *static_cast<int32*>(Value) = int32(Integer);
        return true;
    }
    case EPropertyKind::Float:
    {
        double Number = 0;
        // The limits keep the cast to float in range: 1e39 is refused, while 0.1 is rounded to the
        // nearest float.
        if (!Reader.ReadNumber(Node, -FLT_MAX, FLT_MAX, Number))
        {
            return false;
        }
        *static_cast<float*>(Value) = float(Number);
        return true;
    }
    case EPropertyKind::Double: return Reader.ReadNumber(Node, *static_cast<double*>(Value));
    case EPropertyKind::Bool:
    {
        bool b = false;
        if (!Reader.ReadBool(Node, b))
        {
            return false;
        }
        FBoolProperty::SetPropertyValue(Value, b);
        return true;
    }
    case EPropertyKind::Byte:
        return ReadEnumValue(Reader, Node, static_cast<const FByteProperty&>(Property).Enum,
                             *static_cast<uint8_t*>(Value));
    case EPropertyKind::Enum:
        return ReadEnumValue(Reader, Node, static_cast<const FEnumProperty&>(Property).Enum,
                             *static_cast<uint8_t*>(Value));
    case EPropertyKind::Object:
        return ReadObjectPath(Reader, Node, static_cast<const FObjectProperty&>(Property), Value);
    case EPropertyKind::Class: return ReadClassPath(Reader, Node, static_cast<const FClassProperty&>(Property), Value);
    case EPropertyKind::Str:
        if (!Node->is_string())
        {
            return Reader.Fail(Node, "expected a string, got " + Node.DescribeType());
        }
        *static_cast<FString*>(Value) = Node->get<std::string>();
        return true;
    case EPropertyKind::Name:
        if (!Node->is_string())
        {
            return Reader.Fail(Node, "expected a name (a string), got " + Node.DescribeType());
        }
        *static_cast<FName*>(Value) = FName(Node->get<std::string>());
        return true;
    case EPropertyKind::Struct: return ReadStruct(Reader, Node, static_cast<const FStructProperty&>(Property), Value);
    // Gets Out and not just its storage, since an array that contains references has to be kept as
    // a list of elements.
    case EPropertyKind::Array: return ReadArray(Reader, Node, static_cast<const FArrayProperty&>(Property), Scope, Out);
    case EPropertyKind::MulticastInlineDelegate: return Reader.Fail(Node, "a delegate cannot be given a value");
    }
    // Reached only by a kind that no case above handles.
    return Reader.Fail(Node, "values of type " + Property.GetCPPType() + " cannot be given by content");
}

// Unlike ReadClassPath, this one has no case for null: a class must be named. Out keeps its old
// value on failure, and a null RequiredBase accepts any class.
bool ReadClassName(FContentReader& Reader, const FJsonNode& Node, const UClass* RequiredBase, UClass*& Out)
{
    std::string Name, Why;
    if (!Reader.ReadString(Node, Name))
    {
        return false;
    }
    UClass* Class = ContentNames::FindClass(Name, Why);
    if (!Class)
    {
        return Reader.Fail(Node, Why);
    }
    if (RequiredBase && !Class->IsChildOf(RequiredBase))
    {
        return Reader.Fail(Node, ContentNames::GetCppName(Class) + " is not " +
                                     WithArticle(ContentNames::GetCppName(RequiredBase)));
    }
    Out = Class;
    return true;
}
