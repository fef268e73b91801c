// Number: one 3D digit, pooled by NumberCreator; the digits of blocks, food and the length label.
#pragma once

#include <memory>
#include <vector>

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

    float mWidth = 0.3f;    // the glyph's own width at scale 1 (a "1" is narrower than a "0")
    float mCenterX = 0.0f;  // where the glyph's middle lies from the digit's origin, at scale 1
    engine::Ref<engine::MeshRenderer> NumberRenderer;
    std::shared_ptr<engine::Material> DefaultMaterial;
    glm::vec3 mOriginScale{1.0f};
};

// Lays digits (least significant first) out along the world x axis, centred on `center`, each
// taking its own width and `gap` between neighbours, so "11" is as tight as "40".
void LayOutDigits(const std::vector<Number*>& digits, const glm::vec3& center, float gap);

}  // namespace game
