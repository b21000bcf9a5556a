#pragma once

#include "content/AssetRegistry.h"
#include "object/SubclassOf.h"

// Constructor-time look-ups of content. Each finder looks its path up once, when it is built; a constructor keeps
// it in a function-local static so that every later construction of its class reuses the result:
//     static ConstructorHelpers::FClassFinder<APawn> PawnClass("/Game/Blueprints/BP_Pawn");
//     DefaultPawnClass = PawnClass.Class;
// A failed look-up yields none and is logged once, by the look-up.
namespace ConstructorHelpers
{
template <typename T> struct FClassFinder
{
    // A path without a dot is completed to "<path>.<text after the last slash>_C".
    explicit FClassFinder(const char* Path) : Class(AssetRegistry::FindClass(Path, T::StaticClass())) {}
    bool Succeeded() const { return Class.Get() != nullptr; }

    TSubclassOf<T> Class;
};
} // namespace ConstructorHelpers
