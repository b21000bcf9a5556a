/*
 * Stores and looks up assets and classes by object path, on top of ObjectRegistry. Asset paths are
 * completed to their dotted form both when registering and when finding, so the short and the full
 * spelling reach the same object. The look-ups check the type as well as the path, and answer a
 * miss or a mismatch with a warning and null.
 */
#include "content/AssetRegistry.h"

#include "core/Log.h"
#include "object/ContentClass.h"
#include "object/ObjectRegistry.h"

DEFINE_LOG_CATEGORY_STATIC(LogAssetRegistry);

namespace AssetRegistry
{
std::string CompleteAssetPath(std::string_view Path)
{
    if (Path.empty() || Path.find('.') != std::string_view::npos)
    {
        return std::string(Path);
    }
    // Without a slash the whole text is doubled: "Jump" becomes "Jump.Jump".
    const size_t Slash = Path.rfind('/');
    return std::string(Path) + "." + std::string(Path.substr(Slash == std::string_view::npos ? 0 : Slash + 1));
}

bool RegisterAsset(std::string_view Path, UObject* Asset)
{
    const std::string Full = CompleteAssetPath(Path);
    if (!Asset || Full.empty())
    {
        UE_LOG(LogAssetRegistry, Error, "cannot register asset \"%s\": %s", Full.c_str(),
               Asset ? "empty path" : "no asset");
        return false;
    }
    UObject* Existing = ObjectRegistry::FindObjectByPath(Full);
    // Registering the same object at its path again is accepted; only a different object there is
    // refused.
    if (Existing && Existing != Asset)
    {
        UE_LOG(LogAssetRegistry, Error, "cannot register asset \"%s\": the path holds %s already", Full.c_str(),
               Existing->GetName().c_str());
        return false;
    }
    ObjectRegistry::RegisterObjectPath(Full, Asset);
    return true;
}

UObject* FindAsset(std::string_view Path, const UClass* RequiredClass)
{
    const std::string Full = CompleteAssetPath(Path);
    UObject* Asset = ObjectRegistry::FindObjectByPath(Full);
    if (!Asset)
    {
        UE_LOG(LogAssetRegistry, Warning, "no asset at \"%s\"", Full.c_str());
        return nullptr;
    }
    // The FindAsset template casts the result statically, so this check is what makes that cast
    // valid.
    if (RequiredClass && !Asset->IsA(RequiredClass))
    {
        UE_LOG(LogAssetRegistry, Warning, "asset \"%s\" is a %s, not a %s", Full.c_str(),
               Asset->GetClass()->GetName().c_str(), RequiredClass->GetName().c_str());
        return nullptr;
    }
    return Asset;
}

UClass* FindClass(std::string_view Path, const UClass* RequiredBase)
{
    // An empty path stays empty instead of being completed as a class name.
    const std::string Full = Path.empty() ? std::string() : CompleteContentClassPath(std::string(Path));
    UClass* Class = ObjectRegistry::FindClass(Full);
    if (!Class)
    {
        UE_LOG(LogAssetRegistry, Warning, "no class at \"%s\"", Full.c_str());
        return nullptr;
    }
    if (RequiredBase && !Class->IsChildOf(RequiredBase))
    {
        UE_LOG(LogAssetRegistry, Warning, "class \"%s\" is not a %s", Full.c_str(), RequiredBase->GetName().c_str());
        return nullptr;
    }
    return Class;
}
} // namespace AssetRegistry
