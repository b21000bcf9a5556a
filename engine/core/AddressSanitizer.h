#pragma once

#include <cstddef>

// VARKENDOL_ASAN is 1 in a build with AddressSanitizer (GCC says so by __SANITIZE_ADDRESS__, clang by a feature).
#if defined(__SANITIZE_ADDRESS__)
#define VARKENDOL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VARKENDOL_ASAN 1
#endif
#endif
#ifndef VARKENDOL_ASAN
#define VARKENDOL_ASAN 0
#endif

#if VARKENDOL_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace Sanitizer
{
// Marks memory that is kept but not in use: AddressSanitizer reports any access to it until it is unpoisoned.
// Does nothing in other builds.
inline void PoisonMemory(const volatile void* Memory, size_t Size)
{
#if VARKENDOL_ASAN
    ASAN_POISON_MEMORY_REGION(Memory, Size);
#else
    (void)Memory;
    (void)Size;
#endif
}

inline void UnpoisonMemory(const volatile void* Memory, size_t Size)
{
#if VARKENDOL_ASAN
    ASAN_UNPOISON_MEMORY_REGION(Memory, Size);
#else
    (void)Memory;
    (void)Size;
#endif
}
} // namespace Sanitizer
