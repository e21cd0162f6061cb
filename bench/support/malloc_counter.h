#pragma once
// Counts the heap allocations of the whole process: every malloc, calloc, realloc and aligned
// allocation (operator new included, which goes through malloc). Linking this replaces the C
// library's allocation entry points; not for sanitizer builds, which replace them themselves.

#include <algorithm>
#include <cstdint>

#include <benchmark/benchmark.h>

namespace bench {

// Allocations since the process started.
uint64_t AllocationCount();

// Sets the counter "allocations" to the heap allocations per iteration of the benchmark loop that
// runs during its lifetime.
class AllocationsPerIteration {
public:
    explicit AllocationsPerIteration(benchmark::State& state) : state_(state) {}
    ~AllocationsPerIteration()
    {
        const auto iterations = std::max<benchmark::IterationCount>(state_.iterations(), 1);
        state_.counters["allocations"] = double(AllocationCount() - start_) / double(iterations);
    }
    AllocationsPerIteration(const AllocationsPerIteration&) = delete;
    AllocationsPerIteration& operator=(const AllocationsPerIteration&) = delete;

private:
    benchmark::State& state_;
    uint64_t start_ = AllocationCount();
};

}  // namespace bench
