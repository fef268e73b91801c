// SpawnableManager: the registry of live track objects, and the pass that makes a nearby food pull
// a face now and then.
//
// Spawnables list themselves while live (spawnable.h). Clear(withFX) sends every listed object back
// to its pool, with or without its break effect; objects that unregister as they go do not disturb
// the sweep, and fxModelWithLimit reads false meanwhile so that the effect pools let a whole
// track's worth of breaks through at once.
//
// The face pass needs two things from other subsystems, reached through small seams so that this
// layer depends on neither: foods implement FoodFace, and the snake side installs a
// MainSnakeHeadSource that tells where the main snake's head is.
#pragma once

#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/game_object.h"
#include "game/core/singleton.h"
#include "game/core/spawnable.h"

namespace game {

class Food;
class Block;
class AwardBlock;
class GuideCameraController;

// What the face pass asks of a food. The food is also a Spawnable, so the pass finds it in the
// registry by type.
class FoodFace {
  public:
    // In the main camera's view (the food's own in-screen bounds).
    [[nodiscard]] virtual bool isInScreen() = 0;
    [[nodiscard]] virtual bool IsShowFace() const = 0;
    // True unless the food has just been near the snake and is waiting to be eligible again.
    [[nodiscard]] virtual bool IsFirstEnterSnakeScope() const = 0;
    virtual void ShowFace() = 0;

  protected:
    ~FoodFace() = default;
};

// Writes the main snake's head position and returns true, or returns false when there is no main
// snake or it has no head.
using MainSnakeHeadSource = bool (*)(glm::vec3& headPosition);

class SpawnableManager : public SingletonScene<SpawnableManager> {
  public:
    // Where the face pass finds the main snake's head; null (the default) means no snake.
    static void SetMainSnakeHeadSource(MainSnakeHeadSource source) { sHeadSource = source; }

    // Appends (no duplicate check: an object registers once per enable).
    void Register(Spawnable* spawnable);
    // Removes the first occurrence; nothing while Clear runs.
    void UnRegister(Spawnable* spawnable);
    // Gives every listed object back (DestroyWithFX when withFX), then empties the list.
    void Clear(bool withFX);
    [[nodiscard]] bool IsClear() const { return mIsClear; }

    // The first listed object of type T or derived from it, or null.
    template <class T>
    [[nodiscard]] T* GetFirst() const {
        for (const auto& ref : mSpawnList) {
            if (T* t = dynamic_cast<T*>(ref.Get())) return t;
        }
        return nullptr;
    }
    // The tutorial's lookups (the type parameters only defer naming the world's classes).
    template <class TFood = Food>
    [[nodiscard]] TFood* GetFirstFood() const {
        return GetFirst<TFood>();
    }
    template <class TBlock = Block>
    [[nodiscard]] TBlock* GetFirstBlock() const {
        return GetFirst<TBlock>();
    }
    template <class TAwardBlock = AwardBlock>
    [[nodiscard]] TAwardBlock* GetFirstAwardBlock() const {
        return GetFirst<TAwardBlock>();
    }

    // Calls action(food) on every listed food, in list order.
    template <class TFood = Food, class F>
    void AddDialogToAllFood(F&& action) {
        for (std::size_t i = 0; i < mSpawnList.size(); ++i) {
            if (TFood* food = dynamic_cast<TFood*>(mSpawnList[i].Get())) action(*food);
        }
    }
    // Hands the first five listed blocks to the tutorial's highlight camera, in list order.
    template <class TBlock = Block, class TCamera = GuideCameraController>
    void AddPreFiveBlockToGuideCamera() {
        TCamera* camera = TCamera::Instance();
        if (!camera) return;
        int handed = 0;
        for (std::size_t i = 0; i < mSpawnList.size() && handed < 5; ++i) {
            if (TBlock* block = dynamic_cast<TBlock*>(mSpawnList[i].Get())) {
                camera->AddShowGO(&block->GetGameObject());
                ++handed;
            }
        }
    }

    // The face pass, while a run is going on.
    void Update() override;

    [[nodiscard]] const std::vector<engine::Ref<Spawnable>>& SpawnList() const { return mSpawnList; }

    bool fxModelWithLimit = true;        // false only while Clear runs
    std::vector<FoodFace*> screenFoods;  // scratch of the face pass
    std::vector<int> screenFoodIndex;    // kept for the tuning tools; never filled
    std::vector<FoodFace*> canFaceFood;  // scratch of the face pass
    float checkFoodFaceTimer = 0.0f;
    float checkFoodFaceDuration = 0.8f;

  protected:
    void OnAwake() override;

  private:
    void CheckFoodFace();
    void CollectCanFaceFood();

    static inline MainSnakeHeadSource sHeadSource = nullptr;

    std::vector<engine::Ref<Spawnable>> mSpawnList;
    bool mIsClear = false;
};

}  // namespace game
