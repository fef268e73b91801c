// The block pools: DeathBlockCreator hands out the machines the spawner places (template 1, the
// heavier machine, for values above 20), BlockCreator the plain blocks chosen by value or at random.
#pragma once

#include <string>

#include "game/core/pool.h"
#include "game/world/block.h"

namespace game {

class DeathBlockCreator : public Pools<DeathBlock, DeathBlockCreator> {
  public:
    DeathBlock* CreateDeathBlock(int value);
    // Template `index`, clamped to the templates loaded.
    DeathBlock* CreateDeathBlockWithIndex(int index, int value);

    std::string PrefabName = "Spawnable/DeathBlock";
    // Copies made per template at creation: the most a 600 s run has out at once (24) and a margin,
    // so play never copies a machine.
    int WarmCount = 32;
    std::string LowPrefabName = "Spawnable/Low/DeathBlock";

  protected:
    void OnAwake() override;
};

class BlockCreator : public Pools<Block, BlockCreator> {
  public:
    // The template whose share of BlockValue holds the value.
    Block* CreateBlockUseValue(int value);
    Block* CreateRandomBlock(int value);

    std::string PrefabName = "Spawnable/Block";
    // Copies made per template at creation. The track places only DeathBlocks, so none are made
    // ahead; a caller of this kind copies on demand.
    int WarmCount = 0;

  protected:
    void OnAwake() override;

  private:
    Block* Setup(Block* block, int value);
};

// Registers "Prefab/Sausage/Spawnable/DeathBlock" + k, "Spawnable/Block" + k and
// "Spawnable/AwardBlock" + k.
void RegisterBlockTemplates();

}  // namespace game
