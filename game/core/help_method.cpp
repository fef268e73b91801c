/*
 * Projects a world point through a cached main camera and tests it against viewport bounds.
 */
#include "game/core/help_method.h"

namespace game {

bool HelpMethod::CheckInScreen(const glm::vec3& position, float top, float bottom, float left, float right) {
    // An empty reference is looked up again, so a missing camera is retried on the next call.
    if (!mCamera) mCamera = engine::Camera::Main();
    const engine::Camera* camera = mCamera.Get();
    if (!camera) return false;
    const glm::vec3 p = camera->WorldToViewportPoint(position);
    if (p.z <= 0.0f) return false;
    return left < p.x && p.x < right && bottom < p.y && p.y < top;
}

}  // namespace game
