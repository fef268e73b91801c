// FollowTarget: keeps a scene object at a fixed offset from another node, after the camera rig has
// moved each frame. FollowCamera rides on the main camera itself (the spawner carries one, so it
// lays lines relative to the view).
#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace engine {
class Transform;
}

namespace game {

class FollowTarget : public engine::Component {
  public:
    // After the rig (-50) and the adapter (-40).
    [[nodiscard]] int ExecutionOrder() const override { return -30; }

    void Start() override;
    void LateUpdate() override;

    [[nodiscard]] engine::Transform* Target() const;
    // Also records the offset to the new target.
    void SetTargetNode(engine::Transform* target);

    virtual void SetTarget() {}
    // offset = target position - own position.
    virtual void InitOffset();
    // own position = target position - offset.
    virtual void Follow();

    [[nodiscard]] const glm::vec3& Offset() const { return mOffset; }

  protected:
    engine::Ref<engine::GameObject> mTarget;
    glm::vec3 mOffset{0.0f};
};

}  // namespace game
