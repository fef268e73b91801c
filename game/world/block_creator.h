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
    // Copies made per template at creation, what the first level needs: the bot's first level has
    // up to 20 small machines out at once and 5 heavy ones (values over 20), which later levels
    // raise to 23 each.
    std::vector<int> WarmCounts{25, 6};

    // The heavy machines' share rises quickly over the first levels (by 10 and more out at once
    // from one level to the next), so each kind is stocked to at least the most of any one kind
    // seen out at once: whatever is on the track could all be of one kind.
    void Restock() override;
    // Each kind's stock before a run that starts at full difficulty (endless, a challenge): the
    // most of one kind the bot's 600 s level runs have out at once (23) and a margin.
    int FullDifficultyStock = 36;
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
