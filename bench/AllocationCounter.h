#pragma once

// Every heap allocation of a benchmark program is counted (bench/support/AllocationHook.cpp, linked into each
// benchmark program): malloc, calloc, realloc, the aligned C allocations and every form of operator new.

#include <atomic>
#include <benchmark/benchmark.h>

// Allocations made since the program started.
extern std::atomic<long> GAllocations;

// Reports the allocations made since Before, per iteration, as the counter "allocs/iter".
inline void ReportAllocations(benchmark::State& State, long Before)
{
    State.counters["allocs/iter"] =
        benchmark::Counter(double(GAllocations.load() - Before) / double(State.iterations()));
}
