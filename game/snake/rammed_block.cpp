/*
 * Lets the snake read, break and mark a pooled object without knowing its concrete type.
 */
#include "game/snake/rammed_block.h"

#include "game/core/pool_instance.h"

namespace game {

SnakeBlockFacts RammedBlock::FactsOf(PoolInstance& rammed) {
    // The two types are separate bases, so the cast looks at the whole object and gives null when
    // it has no RammedBlock part.
    const auto* block = dynamic_cast<const RammedBlock*>(&rammed);
    return block ? block->RamFacts() : SnakeBlockFacts{};
}

void RammedBlock::Break(PoolInstance& rammed) {
    if (auto* block = dynamic_cast<RammedBlock*>(&rammed)) {
        block->BreakWithFX();
    } else {
        rammed.Destroy();
    }
}

void RammedBlock::SetStartLength(PoolInstance& rammed, int length) {
    if (auto* block = dynamic_cast<RammedBlock*>(&rammed)) block->SetRamStartLength(length);
}

}  // namespace game
