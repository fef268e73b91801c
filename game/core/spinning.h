// Spinning: turns a node steadily about an axis (coins, fans, decorations).
#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace game {

class Spinning : public engine::Component {
  public:
    void Update() override;

    engine::Ref<engine::GameObject> spinRoot;  // its own object when unset
    glm::vec3 rotateAxis{0.0f, 1.0f, 0.0f};
    float rotateSpeed = 10.0f;  // degrees per second of scaled time
    bool isWorldSpace = true;   // else about the node's own axis
};

}  // namespace game
