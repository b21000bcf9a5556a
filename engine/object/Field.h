#pragma once

#include "core/Name.h"
#include "object/Containers.h"
#include "object/ObjectFlags.h"

#include <string>
#include <vector>

class UPackage;

// Base of the reflection metadata: packages, enumerations, structures, functions and classes. Metadata is built
// once and lives until the process ends; it is not collected.
class UField
{
  public:
    UField(FName InName, UField* InOuter) : NamePrivate(InName), OuterPrivate(InOuter) {}
    UField(const UField&) = delete;
    UField& operator=(const UField&) = delete;
    virtual ~UField() = default;

    FName GetFName() const { return NamePrivate; }
    const std::string& GetName() const { return NamePrivate.ToString(); }
    UField* GetOuter() const { return OuterPrivate; }
    UPackage* GetPackage() const;
    // "/Script/Pkg.Class" for a class, "/Script/Pkg.Class:Function" for a function, the name alone for a package.
    std::string GetPathName() const;

  protected:
    FName NamePrivate;
    UField* OuterPrivate = nullptr;
};

// A package of reflected types, such as "/Script/Engine".
class UPackage : public UField
{
  public:
    UPackage(FName InName, EPackageFlags InFlags) : UField(InName, nullptr), PackageFlags(InFlags) {}

    EPackageFlags GetPackageFlags() const { return PackageFlags; }
    bool HasAnyPackageFlags(EPackageFlags Flags) const { return (PackageFlags & Flags) != 0; }

  private:
    EPackageFlags PackageFlags = PKG_None;
};

// A reflected enumeration with its values in declaration order.
class UEnum : public UField
{
  public:
    enum class ECppForm : uint8
    {
        Regular,   // a plain enumeration: values named WT_Rifle
        EnumClass, // a scoped enumeration: values named EGrappleState::Ready
    };

    struct FEntry
    {
        FName Name; // the short name, without the enumeration's scope
        int64 Value = 0;
    };

    UEnum(FName InName, UPackage* InPackage, ECppForm InForm, std::vector<FEntry> InEntries)
        : UField(InName, InPackage), CppForm(InForm), Entries(std::move(InEntries))
    {
    }

    ECppForm GetCppForm() const { return CppForm; }
    int32 NumEnums() const { return int32(Entries.size()); }
    const std::vector<FEntry>& GetEntries() const { return Entries; }
    FName GetNameByValue(int64 Value) const;
    // Accepts the short name or the scoped name ("Ready" or "EGrappleState::Ready"); INDEX_NONE when unknown.
    int64 GetValueByName(std::string_view Name) const;
    bool IsValidEnumValue(int64 Value) const;

    static constexpr int64 INDEX_NONE = -1;

  private:
    ECppForm CppForm = ECppForm::Regular;
    std::vector<FEntry> Entries;
};
