// CameraFollow: the camera rig's follower. After the snake's chain is laid each frame, the rig eases
// forward to keep a fixed z distance from the main snake's head. It never moves backwards, so a
// head that slips back (a hit pause, a revive) does not jerk the view.
#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/tween/animation_curve.h"

namespace engine {
class Transform;
}

namespace game {

class CameraAdapt;
class CameraEffect;
class Snake;

class CameraFollow : public engine::Component {
  public:
    // After the chain (-100) and the label (-90), before the camera's own adapter and followers.
    [[nodiscard]] int ExecutionOrder() const override { return -50; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    // One step of dt seconds toward the head's z plus the kept offset; only z changes.
    void Follow(float dt);
    // Back to the starting place, adapter and effect reset too.
    void Reset();
    void OnTargetChange(Snake* targetSnake);
    // The snake fell off at a level's end: hold still until the next reset.
    void OnSnakeFall();

    [[nodiscard]] Snake* TargetSnake() const { return mTargetSnake.Get(); }
    [[nodiscard]] bool StopFollow() const { return stopFollow; }

    // Tuned by the template.
    engine::Ref<CameraAdapt> cameraAdapt;
    engine::Ref<CameraEffect> cameraEffect;

  private:
    engine::Ref<Snake> mTargetSnake;
    float mOffsetZ = 0.0f;
    glm::vec3 mVelocity{0.0f};
    float mSmoothTime = 0.3f;  // unused: the smoothing time comes from the snake settings
    glm::vec3 mOriginPosition{0.0f};
    bool mFirstSetOffset = true;
    bool mFirstFollow = true;
    engine::Transform* mTransform = nullptr;

  public:
    glm::vec3 lastTargetPosition{0.0f};
    float followSpeed = 10000.0f;  // unused
    bool stopFollow = false;

    // State of an inertia follow the rig does not run; kept for templates that tune it.
    float snakeHeadMostPosZ = 0.0f;
    float cameraDeltaMoveZ = 0.0f;
    float cameraPrePosZ = 0.0f;
    bool startInertia = false;
    float inertiaValue = 0.0f;
    float inertiaSpeed = 0.0f;
    float inertiaDuration = 0.1f;
    float inertiaTimer = 0.0f;
    float inertiaAccMove = 0.0f;
    engine::AnimationCurve inertiaCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
};

}  // namespace game
