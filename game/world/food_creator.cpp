#include "game/world/food_creator.h"

#include <algorithm>

#include "game/data/data_manager.h"
#include "game/skins/skin_manager.h"

namespace game {

void FoodCreator::OnAwake() {
    MoveOnDestroy = true;
    mDefaultSize = PreloadPoolSize;
    InstancePrefabList.clear();
    skinItemDic.clear();
    skinIdToPrefabId.clear();
    mPrefabCount = 0;
    currentRemainSkinID.reserve(static_cast<std::size_t>(poolRemainSkinCount) + 1);
    const auto* table = DataManager::GetSkinItemDataDic();
    if (!table) return;
    for (const auto& entry : *table) {
        const SkinItemData& row = entry.second;
        skinItemDic[row.ID] = row;
        const engine::Template* t = engine::Resources::Load("Prefab/Sausage/" + PrefabName + std::to_string(row.ID));
        if (!t) continue;
        InstancePrefabList.push_back(t);
        skinIdToPrefabId[row.ID] = mPrefabCount++;
    }
}

int FoodCreator::CurrentSkinID() {
    const SkinManager* skins = SkinManager::Instance();
    return skins ? skins->GetCurrentSkinID() : 0;
}

int FoodCreator::PrefabIdOf(int skinId) const {
    auto it = skinIdToPrefabId.find(skinId);
    return it == skinIdToPrefabId.end() ? -1 : it->second;
}

Food* FoodCreator::CreateFood(int value) {
    Food* food = CreateFoodWithSkinID(CurrentSkinID());
    if (food) food->SetValue(value);
    return food;
}

Food* FoodCreator::CreateFoodWithSkinID(int skinID) {
    const int k = PrefabIdOf(skinID);
    return CreatePoolInstanceType(k < 0 ? 0 : k);
}

void FoodCreator::SupplementPool() {
    const int k = PrefabIdOf(CurrentSkinID());
    if (k < 0) return;
    const int idle = GetPoolSize(k);
    if (idle < TargetPoolSize) Pools::SupplementPool(k, TargetPoolSize - idle);
}

void FoodCreator::AddSkinToRemainList() {
    const int skin = CurrentSkinID();
    if (std::find(currentRemainSkinID.begin(), currentRemainSkinID.end(), skin) != currentRemainSkinID.end()) return;
    currentRemainSkinID.push_back(skin);
    ReleasePool();
}

void FoodCreator::ReleasePool() {
    if (static_cast<int>(currentRemainSkinID.size()) <= poolRemainSkinCount) return;
    const int oldest = currentRemainSkinID.front();
    currentRemainSkinID.erase(currentRemainSkinID.begin());
    const int k = PrefabIdOf(oldest);
    if (k < 0) return;
    mRemainSize = 0;
    Pools::ReleasePool(k);
}

}  // namespace game
