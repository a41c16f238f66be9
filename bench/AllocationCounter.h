#pragma once
#include <benchmark/benchmark.h>

#include <cstdint>

// Every heap allocation of a benchmark program that links this is counted, so a benchmark can report
// allocations per item next to its time.
uint64_t AllocationCount();

// Sets counters[name] to the allocations since `before`, per iteration.
inline void ReportAllocations(benchmark::State& state, uint64_t before, const char* name = "allocs/frame") {
    state.counters[name] =
        benchmark::Counter(static_cast<double>(AllocationCount() - before) / state.iterations());
}
