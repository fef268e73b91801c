/*
 * Loads the award block templates and hands out pooled blocks made from the first, with their
 * value already set.
 */
#include "game/world/award_block_creator.h"

namespace game {

void AwardBlockCreator::OnAwake() {
    LoadPrefabSeries("Prefab/Sausage/Spawnable/AwardBlock");
    mDefaultSize = 0;
}

AwardBlock* AwardBlockCreator::CreateAwardBlock(int value) {
    AwardBlock* block = CreatePoolInstanceType(0);
    if (!block) return nullptr;
    block->CurrentMaxValue = value;
    block->SetValue(value);
    return block;
}

}  // namespace game
