/*
 * Builds the chain of bases and the property tables of a reflected type. Lookups by name walk from
 * the type to its root, while full listings put base properties first.
 */
#include "object/Struct.h"

#include "object/Reflect.h"

UStruct::UStruct(FName InName, UField* InOuter, UStruct* InSuper, int32 InSize, int32 InAlignment)
    : UField(InName, InOuter), SuperStruct(InSuper), PropertiesSize(InSize), MinAlignment(InAlignment)
{
    if (InSuper)
    {
        Ancestors.reserve(InSuper->Ancestors.size() + 1);
        Ancestors.assign(InSuper->Ancestors.begin(), InSuper->Ancestors.end());
    }
    // A child of a root gets the chain root, child and Depth 1; IsChildOf then needs one
    // comparison, at index 0 for the root.
    Ancestors.push_back(this);
    Depth = Ancestors.size() - 1;
}

std::vector<FProperty*> UStruct::GetAllProperties() const
{
    std::vector<FProperty*> Out;
    if (SuperStruct)
    {
        Out = SuperStruct->GetAllProperties();
    }
    for (const auto& P : Properties)
    {
        Out.push_back(P.get());
    }
    return Out;
}

FProperty* UStruct::FindPropertyByName(FName Name) const
{
    for (const UStruct* S = this; S; S = S->SuperStruct)
    {
        auto Found = S->PropertyMap.find(Name);
        if (Found != S->PropertyMap.end())
        {
            return Found->second;
        }
    }
    return nullptr;
}

FProperty* UStruct::AddProperty(std::unique_ptr<FProperty> Property)
{
    // Only this type's own names are checked: a base may have the same name, and
    // FindPropertyByName then returns the derived one.
    if (PropertyMap.count(Property->GetFName()))
    {
        Reflection::Fail(GetPathName() + " declares the member " + Property->GetName() + " twice");
    }
    FProperty* Raw = Property.get();
    PropertyMap.emplace(Raw->GetFName(), Raw);
    Properties.push_back(std::move(Property));
    return Raw;
}
