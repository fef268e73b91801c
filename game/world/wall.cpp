/*
 * Loads the wall templates into one list and stocks a pool per template, where index k stands for
 * length k + 1. OnAwake has to fill the list first, since CreateWall and LongestWall check against
 * its size. Stock comes from the spawn settings' stretch range, while AddSceneToRemainList queues
 * scenes and has ReleasePool let go of the first in line.
 */
#include "game/world/wall.h"

#include <algorithm>
#include <string>

#include "engine/scene/log.h"
#include "engine/scene/resources.h"
#include "game/core/scene_manager.h"
#include "game/data/spawn_setting.h"
#include "game/host/quality_manager.h"

namespace game {

void Wall::Awake() {
    // Kept so that OnEnable can undo a scale change when the wall is used again.
    mOriginLocalScale = GetTransform().LocalScale();
    if (QualityManager::CloseOnLowPhone()) {
        for (auto& ref : needCloseOnLowPhone) {
            if (engine::GameObject* o = ref.Get()) o->SetActive(false);
        }
    }
}

void Wall::OnEnable() {
    Spawnable::OnEnable();
    GetTransform().SetLocalScale(mOriginLocalScale);
}

void WallCreator::OnAwake() {
    InstancePrefabList.clear();
    for (int k = 0;; ++k) {
        const std::string base = "Prefab/Sausage/Scenes/Scene_" + std::to_string(k) + "/Wall/Wall";
        const engine::Template* first = engine::Resources::Load(base + "0");
        if (!first) break;
        InstancePrefabList.push_back(first);
        const engine::Template* second = engine::Resources::Load(base + "1");
        // A missing second wall ends the search but keeps the first, so the list has no gaps and
        // 2k stays the index of scene k's Wall0.
        if (!second) break;
        InstancePrefabList.push_back(second);
    }
    // Must be set before the stock loop, because LongestWall clamps to it.
    mPrefabCount = static_cast<int>(InstancePrefabList.size());
    prefabDefaultSizes.clear();
    mDefaultSize = 0;
    for (int k = 0; k < LongestWall(); ++k) prefabDefaultSizes[k] = StockFor(k);
    // One slot more than the limit, as a scene is appended before the oldest is dropped.
    currentRemainSceneID.reserve(static_cast<std::size_t>(poolRemainSceneCount) + 1);
}

Wall* WallCreator::CreateWall(int length) {
    if (length < 1 || length > mPrefabCount) {
        engine::Log::Warning("no wall template for length {}", length);
        return nullptr;
    }
    return CreatePoolInstanceType(length - 1);
}

void WallCreator::SupplementPool() {
    const int scene = SceneManager::CurrentSceneID();
    for (int k = 2 * scene; k <= 2 * scene + 1; ++k) {
        if (k < 0 || k >= mPrefabCount) continue;
        const int missing = PreloadPoolSize - GetPoolSize(k);
        if (missing > 0) Pools::SupplementPool(k, missing);
    }
}

void WallCreator::Restock() {
    const int longest = LongestWall();
    for (int k = 0; k < mPrefabCount; ++k)
        RestockType(k, std::max(WantedStock(k), k < longest ? StockFor(k) : 0));
}

int WallCreator::StockFor(int k) const {
    const SpawnSetting* setting = SpawnSetting::Instance();
    const int shortest = setting ? setting->BlockLineInterval().min : 1;
    // With a shortest stretch of 4, k = 0 to 2 (lengths 1 to 3) get the small stock and k = 3 the
    // full one.
    return k + 1 < shortest ? ShortWallPoolSize : PreloadPoolSize;
}

int WallCreator::LongestWall() const {
    const SpawnSetting* setting = SpawnSetting::Instance();
    const int longest = setting ? setting->BlockLineInterval().max : mPrefabCount;
    return std::clamp(longest, 0, mPrefabCount);
}

void WallCreator::AddSceneToRemainList() {
    const int scene = SceneManager::CurrentSceneID();
    // A scene already listed keeps its place, so the order is by first visit, not by last use.
    if (std::find(currentRemainSceneID.begin(), currentRemainSceneID.end(), scene) ==
        currentRemainSceneID.end()) {
        currentRemainSceneID.push_back(scene);
    }
    ReleasePool();
}

void WallCreator::ReleasePool() {
    if (static_cast<int>(currentRemainSceneID.size()) <= poolRemainSceneCount) return;
    const int oldest = currentRemainSceneID.front();
    currentRemainSceneID.erase(currentRemainSceneID.begin());
    Pools::ReleasePool(2 * oldest);
    Pools::ReleasePool(2 * oldest + 1);
}

}  // namespace game
