// BlockPool: small blocks recycled by size class, for memory that churns all through a run
// (Bullet's per-object data, routine frames). A freed block waits on its class's free list and is
// handed out again; a class that runs dry takes a slab of blocks cut from an arena made up front,
// so even a size first asked for late in a run costs no heap allocation. Only a full arena, or a
// block larger than the biggest class, reaches the heap. Nothing is given back before the pool
// dies. Single-threaded.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class BlockPool {
  public:
    static constexpr std::size_t kGrain = 16;
    static constexpr std::size_t kHeader = 16;  // keeps the payload 16-byte aligned

    // Blocks up to maxBlock bytes are recycled; slabs of slabBytes (at least 8 blocks) are cut
    // from arenas of arenaBytes, the first made now.
    BlockPool(std::size_t maxBlock, std::size_t slabBytes, std::size_t arenaBytes);
    ~BlockPool();
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    [[nodiscard]] void* Allocate(std::size_t size);
    void Free(void* p);

    // Arenas made so far: more than one means the pool outgrew its first.
    [[nodiscard]] std::size_t ArenaCount() const { return mArenas.size(); }

  private:
    struct FreeBlock {
        FreeBlock* next;
    };
    void NewArena(std::size_t atLeast);
    char* Carve(std::size_t bytes);

    std::size_t mClasses;
    std::size_t mSlabBytes;
    std::size_t mArenaBytes;
    std::vector<FreeBlock*> mFree;  // by size class; class 0 unused
    std::vector<char*> mArenas;
    char* mArenaNext = nullptr;
    char* mArenaEnd = nullptr;
};

}  // namespace engine
