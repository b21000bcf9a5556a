#pragma once

#include "content/json/JsonReader.h"
#include "object/Property.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

class UClass;
class UFunction;
class UObject;

// What a value may refer to, besides assets and classes (always by path), while it is read.
struct FValueScope
{
    // The class of the object a value belongs to, for {"self": true}; null: a value cannot name it.
    const UClass* SelfClass = nullptr;
    // The event whose parameters a value may name ({"param": "OtherActor"}); null: none.
    const UFunction* Event = nullptr;
    // The class of the actor of that name ({"actor": "Door"}), null for a name it does not know. Empty: a value
    // cannot name actors.
    std::function<const UClass*(std::string_view Name)> FindActorClass;
    // The parameter Param (empty: the result) of the call kept as Result ({"result": "Ammo", "out": "OutLeft"}),
    // or null with the reason in OutWhy. Empty: a value cannot name kept results.
    std::function<const FProperty*(std::string_view Result, std::string_view Param, std::string& OutWhy)> FindResult;
};

// What a value's references are resolved against when it is written.
struct FValueContext
{
    UObject* Self = nullptr;
    const void* EventParms = nullptr;                          // the running event's parameter block
    const std::function<UObject*(FName)>* FindActor = nullptr; // by name; null or an unknown name writes None
    // Where the kept call Result holds Param (declared as the reader's FindResult gave it); null while none is
    // kept, which writes the type's initial value.
    const std::function<const void*(FName Result, const FProperty* Param)>* FindResult = nullptr;
};

// A value read from content for one reflected property: the value itself, or what it refers to, kept until it is
// written into objects (every new object of a content class, a spawned map actor, a call's parameter).
class FContentValue
{
  public:
    FContentValue() = default;
    // A value of Property's type, zero, empty or default as the type's own initial value is.
    explicit FContentValue(const FProperty* InProperty);
    ~FContentValue();
    FContentValue(FContentValue&& Other) noexcept;
    FContentValue& operator=(FContentValue&& Other) noexcept;
    FContentValue(const FContentValue&) = delete;
    FContentValue& operator=(const FContentValue&) = delete;

    const FProperty* GetProperty() const { return Property; }
    // The literal value, of the property's type.
    void* GetData() { return Data; }
    const void* GetData() const { return Data; }

    // Writes the value into Dest, a value of the property's type.
    void WriteTo(void* Dest, const FValueContext& Context) const;

    // Whether the value is written as it is, referring to nothing.
    bool IsLiteral() const { return Source == ESource::Literal; }

    void SetSelf() { Source = ESource::Self; }
    // Param is a parameter of the event the value is read for.
    void SetParam(const FProperty* Param) { Source = ESource::Param, ParamProperty = Param; }
    void SetActor(FName Name) { Source = ESource::Actor, ActorName = Name; }
    // The value of Source, a property of the object named Name, read when the value is written.
    void SetActorProperty(FName Name, const FProperty* SourceProperty)
    {
        Source = ESource::ActorProperty, ActorName = Name, ParamProperty = SourceProperty;
    }
    // Param of the call kept as Result, read when the value is written.
    void SetResult(FName Result, const FProperty* Param)
    {
        Source = ESource::Result, ActorName = Result, ParamProperty = Param;
    }
    void SetElements(std::vector<FContentValue> InElements)
    {
        Source = ESource::Elements, Elements = std::move(InElements);
    }

  private:
    enum class ESource : uint8_t
    {
        Literal,
        Self,
        Param,         // the running event's parameter ParamProperty
        Actor,         // the actor named ActorName
        ActorProperty, // the property ParamProperty of the object named ActorName
        Elements,      // an array some of whose elements refer to something
        Result,        // the parameter ParamProperty of the call kept as ActorName
    };
    void Release();

    const FProperty* Property = nullptr;
    void* Data = nullptr;
    ESource Source = ESource::Literal;
    const FProperty* ParamProperty = nullptr;
    FName ActorName;
    std::vector<FContentValue> Elements;
};

// Reads a JSON value for Property: numbers in the type's range, enumeration values by name, assets and classes by
// path (checked against the property's class), structures as arrays or objects of numbers, arrays element by
// element, and references that Scope allows. False, with the reason recorded in Reader, when it does not fit.
bool ReadContentValue(FContentReader& Reader, const FJsonNode& Node, const FProperty& Property,
                      const FValueScope& Scope, FContentValue& Out);

// The type of a property as messages name it: "int32", "float", "AActor*", "EGrappleState".
std::string DescribePropertyType(const FProperty& Property);

// Reads a class name (ContentNames::FindClass) that must be RequiredBase or derive from it.
bool ReadClassName(FContentReader& Reader, const FJsonNode& Node, const UClass* RequiredBase, UClass*& Out);
