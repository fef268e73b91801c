// The block pools: DeathBlockCreator hands out the machines the spawner places (template 1, the
// heavier machine, for values above 20), BlockCreator the plain blocks chosen by value or at random.
#pragma once

#include <string>
#include <vector>

#include "game/core/pool.h"
#include "game/world/block.h"

namespace game {

class DeathBlockCreator : public Pools<DeathBlock, DeathBlockCreator> {
  public:
    DeathBlock* CreateDeathBlock(int value);
    // Template `index`, clamped to the templates loaded.
    DeathBlock* CreateDeathBlockWithIndex(int index, int value);

    std::string PrefabName = "Spawnable/DeathBlock";
    // Copies made per template at creation, what the first levels need: the bot's first level has
    // up to 21 small machines out at once and 5 heavy ones (values over 20), which later levels
    // raise to 23 each. Restock grows the stock between runs with a wide margin, as the heavy
    // machines' share rises by up to 6 from one level to the next.
    std::vector<int> WarmCounts{24, 12};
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
