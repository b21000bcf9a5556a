#pragma once

#include "object/Object.h"

#include <string>
#include <string_view>

// Where content's assets and classes are found by object path. Assets ("/Game/Audio/Jump.Jump") are held weakly;
// classes are content classes (made with CreateContentClass) or native ones ("/Script/Engine.Pawn").
namespace AssetRegistry
{
// Completes an asset path without a dot: "/Game/Audio/Jump" becomes "/Game/Audio/Jump.Jump".
std::string CompleteAssetPath(std::string_view Path);

// Registers an asset under its completed path. Refuses, and logs, a null asset, an empty path or a path that another
// live asset holds.
bool RegisterAsset(std::string_view Path, UObject* Asset);

// The asset at a path (completed as above) when it is a RequiredClass (null: any class); otherwise null and a log
// line naming the path and what was asked for.
UObject* FindAsset(std::string_view Path, const UClass* RequiredClass);
template <typename T> T* FindAsset(std::string_view Path)
{
    return static_cast<T*>(FindAsset(Path, T::StaticClass()));
}

// The class at a path (a path without a dot names a content class and is completed to "<path>.<last segment>_C")
// when it is RequiredBase or derives from it; otherwise null and a log line naming the path and the base.
UClass* FindClass(std::string_view Path, const UClass* RequiredBase);
} // namespace AssetRegistry
