#pragma once
// Counts heap allocations made by the benchmark process (operator new is replaced).
#include <cstdint>

namespace Kelvane::Bench {

uint64_t AllocationCount();

}  // namespace Kelvane::Bench
