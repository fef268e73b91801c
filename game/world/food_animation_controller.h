// The food's controllers. FoodZEMAnimationController floats the food's model up and down, easing
// to a drawn height and back; ZEMFoodAnimationController twists it now and then by its animator's
// "Twist" flag; ZEMFoodEyesAnimationControllerWithMaterial blinks its eyes once or twice between
// pauses. Food is parked in its pool, not switched off, so the food starts them on hand-out
// (Restart) and they stand still while it is parked. Each switches itself off on the devices that
// ban its kind of animation.
#pragma once

#include <vector>

#include "engine/render/animation/animator.h"
#include "engine/scene/game_object.h"

namespace game {

class Food;

class FoodZEMAnimationController : public engine::Component {
  public:
    void Awake() override;
    void OnEnable() override { Restart(); }
    void OnDisable() override { mActive = false; }
    void Update() override;
    // Back on the ground, floating again after a short wait.
    void Restart();

    float riseHeightMin = 0.3f;
    float riseHeightMax = 0.4f;
    float riseTimeMin = 0.5f;
    float riseTimeMax = 1.0f;
    float firstStartMin = 0.1f;
    float firstStartMax = 0.3f;
    float pauseMin = 0.2f;
    float pauseMax = 0.5f;
    engine::Ref<Food> food;
    // The node that floats; its rest height is where it stands when the template is made.
    engine::Ref<engine::GameObject> node;

    [[nodiscard]] bool IsFloating() const { return mFloating; }
    [[nodiscard]] float Height() const { return mHeight; }

  private:
    void Draw();

    bool mActive = false;
    bool mFloating = false;
    bool mRising = true;
    float mStartTimer = 0.0f;
    float mTarget = 0.0f;
    float mTime = 0.0f;
    float mHeight = 0.0f;
    float mVelocity = 0.0f;
    float mRestY = 0.0f;
};

class ZEMFoodAnimationController : public engine::Component {
  public:
    void Awake() override;
    void OnEnable() override { Restart(); }
    void Update() override;
    void Restart();

    float twistIntervalMin = 1.0f;
    float twistIntervalMax = 2.0f;
    float twistTimeMin = 0.5f;
    float twistTimeMax = 1.5f;
    engine::Ref<Food> food;
    engine::Ref<engine::Animator> mAnimator;

    [[nodiscard]] bool IsTwisting() const { return mTwisting; }

  private:
    int mTwistID = 0;
    bool mTwisting = false;
    float mTimer = 0.0f;
};

class ZEMFoodEyesAnimationControllerWithMaterial : public engine::Component {
  public:
    void Awake() override;
    void OnEnable() override { Restart(); }
    void Update() override;
    void Restart();

    float blinkIntervalMin = 1.0f;
    float blinkIntervalMax = 2.5f;
    float blinkStep = 0.2f;
    std::vector<engine::Ref<engine::GameObject>> eyes;

    [[nodiscard]] bool IsClosed() const { return mClosed; }

  private:
    void SetClosed(bool closed);

    bool mClosed = false;
    int mBlinksLeft = 0;
    float mTimer = 0.0f;
};

}  // namespace game
