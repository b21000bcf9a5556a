#include "core/BlockPool.h"

#include "core/AddressSanitizer.h"

#include <algorithm>
#include <bit>
#include <new>

// Sits just before the block it describes, and stays readable while the block is poisoned.
struct FPooledBlockHeader
{
    FPooledBlockHeader* Next = nullptr; // on a free list: the next free block of the class
    uint16_t Row = 0;                   // the alignment's row of free lists
    uint16_t Class = 0;                 // DirectClass: taken from the system for this request alone
    uint32_t Offset = 0;                // bytes from the system's block to ours; also the system block's alignment
};

namespace
{
constexpr uint16_t DirectClass = 0xFFFF;
constexpr size_t HeaderSize = 16;
static_assert(sizeof(FPooledBlockHeader) <= HeaderSize);
constexpr size_t StepSize = 16;
constexpr int NumStepClasses = 16; // 16 to 256 bytes
constexpr int FirstDoubling = 8;   // 256 bytes
constexpr int ClassesPerDoubling = 4;

constexpr int ClassOf(size_t Size)
{
    if (Size <= StepSize * NumStepClasses)
    {
        return Size == 0 ? 0 : int((Size - 1) / StepSize);
    }
    const int Exponent = int(std::bit_width(Size - 1)) - 1; // 2^Exponent < Size <= 2^(Exponent + 1)
    const size_t Step = size_t(1) << (Exponent - 2);
    const size_t Steps = (Size - (size_t(1) << Exponent) + Step - 1) / Step; // 1 to 4
    return NumStepClasses + (Exponent - FirstDoubling) * ClassesPerDoubling + int(Steps) - 1;
}

size_t SizeOfClass(int Class)
{
    if (Class < NumStepClasses)
    {
        return size_t(Class + 1) * StepSize;
    }
    const int Exponent = FirstDoubling + (Class - NumStepClasses) / ClassesPerDoubling;
    const size_t Steps = size_t((Class - NumStepClasses) % ClassesPerDoubling + 1);
    return (size_t(1) << Exponent) + Steps * (size_t(1) << (Exponent - 2));
}

FPooledBlockHeader* HeaderOf(void* Block)
{
    return std::launder(reinterpret_cast<FPooledBlockHeader*>(static_cast<char*>(Block) - HeaderSize));
}

void FreeToSystem(const FPooledBlockHeader* Header, void* Block)
{
    const size_t Offset = Header->Offset;
    ::operator delete(static_cast<char*>(Block) - Offset, std::align_val_t(Offset));
}
} // namespace

size_t FBlockPool::RoundedSize(size_t Size)
{
    return Size > MaxClassSize ? Size : SizeOfClass(ClassOf(Size));
}

void* FBlockPool::Allocate(size_t Size, size_t Alignment)
{
    static_assert(ClassOf(MaxClassSize) == NumClasses - 1);
    // The header fits in the alignment's padding before the block.
    Alignment = std::max(Alignment, HeaderSize);
    const bool bPooled = !bReleased && Size <= MaxClassSize && Alignment <= MaxPooledAlignment;
    const int Row = int(std::countr_zero(Alignment)) - 4;
    const int Class = bPooled ? ClassOf(Size) : 0;
    if (bPooled && Heads[Row][Class])
    {
        FPooledBlockHeader* Header = Heads[Row][Class];
        Heads[Row][Class] = Header->Next;
        Header->Next = nullptr;
        --FreeBlocks;
        char* Block = reinterpret_cast<char*>(Header) + HeaderSize;
        Sanitizer::UnpoisonMemory(Block, Size);
        return Block;
    }
    const size_t BlockSize = bPooled ? SizeOfClass(Class) : Size;
    char* System = static_cast<char*>(::operator new(Alignment + BlockSize, std::align_val_t(Alignment)));
    ++SystemAllocations;
    char* Block = System + Alignment;
    FPooledBlockHeader* Header = new (Block - HeaderSize) FPooledBlockHeader();
    Header->Row = uint16_t(Row);
    Header->Class = bPooled ? uint16_t(Class) : DirectClass;
    Header->Offset = uint32_t(Alignment);
    // The rest of the class stays poisoned, so that a write past what was asked for is still reported.
    Sanitizer::PoisonMemory(Block + Size, BlockSize - Size);
    return Block;
}

void FBlockPool::Free(void* Block)
{
    if (!Block)
    {
        return;
    }
    FPooledBlockHeader* Header = HeaderOf(Block);
    if (Header->Class == DirectClass || bReleased)
    {
        FreeToSystem(Header, Block);
        return;
    }
    Sanitizer::PoisonMemory(Block, SizeOfClass(Header->Class));
    FPooledBlockHeader*& Head = Heads[Header->Row][Header->Class];
    Header->Next = Head;
    Head = Header;
    ++FreeBlocks;
}

void FBlockPool::Release()
{
    for (int Row = 0; Row < NumAlignments; ++Row)
    {
        for (int Class = 0; Class < NumClasses; ++Class)
        {
            while (FPooledBlockHeader* Header = Heads[Row][Class])
            {
                Heads[Row][Class] = Header->Next;
                void* Block = reinterpret_cast<char*>(Header) + HeaderSize;
                Sanitizer::UnpoisonMemory(Block, SizeOfClass(Class));
                FreeToSystem(Header, Block);
                --FreeBlocks;
            }
        }
    }
}

FBlockPool::~FBlockPool()
{
    Release();
    // What is destroyed after the pool may still free blocks into it.
    bReleased = true;
}
