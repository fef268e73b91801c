// OpenShakePage: the pop-in of a pop-up page: a quick swell, a dip and a settle, with the pop-up
// sound, every time the page is shown.
#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/tween/tweens.h"

namespace game {

class OpenShakePage : public engine::Component {
  public:
    glm::vec3 normalScale{1.0f};
    glm::vec3 maxScale{1.1f};
    glm::vec3 minScale{0.85f};

    [[nodiscard]] const engine::TweenChain& Sequence() const { return shakeSeq; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    engine::TweenChain shakeSeq;
};

}  // namespace game
