/*
 * Collects queued registrations and turns them into reflected types held in one registry.
 * ProcessNewlyLoadedObjects walks the queue and runs the build callbacks, and the Create functions
 * make each type inside its package and index it by path: the package name, a dot and the type's
 * name. Making a package also builds the delegate signatures queued for it so far, so
 * registrations come before the first use of their package. Malformed enumerator lists and
 * duplicate native classes or structures end the program, while a path clash in RegisterClassPath
 * is only logged.
 */
#include "core/Log.h"
#include "object/Delegate.h"
#include "object/Object.h"
#include "object/ObjectRegistry.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string_view>

DEFINE_LOG_CATEGORY_STATIC(LogClass);

namespace
{
// Packages and Fields own their objects; the other containers hold raw pointers. Members are
// destroyed in reverse order, so the owned fields go before the packages that are their outers.
struct FRegistry
{
    std::vector<Reflection::FPendingRegistration> Pending;
    std::map<std::string, std::unique_ptr<UPackage>> Packages;
    std::vector<std::unique_ptr<UField>> Fields; // classes, enumerations, structures, signatures
    std::unordered_map<std::string, UClass*> ClassesByPath;
    // The map above has no useful order, so this list keeps the order of registration for
    // GetClassesInPackage. Both must be changed together.
    std::vector<UClass*> ClassesInOrder;
    std::unordered_map<std::string, UEnum*> EnumsByPath;
    std::unordered_map<std::string, UScriptStruct*> StructsByPath;
    std::vector<UFunction*> Signatures;
};

FRegistry& Registry()
{
    // Constructed on the first call, so code that registers during static initialisation finds it
    // ready whatever the order of the source files.
    static FRegistry Instance;
    return Instance;
}

std::string WithoutPrefix(const char* CppName)
{
    if (std::strcmp(CppName, "UObject") == 0)
    {
        return "Object";
    }
    // Drops one leading letter without checking which it is: AActor becomes Actor. An empty name
    // stays empty.
    return CppName[0] ? std::string(CppName + 1) : std::string();
}

std::string_view Trimmed(std::string_view Text)
{
    const size_t First = Text.find_first_not_of(" \t\n\r");
    if (First == std::string_view::npos)
    {
        return {};
    }
    // A character that is not blank exists here, so the second search cannot fail. For " A " both
    // searches give 1, and the length is 1 - 1 + 1 = 1.
    return Text.substr(First, Text.find_last_not_of(" \t\n\r") - First + 1);
}

bool IsIdentifier(std::string_view Text)
{
    // The casts matter: the character functions are undefined for a negative char, which a byte
    // above 127 can be.
    const auto IsWordChar = [](char C) { return std::isalnum((unsigned char)C) || C == '_'; };
    return !Text.empty() && !std::isdigit((unsigned char)Text[0]) && std::all_of(Text.begin(), Text.end(), IsWordChar);
}

// A C++ integer literal in any base, with digit separators and suffixes; nothing when the text is not one.
std::optional<uint64> ReadIntegerLiteral(std::string_view Text)
{
    // A character literal ('1') is not read as the digits between its quotes.
    if (Text.empty() || !std::isdigit((unsigned char)Text[0]))
    {
        return std::nullopt;
    }
    std::string Digits;
    // Separators go first, as from_chars would stop at one: 1'000 is read as 1000.
    for (char C : Text)
    {
        if (C != '\'')
        {
            Digits += C;
        }
    }
    // No suffix letter is a hexadecimal digit.
    while (!Digits.empty() && std::strchr("uUlLzZ", Digits.back()))
    {
        Digits.pop_back();
    }
    // The prefix picks the base and the first digit to read: 0x1F gives base 16 from index 2 (31),
    // 0b101 base 2 from index 2 (5), 017 base 8 from index 1 (15). A lone 0 is left as decimal,
    // since skipping its zero would leave no digits.
    int Base = 10;
    size_t Start = 0;
    if (Digits.size() > 1 && Digits[0] == '0')
    {
        const char Prefix = char(std::tolower((unsigned char)Digits[1]));
        Base = Prefix == 'x' ? 16 : Prefix == 'b' ? 2 : 8;
        Start = Base == 8 ? 1 : 2;
    }
    uint64 Value = 0;
    const char* const End = Digits.data() + Digits.size();
    const auto [Last, Error] = std::from_chars(Digits.data() + Start, End, Value, Base);
    // The whole text must be used up. This refuses 0x (no digits), 018 (8 is not octal, so reading
    // stops early) and a value above 64 bits (the error is set).
    if (Start == Digits.size() || Error != std::errc() || Last != End)
    {
        return std::nullopt;
    }
    return Value;
}

// An integer literal or an earlier enumerator, either with a sign.
std::optional<int64> ReadEnumeratorValue(std::string_view Text, const std::vector<UEnum::FEntry>& Earlier)
{
    // The sign is taken off first because neither the literal reader nor the name search accepts
    // one. With A = 4 listed earlier, -A finds 4 and returns -4.
    const bool bNegative = !Text.empty() && Text[0] == '-';
    if (!Text.empty() && (Text[0] == '-' || Text[0] == '+'))
    {
        Text = Trimmed(Text.substr(1));
    }
    std::optional<uint64> Magnitude = ReadIntegerLiteral(Text);
    if (!Magnitude)
    {
        const auto Found = std::find_if(Earlier.begin(), Earlier.end(),
                                        [&](const UEnum::FEntry& Entry) { return Entry.Name.ToString() == Text; });
        if (Found == Earlier.end())
        {
            return std::nullopt;
        }
        Magnitude = uint64(Found->Value);
    }
    // In unsigned arithmetic, which wraps where a signed one would overflow; the bits are the same.
    return int64(bNegative ? 0 - *Magnitude : *Magnitude);
}

// The enumerators of a declaration's list ("A, B = 4, C = A,"), with their values by the language's rules.
std::vector<UEnum::FEntry> ReadEnumerators(const char* EnumName, std::string_view List)
{
    std::vector<UEnum::FEntry> Entries;
    // The value for the next enumerator that gives none. In "A, B = 4, C = A, D" it yields A 0, B
    // 4, C 0 and D 1, because an explicit value restarts the count.
    int64 Next = 0;
    while (!List.empty())
    {
        const size_t Comma = List.find(',');
        const std::string_view Item = Trimmed(List.substr(0, Comma));
        // Without a comma the item was the whole rest, and emptying the list ends the loop.
        List = Comma == std::string_view::npos ? std::string_view() : List.substr(Comma + 1);
        if (Item.empty())
        {
            continue; // after the last comma of a list that ends with one
        }
        const size_t Equals = Item.find('=');
        const std::string_view EntryName = Trimmed(Item.substr(0, Equals));
        if (!IsIdentifier(EntryName))
        {
            Reflection::Fail(std::string("enumeration ") + EnumName + ": " + std::string(Item) +
                             " is not an enumerator name with an optional value");
        }
        if (Equals != std::string_view::npos)
        {
            const std::string_view ValueText = Trimmed(Item.substr(Equals + 1));
            // Entries holds only the enumerators before this one, so a value cannot refer to
            // itself or to a later name.
            const std::optional<int64> Value = ReadEnumeratorValue(ValueText, Entries);
            if (!Value)
            {
                Reflection::Fail(std::string("enumeration ") + EnumName + ": the value of " + std::string(EntryName) +
                                 " (" + std::string(ValueText) +
                                 ") is neither an integer literal nor an earlier enumerator");
            }
            // Reached only with a value, as Fail does not return.
            Next = *Value;
        }
        Entries.push_back({FName(EntryName), Next});
        Next = int64(uint64(Next) + 1); // without signed overflow
    }
    return Entries;
}
} // namespace

namespace Reflection
{
void Fail(const std::string& Message)
{
    std::fprintf(stderr, "reflection: %s\n", Message.c_str());
    // Flushed by hand because abort need not flush open streams, and the message would be lost.
    std::fflush(stderr);
    std::abort();
}

void AddPendingRegistration(const FPendingRegistration& Registration)
{
    Registry().Pending.push_back(Registration);
}

const std::vector<FPendingRegistration>& GetPendingRegistrations()
{
    // This is the live list, not a copy: a later AddPendingRegistration may move its elements and
    // leave references to them dangling.
    return Registry().Pending;
}

namespace
{
UFunction* FindBuiltSignature(const UPackage* Package, const std::string& SignatureName)
{
    for (UFunction* Signature : Registry().Signatures)
    {
        // The outer is compared too, since two packages may each have a signature of the same
        // name.
        if (Signature->GetOuter() == Package && Signature->GetName() == SignatureName)
        {
            return Signature;
        }
    }
    return nullptr;
}
} // namespace

UPackage* FindOrCreatePackage(const char* PackageName)
{
    FRegistry& R = Registry();
    auto Found = R.Packages.find(PackageName);
    if (Found != R.Packages.end())
    {
        return Found->second.get();
    }
    // The package enters the map before its signatures are built. Building one may ask for this
    // package again, and that inner call must find it and return instead of starting over.
    UPackage* Package = R.Packages.emplace(PackageName, std::make_unique<UPackage>(FName(PackageName), PKG_CompiledIn))
                            .first->second.get();
    // Building the package creates its delegate signatures, in name order.
    std::vector<const FPendingRegistration*> Signatures;
    for (const FPendingRegistration& P : R.Pending)
    {
        if (P.Kind == FPendingRegistration::EKind::DelegateSignature && std::strcmp(P.PackageName, PackageName) == 0)
        {
            Signatures.push_back(&P);
        }
    }
    // Sorting by name makes the build order independent of the order in which registrations were
    // queued.
    std::sort(Signatures.begin(), Signatures.end(),
              [](const FPendingRegistration* A, const FPendingRegistration* B)
              { return std::strcmp(A->Name, B->Name) < 0; });
    // These pointers lead into the pending list itself, so building a signature must not queue a
    // registration: growth could move the elements.
    for (const FPendingRegistration* P : Signatures)
    {
        // One may have been built already, on demand (see FindDelegateSignature).
        if (!FindBuiltSignature(Package, WithoutPrefix(P->Name) + "__DelegateSignature"))
        {
            P->BuildSignature(Package);
        }
    }
    return Package;
}

UClass* CreateNativeClass(const char* PackageName, const char* CppName, UClass* Super, int32 Size, int32 Alignment,
                          UClass::FConstructor Constructor)
{
    FRegistry& R = Registry();
    UPackage* Package = FindOrCreatePackage(PackageName);
    const std::string Name = WithoutPrefix(CppName);
    const std::string Path = std::string(PackageName) + "." + Name;
    // The prefix is not part of the path, so AItem and UItem in one package clash here. The
    // message gives the new class with its prefix to help tell them apart.
    if (R.ClassesByPath.count(Path))
    {
        Fail("two classes are registered as " + Path + ": " + R.ClassesByPath[Path]->GetName() + " and " + CppName);
    }
    auto Class = std::make_unique<UClass>(FName(Name), Package, Super, Size, Alignment, Constructor);
    UClass* Raw = Class.get();
    // The letter removed from the name is kept here, so that the C++ name can be put together
    // again.
    Raw->CppPrefix = CppName[0];
    R.Fields.push_back(std::move(Class));
    R.ClassesByPath.emplace(Path, Raw);
    R.ClassesInOrder.push_back(Raw);
    return Raw;
}

void FinishNativeClass(UClass* Class, FName ConfigName, EClassFlags Flags)
{
    Class->ClassConfigName = ConfigName;
    // Replaces whatever flags the class had; the two flags added here are set whatever the caller
    // passes.
    Class->ClassFlags = Flags | CLASS_Native | CLASS_MatchedSerializers;
}

UEnum* CreateEnum(const char* PackageName, const char* Name, UEnum::ECppForm Form, std::string_view Enumerators)
{
    FRegistry& R = Registry();
    UPackage* Package = FindOrCreatePackage(PackageName);
    const std::string Path = std::string(PackageName) + "." + Name;
    // Building the package may have made it already, for a delegate signature's parameter.
    if (auto Found = R.EnumsByPath.find(Path); Found != R.EnumsByPath.end())
    {
        return Found->second;
    }
    auto Enum = std::make_unique<UEnum>(FName(Name), Package, Form, ReadEnumerators(Name, Enumerators));
    UEnum* Raw = Enum.get();
    R.EnumsByPath.emplace(Path, Raw);
    R.Fields.push_back(std::move(Enum));
    return Raw;
}

UScriptStruct* CreateStruct(const char* PackageName, const char* CppName, int32 Size, int32 Alignment,
                            const UScriptStruct::FOps& Ops)
{
    FRegistry& R = Registry();
    UPackage* Package = FindOrCreatePackage(PackageName);
    const std::string Name = WithoutPrefix(CppName);
    const std::string Path = std::string(PackageName) + "." + Name;
    // Fatal, so each structure must be created once; there is no return of an existing one as in
    // CreateEnum.
    if (R.StructsByPath.count(Path))
    {
        Fail("two structures are registered as " + Path);
    }
    auto Struct = std::make_unique<UScriptStruct>(FName(Name), Package, Size, Alignment, Ops);
    UScriptStruct* Raw = Struct.get();
    R.StructsByPath.emplace(Path, Raw);
    R.Fields.push_back(std::move(Struct));
    return Raw;
}

UFunction* CreateDelegateSignature(UPackage* Package, const char* CppName)
{
    FRegistry& R = Registry();
    // FOnHit becomes OnHit__DelegateSignature, the form the searches compare with. Duplicates are
    // not checked here: FindOrCreatePackage and FindDelegateSignature look for a built signature
    // before they run BuildSignature.
    const std::string Name = WithoutPrefix(CppName) + "__DelegateSignature";
    auto Signature =
        std::make_unique<UFunction>(FName(Name), Package, FUNC_Public | FUNC_Delegate | FUNC_MulticastDelegate);
    UFunction* Raw = Signature.get();
    R.Fields.push_back(std::move(Signature));
    R.Signatures.push_back(Raw);
    return Raw;
}

// SignatureName is the full name with its suffix and without the prefix letter. The first search
// usually succeeds, because getting the package builds its queued signatures.
UFunction* FindDelegateSignature(const char* PackageName, const char* SignatureName)
{
    UPackage* Package = FindOrCreatePackage(PackageName);
    if (UFunction* Signature = FindBuiltSignature(Package, SignatureName))
    {
        return Signature;
    }
    // Still pending while its package builds its signatures: a parameter's class has a property of this delegate
    // type (AActor and its OnDestroyed, whose signature takes an AActor). Built now; the package skips it later.
    for (const FPendingRegistration& P : Registry().Pending)
    {
        if (P.Kind == FPendingRegistration::EKind::DelegateSignature && std::strcmp(P.PackageName, PackageName) == 0 &&
            WithoutPrefix(P.Name) + "__DelegateSignature" == SignatureName)
        {
            return P.BuildSignature(Package);
        }
    }
    Fail(std::string("no delegate signature ") + SignatureName + " in " + PackageName);
}

} // namespace Reflection

namespace ObjectRegistry
{
void ProcessNewlyLoadedObjects()
{
    // Builds in registration order; the pending list does not change while classes are built.
    const std::vector<Reflection::FPendingRegistration> Pending = Registry().Pending;
    // Nothing is taken off the queue, so another call visits every registration again.
    for (const Reflection::FPendingRegistration& P : Pending)
    {
        switch (P.Kind)
        {
        case Reflection::FPendingRegistration::EKind::Package:
        case Reflection::FPendingRegistration::EKind::DelegateSignature:
            // No signature is built directly here: making the package builds all those queued for
            // it. When the package exists already, this does nothing, and FindDelegateSignature
            // builds a late one on demand.
            Reflection::FindOrCreatePackage(P.PackageName);
            break;
        case Reflection::FPendingRegistration::EKind::Class:
        case Reflection::FPendingRegistration::EKind::Enum: P.Build(); break;
        }
    }
}

// Only looks, and returns null for an unknown name, where FindOrCreatePackage would make the
// package.
UPackage* FindPackage(std::string_view Name)
{
    auto Found = Registry().Packages.find(std::string(Name));
    return Found == Registry().Packages.end() ? nullptr : Found->second.get();
}

UClass* FindClass(std::string_view Path)
{
    auto Found = Registry().ClassesByPath.find(std::string(Path));
    return Found == Registry().ClassesByPath.end() ? nullptr : Found->second;
}

// Indexes the class without owning it; ownership is handed over through AdoptField. On a clash the
// earlier class keeps the path and the caller gets false.
bool RegisterClassPath(const std::string& Path, UClass* Class)
{
    FRegistry& R = Registry();
    if (R.ClassesByPath.count(Path))
    {
        UE_LOG(LogClass, Error, "a class is already registered as %s", Path.c_str());
        return false;
    }
    R.ClassesByPath.emplace(Path, Class);
    R.ClassesInOrder.push_back(Class);
    return true;
}

void UnregisterClassPath(const std::string& Path, UClass* Class)
{
    FRegistry& R = Registry();
    auto Found = R.ClassesByPath.find(Path);
    // The class must match as well as the path. Otherwise a class that RegisterClassPath refused
    // could remove the one that holds the path.
    if (Found == R.ClassesByPath.end() || Found->second != Class)
    {
        return;
    }
    R.ClassesByPath.erase(Found);
    // Keeps the order of the remaining classes. The class itself is not destroyed.
    R.ClassesInOrder.erase(std::remove(R.ClassesInOrder.begin(), R.ClassesInOrder.end(), Class),
                           R.ClassesInOrder.end());
}

UEnum* FindEnum(std::string_view Path)
{
    auto Found = Registry().EnumsByPath.find(std::string(Path));
    return Found == Registry().EnumsByPath.end() ? nullptr : Found->second;
}

UScriptStruct* FindStruct(std::string_view Path)
{
    auto Found = Registry().StructsByPath.find(std::string(Path));
    return Found == Registry().StructsByPath.end() ? nullptr : Found->second;
}

std::vector<UClass*> GetClassesInPackage(const UPackage* Package)
{
    std::vector<UClass*> Out;
    for (UClass* Class : Registry().ClassesInOrder)
    {
        if (Class->GetOuter() == Package)
        {
            Out.push_back(Class);
        }
    }
    return Out;
}

std::vector<UEnum*> GetEnumsInPackage(const UPackage* Package)
{
    std::vector<UEnum*> Out;
    // Goes through the owned fields instead of the path map, which gives a stable order of
    // creation and includes enumerations that came through AdoptField. The cast gives null for
    // other kinds of field.
    for (const auto& Field : Registry().Fields)
    {
        UEnum* Enum = dynamic_cast<UEnum*>(Field.get());
        if (Enum && Enum->GetOuter() == Package)
        {
            Out.push_back(Enum);
        }
    }
    return Out;
}

std::vector<UFunction*> GetDelegateSignaturesInPackage(const UPackage* Package)
{
    std::vector<UFunction*> Out;
    for (UFunction* Signature : Registry().Signatures)
    {
        if (Signature->GetOuter() == Package)
        {
            Out.push_back(Signature);
        }
    }
    // The package's order, whichever signature a class happened to need first.
    std::sort(Out.begin(), Out.end(),
              [](const UFunction* A, const UFunction* B) { return A->GetName() < B->GetName(); });
    return Out;
}

std::unique_ptr<UPackage>& AdoptPackage(const std::string& Name, EPackageFlags Flags)
{
    // An empty slot is created for a new name. Map elements do not move, so the returned reference
    // outlasts later insertions. Flags count only when the package is made here, and no pending
    // signatures are built, in contrast to FindOrCreatePackage.
    auto& Slot = Registry().Packages[Name];
    if (!Slot)
    {
        Slot = std::make_unique<UPackage>(FName(Name), Flags);
    }
    return Slot;
}

void AdoptField(std::unique_ptr<UField> Field)
{
    // Takes ownership only: the field is not added to a path map, so a class also needs
    // RegisterClassPath to be found.
    Registry().Fields.push_back(std::move(Field));
}
} // namespace ObjectRegistry

namespace ObjectRegistry
{
namespace
{
std::unordered_map<std::string, TWeakObjectPtr<UObject>>& ObjectPaths()
{
    static std::unordered_map<std::string, TWeakObjectPtr<UObject>> Paths;
    return Paths;
}
} // namespace

void RegisterObjectPath(const std::string& Path, UObject* Object)
{
    // A path registered again names the new object from then on. The reference is weak, so an
    // entry does not keep its object alive.
    ObjectPaths()[Path] = Object;
}

UObject* FindObjectByPath(std::string_view Path)
{
    auto Found = ObjectPaths().find(std::string(Path));
    // An entry stays after its object is gone, and Get then gives null, just as for an unknown
    // path.
    return Found == ObjectPaths().end() ? nullptr : Found->second.Get();
}
} // namespace ObjectRegistry
