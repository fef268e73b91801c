/*
 * Keeps a list of references to spawnables and runs two passes over it: a sweep that gives them
 * back, and a timed one that may make a food show its face. Both skip entries whose reference
 * reads null. During the sweep a flag turns unregistering into a no-op, so the index never slips
 * past an entry, while registering still appends. The face pass gathers foods on screen, counts
 * faces already showing, then picks at random among eligible foods near the head.
 */
#include "game/core/spawnable_manager.h"

#include <algorithm>

#include "engine/scene/random.h"
#include "engine/scene/time.h"
#include "game/core/game.h"

namespace game {

namespace {
// A track's worth of objects, so registering during play does not grow the list.
constexpr std::size_t kReserve = 256;
}  // namespace

void SpawnableManager::OnAwake() {
    mSpawnList.reserve(kReserve);
    screenFoods.reserve(kReserve / 4);
    canFaceFood.reserve(kReserve / 4);
}

void SpawnableManager::Register(Spawnable* spawnable) {
    if (spawnable) mSpawnList.emplace_back(spawnable);
}

void SpawnableManager::UnRegister(Spawnable* spawnable) {
    if (mIsClear || !spawnable) return;
    auto it = std::find_if(mSpawnList.begin(), mSpawnList.end(),
                           [spawnable](const engine::Ref<Spawnable>& r) { return r.Get() == spawnable; });
    if (it != mSpawnList.end()) mSpawnList.erase(it);
}

void SpawnableManager::Clear(bool withFX) {
    mIsClear = true;
    fxModelWithLimit = false;
    // By index, re-reading the size: a give-back that brings another spawnable up appends to the
    // list, and that one is swept too instead of being dropped from the registry while live.
    for (std::size_t i = 0; i < mSpawnList.size(); ++i) {
        Spawnable* s = mSpawnList[i].Get();
        if (!s || s->IsDestroyInPool()) continue;
        if (withFX) {
            s->DestroyWithFX();
        } else {
            s->Destroy();
        }
    }
    mSpawnList.clear();
    mIsClear = false;
    fxModelWithLimit = true;
}

void SpawnableManager::Update() {
    if (Game::Instance().GetGameState() != GameState::Running) return;
    CheckFoodFace();
}

void SpawnableManager::CheckFoodFace() {
    checkFoodFaceTimer += engine::Time::DeltaTime();
    if (checkFoodFaceTimer < checkFoodFaceDuration) return;

    screenFoods.clear();
    for (const auto& ref : mSpawnList) {
        if (auto* food = dynamic_cast<FoodFace*>(ref.Get()); food && food->isInScreen())
            screenFoods.push_back(food);
    }
    const auto showing = std::count_if(screenFoods.begin(), screenFoods.end(),
                                       [](const FoodFace* f) { return f->IsShowFace(); });
    // One face already showing still lets a second start; two or more hold the pass back.
    if (showing <= 1) {
        CollectCanFaceFood();
        if (!canFaceFood.empty() && engine::Random::Range(0.0f, 1.0f) <= 0.5f) {
            const int pick = engine::Random::Range(0, static_cast<int>(canFaceFood.size()) - 1);
            canFaceFood[static_cast<std::size_t>(pick)]->ShowFace();
        }
    }
    // The timer restarts with a random head start of up to half the duration: at 0.8 it begins
    // between 0 and 0.4, so the next pass comes roughly 0.4 to 0.8 seconds later.
    checkFoodFaceTimer = engine::Random::Range(0.0f, checkFoodFaceDuration * 0.5f);
}

void SpawnableManager::CollectCanFaceFood() {
    canFaceFood.clear();
    glm::vec3 head(0.0f);
    if (!sHeadSource || !sHeadSource(head)) return;
    for (const auto& ref : mSpawnList) {
        Spawnable* s = ref.Get();
        auto* food = dynamic_cast<FoodFace*>(s);
        if (!food || !food->IsFirstEnterSnakeScope() || food->IsShowFace()) continue;
        const glm::vec3 p = s->GetTransform().Position();
        const glm::vec3 d = p - head;
        // The squared distance is held against 16, a radius of 4 units, which saves a square root.
        // A food 3 ahead and 2 aside gives 13 and qualifies; 3 and 3 gives 18 and does not.
        if (p.z - head.z > 1.0f && glm::dot(d, d) < 16.0f) canFaceFood.push_back(food);
    }
}

}  // namespace game
