#pragma once
// Counts the program's heap allocations through operator new. Include in one source file of a benchmark
// program only: it replaces the global operator new and delete.
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace BenchSupport {
inline std::atomic<std::size_t> allocations{0};
}

// Through malloc's family, which also frees.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    ++BenchSupport::allocations;
    void* p = nullptr;
    if (posix_memalign(&p, alignof(std::max_align_t), size ? size : 1) != 0) throw std::bad_alloc();
    return p;
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
