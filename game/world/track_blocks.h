// WorldLinks: the spawner's calls into the machines, reached through one table so that track
// tests can lay stand-in blocks and see what the spawner decided without building real machines.
// The entries reach the death-block pool and its blocks; Reset puts them back.
#pragma once

#include <cstdint>

namespace game {

class Spawnable;

// The tutorial stages the spawner tells apart (the guide manager says which runs); Inactive when
// no tutorial runs.
enum class SpawnGuideStage : std::int32_t { Inactive, Move, Length, PlayMethod, Interval, Food, Block, Other };

struct WorldLinks {
    // ---- blocks --------------------------------------------------------------------------------------
    // A machine of the given value from the death-block pool, or null.
    static Spawnable* (*CreateBlock)(int value);
    // Records where the spawner put the block.
    static void (*SetBlockPlace)(Spawnable& block, bool inSection, int line, int column);
    static int (*BlockValue)(const Spawnable& block);
    // The block shows its hint state.
    static void (*ShowBlockHint)(Spawnable& block);

    // Every entry back to the pool's.
    static void Reset();
};

}  // namespace game
