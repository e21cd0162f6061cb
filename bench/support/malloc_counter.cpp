/*
 * The allocation functions defined here add one to a process-wide counter and then hand the
 * request to glibc's own __libc_ function, so callers get ordinary heap blocks. AllocationCount
 * reads the running total, and a stretch of code is measured by subtracting two readings.
 */
#include "support/malloc_counter.h"

#include <atomic>
#include <cerrno>
#include <cstddef>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* pointer, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
}

namespace {

std::atomic<uint64_t> allocations{0};

void Count()
{
    allocations.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

extern "C" {

void* malloc(size_t size)
{
    Count();
    return __libc_malloc(size);
}

void* calloc(size_t count, size_t size)
{
    Count();
    return __libc_calloc(count, size);
}

void* realloc(void* pointer, size_t size)
{
    Count();
    return __libc_realloc(pointer, size);
}

void* memalign(size_t alignment, size_t size)
{
    Count();
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(size_t alignment, size_t size)
{
    Count();
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** pointer, size_t alignment, size_t size)
{
    Count();
    void* block = __libc_memalign(alignment, size);
    // The failure is reported by the return value alone, and *pointer keeps its old value.
    if (!block)
        return ENOMEM;
    *pointer = block;
    return 0;
}

}  // extern "C"

namespace bench {

uint64_t AllocationCount()
{
    return allocations.load(std::memory_order_relaxed);
}

}  // namespace bench
