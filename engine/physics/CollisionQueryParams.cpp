/*
 * Holds the actors and components a query ignores, in two lists that work alike. Each fills a
 * fixed array of four first and then spills into a vector, and both go through the same add and
 * lookup helpers. An index counts through the array and carries on into the vector.
 */
#include "physics/CollisionQueryParams.h"

#include <algorithm>

namespace
{
template <typename T, size_t N>
void AddUnique(std::array<T, N>& Inline, int32_t& NumInline, std::vector<T>& Extra, T Item)
{
    // Null is dropped here, which lets the constructor pass on its default null actor. Only the
    // first NumInline entries are searched, as later ones may be left over from before a clear.
    if (!Item || std::find(Inline.begin(), Inline.begin() + NumInline, Item) != Inline.begin() + NumInline ||
        std::find(Extra.begin(), Extra.end(), Item) != Extra.end())
    {
        return;
    }
    if (NumInline < int32_t(N))
    {
        Inline[size_t(NumInline++)] = Item;
        return;
    }
    Extra.push_back(Item);
}

template <typename T, size_t N>
T GetAt(const std::array<T, N>& Inline, int32_t NumInline, const std::vector<T>& Extra, int32_t Index)
{
    if (Index < 0)
    {
        return nullptr;
    }
    if (Index < NumInline)
    {
        return Inline[size_t(Index)];
    }
    // With four inline entries, index 5 reads Extra[1]. An index past the end gives null.
    const size_t ExtraIndex = size_t(Index - NumInline);
    return ExtraIndex < Extra.size() ? Extra[ExtraIndex] : nullptr;
}
} // namespace

const FCollisionQueryParams FCollisionQueryParams::DefaultQueryParam(FName("DefaultQueryParam"), true);
const FCollisionResponseParams FCollisionResponseParams::DefaultResponseParam;

FCollisionQueryParams::FCollisionQueryParams(FName InTraceTag, bool bInTraceComplex, const AActor* InIgnoreActor)
    : TraceTag(InTraceTag), bTraceComplex(bInTraceComplex)
{
    AddIgnoredActor(InIgnoreActor);
}

void FCollisionQueryParams::AddIgnoredActor(const AActor* Actor)
{
    AddUnique(InlineActors, NumInlineActors, ExtraActors, Actor);
}

void FCollisionQueryParams::AddIgnoredComponent(const UPrimitiveComponent* Component)
{
    AddUnique(InlineComponents, NumInlineComponents, ExtraComponents, Component);
}

void FCollisionQueryParams::ClearIgnoredActors()
{
    // The count and the vector must be emptied together: items left in Extra would still be
    // ignored and would still block adding them again.
    NumInlineActors = 0;
    ExtraActors.clear();
}

void FCollisionQueryParams::ClearIgnoredComponents()
{
    NumInlineComponents = 0;
    ExtraComponents.clear();
}

const AActor* FCollisionQueryParams::GetIgnoredActor(int32_t Index) const
{
    return GetAt(InlineActors, NumInlineActors, ExtraActors, Index);
}

const UPrimitiveComponent* FCollisionQueryParams::GetIgnoredComponent(int32_t Index) const
{
    return GetAt(InlineComponents, NumInlineComponents, ExtraComponents, Index);
}
