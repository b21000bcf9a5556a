#pragma once

#include <cstdint>

// A body of an FPhysicsScene: a slot index and the slot's generation when the body was added. Once the body is
// removed its slot's generation moves on, so the handle reads as invalid in that scene. The default handle is
// invalid everywhere.
struct FPhysicsBodyHandle
{
    uint32_t Index = 0;
    uint32_t Generation = 0; // 0 is never a live generation

    // Only says that the handle was once issued; FPhysicsScene::IsValid says whether the body still exists.
    bool IsSet() const { return Generation != 0; }
    bool operator==(const FPhysicsBodyHandle& Other) const = default;
};
