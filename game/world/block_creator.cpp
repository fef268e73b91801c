/*
 * Takes blocks from per-type pools and gives them their starting value, which also builds their
 * digits and layers. Each creator loads its prefab series and pool sizes in OnAwake, and its
 * create methods return null while no type is loaded. They differ in how a value or chance picks
 * the type.
 */
#include "game/world/block_creator.h"

#include <algorithm>

#include "engine/scene/random.h"
#include "game/core/game.h"
#include "game/data/spawn_setting.h"

namespace game {

namespace {

template <class T>
T* WithValue(T* block, int value) {
    if (!block) return nullptr;
    // The hit pulse measures lost value against this, so it must equal the starting value.
    block->CurrentMaxValue = value;
    block->SetValue(value);
    return block;
}

}  // namespace

void DeathBlockCreator::OnAwake() {
    mDefaultSize = 1;
    RestockMargin = 10;
    LoadPrefabSeries("Prefab/Sausage/" + PrefabName);
    for (int k = 0; k < static_cast<int>(InstancePrefabList.size()); ++k) {
        // Types without an entry in WarmCounts fall back to mDefaultSize.
        const int warm =
            k < static_cast<int>(WarmCounts.size()) ? WarmCounts[static_cast<std::size_t>(k)] : 0;
        prefabDefaultSizes[k] = std::max(mDefaultSize, warm);
    }
}

void DeathBlockCreator::Restock() {
    int peak = 0;
    // The busiest type sets the floor for all: peaks of 4 and 9 stock both types to at least 9.
    for (int k = 0; k < TypeCount(); ++k) peak = std::max(peak, PeakInUse(k));
    if (Game::Instance().StartsAtFullDifficulty()) peak = std::max(peak, FullDifficultyStock);
    for (int k = 0; k < TypeCount(); ++k) RestockType(k, std::max(WantedStock(k), peak));
}

DeathBlock* DeathBlockCreator::CreateDeathBlock(int value) {
    // Values up to 20 use type 0 and higher ones type 1, clamped if only one type exists.
    return CreateDeathBlockWithIndex(value > 20 ? 1 : 0, value);
}

DeathBlock* DeathBlockCreator::CreateDeathBlockWithIndex(int index, int value) {
    if (TypeCount() <= 0) return nullptr;
    return WithValue(CreatePoolInstanceType(std::clamp(index, 0, TypeCount() - 1)), value);
}

void BlockCreator::OnAwake() {
    mDefaultSize = 0;
    LoadPrefabSeries("Prefab/Sausage/" + PrefabName);
    for (int k = 0; k < static_cast<int>(InstancePrefabList.size()); ++k) prefabDefaultSizes[k] = WarmCount;
}

Block* BlockCreator::Setup(Block* block, int value) {
    if (!block) return nullptr;
    block->mValue = value;
    block->CurrentMaxValue = value;
    block->OnValueChange();
    return block;
}

Block* BlockCreator::CreateBlockUseValue(int value) {
    if (TypeCount() <= 0) return nullptr;
    const SpawnSetting* setting = SpawnSetting::Instance();
    const int max = setting ? setting->BlockValue().max : 50;
    const int per = max / TypeCount();
    // With a max of 50 and three types, per is 16: 40 gives type 2, and 50 gives 3, clamped to 2.
    const int k = per != 0 ? std::clamp(value / per, 0, TypeCount() - 1) : 0;
    return Setup(CreatePoolInstanceType(k), value);
}

Block* BlockCreator::CreateRandomBlock(int value) {
    if (TypeCount() <= 0) return nullptr;
    return Setup(CreatePoolInstanceType(engine::Random::Range(0, TypeCount() - 1)), value);
}

}  // namespace game
