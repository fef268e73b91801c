// SnakeBodyAnimationController: the base of the themed body animation controllers. It knows its
// body and the animator that plays the body model's states, so a theme's controller only decides
// when to roll, wink or slide.
#pragma once

#include "engine/render/animation/animator.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace game {

class SnakeBody;

class SnakeBodyAnimationController : public engine::Component {
  public:
    // Set by the template; when not set, the body on this object or above it.
    engine::Ref<SnakeBody> snakeBody;

    // The body this controller animates is the snake's head.
    [[nodiscard]] bool IsHead() const;
    [[nodiscard]] engine::Animator* GetAnimator() const { return mAnimator.Get(); }
    // Puts the model back to its first pose; a theme's controller plays its start state.
    virtual void ResetToBegin() {}

    void Awake() override;

  protected:
    engine::Ref<engine::Animator> mAnimator;
};

}  // namespace game
