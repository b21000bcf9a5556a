#include "play/ReflectedJson.h"

#include "object/CoreStructs.h"
#include "object/Delegate.h"
#include "object/Function.h"
#include "object/Object.h"

#include <cmath>

namespace ReflectedJson
{
double Round(double Value)
{
    if (!std::isfinite(Value))
    {
        return 0.0;
    }
    const double Scale = std::pow(10.0, Decimals);
    const double Rounded = std::round(Value * Scale) / Scale;
    return Rounded == 0.0 ? 0.0 : Rounded;
}

FJson Vector(const FVector& Value)
{
    return FJson::array({Round(Value.X), Round(Value.Y), Round(Value.Z)});
}

FJson Rotator(const FRotator& Value)
{
    return FJson::array({Round(Value.Pitch), Round(Value.Yaw), Round(Value.Roll)});
}

namespace
{
FJson EnumToJson(const UEnum* Enum, uint8 Value)
{
    if (Enum)
    {
        const FName Name = Enum->GetNameByValue(Value);
        if (!Name.IsNone())
        {
            return Name.ToString();
        }
    }
    return Value;
}

FJson StructToJson(const FStructProperty& Property, const void* Value)
{
    const UScriptStruct* Struct = Property.Struct;
    if (Struct == StaticStruct<FVector>())
    {
        return Vector(*static_cast<const FVector*>(Value));
    }
    if (Struct == StaticStruct<FRotator>())
    {
        return Rotator(*static_cast<const FRotator*>(Value));
    }
    if (Struct == StaticStruct<FVector2D>())
    {
        const auto& V = *static_cast<const FVector2D*>(Value);
        return FJson::array({Round(V.X), Round(V.Y)});
    }
    if (Struct == StaticStruct<FQuat>())
    {
        const auto& Q = *static_cast<const FQuat*>(Value);
        return FJson::array({Round(Q.X), Round(Q.Y), Round(Q.Z), Round(Q.W)});
    }
    if (Struct == StaticStruct<FTransform>())
    {
        const auto& T = *static_cast<const FTransform*>(Value);
        return FJson{{"location", Vector(T.GetLocation())},
                     {"rotation", Rotator(T.Rotator())},
                     {"scale", Vector(T.GetScale3D())}};
    }
    // Other structures say what they hold through their own text form.
    return Property.ExportText(Value);
}
} // namespace

FJson ValueToJson(const FProperty& Property, const void* Value, const FObjectNamer& Namer)
{
    switch (Property.GetKind())
    {
    case EPropertyKind::Int: return *static_cast<const int32*>(Value);
    case EPropertyKind::Float: return Round(*static_cast<const float*>(Value));
    case EPropertyKind::Double: return Round(*static_cast<const double*>(Value));
    case EPropertyKind::Bool: return FBoolProperty::GetPropertyValue(Value);
    case EPropertyKind::Byte:
        return EnumToJson(static_cast<const FByteProperty&>(Property).Enum, *static_cast<const uint8*>(Value));
    case EPropertyKind::Enum:
        return EnumToJson(static_cast<const FEnumProperty&>(Property).Enum, *static_cast<const uint8*>(Value));
    case EPropertyKind::Object:
    {
        const UObject* Object = FObjectProperty::GetObjectPropertyValue(Value);
        return Object ? FJson(Namer(Object)) : FJson(nullptr);
    }
    case EPropertyKind::Class:
    {
        const UClass* Class = *static_cast<UClass* const*>(Value);
        return Class ? FJson(Class->GetPathName()) : FJson(nullptr);
    }
    case EPropertyKind::Str: return *static_cast<const FString*>(Value);
    case EPropertyKind::Name:
    {
        const FName Name = *static_cast<const FName*>(Value);
        return Name.IsNone() ? FJson(nullptr) : FJson(Name.ToString());
    }
    case EPropertyKind::Struct: return StructToJson(static_cast<const FStructProperty&>(Property), Value);
    case EPropertyKind::Array:
    {
        const auto& Array = static_cast<const FArrayProperty&>(Property);
        FJson Out = FJson::array();
        const int32 Count = Array.Num(Value);
        for (int32 I = 0; I < Count; ++I)
        {
            Out.push_back(ValueToJson(*Array.Inner, Array.GetElement(Value, I), Namer));
        }
        return Out;
    }
    case EPropertyKind::MulticastInlineDelegate:
    {
        FJson Out = FJson::array();
        for (const FScriptDelegateBinding& Binding :
             static_cast<const FMulticastScriptDelegate*>(Value)->GetAllBindings())
        {
            Out.push_back(Namer(Binding.Object.Get()) + "." + Binding.FunctionName.ToString());
        }
        return Out;
    }
    }
    return nullptr;
}

FJson PropertiesToJson(const UStruct& Struct, const void* Container, const FObjectNamer& Namer)
{
    FJson Out = FJson::object();
    for (const FProperty* Property : Struct.GetAllProperties())
    {
        Out[Property->GetName()] = ValueToJson(*Property, Property->ContainerPtrToValuePtr(Container), Namer);
    }
    return Out;
}

FJson ParamsToJson(const UFunction& Function, const void* Parms, const FObjectNamer& Namer)
{
    FJson Out = FJson::object();
    for (const FProperty* Param : Function.GetParams())
    {
        if (!Param->HasAnyPropertyFlags(CPF_ReturnParm))
        {
            Out[Param->GetName()] = Parms ? ValueToJson(*Param, Param->ContainerPtrToValuePtr(Parms), Namer) : FJson();
        }
    }
    return Out;
}
} // namespace ReflectedJson
