// Counts every heap allocation of a benchmark program: the C allocation functions replace glibc's (forwarding to
// its allocator), and every form of operator new goes through them, so aligned and nothrow forms and the
// allocations of libraries (Bullet, the C++ library) are counted alike. Linked into every benchmark program.

#include "AllocationCounter.h"

#include <cerrno>
#include <cstddef>
#include <new>
#include <unistd.h>

// Constant-initialised, so it is ready even when static constructors elsewhere allocate before
// main. Nothing here lowers it on free, so a stretch of code is measured by the difference of two
// loads.
std::atomic<long> GAllocations{0};

extern "C"
{
    // The replacements below must forward to these entry points of glibc: calling malloc from
    // within malloc would recurse without end. C linkage keeps the names unmangled, so they match
    // the library's symbols.
    void* __libc_malloc(std::size_t Size);
    void* __libc_calloc(std::size_t Count, std::size_t Size);
    void* __libc_realloc(void* Pointer, std::size_t Size);
    void* __libc_memalign(std::size_t Alignment, std::size_t Size);
    void __libc_free(void* Pointer);

    void* malloc(std::size_t Size)
    {
        // Counted before the request is tried, so a failed one counts too. Relaxed order is enough
        // because the count guards no other data, and the addition is still atomic across threads.
        GAllocations.fetch_add(1, std::memory_order_relaxed);
        return __libc_malloc(Size);
    }

    void* calloc(std::size_t Count, std::size_t Size)
    {
        GAllocations.fetch_add(1, std::memory_order_relaxed);
        return __libc_calloc(Count, Size);
    }

    // Growing or shrinking a block counts as an allocation; freeing through realloc (size 0) does not.
    void* realloc(void* Pointer, std::size_t Size)
    {
        // A null pointer makes realloc act as malloc, so (null, 0) counts while (block, 0) does
        // not.
        if (!Pointer || Size > 0)
        {
            GAllocations.fetch_add(1, std::memory_order_relaxed);
        }
        return __libc_realloc(Pointer, Size);
    }

    void* memalign(std::size_t Alignment, std::size_t Size)
    {
        GAllocations.fetch_add(1, std::memory_order_relaxed);
        return __libc_memalign(Alignment, Size);
    }

    void* aligned_alloc(std::size_t Alignment, std::size_t Size)
    {
        // No count is added here, because memalign adds it; counting in both would record one
        // request twice.
        return memalign(Alignment, Size);
    }

    int posix_memalign(void** Out, std::size_t Alignment, std::size_t Size)
    {
        // The alignment must be a multiple of the pointer size and a power of two. With 8-byte
        // pointers, 24 passes the first test, but 24 & 23 is 16, so it is refused. Errors are the
        // return value, and *Out is then left untouched.
        if (Alignment % sizeof(void*) != 0 || (Alignment & (Alignment - 1)) != 0)
        {
            return EINVAL;
        }
        void* Pointer = memalign(Alignment, Size);
        if (!Pointer)
        {
            return ENOMEM;
        }
        *Out = Pointer;
        return 0;
    }

    void* valloc(std::size_t Size)
    {
        return memalign(std::size_t(sysconf(_SC_PAGESIZE)), Size);
    }

    void* pvalloc(std::size_t Size)
    {
        const std::size_t Page = std::size_t(sysconf(_SC_PAGESIZE));
        // Rounds the size up to whole pages: with 4096-byte pages, 5000 becomes 8192 and 4096
        // stays 4096.
        return memalign(Page, (Size + Page - 1) / Page * Page);
    }

    void free(void* Pointer)
    {
        __libc_free(Pointer);
    }
}

namespace
{
void* Allocate(std::size_t Size)
{
    // operator new must not return null for size 0, which malloc(0) may do. Asking for one byte
    // leaves null to mean failure alone.
    if (void* Pointer = malloc(Size ? Size : 1))
    {
        return Pointer;
    }
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t Size, std::align_val_t Alignment)
{
    if (void* Pointer = memalign(std::size_t(Alignment), Size ? Size : 1))
    {
        return Pointer;
    }
    throw std::bad_alloc();
}
} // namespace

void* operator new(std::size_t Size)
{
    return Allocate(Size);
}
void* operator new[](std::size_t Size)
{
    return Allocate(Size);
}
void* operator new(std::size_t Size, const std::nothrow_t&) noexcept
{
    // Calls malloc and not Allocate: a bad_alloc leaving a noexcept function would end the
    // program, and callers of this form test for null.
    return malloc(Size ? Size : 1);
}
void* operator new[](std::size_t Size, const std::nothrow_t&) noexcept
{
    return malloc(Size ? Size : 1);
}
void* operator new(std::size_t Size, std::align_val_t Alignment)
{
    return AllocateAligned(Size, Alignment);
}
void* operator new[](std::size_t Size, std::align_val_t Alignment)
{
    return AllocateAligned(Size, Alignment);
}
void* operator new(std::size_t Size, std::align_val_t Alignment, const std::nothrow_t&) noexcept
{
    return memalign(std::size_t(Alignment), Size ? Size : 1);
}
void* operator new[](std::size_t Size, std::align_val_t Alignment, const std::nothrow_t&) noexcept
{
    return memalign(std::size_t(Alignment), Size ? Size : 1);
}

void operator delete(void* Pointer) noexcept
{
    free(Pointer);
}
void operator delete[](void* Pointer) noexcept
{
    free(Pointer);
}
void operator delete(void* Pointer, std::size_t) noexcept
{
    free(Pointer);
}
void operator delete[](void* Pointer, std::size_t) noexcept
{
    free(Pointer);
}
void operator delete(void* Pointer, const std::nothrow_t&) noexcept
{
    free(Pointer);
}
void operator delete[](void* Pointer, const std::nothrow_t&) noexcept
{
    free(Pointer);
}
void operator delete(void* Pointer, std::align_val_t) noexcept
{
    // The alignment can be ignored because glibc's free takes blocks from memalign as well as from
    // malloc.
    free(Pointer);
}
void operator delete[](void* Pointer, std::align_val_t) noexcept
{
    free(Pointer);
}
void operator delete(void* Pointer, std::size_t, std::align_val_t) noexcept
{
    free(Pointer);
}
void operator delete[](void* Pointer, std::size_t, std::align_val_t) noexcept
{
    free(Pointer);
}
void operator delete(void* Pointer, std::align_val_t, const std::nothrow_t&) noexcept
{
    free(Pointer);
}
void operator delete[](void* Pointer, std::align_val_t, const std::nothrow_t&) noexcept
{
    free(Pointer);
}
