#include "core/BlockPool.h"

#include "core/AddressSanitizer.h"

#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace
{
struct FRoundingCase
{
    const char* Name;
    size_t Size;
    size_t Rounded;
};

class BlockPoolRounding : public testing::TestWithParam<FRoundingCase>
{
};

TEST_P(BlockPoolRounding, RoundsUpToItsClass)
{
    EXPECT_EQ(FBlockPool::RoundedSize(GetParam().Size), GetParam().Rounded);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, BlockPoolRounding,
    testing::Values(FRoundingCase{"Empty", 0, 16}, FRoundingCase{"OneByte", 1, 16}, FRoundingCase{"FirstStep", 16, 16},
                    FRoundingCase{"PastFirstStep", 17, 32}, FRoundingCase{"LastStep", 256, 256},
                    // Past 256 bytes the classes are a quarter of the doubling apart.
                    FRoundingCase{"PastLastStep", 257, 320}, FRoundingCase{"QuarterClass", 320, 320},
                    FRoundingCase{"PastQuarter", 321, 384}, FRoundingCase{"Doubling", 512, 512},
                    FRoundingCase{"PastDoubling", 513, 640},
                    FRoundingCase{"Largest", FBlockPool::MaxClassSize, FBlockPool::MaxClassSize},
                    FRoundingCase{"BeyondLargest", FBlockPool::MaxClassSize + 1, FBlockPool::MaxClassSize + 1}),
    [](const testing::TestParamInfo<FRoundingCase>& Info) { return std::string(Info.param.Name); });

// Every size within a class shares its blocks, so a freed block serves the next request of its class.
TEST(BlockPool, FreedBlockServesTheNextRequestOfItsClass)
{
    FBlockPool Pool;
    void* First = Pool.Allocate(300, 16);
    Pool.Free(First);
    EXPECT_EQ(Pool.GetFreeBlocks(), 1);
    void* Second = Pool.Allocate(310, 16); // the same 320-byte class
    EXPECT_EQ(Second, First);
    EXPECT_EQ(Pool.GetSystemAllocations(), 1);
    EXPECT_EQ(Pool.GetFreeBlocks(), 0);
    Pool.Free(Second);
}

TEST(BlockPool, OtherClassOrAlignmentTakesItsOwnBlock)
{
    FBlockPool Pool;
    void* Block = Pool.Allocate(300, 16);
    Pool.Free(Block);
    void* Larger = Pool.Allocate(330, 16);
    void* MoreAligned = Pool.Allocate(300, 64);
    EXPECT_NE(Larger, Block);
    EXPECT_NE(MoreAligned, Block);
    EXPECT_EQ(Pool.GetSystemAllocations(), 3);
    EXPECT_EQ(Pool.GetFreeBlocks(), 1);
    Pool.Free(Larger);
    Pool.Free(MoreAligned);
}

struct FAlignmentCase
{
    const char* Name;
    size_t Size;
    size_t Alignment;
};

class BlockPoolAlignment : public testing::TestWithParam<FAlignmentCase>
{
};

// A block is aligned as asked, also when reused, and the whole of it can be written.
TEST_P(BlockPoolAlignment, BlockIsAlignedAndWholeWhenReused)
{
    const FAlignmentCase& Case = GetParam();
    FBlockPool Pool;
    for (int Round = 0; Round < 2; ++Round)
    {
        void* Block = Pool.Allocate(Case.Size, Case.Alignment);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(Block) % Case.Alignment, 0u) << "round " << Round;
        std::memset(Block, 0xAB, Case.Size);
        Pool.Free(Block);
    }
}

INSTANTIATE_TEST_SUITE_P(Alignments, BlockPoolAlignment,
                         testing::Values(FAlignmentCase{"Byte", 24, 1}, FAlignmentCase{"Sixteen", 40, 16},
                                         FAlignmentCase{"ThirtyTwo", 40, 32}, FAlignmentCase{"SixtyFour", 1000, 64},
                                         // Beyond the pooled alignments: straight from the system.
                                         FAlignmentCase{"OneTwentyEight", 100, 128},
                                         FAlignmentCase{"BeyondLargestClass", FBlockPool::MaxClassSize + 8, 16}),
                         [](const testing::TestParamInfo<FAlignmentCase>& Info)
                         { return std::string(Info.param.Name); });

TEST(BlockPool, BlockBeyondTheClassesIsNotKept)
{
    FBlockPool Pool;
    Pool.Free(Pool.Allocate(FBlockPool::MaxClassSize + 1, 16));
    EXPECT_EQ(Pool.GetFreeBlocks(), 0);
    Pool.Free(Pool.Allocate(FBlockPool::MaxClassSize + 1, 16));
    EXPECT_EQ(Pool.GetSystemAllocations(), 2);
}

TEST(BlockPool, ReleaseGivesTheFreeBlocksBack)
{
    FBlockPool Pool;
    void* Small = Pool.Allocate(16, 16);
    void* Large = Pool.Allocate(5000, 32);
    Pool.Free(Small);
    Pool.Free(Large);
    Pool.Release();
    EXPECT_EQ(Pool.GetFreeBlocks(), 0);
    Pool.Free(Pool.Allocate(16, 16));
    EXPECT_EQ(Pool.GetSystemAllocations(), 3);
}

TEST(BlockPool, FreeingNullDoesNothing)
{
    FBlockPool Pool;
    Pool.Free(nullptr);
    EXPECT_EQ(Pool.GetFreeBlocks(), 0);
}

// A block kept on a free list is poisoned: reading it is reported as AddressSanitizer reports a use after free.
TEST(BlockPoolDeathTest, ReadOfAFreedBlockIsReported)
{
    if (!VARKENDOL_ASAN)
    {
        GTEST_SKIP() << "only AddressSanitizer sees the poisoning";
    }
    FBlockPool Pool;
    auto* Block = static_cast<volatile char*>(Pool.Allocate(64, 16));
    Block[40] = 1;
    Pool.Free(const_cast<char*>(Block));
    EXPECT_DEATH((void)Block[40], "use-after-poison");
    // Taken again, it may be used.
    auto* Again = static_cast<volatile char*>(Pool.Allocate(64, 16));
    Again[40] = 2;
    EXPECT_EQ(Again[40], 2);
    Pool.Free(const_cast<char*>(Again));
}

// The class's room past the size asked for is poisoned too, so an overflow within it is reported, on a new block
// as on a reused one.
TEST(BlockPoolDeathTest, WritePastTheSizeAskedForIsReported)
{
    if (!VARKENDOL_ASAN)
    {
        GTEST_SKIP() << "only AddressSanitizer sees the poisoning";
    }
    FBlockPool Pool;
    auto* Block = static_cast<volatile char*>(Pool.Allocate(300, 16)); // a 320-byte class
    Block[299] = 1;
    EXPECT_DEATH(Block[300] = 1, "use-after-poison");
    Pool.Free(const_cast<char*>(Block));
    auto* Reused = static_cast<volatile char*>(Pool.Allocate(260, 16));
    ASSERT_EQ(Reused, Block);
    Reused[259] = 1;
    EXPECT_DEATH(Reused[264] = 1, "use-after-poison");
    Pool.Free(const_cast<char*>(Reused));
}
} // namespace
