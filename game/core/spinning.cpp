/*
 * Turns a node each frame by speed times frame time, multiplying on the left for a world axis and
 * on the right for its own.
 */
#include "game/core/spinning.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/time.h"

namespace game {

void Spinning::Update() {
    engine::GameObject* root = spinRoot.Get();
    engine::Transform& node = root ? root->GetTransform() : GetTransform();
    const float length = glm::length(rotateAxis);
    // A zero axis has no direction to normalise.
    if (length <= 0.0f) return;
    const glm::quat turn =
        glm::angleAxis(glm::radians(rotateSpeed * engine::Time::DeltaTime()), rotateAxis / length);
    if (isWorldSpace) {
        node.SetRotation(turn * node.Rotation());
    } else {
        node.SetLocalRotation(node.LocalRotation() * turn);
    }
}

}  // namespace game
