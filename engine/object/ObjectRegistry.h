#pragma once

#include "object/Class.h"
#include "object/Reflect.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Where reflected types are found once registered.
namespace ObjectRegistry
{
// Builds every pending package, class, enumeration and delegate signature, in registration order. The engine
// calls it when it starts; building is idempotent, so later calls only build what registered since.
void ProcessNewlyLoadedObjects();

UPackage* FindPackage(std::string_view Name);
// A class by object path: "/Script/Engine.StaticMesh", or a content class's path.
UClass* FindClass(std::string_view Path);
// Registers a content class's path; false (logged) when the path is taken.
bool RegisterClassPath(const std::string& Path, UClass* Class);
// Frees a content class's path for another class. The class object itself stays (objects may still name it), but
// is no longer found or listed.
void UnregisterClassPath(const std::string& Path, UClass* Class);
UEnum* FindEnum(std::string_view Path);
UScriptStruct* FindStruct(std::string_view Path);

// Classes and enumerations in registration order; delegate signatures in name order, the package's order.
std::vector<UClass*> GetClassesInPackage(const UPackage* Package);
std::vector<UEnum*> GetEnumsInPackage(const UPackage* Package);
std::vector<UFunction*> GetDelegateSignaturesInPackage(const UPackage* Package);

// A package made at run time (content), kept for the life of the process.
std::unique_ptr<UPackage>& AdoptPackage(const std::string& Name, EPackageFlags Flags);
void AdoptField(std::unique_ptr<UField> Field);
} // namespace ObjectRegistry

// A package's own registration record, so that the package is known with its flags; the package is built on first use.
#define IMPLEMENT_PACKAGE(Token, PackageName)                                                                          \
    static ::Reflection::FRegistrant PendingPackage_##Token(                                                           \
        {::Reflection::FPendingRegistration::EKind::Package, PackageName, PackageName, __FILE__, nullptr, nullptr});

class UObject;

namespace ObjectRegistry
{
// Named objects that content refers to by path (assets); held weakly.
void RegisterObjectPath(const std::string& Path, UObject* Object);
UObject* FindObjectByPath(std::string_view Path);
} // namespace ObjectRegistry
