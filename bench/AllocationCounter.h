#pragma once

// Replaces the global allocation functions with counting ones. Include from exactly one source file of a
// benchmark program.

#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <new>

inline std::atomic<long> GAllocations{0};

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t Size)
{
    ++GAllocations;
    if (void* P = std::malloc(Size ? Size : 1))
    {
        return P;
    }
    throw std::bad_alloc();
}
void operator delete(void* P) noexcept
{
    std::free(P);
}
void operator delete(void* P, std::size_t) noexcept
{
    std::free(P);
}
#pragma GCC diagnostic pop

// Reports the allocations made since Before, per iteration, as the counter "allocs/iter".
inline void ReportAllocations(benchmark::State& State, long Before)
{
    State.counters["allocs/iter"] =
        benchmark::Counter(double(GAllocations.load() - Before) / double(State.iterations()));
}
