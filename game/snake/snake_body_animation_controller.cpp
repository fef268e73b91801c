/*
 * Finds the body and the animator for a themed controller unless they are already set, and asks
 * the body whether it is the head.
 */
#include "game/snake/snake_body_animation_controller.h"

#include "engine/scene/game_object.h"
#include "game/snake/snake_body.h"

namespace game {

void SnakeBodyAnimationController::Awake() {
    if (!snakeBody) snakeBody = GetGameObject().GetComponentInParent<SnakeBody>();
    if (!mAnimator) mAnimator = GetGameObject().GetComponentInChildren<engine::Animator>(true);
}

bool SnakeBodyAnimationController::IsHead() const {
    const SnakeBody* body = snakeBody.Get();
    return body && body->IsHead();
}

}  // namespace game
