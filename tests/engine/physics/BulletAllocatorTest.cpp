#include "physics/BulletAllocator.h"

#include "PhysicsTestHelpers.h"
#include "core/AddressSanitizer.h"

#include <LinearMath/btAlignedAllocator.h>
#include <cstdint>

namespace
{
class BulletAllocator : public FPhysicsSceneTest
{
};

// The body's Bullet objects (rigid body, broad-phase proxy, tree node) go back to the pool on removal and serve
// the body added after it.
TEST_F(BulletAllocator, BodyAddedAfterARemovedOneTakesNoNewMemory)
{
    AddFloor();
    const FCollisionShape Sphere = FCollisionShape::MakeSphere(20);
    // The first round grows the scene's own arrays to hold two bodies.
    ASSERT_TRUE(Scene.RemoveBody(Add(Sphere, FVector(0, 0, 100), "BlockAll", nullptr, true)));
    const int64_t Before = GetBulletSystemAllocations();
    const FPhysicsBodyHandle Again = Add(Sphere, FVector(0, 0, 100), "BlockAll", nullptr, true);
    ASSERT_TRUE(Scene.IsValid(Again));
    EXPECT_EQ(GetBulletSystemAllocations(), Before);
}

TEST(BulletAllocatorMemory, BlocksAreAlignedAsBulletAsks)
{
    for (const int Alignment : {4, 16, 64, 128})
    {
        void* Block = btAlignedAlloc(48, Alignment);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(Block) % uintptr_t(Alignment), 0u) << Alignment;
        btAlignedFree(Block);
    }
}

TEST(BulletAllocatorMemory, FreedBlockServesTheNextRequest)
{
    void* First = btAlignedAlloc(200, 16);
    btAlignedFree(First);
    const int64_t Before = GetBulletSystemAllocations();
    void* Second = btAlignedAlloc(200, 16);
    EXPECT_EQ(Second, First);
    EXPECT_EQ(GetBulletSystemAllocations(), Before);
    btAlignedFree(Second);
}

TEST(BulletAllocatorMemoryDeathTest, ReadOfAFreedBlockIsReported)
{
    if (!VARKENDOL_ASAN)
    {
        GTEST_SKIP() << "only AddressSanitizer sees the poisoning";
    }
    auto* Block = static_cast<volatile char*>(btAlignedAlloc(96, 16));
    Block[8] = 1;
    btAlignedFree(const_cast<char*>(Block));
    EXPECT_DEATH((void)Block[8], "use-after-poison");
}
} // namespace
