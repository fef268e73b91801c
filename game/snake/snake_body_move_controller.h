// SnakeBodyMoveController: drives the head's rigid body each physics step.
//
// Every body carries one; only the head's is active. Forward speed comes from the snake's speed
// rule, sideways speed from the player's drag, smoothed toward the finger's target and limited,
// with the drift between aimed and reached x handed back to the input so a wall never winds the
// finger's mapping up.
#pragma once

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace game {

class SnakeBody;

class SnakeBodyMoveController : public engine::Component {
  public:
    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;

    // On: component on, dynamic body at rest. Off: component off, kinematic. Gravity off both ways.
    void SetActive(bool value);
    [[nodiscard]] bool IsActive() const { return mActive; }
    // Finger down: restart the smoothing and aim from where the head is.
    void On_Down();
    // Sets the head's velocity for this physics step.
    void Move();

    [[nodiscard]] float SnakeWidth() const { return mSnakeWidth; }
    [[nodiscard]] float LastHorizontalTarget() const { return mLastHorizontalTarget; }

    engine::Ref<game::SnakeBody> SnakeBody;
    float mHorizontalSmoothVelocity = 0.0f;
    float mVerticalSmoothVelocity = 0.0f;
    engine::Ref<engine::Collider> mCollider;
    bool mActive = false;
    float mLastMoveNeedRectification = 0.0f;
    float mLastHorizontalTarget = 0.0f;
    float mSnakeWidth = 0.0f;
    engine::Ref<engine::Rigidbody> mRigidbody;

  private:
    void ResetAim();
};

}  // namespace game
