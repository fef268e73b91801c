/*
 * Loads the slime templates and hands out one picked uniformly; Range includes its upper bound,
 * hence size minus one.
 */
#include "game/world/slime.h"

#include "engine/scene/random.h"

namespace game {

void SlimeCreator::OnAwake() {
    LoadPrefabSeries("Prefab/Sausage/Spawnable/Slime/Slime");
}

Slime* SlimeCreator::CreateBlockUseValue() {
    if (InstancePrefabList.empty()) return nullptr;
    return CreatePoolInstanceType(engine::Random::Range(0, static_cast<int>(InstancePrefabList.size()) - 1));
}

}  // namespace game
