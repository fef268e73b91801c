// Food: the numbered pickup the snake eats to grow. Its pool parks it instead of switching it off,
// so set-up and tidy-up live in InitInstance and RecycleInstance.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/game_object.h"
#include "game/core/spawnable.h"
#include "game/core/spawnable_manager.h"

namespace game {

class Number;
class FoodZEMAnimationController;
class ZEMFoodAnimationController;
class ZEMFoodEyesAnimationControllerWithMaterial;

class Food : public Spawnable, public FoodFace {
  public:
    void Awake() override;
    // Parked, not switched off: registering happens on hand-out instead.
    void OnEnable() override {}
    void OnDisable() override {}
    void InitInstance() override;
    void RecycleInstance() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

    [[nodiscard]] int Value() const { return mValue; }
    void SetValue(int value) {
        mValue = value;
        OnUpdateValue();
    }
    void OnUpdateValue() { UpdateValueModel(); }
    [[nodiscard]] bool IsFirstEnterSnakeScope() const override { return isFirstEnterSnakeScope; }
    void SetIsFirstEnterSnakeScope(bool value);
    [[nodiscard]] bool IsShowFace() const override { return isShowFace; }
    void ShowFace() override;
    void HideFace();
    [[nodiscard]] bool isInScreen() override;
    void CreateEatFoodTip(int value);
    [[nodiscard]] const std::vector<Number*>& Numbers() const { return mNumberList; }

    // The model's node, and its float, twist and blink, restarted on each hand-out.
    engine::Ref<engine::GameObject> foodAnim;
    engine::Ref<FoodZEMAnimationController> floatAnimController;
    engine::Ref<ZEMFoodAnimationController> twistAnimController;
    engine::Ref<ZEMFoodEyesAnimationControllerWithMaterial> eyesAnimController;

    int mValue = 0;
    float waitToResetEnterState = 0.0f;
    bool isFirstEnterSnakeScope = true;
    engine::Ref<engine::GameObject> ValuePosTransform;
    std::vector<engine::Ref<engine::GameObject>> needCloseOnLowPhone;
    engine::Ref<engine::GameObject> faceRootTrans;
    std::vector<engine::Ref<engine::GameObject>> faces;
    bool isShowFace = false;
    float showFaceTimer = 0.0f;
    float showFaceInterval = 0.0f;
    float facePopTime = -1.0f;  // unscaled seconds into the face pop; negative when not popping

  private:
    void UpdateValueModel();
    void ReturnNumbers();
    void AnimateFacePop();

    std::vector<Number*> mNumberList;  // least significant first
};

}  // namespace game
