#pragma once

#include "object/Containers.h"

class UClass;

// An asset kind that a plug-in adds to content packs: the name a pack writes as an asset's "type", and the class of
// the asset made for it.
struct FAssetKind
{
    const char* Name = nullptr;
    UClass* (*Class)() = nullptr;
};

// Where plug-ins register their asset kinds, so that the content readers know them without naming them. Plug-ins
// register from static initialisers (FRegistrant), before any pack is read.
namespace AssetKinds
{
// Adds a kind; a name registered already keeps its first class.
void Register(const char* Name, UClass* (*Class)());
// The registered kinds, in name order.
const TArray<FAssetKind>& GetRegistered();

struct FRegistrant
{
    FRegistrant(const char* Name, UClass* (*Class)()) { Register(Name, Class); }
};
} // namespace AssetKinds
