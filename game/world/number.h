// Number: one 3D digit, pooled by NumberCreator; the digits of blocks, food and the length label.
#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/scene/object.h"
#include "game/core/pool_instance.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

namespace game {

class Number : public PoolInstanceWithType {
  public:
    void Awake() override;
    // A digit scaled by its last owner comes back at its own size.
    void OnEnable() override;

    // Width at the digit's current world scale.
    [[nodiscard]] float Width() const;
    void ChangeNumberMaterial(std::shared_ptr<engine::Material> material);

    float mWidth = 0.3f;  // width at scale 1
    engine::Ref<engine::MeshRenderer> NumberRenderer;
    std::shared_ptr<engine::Material> DefaultMaterial;
    glm::vec3 mOriginScale{1.0f};
};

}  // namespace game
