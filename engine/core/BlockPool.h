#pragma once

#include <cstddef>
#include <cstdint>

struct FPooledBlockHeader; // laid out in the source

// Memory blocks kept for reuse: a freed block goes onto the free list of its size class and the next request of
// that class and alignment takes it, so storage that is freed and needed again (objects spawned again, bodies added
// again) costs no allocation once the pool has grown to it. Sizes are rounded up to a class: 16-byte steps up to
// 256 bytes, then four classes per doubling up to 1 MiB. Larger sizes and alignments above 64 bytes go straight to
// the system. Under AddressSanitizer a block on a free list is poisoned, and so is the part of a block in use past
// the size asked for, so a use after free or an overflow is still reported.
// Not thread-safe: its owner locks when it is shared.
class FBlockPool
{
  public:
    static constexpr size_t MaxClassSize = size_t(1) << 20; // bytes
    static constexpr size_t MaxPooledAlignment = 64;        // bytes

    constexpr FBlockPool() = default;
    // Releases the blocks on the free lists; a block freed later goes straight back to the system.
    ~FBlockPool();
    FBlockPool(const FBlockPool&) = delete;
    FBlockPool& operator=(const FBlockPool&) = delete;

    // Size bytes aligned to Alignment (a power of two; 16 when less is asked). Never null.
    void* Allocate(size_t Size, size_t Alignment);
    // Takes back a block of Allocate; null does nothing.
    void Free(void* Block);
    // Gives the blocks on the free lists back to the system.
    void Release();

    // Blocks taken from the system so far; a reused block is not counted.
    int64_t GetSystemAllocations() const { return SystemAllocations; }
    // Blocks waiting on the free lists.
    int64_t GetFreeBlocks() const { return FreeBlocks; }

    // The size of the class a request of Size bytes is rounded up to; Size itself beyond the largest class.
    static size_t RoundedSize(size_t Size);

  private:
    static constexpr int NumAlignments = 3; // 16, 32 and 64 bytes
    static constexpr int NumClasses = 64;

    FPooledBlockHeader* Heads[NumAlignments][NumClasses] = {};
    int64_t SystemAllocations = 0;
    int64_t FreeBlocks = 0;
    bool bReleased = false;
};
