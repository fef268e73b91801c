#include "engine/scene/block_pool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/platform/alloc_counter.h"

namespace {

// Every size class handed out at once, each block filled to its last byte: no block overlaps
// another or its header, all are 16-byte aligned, and none of it reaches the heap while the first
// arena lasts. A freed block is the next one of its class handed out.
TEST(BlockPoolTest, SizesShareTheFirstArenaWithoutTouchingEachOtherAndFreedBlocksComeBack) {
    engine::BlockPool pool(1024, 1024, 512 * 1024);
    std::vector<std::pair<unsigned char*, std::size_t>> blocks;
    blocks.reserve(2048);
    const std::uint64_t before = engine::AllocCounter::Total();
    for (int round = 0; round < 3; ++round) {
        for (std::size_t size = 1; size <= 1024; size += 7) {
            auto* p = static_cast<unsigned char*>(pool.Allocate(size));
            std::memset(p, static_cast<int>(size & 0xFF), size);
            blocks.emplace_back(p, size);
        }
    }
    void* again = pool.Allocate(100);
    pool.Free(again);
    EXPECT_EQ(pool.Allocate(100), again);
    pool.Free(again);
    EXPECT_EQ(engine::AllocCounter::Total() - before, 0u);
    EXPECT_EQ(pool.ArenaCount(), 1u);

    for (const auto& [p, size] : blocks) {
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(p) % 16, 0u);
        for (std::size_t i = 0; i < size; ++i)
            ASSERT_EQ(p[i], size & 0xFF) << "block of " << size << " overwritten";
    }
    for (const auto& [p, size] : blocks) pool.Free(p);
}

// Past its arena the pool takes another and the blocks already out stay good; a block larger
// than the biggest class goes to the heap and back.
TEST(BlockPoolTest, AFullArenaIsFollowedByAnotherAndOversizeBlocksUseTheHeap) {
    engine::BlockPool pool(256, 4096, 16 * 1024);
    std::vector<unsigned char*> blocks;
    for (int i = 0; i < 200; ++i) {
        auto* p = static_cast<unsigned char*>(pool.Allocate(200));
        std::memset(p, i, 200);
        blocks.push_back(p);
    }
    EXPECT_GT(pool.ArenaCount(), 1u);
    for (int i = 0; i < 200; ++i) ASSERT_EQ(blocks[i][199], static_cast<unsigned char>(i));
    for (unsigned char* p : blocks) pool.Free(p);

    const std::uint64_t before = engine::AllocCounter::Total();
    void* big = pool.Allocate(10000);
    EXPECT_EQ(engine::AllocCounter::Total() - before, 1u);
    std::memset(big, 1, 10000);
    pool.Free(big);  // back to the heap: the sanitizer build checks it
    pool.Free(nullptr);
}

}  // namespace
