#pragma once

#include <string>
#include <string_view>
#include <vector>

class UClass;
class UObject;
class UPackage;

// How content names reflected classes and assets.
namespace ContentNames
{
// A class by object path ("/Script/Engine.Character", "/Game/Blueprints/BP_Pawn" completed to
// "/Game/Blueprints/BP_Pawn.BP_Pawn_C") or by its native name with or without the prefix letter ("ACharacter",
// "Character"), searched in every compiled-in package. Null, with the reason in OutWhy, when there is none or the
// short name is ambiguous.
UClass* FindClass(std::string_view Name, std::string& OutWhy);

// The native name of a class as code spells it: "ACharacter"; a content class keeps its generated name.
std::string GetCppName(const UClass* Class);
// GetCppName(Class), appended to Out.
void AppendCppName(std::string& Out, const UClass* Class);

// The compiled-in packages, in registration order.
std::vector<UPackage*> GetCompiledInPackages();

// The asset registered at Path (completed as the asset registry does); null when none.
UObject* FindAsset(std::string_view Path);
// An object of a native class made once, outside any world, as the class's defaults: what its constructor sets and
// the classes of its default sub-objects (which a derived constructor may have replaced). Null for an abstract class
// or one whose objects need a particular outer.
UObject* GetNativeTemplate(const UClass* Class);

// The game-instance or world subsystem class that an input script names as "@subsystem/ScoreSubsystem" (the class by
// any name FindClass takes); null when Target has another form or names no such class.
const UClass* FindSubsystemTarget(std::string_view Target);
} // namespace ContentNames
