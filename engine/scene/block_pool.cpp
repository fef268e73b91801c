/*
 * Rounds a request up to a multiple of kGrain to pick its size class, and keeps kHeader bytes in
 * front of the payload to record that class, so Free needs only the pointer. While a pooled block
 * is free, those same header bytes hold its free-list link.
 */
#include "engine/scene/block_pool.h"

#include <algorithm>
#include <new>

namespace engine {

namespace {
constexpr std::size_t kMinSlabBlocks = 8;

std::size_t& ClassOf(char* raw) {
    return *reinterpret_cast<std::size_t*>(raw);
}
}  // namespace

BlockPool::BlockPool(std::size_t maxBlock, std::size_t slabBytes, std::size_t arenaBytes)
    : mClasses((maxBlock + kGrain - 1) / kGrain),
      mSlabBytes(slabBytes),
      mArenaBytes(arenaBytes),
      mFree(mClasses + 1, nullptr) {
    mArenas.reserve(16);
    NewArena(0);
}

BlockPool::~BlockPool() {
    for (char* a : mArenas) ::operator delete(a);
}

void BlockPool::NewArena(std::size_t atLeast) {
    // The rest of a full arena is left unused: slabs are small beside it.
    const std::size_t size = std::max(mArenaBytes, atLeast);
    char* arena = static_cast<char*>(::operator new(size));
    mArenas.push_back(arena);
    mArenaNext = arena;
    mArenaEnd = arena + size;
}

char* BlockPool::Carve(std::size_t bytes) {
    if (static_cast<std::size_t>(mArenaEnd - mArenaNext) < bytes) NewArena(bytes);
    char* p = mArenaNext;
    mArenaNext += bytes;
    return p;
}

void* BlockPool::Allocate(std::size_t size) {
    // 1 to 16 bytes give class 1 and 17 gives class 2; a zero-byte request is raised to class 1,
    // as class 0 has no blocks.
    const std::size_t cls = std::max<std::size_t>(1, (size + kGrain - 1) / kGrain);
    if (cls > mClasses) {
        char* raw = static_cast<char*>(::operator new(size + kHeader));
        ClassOf(raw) = cls;
        return raw + kHeader;
    }
    if (!mFree[cls]) {
        const std::size_t block = cls * kGrain + kHeader;
        // With 4096-byte slabs, class 2 has 48-byte blocks and gets 85 of them; a 1040-byte block
        // would fit only 3 times, so the minimum of 8 applies.
        const std::size_t count = std::max(kMinSlabBlocks, mSlabBytes / block);
        char* slab = Carve(block * count);
        // Pushing from the last block down leaves the lowest address at the head, so a new slab is
        // handed out in address order.
        for (std::size_t i = count; i-- > 0;) {
            auto* b = reinterpret_cast<FreeBlock*>(slab + i * block);
            b->next = mFree[cls];
            mFree[cls] = b;
        }
    }
    FreeBlock* b = mFree[cls];
    mFree[cls] = b->next;
    char* raw = reinterpret_cast<char*>(b);
    ClassOf(raw) = cls;  // the link overwrote it
    return raw + kHeader;
}

void BlockPool::Free(void* p) {
    if (!p) return;
    char* raw = static_cast<char*>(p) - kHeader;
    const std::size_t cls = ClassOf(raw);
    if (cls > mClasses) {
        ::operator delete(raw);
        return;
    }
    auto* b = reinterpret_cast<FreeBlock*>(raw);
    b->next = mFree[cls];
    mFree[cls] = b;
}

}  // namespace engine
