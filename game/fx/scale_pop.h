// ScalePop: a node's short swell that settles back to its exact rest size, for a hit or a meal to
// be seen. Starting one mid-pop starts it over; the rest size is read once, when it is bound.
//
//   pop.Bind(&digits);        // rest = the digits' local scale now
//   pop.Start(0.3f, 0.09f);   // up to 1.3 × rest and back within 0.09 s
//   pop.Step(dt);             // each frame
#pragma once

#include <glm/glm.hpp>

namespace engine {
class Transform;
}

namespace game {

class ScalePop {
  public:
    void Bind(engine::Transform* node);
    void Start(float amount, float duration);
    void Step(float dt);
    // Back to the rest size at once.
    void Rest();

    [[nodiscard]] bool Popping() const { return mTime >= 0.0f; }
    [[nodiscard]] const glm::vec3& RestScale() const { return mRest; }

  private:
    engine::Transform* mNode = nullptr;
    glm::vec3 mRest{1.0f};
    float mAmount = 0.0f;
    float mDuration = 0.0f;
    float mTime = -1.0f;  // seconds into the pop; negative at rest
};

}  // namespace game
