// FollowMainSnake: keeps a scene object at the offset it had from the main snake's head when that
// snake became the main one.
#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace game {

class Snake;

class FollowMainSnake : public engine::Component {
  public:
    [[nodiscard]] int ExecutionOrder() const override { return -30; }

    // Listens from creation, so a snake made before the first enable is still seen.
    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

    void SetTarget(Snake* targetSnake);
    void InitOffset();
    void Follow();
    [[nodiscard]] bool CanFollow() const;

    [[nodiscard]] const glm::vec3& Offset() const { return mOffset; }

  private:
    engine::Ref<Snake> mTargetSnake;
    glm::vec3 mOffset{0.0f};
};

}  // namespace game
