// SelfScale: a gentle endless pulse, from the object's scale to `to` and back, 1 s each way.
#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/tween/tweens.h"

namespace game {

class SelfScale : public engine::Component {
  public:
    void Start() override;

    // Kept for the templates that tune it; the pulse starts from the scale the object has.
    glm::vec3 from{1.0f, 1.0f, 1.0f};
    glm::vec3 to{1.2f, 1.5f, 1.2f};

  private:
    engine::Tween mPulse;
};

}  // namespace game
