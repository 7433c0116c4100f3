#pragma once
// Counts the program's heap allocations through operator new, all threads' and the main thread's (the one
// that made the program's statics). Include in one source file of a benchmark program only: it replaces the
// global operator new and delete.
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <thread>

namespace BenchSupport {
inline std::atomic<std::size_t> allocations{0};
inline std::atomic<std::size_t> mainThreadAllocations{0};
inline const std::thread::id mainThread = std::this_thread::get_id();
} // namespace BenchSupport

// Through malloc's family, which also frees.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    ++BenchSupport::allocations;
    if (std::this_thread::get_id() == BenchSupport::mainThread) ++BenchSupport::mainThreadAllocations;
    void* p = nullptr;
    if (posix_memalign(&p, alignof(std::max_align_t), size ? size : 1) != 0) throw std::bad_alloc();
    return p;
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
