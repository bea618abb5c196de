#pragma once
// Counts heap allocations made by the benchmark process (operator new is replaced).
#include <benchmark/benchmark.h>

#include <cstdint>

namespace Kelvane::Bench {

uint64_t AllocationCount();

// Runs `body` once per benchmark iteration and reports its heap allocations per iteration as the
// counter `counter`, next to the time.
template <class Body>
void CountAllocations(benchmark::State& state, const char* counter, Body body) {
    const uint64_t allocationsBefore = AllocationCount();
    uint64_t rounds = 0;
    for (auto _ : state) {
        body();
        ++rounds;
    }
    const uint64_t allocations = AllocationCount() - allocationsBefore;
    state.counters[counter] = rounds ? double(allocations) / double(rounds) : 0.0;
}

}  // namespace Kelvane::Bench
