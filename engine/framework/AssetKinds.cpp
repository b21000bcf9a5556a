/*
 * Keeps one process-wide list of asset kinds, sorted by name; registration finds its place by
 * binary search, and readers get the list by reference.
 */
#include "framework/AssetKinds.h"

#include <algorithm>
#include <string_view>

namespace
{
TArray<FAssetKind>& Kinds()
{
    // Built on first use, so a static initialiser in another source file can register whatever the
    // initialisation order.
    static TArray<FAssetKind> Registered;
    return Registered;
}
} // namespace

namespace AssetKinds
{
void Register(const char* Name, UClass* (*Class)())
{
    TArray<FAssetKind>& Registered = Kinds();
    const auto Place = std::lower_bound(Registered.begin(), Registered.end(), std::string_view(Name),
                                        [](const FAssetKind& Kind, std::string_view Key)
                                        { return std::string_view(Kind.Name) < Key; });
    if (Place == Registered.end() || Place->Name != std::string_view(Name))
    {
        // Only the name's pointer is stored, so the text must outlive the list.
        Registered.insert(Place, FAssetKind{Name, Class});
    }
}

const TArray<FAssetKind>& GetRegistered()
{
    return Kinds();
}
} // namespace AssetKinds
