#pragma once

#include "core/Name.h"
#include "physics/CollisionTypes.h"

#include <array>
#include <vector>

class AActor;
class UPrimitiveComponent;

// What a world query leaves out, and how it treats complex collision. Held only for the call: the pointers are not
// tracked, and a query skips an ignored actor or component that is gone by simply not finding it.
struct FCollisionQueryParams
{
    FCollisionQueryParams() = default;
    explicit FCollisionQueryParams(FName InTraceTag, bool bInTraceComplex = false,
                                   const AActor* InIgnoreActor = nullptr);

    // A label for the query, for log lines.
    FName TraceTag;
    // Every shape here is simple collision, so complex and simple collision answer alike.
    bool bTraceComplex = false;

    // Ignoring the same actor or component twice keeps one entry. The first few are held without allocating.
    void AddIgnoredActor(const AActor* Actor);
    void AddIgnoredComponent(const UPrimitiveComponent* Component);
    void ClearIgnoredActors();
    void ClearIgnoredComponents();
    int32_t GetNumIgnoredActors() const { return int32_t(NumInlineActors + ExtraActors.size()); }
    int32_t GetNumIgnoredComponents() const { return int32_t(NumInlineComponents + ExtraComponents.size()); }
    const AActor* GetIgnoredActor(int32_t Index) const;
    const UPrimitiveComponent* GetIgnoredComponent(int32_t Index) const;

    // Traces complex collision and ignores nothing: what a query gets when it is given no parameters.
    static const FCollisionQueryParams DefaultQueryParam;

  private:
    static constexpr int32_t InlineCount = 4;
    std::array<const AActor*, InlineCount> InlineActors{};
    std::array<const UPrimitiveComponent*, InlineCount> InlineComponents{};
    int32_t NumInlineActors = 0;
    int32_t NumInlineComponents = 0;
    std::vector<const AActor*> ExtraActors;
    std::vector<const UPrimitiveComponent*> ExtraComponents;
};

// How a query answers each object type it meets. A body is seen only where both the body and these responses
// block (for a trace, the body's response to the trace channel and this response to the body's object type).
struct FCollisionResponseParams
{
    FCollisionResponseParams() = default;
    explicit FCollisionResponseParams(ECollisionResponse DefaultResponse) : CollisionResponse(DefaultResponse) {}
    explicit FCollisionResponseParams(const FCollisionResponseContainer& Responses) : CollisionResponse(Responses) {}

    FCollisionResponseContainer CollisionResponse;

    // Blocks everything.
    static const FCollisionResponseParams DefaultResponseParam;
};
