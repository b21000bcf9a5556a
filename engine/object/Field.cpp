/*
 * Names and finds reflection metadata: packages and path names come from walking the outer chain,
 * enumeration lookups from a linear search of the entries.
 */
#include "object/Field.h"

UPackage* UField::GetPackage() const
{
    const UField* Top = this;
    while (Top->OuterPrivate)
    {
        Top = Top->OuterPrivate;
    }
    return dynamic_cast<UPackage*>(const_cast<UField*>(Top));
}

std::string UField::GetPathName() const
{
    if (!OuterPrivate)
    {
        return GetName();
    }
    const char Separator = dynamic_cast<const UPackage*>(OuterPrivate) ? '.' : ':';
    return OuterPrivate->GetPathName() + Separator + GetName();
}

FName UEnum::GetNameByValue(int64 Value) const
{
    // Where two entries share a value, the first declared wins.
    for (const FEntry& Entry : Entries)
    {
        if (Entry.Value == Value)
        {
            return Entry.Name;
        }
    }
    return NAME_None;
}

int64 UEnum::GetValueByName(std::string_view Name) const
{
    const std::string Prefix = GetName() + "::";
    // "EGrappleState::Ready" loses its first 15 characters and is looked up as "Ready"; a name
    // under another scope is kept whole and so matches no short name.
    if (Name.substr(0, Prefix.size()) == Prefix)
    {
        Name.remove_prefix(Prefix.size());
    }
    for (const FEntry& Entry : Entries)
    {
        if (Entry.Name.ToString() == Name)
        {
            return Entry.Value;
        }
    }
    return INDEX_NONE;
}

bool UEnum::IsValidEnumValue(int64 Value) const
{
    for (const FEntry& Entry : Entries)
    {
        if (Entry.Value == Value)
        {
            return true;
        }
    }
    return false;
}
