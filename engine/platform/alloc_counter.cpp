/*
 * Replaces the global operator new and delete with versions built on malloc and free, and adds
 * requests to one of three process-wide counters. Two thread-local depths, raised and lowered by
 * the scope objects, choose the counter. Frees are not counted, and memory taken straight from
 * malloc is not seen.
 */
#include "engine/platform/alloc_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Constant-initialized, so allocations made by static initializers elsewhere are already counted
// correctly.
std::atomic<std::uint64_t> gAllocations{0};
std::atomic<std::uint64_t> gDriverAllocations{0};
std::atomic<std::uint64_t> gLoaderAllocations{0};
thread_local int tDriverDepth = 0;
thread_local int tLoaderDepth = 0;

void Count() {
    std::atomic<std::uint64_t>& counter = tDriverDepth > 0   ? gDriverAllocations
                                          : tLoaderDepth > 0 ? gLoaderAllocations
                                                             : gAllocations;
    // Relaxed is enough, as the counter orders no other data. It rises before malloc is tried, so
    // failed requests count too.
    counter.fetch_add(1, std::memory_order_relaxed);
}

void* CountedAlloc(std::size_t size) {
    Count();
    // malloc(0) may return null, which the throwing operators would report as out of memory.
    if (size == 0) size = 1;
    return std::malloc(size);
}

void* CountedAlignedAlloc(std::size_t size, std::size_t align) {
    Count();
    if (size == 0) size = align;
    // aligned_alloc wants a multiple of the alignment: 20 bytes at 16 become 35 / 16 * 16 = 32.
    std::size_t rounded = (size + align - 1) / align * align;
    return std::aligned_alloc(align, rounded);
}
}  // namespace

std::uint64_t engine::AllocCounter::Total() {
    return gAllocations.load(std::memory_order_relaxed);
}
std::uint64_t engine::AllocCounter::DriverTotal() {
    return gDriverAllocations.load(std::memory_order_relaxed);
}
std::uint64_t engine::AllocCounter::LoaderTotal() {
    return gLoaderAllocations.load(std::memory_order_relaxed);
}
engine::AllocCounter::LoaderScope::LoaderScope() {
    // A depth, not a flag, so leaving an inner scope does not end the outer one. A scope must end
    // on the thread it began on.
    ++tLoaderDepth;
}
engine::AllocCounter::LoaderScope::~LoaderScope() {
    --tLoaderDepth;
}
engine::AllocCounter::DriverScope::DriverScope() {
    ++tDriverDepth;
}
engine::AllocCounter::DriverScope::~DriverScope() {
    --tDriverDepth;
}

void* operator new(std::size_t size) {
    if (void* p = CountedAlloc(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = CountedAlloc(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // This form may not throw, so null goes to the caller.
    return CountedAlloc(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return CountedAlloc(size);
}
void* operator new(std::size_t size, std::align_val_t a) {
    if (void* p = CountedAlignedAlloc(size, static_cast<std::size_t>(a))) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t a) {
    if (void* p = CountedAlignedAlloc(size, static_cast<std::size_t>(a))) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    // free also takes memory from aligned_alloc, so the alignment is not needed.
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
