#include "physics/BulletAllocator.h"

#include "core/BlockPool.h"

#include <LinearMath/btAlignedAllocator.h>
#include <mutex>

namespace
{
// Bullet's allocator is one for the process while scenes are independent of each other: locked, so that scenes used
// from different threads stay sound (the engine uses one thread today).
struct FBulletPool
{
    std::mutex Lock;
    FBlockPool Pool;
};

constinit FBulletPool BulletPool;

void* AllocateForBullet(size_t Size, int Alignment)
{
    std::lock_guard Guard(BulletPool.Lock);
    return BulletPool.Pool.Allocate(Size, size_t(Alignment));
}

void FreeForBullet(void* Block)
{
    std::lock_guard Guard(BulletPool.Lock);
    BulletPool.Pool.Free(Block);
}
} // namespace

bool InstallBulletAllocator()
{
    static const bool bInstalled = []
    {
        btAlignedAllocSetCustomAligned(&AllocateForBullet, &FreeForBullet);
        return true;
    }();
    return bInstalled;
}

int64_t GetBulletSystemAllocations()
{
    std::lock_guard Guard(BulletPool.Lock);
    return BulletPool.Pool.GetSystemAllocations();
}
